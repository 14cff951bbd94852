#include "finder/device_cells.h"

#include <charconv>

#include "platform/text/cp437.h"
#include "platform/text/short_text.h"

namespace tessavar::finder {

Cell CellOf(const database::Database& db, int device, const Field& field,
            criteria::SupplyRange range) {
  Cell cell;
  if (field.reading == Reading::Noise1kHz) {
    // Known as a number alone: its text is the shortest that reads back.
    cell.number = FieldFigure(db, device, field);
    if (!cell.number) return cell;
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *cell.number);
    cell.text = error == std::errc() ? std::string(buffer, end) : std::string("?");
    return cell;
  }
  // Most texts are compact already: they are not copied to be compacted.
  std::string_view text = FieldText(db, device, field, range);
  std::string compacted;
  if (!platform::IsCompact(text)) {
    compacted = platform::CompactBlanks(text);
    text = compacted;
  }
  if (field.numeric) {
    cell.number = FieldNumber(text);
    if (!cell.number) return cell;
  }
  cell.text = platform::Cp437ToUtf8(text);
  return cell;
}

}  // namespace tessavar::finder
