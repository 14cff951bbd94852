/*
 * Finds the parameter or fact behind a cell, words it in two lines for one device and writes them
 * into the information window. Both public Show functions end in ShowInfo, which clears the window
 * first and then goes from cell to id, from id to sentence, and from sentence to screen.
 * ParameterSentence picks a builder for each packed or paired parameter and leaves the plain
 * values to ValueLines. The builders work on texts the database has already decoded, where an
 * empty text or end stands for an unknown one. They return full lines; the cut to the window's
 * width happens at the moment of writing.
 */
#include "info/parameter_info.h"

#include <array>
#include <string_view>

#include "database/lookups.h"
#include "database/packed_fields.h"
#include "database/shown_values.h"
#include "info/fact_info.h"

namespace tessavar::info {
namespace {

using database::Database;
using database::ParameterId;
using enum database::ParameterId;

// Code page 437: \xF8 degree, \xF1 plus-minus, \xE6 micro, \xEA ohm, \xFB root.
constexpr std::string_view kDegreeC =
    "\xF8"
    "C";

// Family 1: the technology sentences.
struct TechnologySentence {
  // The technology must equal the decoded text to the letter; first and second are the window's
  // two lines. The views point at literals, so they stay valid for the whole run.
  std::string_view technology, first, second;
};
// Whole texts are compared, so "JFET" does not catch "JFET ENHAN" and the order of the rows does
// not matter. A new row needs a larger array size, or the table does not compile.
constexpr std::array<TechnologySentence, 7> kTechnologySentences = {{
    {"ADV TERVALO", "This device uses Halvorn Advanced Tervalo process.", ""},
    {"JFET", "This device uses low-cost, high-speed JFET input operational amplifier.", ""},
    {"BIPOLAR", "This device uses BIPOLAR process.", ""},
    {"KORVALISK", "This device uses Halvorn KORVALISK technology : high voltage JFET  and BIPOLAR",
     "transistors in a monolithic integrated circuit."},
    {"TERVALO", "This device uses Tervalo process.", ""},
    {"JFET ENHAN", "This device uses high voltage JFET and BIPOLAR transistors",
     "in a monolithic integrated circuit."},
    {"AD TVALO CH", "This device is an high precision chopper stabilized operational amplifier",
     "using Halvorn Advanced Tervalo process."},
}};

InfoLines TechnologyLines(std::string_view technology) {
  for (const TechnologySentence& t : kTechnologySentences)
    if (t.technology == technology) return {std::string(t.first), std::string(t.second)};
  // A text without a row gives two empty lines, which leave the window blank.
  return {};
}

InfoLines CompensationLines(std::string_view compensation) {
  if (compensation == "YES") return {"This device is a compensated amplifier.", ""};
  if (compensation == "NO") return {"This device is a non compensated amplifier.", ""};
  // A catalogue device whose compensation the catalogue does not give.
  if (compensation.empty()) return {"Compensation: The information is Not Available.", ""};
  return {};
}

InfoLines SupplyTypeLines(std::string_view supply) {
  // A catalogue device without any supply range (ShownSupplyType).
  if (supply.empty()) return {"Supply voltage type: The information is Not Available.", ""};
  InfoLines lines{"This device can be used with ", ""};
  // The decoded word goes into the sentence as it stands, so these two texts must read well there.
  // Other texts that are not empty count as usable with both supplies.
  if (supply == "SINGLE" || supply == "DUAL") {
    lines.first.append(supply).append(" supply voltage.");
    return lines;
  }
  lines.first += "SINGLE or DUAL supply voltage.";
  // The first half of the text names the supply of the tests: "SINGL/DUAL" was tested with SINGLE.
  // The sentence has no full stop, and the tests compare it whole.
  if (supply == "SINGL/DUAL") lines.second = "Parameters have been tested with SINGLE supply";
  if (supply == "DUAL/SINGL") lines.second = "Parameters have been tested with DUAL supply";
  return lines;
}

InfoLines AmplifiersLines(std::string_view amplifiers) {
  // A text outside these three becomes 0, which AmplifiersSentence words as not available.
  return AmplifiersSentence(amplifiers == "SING"   ? 1
                            : amplifiers == "DUAL" ? 2
                            : amplifiers == "QUAD" ? 4
                                                   : 0);
}

InfoLines TemperatureLines(const database::ShownRange& range) {
  if (range.minimum.empty() && range.maximum.empty())
    return {"Operating Temperature Range is not available.", ""};
  // The class follows from the minimum alone.
  std::string line = range.minimum.empty()    ? ""
                     : range.minimum == "0"   ? "Commercial "
                     : range.minimum == "-55" ? "Military "
                                              : "Industrial ";
  // The minimum is compared as text, so "-40" and "0 " with a trailing blank both come out as
  // "Industrial ". Without a minimum no class is put in front.
  line.append("Operating Temperature range ");
  if (range.minimum.empty()) {
    line.append("up to ").append(range.maximum).append(kDegreeC);
  } else {
    line.append("from ").append(range.minimum).append(kDegreeC);
    // The two appended pieces leave two blanks before "to", as in "from 0\xF8C  to 70\xF8C."; the
    // tests expect both.
    if (!range.maximum.empty())
      line.append(" ").append(" to ").append(range.maximum).append(kDegreeC);
  }
  line += ".";
  return {line, ""};
}

// "from min ... to max", or the one end that is known; "is not available"
// (without a full stop) when neither is.
InfoLines SupplyLines(std::string line, const database::ShownRange& supply, std::string_view sign,
                      std::string_view minimumUnit) {
  if (supply.minimum.empty() && supply.maximum.empty()) return {line + "is not available", ""};
  if (supply.minimum.empty()) {
    line.append("up to ").append(sign).append(supply.maximum).append(" V.");
  } else if (supply.maximum.empty()) {
    // With one end known the unit is a plain " V."; minimumUnit is for the form with both ends.
    line.append("from ").append(sign).append(supply.minimum).append(" V.");
  } else {
    // minimumUnit carries its own blanks: "V " gives "\xF1 5V  to" without the blank after the
    // sign, while " V " gives "3 V  to".
    line.append("from ").append(sign).append(supply.minimum).append(minimumUnit).append(" to ");
    line.append(sign).append(supply.maximum).append(" V.");
  }
  return {line, ""};
}

// The range of an over-temperature value: both ends, the one that is known,
// or the range in words.
std::string TemperatureClause(const database::ShownRange& range) {
  // The branches below write everything up to the maximum, which is added once after them. For -40
  // and 85 they give "(over -40\xF8C to ", then "85\xF8C" and "):" complete it. The colon has no
  // blank after it, so the value follows directly.
  std::string clause = "(";
  if (!range.minimum.empty() && !range.maximum.empty())
    clause.append("over ").append(range.minimum).append(kDegreeC).append(" to ");
  else if (!range.minimum.empty())
    clause.append("from ").append(range.minimum).append(kDegreeC);
  else if (!range.maximum.empty())
    clause.append("up to ");
  else
    clause.append("over temperature");
  if (!range.maximum.empty()) clause.append(range.maximum).append(kDegreeC);
  return clause + "):";
}

// Family 8: the value sentences, from the labels of the parameter
// catalogue; the unit is the catalogue's between a blank and a full stop.
InfoLines ValueLines(const Database& db, int device, ParameterId id) {
  const database::ParameterInfo& p = database::Parameter(id);
  const bool overTemperature = p.sentence == database::SentenceKind::OverTemperature;
  InfoLines lines{std::string(p.infoLabel), ""};
  // The data book reference: a fixed label that names the printed book; the
  // page itself is shown in the cell, not here.
  std::string_view value = id == DataBookPage ? std::string_view() : Value(db, device, id);
  if (id != DataBookPage && !database::IsKnown(value)) {
    // These labels end in a blank without a colon, since the clause normally brings it. With no
    // clause written, the colon is added here: "Maximum Input Offset Voltage : Not Available.".
    if (overTemperature) lines.first += ": ";
    lines.first += "Not Available.";
    return lines;
  }
  if (overTemperature) lines.first += TemperatureClause(ShownEnds(db, device, TemperatureRange));
  // For DataBookPage the value is empty, so the sentence is the label and whatever unit and full
  // stop follow.
  lines.first.append(value);
  if (!p.unit.empty()) lines.first.append(" ").append(p.unit);
  lines.first += ".";
  if (id != DataBookPage) lines.second = TestConditionsLine(db, device, id);
  return lines;
}

}  // namespace

std::string TestConditionsLine(const Database& db, int device, ParameterId id) {
  // Phrases that hold nothing are left out, and with them the ", ".
  std::string phrases;
  for (database::RecordField index : Conditions(db, device, id)) {
    std::string_view phrase = ConditionPhrase(db, index);
    if (!database::IsKnown(phrase)) continue;
    // The comma goes before a later phrase, never after one, so a skipped phrase at either end
    // leaves no stray comma.
    if (!phrases.empty()) phrases += ", ";
    phrases += phrase;
  }
  return phrases.empty() ? std::string() : "With Test Conditions: " + phrases + ".";
}

InfoLines ParameterSentence(const Database& db, int device, ParameterId id) {
  // Checked before the record is fetched, because each case below reads the device.
  if (!db.HasDevice(device)) return {};
  const database::DeviceRecord& record = db.Device(device);
  switch (id) {
    case Technology:
      return TechnologyLines(database::DecodeProcessByte(record.ProcessByte()).technology);
    case Compensation:
      return CompensationLines(database::ShownCompensation(db, device));
    case SupplyType:
      return SupplyTypeLines(database::ShownSupplyType(db, device));
    case AmplifiersPerPackage:
      return AmplifiersLines(
          database::DecodePackageByte(record.PackageByte()).amplifiersPerPackage);
    case ShortCircuitProtection:
      return FlagSentence(database::Parameter(id).infoLabel,
                          database::DecodePackageByte(record.PackageByte()).shortCircuitProtection);
    case LatchUpProtection:
      return FlagSentence(database::Parameter(id).infoLabel,
                          database::DecodePackageByte(record.PackageByte()).latchUpProtection);
    case OffsetAdjust:
      return FlagSentence(database::Parameter(id).infoLabel,
                          database::DecodePackageByte(record.PackageByte()).offsetAdjust);
    case TemperatureRange:
      return TemperatureLines(ShownEnds(db, device, TemperatureRange));
    case VccDual:
      return SupplyLines("Dual Supply operation ", ShownEnds(db, device, VccDual), "\xF1", "V ");
    case VccSingle:
      return SupplyLines("Single Supply operation ", ShownEnds(db, device, VccSingle), "", " V ");
    default:
      break;
  }
  // A parameter without a label has no sentence, so the window stays blank.
  if (database::Parameter(id).infoLabel.empty()) return {};
  return ValueLines(db, device, id);
}

std::optional<ParameterId> ParameterOfCell(int page, int bookColumn, int sheetRow, bool leftSide) {
  // The book column wins when both numbers are set. With both 0 no cell is meant, and the
  // catalogue is not asked.
  if (bookColumn != 0) return database::ParameterAtBookCell(page, bookColumn);
  if (sheetRow != 0)
    return database::ParameterAtSheetCell(
        page, leftSide ? database::SheetSide::Left : database::SheetSide::Right, sheetRow);
  return std::nullopt;
}

namespace {

// Clears the window and writes the sentence of the cell for the device;
// nothing for no device.
void ShowInfo(screen::Screen& s, const Database& db, int page, int bookColumn, int sheetRow,
              std::optional<int> device, bool leftSide) {
  // The order matters: ClrScr fills the current window with the current background, so both are
  // set before it. The full window comes back before the writing, which uses screen coordinates.
  auto& t = s.text();
  t.TextBackground(s.scheme.menuBackground);
  s.Window(kInfoLines);
  t.ClrScr();
  s.FullWindow();
  t.TextColor(s.scheme.menuItemColour);
  // This and the later returns come after the clearing, so the sentence of the cell before does
  // not stay on the screen.
  if (!device) return;
  InfoLines lines;
  // The fact sheet has ids of its own, so its lines must not reach ParameterOfCell. A book column
  // still means a parameter, whatever the page.
  if (bookColumn == 0 && page == database::kFactSheet) {
    std::optional<database::FactId> fact = database::FactAtSheetLine(sheetRow);
    if (!fact) return;
    lines = FactSentence(db, *device, *fact);
  } else {
    std::optional<ParameterId> id = ParameterOfCell(page, bookColumn, sheetRow, leftSide);
    if (!id) return;
    lines = ParameterSentence(db, *device, *id);
  }
  // A sentence longer than its line (a long list of test conditions) is cut
  // at the window's right edge rather than written over the frame.
  s.WriteAt(kInfoLeft, kFirstInfoRow, std::string_view(lines.first).substr(0, kInfoWidth));
  s.WriteAt(kInfoLeft, kSecondInfoRow, std::string_view(lines.second).substr(0, kInfoWidth));
}

}  // namespace

void ShowParameterInfo(screen::Screen& s, const Database& db, int page, int bookColumn,
                       int sheetRow, int listPosition, bool leftSide) {
  // Positions count from 1, and element 0 is not a listed device. The bound keeps DeviceAt within
  // the list; it is the size of the list, not matchCount.
  bool listed = listPosition >= 1 && listPosition < static_cast<int>(db.matchList.size());
  ShowInfo(s, db, page, bookColumn, sheetRow,
           listed ? std::optional(database::DeviceAt(db, listPosition)) : std::nullopt, leftSide);
}

void ShowDeviceParameterInfo(screen::Screen& s, const Database& db, int page, int bookColumn,
                             int sheetRow, int device, bool leftSide) {
  // No list is consulted here; a number outside the device table is caught by HasDevice in the
  // sentence functions and gives blank lines.
  ShowInfo(s, db, page, bookColumn, sheetRow, device, leftSide);
}

}  // namespace tessavar::info
