/*
 * Finds the text of a device's one-value cell and writes it right-aligned at a place the caller
 * gives. CellText picks the source by parameter: a packed byte or the stored value. WriteValueCell
 * then leaves out what is not known and turns the cell's limit into an end column. The process and
 * package writers run both steps over a fixed list of parameters, paired with the caller's places
 * by index.
 */
#include "databook/cell_writers.h"

#include "database/lookups.h"
#include "database/packed_fields.h"
#include "database/shown_values.h"

namespace tessavar::databook {
namespace {

using database::ParameterId;
using enum database::ParameterId;

// The order is a contract with the callers: places[0] is for technology, places[1] for
// compensation, places[2] for supply type.
constexpr std::array<ParameterId, 3> kProcessCells = {Technology, Compensation, SupplyType};
constexpr std::array<ParameterId, 4> kPackageCells = {AmplifiersPerPackage, ShortCircuitProtection,
                                                      LatchUpProtection, OffsetAdjust};

// Only technology is taken straight from the decoded byte. The other two go through the rules for
// shown values, by which a catalogue device without supply ranges has no supply type.
std::string_view ProcessText(const database::Database& db, int device, ParameterId id) {
  database::ProcessTexts texts = database::DecodeProcessByte(db.Device(device).ProcessByte());
  switch (id) {
    case Technology:
      return texts.technology;
    case Compensation:
      return database::ShownCompensation(db, device);
    default:
      return database::ShownSupplyType(db, device);
  }
}

std::string_view PackageText(const database::Database& db, int device, ParameterId id) {
  database::PackageTexts texts = database::DecodePackageByte(db.Device(device).PackageByte());
  switch (id) {
    case AmplifiersPerPackage:
      return texts.amplifiersPerPackage;
    case ShortCircuitProtection:
      return texts.shortCircuitProtection;
    case LatchUpProtection:
      return texts.latchUpProtection;
    default:
      return texts.offsetAdjust;
  }
}

// One N for both arrays makes the compiler refuse a list of places that does not match the cells.
template <size_t N>
void WriteCells(screen::Screen& s, const database::Database& db, int device,
                const std::array<ParameterId, N>& ids, const std::array<CellPlace, N>& places) {
  for (size_t k = 0; k < N; ++k)
    WriteValueCell(s, CellText(db, device, ids[k]), places[k].limit, places[k].row);
}

}  // namespace

std::string_view CellText(const database::Database& db, int device, ParameterId id) {
  if (!db.HasDevice(device)) return {};
  switch (database::Parameter(id).source) {
    case database::ValueSource::ProcessByte:
      return ProcessText(db, device, id);
    case database::ValueSource::PackageByte:
      return PackageText(db, device, id);
    case database::ValueSource::Dictionary:
      return database::Value(db, device, id);
    case database::ValueSource::Pair:
    case database::ValueSource::DualSupply:
      break;
  }
  return {};
}

void WriteEndingAt(screen::Screen& s, std::string_view text, int end, int row) {
  // The length is cast to keep the arithmetic signed: "12.5" ending in column 20 starts at 17,
  // while ten characters ending in column 4 give -5, which becomes column 1.
  int start = end - static_cast<int>(text.size()) + 1;
  s.WriteAt(start < 1 ? 1 : start, row, text);
}

void WriteValueCell(screen::Screen& s, std::string_view text, int limit, int row) {
  if (!database::IsKnown(text)) return;
  WriteEndingAt(s, text, limit - 1, row);
}

void WriteProcessCells(screen::Screen& s, const database::Database& db, int device,
                       const std::array<CellPlace, 3>& places) {
  WriteCells(s, db, device, kProcessCells, places);
}

void WritePackageCells(screen::Screen& s, const database::Database& db, int device,
                       const std::array<CellPlace, 4>& places) {
  WriteCells(s, db, device, kPackageCells, places);
}

}  // namespace tessavar::databook
