/*
 * Decides what text a stored value becomes on screen, with an empty result meaning that there is
 * nothing to show. Range ends pass through IsKnown one by one, while supply type and compensation
 * are decoded from the process byte and withheld where the ranges or facts leave them unknown.
 * Catalogue facts are read through the view that Facts returns; a view that tests false yields no
 * text, except for the part number. CarriesFacts puts the devices to TellsMore in turn and stops
 * at the first that has something to add.
 */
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

// The flag has three states: negative is unknown and gives an empty text, 0 gives "NO" and a
// positive value "YES".
std::string FlagText(int8_t flag) {
  return flag < 0 ? "" : flag ? "YES" : "NO";
}

// A range with a number at just one end still counts as a range, so both ends must lack one.
bool HasNoRange(const Database& db, int device, ParameterId id) {
  NumberPair ends = PairNumber(db, device, id);
  return !ends.minimum.IsNumber() && !ends.maximum.IsNumber();
}

// What of the device the classic sheets cannot show.
bool TellsMore(const Database& db, int device) {
  const DeviceFactsView f = Facts(db, device);
  if (!f) return false;
  if (database::PartNumber(db, device) != DeviceName(db, device)) return true;
  if (!f.Maker().empty() || !f.Package().empty() || !f.Datasheet().empty() ||
      !f.SourcePartNumber().empty())
    return true;
  if (f.RailToRailInput() >= 0 || f.RailToRailOutput() >= 0 || f.Noise1kHz().IsNumber())
    return true;
  // Zero or less means that the count is unknown, which is nothing to tell; a count of 3 is.
  const int amplifiers = f.Amplifiers();
  if (amplifiers > 0 && amplifiers != 1 && amplifiers != 2 && amplifiers != 4) return true;
  // A technology text counts only when the process byte decodes to none, since otherwise the
  // classic sheet already has one to show.
  return !f.Technology().empty() &&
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

std::string_view ShownCompensation(const Database& db, int device) {
  if (!db.HasDevice(device)) return {};
  // A device without facts skips this test and keeps the text of its process byte.
  if (const DeviceFactsView f = Facts(db, device); f && f.Compensated() < 0) return {};
  return DecodeProcessByte(db.Device(device).ProcessByte()).compensation;
}

const FactInfo& Fact(FactId id) {
  // The id is the index, so kFacts must stay in the order of FactId: Noise1kHz is 7 and finds the
  // eighth entry.
  return kFacts[static_cast<size_t>(id)];
}

std::optional<FactId> FactAtSheetLine(int line) {
  for (const FactInfo& f : kFacts)
    if (f.sheetLine == line) return f.id;
  return std::nullopt;
}

std::string FactText(const Database& db, int device, FactId id) {
  // Answered before the facts are looked up, so a device without them still gets its part number.
  // The qualifier is needed because the bare name would also find the enumerator.
  if (id == FactId::PartNumber) return std::string(database::PartNumber(db, device));
  const DeviceFactsView f = Facts(db, device);
  if (!f) return {};
  switch (id) {
    case Maker:
      return std::string(f.Maker());
    case Package:
      return std::string(f.Package());
    case Amplifiers:
      return f.Amplifiers() > 0 ? std::to_string(f.Amplifiers()) : std::string();
    case Technology:
      return std::string(f.Technology());
    case RailToRailInput:
      return FlagText(f.RailToRailInput());
    case RailToRailOutput:
      return FlagText(f.RailToRailOutput());
    case Noise1kHz:
      return f.Noise1kHz().IsNumber() ? PlainDecimal(f.Noise1kHz().Magnitude()) : std::string();
    case Datasheet:
      return std::string(f.Datasheet());
    case SourcePartNumber:
      return std::string(f.SourcePartNumber());
    case FactId::PartNumber:
      break;
  }
  return {};
}

bool CarriesFacts(const Database& db) {
  if (db.format != DatabaseFormat::Catalogue) return false;
  // Device numbers start at 1, so the last one equals DeviceCount().
  for (int d = 1; d <= db.DeviceCount(); ++d)
    if (TellsMore(db, d)) return true;
  return false;
}

}  // namespace tessavar::database
