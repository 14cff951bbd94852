#pragma once
// What the import read of one device, before any of it is fitted into the
// limits of the classic files: every figure at full precision in the
// data book's unit, the supply kind with "not given" as its own value, and
// the noise at every frequency the source names.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tessavar::importer {

enum class SupplyKind : uint8_t { Unknown, Single, Dual, SingleAndDual };

struct ImportedDevice {
  std::string part;  // UTF-8, as the source has it
  std::string name;  // the catalogue's name (code page 437)
  SupplyKind supply = SupplyKind::Unknown;
  // Whether it is compensated, where the source says so.
  std::optional<bool> compensated;
  // Catalogue column name -> the figure as read, in the column's unit.
  std::map<std::string, double> figures;
  // Input noise voltage density (nV/√Hz) by its frequency in Hz.
  std::map<double, double> noise;
};

}  // namespace tessavar::importer
