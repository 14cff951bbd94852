#pragma once
// What the import read of one device, before any of it is fitted into the
// limits of the classic files: every figure at full precision in the
// data book's unit, the supply kind with "not given" as its own value, the
// noise at every frequency the source names, and the facts the classic
// files have no place for. What the source does not say stays empty.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "importer/figure_map.h"

namespace tessavar::importer {

enum class SupplyKind : uint8_t { Unknown, Single, Dual, SingleAndDual };

struct ImportedDevice {
  std::string part;  // UTF-8, as the source has it
  std::string name;  // the catalogue's name (code page 437)
  SupplyKind supply = SupplyKind::Unknown;
  // Whether it is compensated, where the source says so.
  std::optional<bool> compensated;
  // Catalogue column name -> the figure as read, in the column's unit.
  FigureMap figures;
  // Input noise voltage density (nV/√Hz) by its frequency in Hz.
  std::map<double, double> noise;

  // The facts beside the figures, UTF-8, where the source gives them.
  std::string maker;
  std::string package;
  std::optional<int> amplifiers;  // per package
  std::string technology;         // "JFET", "BIPOLAR", only where plainly said
  std::optional<bool> railToRailInput, railToRailOutput;
  // The protections and the offset adjustment where the features say so.
  std::optional<bool> shortCircuitProtection, latchUpProtection, offsetAdjust;
  std::string pageReference;  // a column mapped to DataBookPage
  std::string datasheet;      // the link
  std::string sourcePart;     // the distributor's own part number
  // The test conditions by the name of their catalogue column
  // ("VioConditions"), UTF-8 phrases.
  std::map<std::string, std::vector<std::string>> conditions;
  // Where the row came from: the file's name and its row, counted from 1
  // with the header as row 1.
  std::string sourceFile;
  int sourceRow = 0;
};

}  // namespace tessavar::importer
