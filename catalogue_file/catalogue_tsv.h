#pragma once
// The catalogue database's rows as a tab-separated UTF-8 text: a header of
// column names (any of CatalogueColumns(), in any order; the classic
// catalogue's "Name" and "SupplyType" are read as PartNumber and
// MeasuredSupply), then one line per device. The classic catalogue.tsv is
// such a text; a dump writes every column.
#include <string>
#include <string_view>

#include "catalogue_file/catalogue.h"
#include "database/catalogue.h"

namespace tessavar::catalogue_file {

// Whether a cell that is no number in a figure column is an error or a
// warning (the figure is then unknown).
enum class NumberTexts { Refused, Taken };

// The devices of the text; false, with every error, when any cell cannot be
// a value of its column or a part number comes twice.
bool ParseCatalogueTsv(std::string_view utf8, std::string_view file, NumberTexts numberTexts,
                       Catalogue& catalogue, database::Diagnostics& d);

// Every column of every device; texts that hold a tab or a line break have
// them written as blanks, with a warning.
std::string FormatCatalogueTsv(const Catalogue& catalogue, database::Diagnostics& d);

}  // namespace tessavar::catalogue_file
