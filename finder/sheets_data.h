#pragma once
// tessavar show --format csv|json: the data sheets of devices as data for
// scripts, beside the text the table format writes.
#include <ostream>
#include <vector>

#include "database/database.h"
#include "finder/listing.h"

namespace tessavar::finder {

// CSV: one record per parameter, "device,sheet,key,label,value,unit,
// information". JSON: {"schema", "command": "show", "devices": [{"name",
// "sheets": [{"title", "parameters": [{"key", "label", "value", "unit",
// "information"}]}]}]}; a value is a number where the sheet shows a figure,
// else its text, null where it shows nothing; the unit null where none.
void WriteSheetsData(std::ostream& out, const database::Database& db,
                     const std::vector<int>& devices, Format format);

}  // namespace tessavar::finder
