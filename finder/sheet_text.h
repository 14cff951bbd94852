#pragma once
// A device's data sheets as lines of text, from the same lines the data
// sheet screens draw, so that the two can never differ: the two classic
// sheets, and the facts sheet where the database carries it.
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/parameters.h"
#include "database/shown_values.h"
#include "info/parameter_info.h"

namespace tessavar::finder {

struct SheetLine {
  database::ParameterId id;              // of the lines of sheets 1 and 2
  std::optional<database::FactId> fact;  // of the facts sheet's lines instead
  std::string label;                     // without its leader of dots (UTF-8)
  std::string value;                     // as the sheet shows it; empty where it shows nothing
};

struct DataSheet {
  std::string title;  // "DATA SHEET 1/2"
  std::vector<SheetLine> lines;
};

// Every sheet of device number d (databook::SheetCount): the left column of
// cells top to bottom, then the right one.
std::vector<DataSheet> ReadDataSheets(const database::Database& db, int device);

// A line's identifier (the parameter's or the fact's name), its unit as the
// finder writes it, the figure of its value where it shows one, and the
// information window's sentence about it.
std::string LineKey(const SheetLine& line);
std::string LineUnit(const SheetLine& line);
std::optional<double> LineNumber(const SheetLine& line);
info::InfoLines LineSentence(const database::Database& db, int device, const SheetLine& line);

}  // namespace tessavar::finder
