/*
 * Goes through the catalogue rows cell by cell and adds a diagnostic for each numeric cell whose
 * text ParseNumber cannot read. Empty cells and the NotAvailable text pass. The severity picks
 * both the list that the diagnostic joins and the hint about --lenient that ends its message.
 */
#include "tools/tessavar_db/number_texts.h"

#include "database/database.h"
#include "database/number_text.h"
#include "platform/text/cp437.h"

namespace tessavar::tools {
namespace {

using database::ColumnKind;

// The value columns that the search reads as numbers: all but the data
// book page reference.
bool IsNumeric(const database::CatalogueColumn& column) {
  return (column.kind == ColumnKind::Value || column.kind == ColumnKind::PairMinimum ||
          column.kind == ColumnKind::PairMaximum) &&
         column.name != "DataBookPage";
}

}  // namespace

void CheckNumberTexts(const std::vector<database::CatalogueRow>& rows, std::string_view file,
                      NumberTexts severity, database::Diagnostics& d) {
  const auto& columns = database::CatalogueColumns();
  for (const auto& row : rows) {
    // Both sizes bound the loop, so a row with fewer cells than there are columns is checked only
    // as far as it goes.
    for (size_t c = 0; c < columns.size() && c < row.cells.size(); ++c) {
      const std::string& text = row.cells[c].text;
      if (!IsNumeric(columns[c]) || text.empty() || text == database::NotAvailable ||
          database::ParseNumber(text))
        continue;
      std::string message = "\"" + platform::Cp437ToUtf8(text) +
                            "\" is not a number, so no search can find this device by it";
      if (severity == NumberTexts::Refused) message += " (--lenient takes it as it is)";
      if (severity == NumberTexts::Dumped) message += " (a build takes it only with --lenient)";
      // The column goes in counted from 1: the cell at index 0 is passed as 1.
      auto diagnostic = database::CellMessage(file, row, static_cast<int>(c + 1), message);
      (severity == NumberTexts::Refused ? d.errors : d.warnings).push_back(std::move(diagnostic));
    }
  }
}

}  // namespace tessavar::tools
