#pragma once
// A device's two data sheets as lines of text, from the same lines the data
// sheet screens draw, so that the two can never differ.
#include <string>
#include <vector>

#include "database/database.h"
#include "database/parameters.h"

namespace tessavar::finder {

struct SheetLine {
  database::ParameterId id;
  std::string label;  // without its leader of dots (UTF-8)
  std::string value;  // as the sheet shows it; empty where it shows nothing
};

struct DataSheet {
  std::string title;  // "DATA SHEET 1/2"
  std::vector<SheetLine> lines;
};

// Sheets 1 and 2 of device number d: the left column of cells top to
// bottom, then the right one.
std::vector<DataSheet> ReadDataSheets(const database::Database& db, int device);

}  // namespace tessavar::finder
