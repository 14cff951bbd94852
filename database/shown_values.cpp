#include "database/shown_values.h"

#include <array>

#include "database/decimal_text.h"
#include "database/lookups.h"
#include "database/packed_fields.h"
#include "platform/text/short_text.h"

namespace tessavar::database {
namespace {

using enum FactId;

// Code page 437: \xFB root.
constexpr std::array<FactInfo, kFactCount> kFacts = {{
    {FactId::PartNumber, "PartNumber", "", 1},
    {Maker, "Maker", "", 2},
    {Package, "Package", "", 3},
    {Amplifiers, "AmplifiersPerPackage", "", 4},
    {Technology, "Technology", "", 5},
    {RailToRailInput, "RailToRailInput", "", 6},
    {RailToRailOutput, "RailToRailOutput", "", 7},
    {Noise1kHz, "Noise1kHz", "nV/\xFBHz", 8},
    {Datasheet, "DatasheetUrl", "", 9},
    {SourcePartNumber, "SourcePartNumber", "", 10},
}};

std::string Shown(std::string text) {
  return IsKnown(text) ? text : std::string();
}

std::string FlagText(int8_t flag) {
  return flag < 0 ? "" : flag ? "YES" : "NO";
}

bool HasNoRange(const Database& db, int device, ParameterId id) {
  NumberPair ends = PairNumber(db, device, id);
  return !ends.minimum.IsNumber() && !ends.maximum.IsNumber();
}

// What of the device the classic sheets cannot show.
bool TellsMore(const Database& db, int device) {
  const DeviceFacts* f = Facts(db, device);
  if (!f) return false;
  if (database::PartNumber(db, device) != DeviceName(db, device)) return true;
  if (!f->maker.empty() || !f->package.empty() || !f->datasheet.empty() ||
      !f->sourcePartNumber.empty())
    return true;
  if (f->railToRailInput >= 0 || f->railToRailOutput >= 0 || f->noise1kHz.IsNumber()) return true;
  if (f->amplifiers > 0 && f->amplifiers != 1 && f->amplifiers != 2 && f->amplifiers != 4)
    return true;
  return !f->technology.empty() &&
         DecodeProcessByte(db.Device(device).ProcessByte()).technology.empty();
}

}  // namespace

bool IsKnown(std::string_view value) {
  return value != NotAvailable && value.find_first_not_of(' ') != std::string_view::npos;
}

ShownRange ShownEnds(const Database& db, int device, ParameterId id) {
  ValuePair pair = PairValue(db, device, id);
  if (id == ParameterId::TemperatureRange)
    return {Shown(std::string(pair.minimum)), Shown(std::string(pair.maximum))};
  if (id == ParameterId::VccDual || id == ParameterId::VccSingle)
    return {Shown(platform::CompactBlanks(pair.minimum)),
            Shown(platform::CompactBlanks(pair.maximum))};
  return {};
}

std::string_view ShownSupplyType(const Database& db, int device) {
  if (!db.HasDevice(device)) return {};
  if (db.format == DatabaseFormat::Catalogue && HasNoRange(db, device, ParameterId::VccSingle) &&
      HasNoRange(db, device, ParameterId::VccDual))
    return {};
  return DecodeProcessByte(db.Device(device).ProcessByte()).supplyType;
}

const FactInfo& Fact(FactId id) {
  return kFacts[static_cast<size_t>(id)];
}

std::optional<FactId> FactAtSheetLine(int line) {
  for (const FactInfo& f : kFacts)
    if (f.sheetLine == line) return f.id;
  return std::nullopt;
}

std::string FactText(const Database& db, int device, FactId id) {
  if (id == FactId::PartNumber) return std::string(database::PartNumber(db, device));
  const DeviceFacts* f = Facts(db, device);
  if (!f) return {};
  switch (id) {
    case Maker:
      return f->maker;
    case Package:
      return f->package;
    case Amplifiers:
      return f->amplifiers > 0 ? std::to_string(f->amplifiers) : std::string();
    case Technology:
      return f->technology;
    case RailToRailInput:
      return FlagText(f->railToRailInput);
    case RailToRailOutput:
      return FlagText(f->railToRailOutput);
    case Noise1kHz:
      return f->noise1kHz.IsNumber() ? PlainDecimal(f->noise1kHz.Magnitude()) : std::string();
    case Datasheet:
      return f->datasheet;
    case SourcePartNumber:
      return f->sourcePartNumber;
    case FactId::PartNumber:
      break;
  }
  return {};
}

bool CarriesFacts(const Database& db) {
  if (db.format != DatabaseFormat::Catalogue) return false;
  for (int d = 1; d <= db.DeviceCount(); ++d)
    if (TellsMore(db, d)) return true;
  return false;
}

}  // namespace tessavar::database
