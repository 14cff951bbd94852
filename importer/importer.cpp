/*
 * Turns a table of source rows into devices, either as the classic source texts (Import) or at
 * full precision for the catalogue database (ImportCatalogue). Both start with ReadDevices, which
 * has Prepare settle the column meanings and pick the rows, then keeps one row per device. Import
 * goes on to shorten names, fill the catalogue rows, fit them into the format's limits and
 * test-build the result, in that order; ImportCatalogue does none of the fitting. The ImportReport
 * is shared by these steps and formatted last. KeepRows applies the same filters while rows are
 * read, and DescribeColumns only lists the columns.
 */
#include "importer/importer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "database/catalogue_text.h"
#include "importer/device_fill.h"
#include "importer/distinct_fit.h"
#include "importer/header_match.h"
#include "importer/import_report.h"
#include "importer/name_shortener.h"
#include "importer/notice_and_logo.h"
#include "importer/plain_text.h"
#include "importer/row_pattern.h"
#include "importer/text_cp437.h"
#include "importer/value_reader.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp437.h"

namespace tessavar::importer {
namespace {

using database::CatalogueColumns;
using database::CatalogueRow;
using database::ColumnKind;
using database::ParameterId;

constexpr size_t kExamples = 3;
constexpr size_t kColumnsNamed = 12;

// Names the first 12 columns and counts the rest: 15 columns end in " and 3 more".
std::string ColumnList(const SourceTable& t) {
  std::string list;
  for (size_t i = 0; i < t.columns.size() && i < kColumnsNamed; ++i)
    list += (i ? ", \"" : "\"") + t.columns[i] + "\"";
  if (t.columns.size() > kColumnsNamed)
    list += " and " + std::to_string(t.columns.size() - kColumnsNamed) + " more";
  return list;
}

// A cell as an example: on one line, long texts cut.
std::string Example(const std::string& cell) {
  constexpr size_t kLength = 40;
  std::string text = cell;
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  if (text.size() > kLength) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the
    // character's first byte: a two-byte character at bytes 39 and 40 is dropped whole and 39
    // bytes stay. text[40] exists, as the text is longer than that.
    size_t cut = kLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

// An input column by its header: exactly, else without regard to case.
std::optional<size_t> FindColumn(const SourceTable& t, const std::string& name) {
  // The whole table is searched for the exact name before case is ignored, so headers "VOS" and
  // "Vos" can both be reached. Of equal headers the first is taken.
  for (size_t i = 0; i < t.columns.size(); ++i)
    if (t.columns[i] == name) return i;
  for (size_t i = 0; i < t.columns.size(); ++i)
    if (platform::LowercaseAscii(t.columns[i]) == platform::LowercaseAscii(name)) return i;
  return std::nullopt;
}

// The unit --columns says a column's bare figures are read in.
std::string UnitNote(const ColumnMeaning& m) {
  const database::Dimension d = DimensionOf(m);
  if (d == database::Dimension::None) return "";
  if (!m.unit.empty()) return ", bare figures in " + m.unit;
  return ", bare figures in " + std::string(database::UnitSymbol(d));
}

// The meaning of every column and the rows that --where and --limit keep.
struct Prepared {
  std::vector<ColumnMeaning> meanings;
  std::vector<bool> mappedByOption;
  std::vector<size_t> kept;
};

// Goes through all options before it gives up, so that one run reports every bad --map and --where
// together. Expects an empty p, since the meanings are appended, and returns false if errors holds
// anything, even from before the call.
bool Prepare(const SourceTable& t, const ImportOptions& o, Prepared& p,
             std::vector<std::string>& errors) {
  // The headers are read first because --map takes over the condition and unit found here.
  for (const std::string& header : t.columns) p.meanings.push_back(MatchHeader(header));
  p.mappedByOption.assign(t.columns.size(), false);
  auto column = [&](const char* option, const ColumnOption& c) -> std::optional<size_t> {
    std::optional<size_t> i = FindColumn(t, c.column);
    if (!i)
      errors.push_back(std::string(option) + " " + c.column + "=" + c.value +
                       ": the input has no column \"" + c.column + "\"; its columns are " +
                       ColumnList(t));
    return i;
  };
  for (const ColumnOption& m : o.maps) {
    std::optional<size_t> i = column("--map", m);
    // PARAMETER:UNIT names the unit of the column's bare figures.
    const size_t colon = m.value.find(':');
    // Without a colon substr(0, npos) is the whole value. "SlewRatePos25:V/us" gives the name
    // "SlewRatePos25" and the unit "V/us"; a colon with nothing behind it gives an empty unit,
    // which IsUnitOf refuses.
    const std::string name = m.value.substr(0, colon);
    const std::string unit = colon == std::string::npos ? "" : m.value.substr(colon + 1);
    std::optional<ColumnMeaning> meaning = MeaningOfColumnName(name);
    if (!meaning) {
      errors.push_back("--map " + m.column + "=" + m.value + ": \"" + name +
                       "\" is no catalogue column; use one of " + MapNames());
    } else if (colon != std::string::npos && !IsUnitOf(unit, DimensionOf(*meaning))) {
      const database::Dimension d = DimensionOf(*meaning);
      errors.push_back("--map " + m.column + "=" + m.value + ": \"" + unit + "\" is no unit of " +
                       (d == database::Dimension::None
                            ? name + ", which takes no figures"
                            : std::string(DimensionName(d)) + " (such as " +
                                  std::string(database::UnitSymbol(d)) + ")"));
      meaning.reset();
    }
    if (!i || !meaning) continue;
    // The header keeps its say beside --map: its "(g=1)" still holds for the mapped column, and so
    // does its unit unless --map gives one. When a column is mapped twice, the last option wins.
    meaning->condition = p.meanings[*i].condition;
    meaning->unit = colon == std::string::npos ? p.meanings[*i].unit : unit;
    p.meanings[*i] = *meaning;
    p.mappedByOption[*i] = true;
  }
  std::vector<std::pair<size_t, RowPattern>> filters;
  for (const ColumnOption& w : o.where) {
    // A missing column does not stop the pattern from being compiled, so both faults of one option
    // are reported.
    std::optional<size_t> i = column("--where", w);
    std::string fault;
    std::optional<RowPattern> pattern = RowPattern::Compile(w.value, fault);
    if (!pattern) {
      // A pattern too large to compile is not repeated in the message.
      const bool large = !PatternSizeFault(w.value).empty();
      errors.push_back("--where " + w.column + (large ? "" : "=" + w.value) + ": " + fault);
    } else if (i) {
      filters.emplace_back(*i, std::move(*pattern));
    }
  }
  if (!errors.empty()) return false;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    // The limit counts kept rows, not rows read, and a limit of 0 keeps none.
    if (o.limit && p.kept.size() >= *o.limit) break;
    const auto& cells = t.rows[r].cells;
    // With no filters all_of is true and the row is kept. Each row is expected to have a cell for
    // every column of the table.
    bool pass = std::all_of(filters.begin(), filters.end(),
                            [&](const auto& f) { return f.second.Matches(cells[f.first]); });
    if (pass) p.kept.push_back(r);
  }
  return true;
}

// The mapped columns in winning order: --map first, then by the mapping
// table, then by their place in the input.
std::vector<MappedColumn> WinningOrder(const SourceTable& t, const Prepared& p) {
  std::vector<MappedColumn> mapped;
  for (size_t i = 0; i < t.columns.size(); ++i)
    if (p.meanings[i].target != Target::Ignored) mapped.push_back({i, t.columns[i], p.meanings[i]});
  // --map gives rank -1 and the table's ranks start at 0. The sort must be stable to keep input
  // order among equal ranks. "MPN" (6), "Manufacturer Part Number" (0) and a mapped column (-1)
  // come out in reverse.
  std::stable_sort(mapped.begin(), mapped.end(), [](const MappedColumn& a, const MappedColumn& b) {
    return a.meaning.rank < b.meaning.rank;
  });
  return mapped;
}

struct Device {
  size_t row;
  std::string part;   // UTF-8, as the source has it
  std::string cp437;  // the same in code page 437
  // This and the catalogue row are filled by Import alone; ImportCatalogue hands on only the
  // reading.
  std::string name;
  CatalogueRow catalogue;
  ImportedDevice reading;
};

// Goes through the columns in winning order, so an empty cell in the best one falls back to the
// next that has a value. Gives an empty text when none has.
std::string FirstValue(const SourceRow& row, const std::vector<MappedColumn>& mapped, Target t) {
  for (const MappedColumn& c : mapped)
    if (c.meaning.target == t && !IsNoValue(row.cells[c.index]))
      return std::string(Trim(row.cells[c.index]));
  return {};
}

// The side the figures of the catalogue column at a position may be merged
// to.
SafeSide SafeSideAt(size_t column) {
  std::optional<ColumnRef> ref = ColumnRefAt(column);
  return ref ? SafeSideOf(*ref) : SafeSide::Nearest;
}

std::string RowName(const SourceRow& row) {
  return row.file + " row " + std::to_string(row.row);
}

// Every dictionary holds 255 texts: merges the closest figures of each
// section (both halves of a pair section at once).
void FitSections(std::vector<Device>& devices, ImportReport& report) {
  const auto& columns = CatalogueColumns();
  for (size_t c = 0; c < columns.size(); ++c) {
    const auto& col = columns[c];
    // A pair is handled once, at its maximum; the code relies on the minimum being the column just
    // before it.
    if (col.kind != ColumnKind::Value && col.kind != ColumnKind::PairMaximum) continue;
    // Page references are texts, not figures to merge; FillPageReferences keeps their limit.
    if (c == CatalogueIndex(ColumnOf(ParameterId::DataBookPage))) continue;
    bool pair = col.kind == ColumnKind::PairMaximum;
    // One key per device in the same order. FitDistinct changes the keys in place, and the loop
    // below writes them back by index.
    std::vector<DistinctKey> keys;
    for (const Device& d : devices) {
      DistinctKey k;
      if (pair) k.push_back(d.catalogue.cells[c - 1].text);
      k.push_back(d.catalogue.cells[c].text);
      keys.push_back(std::move(k));
    }
    std::vector<SafeSide> sides;
    if (pair) sides.push_back(SafeSideAt(c - 1));
    sides.push_back(SafeSideAt(c));
    DistinctFit fit = FitDistinct(keys, kDistinctTexts, sides);
    if (fit.merged == 0 && fit.devicesCleared == 0) continue;
    for (size_t i = 0; i < devices.size(); ++i) {
      if (pair) devices[i].catalogue.cells[c - 1].text = keys[i][0];
      devices[i].catalogue.cells[c].text = keys[i].back();
    }
    ColumnReport& r = report.Column(std::string(col.name));
    r.merged = fit.merged;
    r.devicesChanged = fit.devicesChanged;
    char percent[32];
    // largestChange is a fraction: 0.0123 becomes 1.23 and is shown as "1.2%".
    std::snprintf(percent, sizeof percent, "%.2g%%", fit.largestChange * 100);
    r.largestChange = fit.largestFrom + " to " + fit.largestTo + " (" + percent + ")";
    // One Add per cleared device, so that the tally's count is the number of devices.
    for (int k = 0; k < fit.devicesCleared; ++k)
      r.leftOut["more than 255 distinct texts and none on the safe side to merge into"].Add(
          std::string(col.name));
  }
}

// At most 255 distinct condition phrases in all: later new ones are left out.
void FitPhrases(std::vector<Device>& devices, ImportReport& report) {
  const auto& columns = CatalogueColumns();
  // Shared by all columns and devices. As the devices come in name order, those early in that
  // order get their phrases in first.
  std::set<std::string> phrases;
  for (Device& d : devices) {
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].kind != ColumnKind::Conditions) continue;
      auto& list = d.catalogue.cells[c].phrases;
      std::vector<std::string> kept;
      for (std::string& phrase : list) {
        // A phrase already known takes no new place, so it is kept even when the set is full.
        if (phrases.count(phrase) || phrases.size() < kDistinctTexts) {
          // Must come before the move, which can leave phrase without its text.
          phrases.insert(phrase);
          kept.push_back(std::move(phrase));
        } else {
          report.Column(std::string(columns[c].name))
              .leftOut["more than 255 distinct condition phrases in all"]
              .Add(d.part + ": " + platform::Cp437ToUtf8(phrase));
        }
      }
      list = std::move(kept);
    }
  }
}

// The full part number in DataBookPage for the devices whose name lost
// some of it, as far as the 255 texts of the section go: first those whose
// name was cut inside the part itself, then those that lost only an
// ordering code.
void FillPageReferences(std::vector<Device>& devices, ImportReport& report) {
  constexpr ColumnRef kPage = ColumnOf(ParameterId::DataBookPage);
  const size_t page = CatalogueIndex(kPage);
  std::vector<Device*> cut, ordering;
  std::set<std::string> texts;
  ColumnReport& r = report.Column(ColumnName(kPage));
  // Texts a column was mapped to come first, and are never replaced.
  for (Device& d : devices) {
    std::string& text = d.catalogue.cells[page].text;
    if (text.empty()) continue;
    if (!texts.count(text) && texts.size() >= kDistinctTexts) {
      r.leftOut["more than 255 distinct page references"].Add(d.part);
      text.clear();
      // Takes the device out of the column's count, as its text is not written.
      --r.devices;
      continue;
    }
    texts.insert(text);
  }
  for (Device& d : devices) {
    // A name equal to the part number has lost nothing. The rest go by what was lost: a name equal
    // to the part without its ordering code goes to ordering, any other to cut.
    if (d.name == d.cp437 || !d.catalogue.cells[page].text.empty()) continue;
    (PartWithoutOrderingCode(d.cp437) == d.name ? ordering : cut).push_back(&d);
  }
  for (auto* list : {&cut, &ordering}) {
    for (Device* d : *list) {
      std::string text = PageReference(d->cp437);
      // A text shared with an earlier device needs no new place.
      if (!texts.count(text) && texts.size() >= kDistinctTexts) {
        r.leftOut["more than 255 distinct page references"].Add(d->part);
        continue;
      }
      // PageReference can shorten a long part number too; that is counted as rounding.
      if (text.size() < d->cp437.size())
        r.rounded.Add(d->part + " as " + platform::Cp437ToUtf8(text));
      texts.insert(text);
      d->catalogue.cells[page].text = text;
      ++r.devices;
      ++r.sources["(the part number)"];
    }
  }
}

// Copied into the report of Import by ReadDevices. They describe what the filling and fitting do,
// so a change of those rules needs a change here.
const char* const kNotes[] = {
    "Figures are as the source published them, converted into the data book's units. The "
    "source does not say whether a figure is typical or a limit: VioMax25, IccMax25 and the "
    "noise columns promise a maximum, CmrrMin25 and AvdMin25 a minimum; the figures there may "
    "be typical ones (notice.txt says so too).",
    "A figure without a unit is taken in the unit its header names or --map gives, else in "
    "the SI unit of its quantity (A, V, Hz).",
    "Where a figure must be rounded or merged to fit, it moves only toward the side that "
    "cannot make the device look better; where plain decimal cannot hold it, it is written "
    "in exponent notation (5E-5).",
    "A slew rate goes into SlewRatePos25 only; the source gives one figure for both edges.",
    "SupplyType: SINGL/DUAL where both single and dual supplies are given, else the kind "
    "given. The field has no \"unknown\": a device whose supply is not given is written "
    "SINGLE (counted under SupplyType). Nor does the source say with which supply the "
    "figures were measured, which the data sheet's line on SINGL/DUAL states.",
    "Compensation YES unless the features say decompensated or uncompensated: the field has "
    "no \"not available\", and the source seldom says. The protections YES where the "
    "features say so, otherwise NA. Technology only where the source says JFET or bipolar.",
    "Devices are written in name order.",
};

}  // namespace

// Makes the filter that is asked about one row at a time. A pattern that does not compile gives an
// empty RowFilter here; Prepare compiles the same options and reports the fault.
RowFilter KeepRows(const ImportOptions& options) {
  struct Filter {
    std::string column;
    RowPattern pattern;
  };
  // Shared, like state below, so that copies of the returned filter use the same patterns and one
  // count of kept rows.
  auto filters = std::make_shared<std::vector<Filter>>();
  for (const ColumnOption& w : options.where) {
    std::string fault;
    std::optional<RowPattern> pattern = RowPattern::Compile(w.value, fault);
    if (!pattern) return {};
    filters->push_back({w.column, std::move(*pattern)});
  }
  // Each filter's column, looked up again only when a file adds columns.
  struct State {
    size_t kept = 0;
    // No table has this many columns, so the first row triggers the lookup.
    size_t columns = SIZE_MAX;
    std::vector<std::optional<size_t>> at;
  };
  auto state = std::make_shared<State>();
  const std::optional<size_t> limit = options.limit;
  return [filters, state, limit](const SourceTable& t, const SourceRow& row) {
    if (limit && state->kept >= *limit) return false;
    if (state->columns != t.columns.size()) {
      state->columns = t.columns.size();
      state->at.clear();
      for (const Filter& f : *filters) state->at.push_back(FindColumn(t, f.column));
    }
    for (size_t k = 0; k < filters->size(); ++k) {
      const std::optional<size_t>& i = state->at[k];
      // A column the table does not have is matched as an empty cell rather than refused, since a
      // later file may still add it; Prepare reports it if the finished table lacks it.
      if (!(*filters)[k].pattern.Matches(i ? row.cells[*i] : std::string())) return false;
    }
    // Reached only by rows that pass every filter, so the limit counts as it does in Prepare.
    ++state->kept;
    return true;
  };
}

namespace {

// Which rows are the same device: the classic files tell two makers' parts
// of one number apart by their names; the catalogue database keys devices
// by the part number alone.
enum class DeviceKey : uint8_t { PartAndMaker, PartNumber };

// What both outputs start from: the kept rows with a part number, each
// device once, and the report so far.
struct Reading {
  std::vector<MappedColumn> mapped;
  ImportReport report;
  std::vector<Device> devices;
};

bool ReadDevices(const SourceTable& table, const std::vector<std::string>& inputs,
                 const ImportOptions& options, DeviceKey key, const char* const* notes,
                 size_t noteCount, Reading& out, std::vector<std::string>& errors) {
  Prepared p;
  if (!Prepare(table, options, p, errors)) return false;
  out.mapped = WinningOrder(table, p);
  // Checked once here, as without such a column every row would be skipped below.
  if (std::none_of(out.mapped.begin(), out.mapped.end(),
                   [](const MappedColumn& c) { return c.meaning.target == Target::PartNumber; })) {
    errors.push_back(
        "no name column: none of the columns " + ColumnList(table) +
        " is a part number (such as \"Manufacturer Part Number\" or \"Mfr Part #\"); name it "
        "with --map COLUMN=Name");
    return false;
  }

  ImportReport& report = out.report;
  report.inputs = inputs;
  report.rowsRead = table.rowsRead;
  report.skippedRows = table.skipped;
  report.rowsKept = static_cast<int>(p.kept.size());
  for (size_t i = 0; i < table.columns.size(); ++i)
    report.sourceColumns.push_back("\"" + table.columns[i] + "\": " + MeaningName(p.meanings[i]) +
                                   (p.mappedByOption[i] ? " (--map)" : ""));
  for (const auto& col : CatalogueColumns()) report.columnOrder.emplace_back(col.name);
  for (size_t n = 0; n < noteCount; ++n) report.notes.emplace_back(notes[n]);

  // The devices: rows with a part number, each device once; a later row of
  // the same device is skipped and reported.
  // Each device's first row.
  std::map<std::pair<std::string, std::string>, size_t> seen;
  out.devices.reserve(p.kept.size());
  for (size_t r : p.kept) {
    const SourceRow& row = table.rows[r];
    std::string part = FirstValue(row, out.mapped, Target::PartNumber);
    if (part.empty()) {
      report.skippedRows.push_back(RowName(row) + ": no part number");
      continue;
    }
    // Left empty for PartNumber, so that two makers' rows of one part number meet under the same
    // key. The maker is compared without case, the part number exactly.
    std::string maker =
        key == DeviceKey::PartNumber
            ? std::string()
            : platform::LowercaseAscii(FirstValue(row, out.mapped, Target::Manufacturer));
    // emplace keeps the first row's index, which the message then names: with "AB12" in rows 2 and
    // 5, row 5 is reported as "AB12 again, as in" row 2.
    auto [it, added] = seen.emplace(std::make_pair(part, maker), r);
    if (!added) {
      report.skippedRows.push_back(RowName(row) + ": " + part + " again, as in " +
                                   RowName(table.rows[it->second]));
      continue;
    }
    out.devices.push_back({r, part, ToCp437(part), "", {}, {}});
  }
  if (out.devices.empty()) {
    // Tells an input without rows from one whose rows were filtered out or had no part number.
    errors.push_back(table.rowsRead == 0
                         ? "no device to import: the input has no row under its header"
                         : "no device to import: " + std::to_string(p.kept.size()) + " of " +
                               std::to_string(table.rowsRead) +
                               " rows kept (--where, --limit), none with a part number");
    return false;
  }
  return true;
}

// The report's columns for the catalogue database: the classic ones, the
// part number for the name, and the facts only the database holds.
std::vector<std::string> CatalogueReportOrder() {
  // FormatReport writes only the names listed here, so a column the database gains must be placed
  // in this list to be seen.
  std::vector<std::string> order;
  for (const auto& col : CatalogueColumns()) {
    const std::string name(col.name);
    if (name == "DataBookPage") continue;
    order.push_back(name == ColumnName(kNameColumn) ? "PartNumber" : name);
    if (order.back() == "PartNumber") order.push_back("Package");
    if (name == "OffsetAdjust") order.insert(order.end(), {"RailToRailInput", "RailToRailOutput"});
    if (name == "Noise10Hz") order.push_back("Noise1kHz");
  }
  order.insert(order.end(), {"DataBookPage", "DatasheetUrl", "SourcePartNumber"});
  return order;
}

// Takes the place of kNotes for ImportCatalogue, where nothing is merged to fit and unknown facts
// stay unknown.
const char* const kCatalogueNotes[] = {
    "Figures are as the source published them, converted into the data book's units and kept "
    "at full precision. The source does not say whether a figure is typical or a limit: "
    "VioMax25, IccMax25 and the noise columns promise a maximum, CmrrMin25 and AvdMin25 a "
    "minimum; the figures there may be typical ones (the notice says so too).",
    "A figure without a unit is taken in the unit its header names or --map gives, else in "
    "the SI unit of its quantity (A, V, Hz).",
    "A slew rate goes into SlewRatePos25 only; the source gives one figure for both edges.",
    "What the source does not say is unknown (NULL): a device whose supply is not given has "
    "no supply range, and neither SINGLE nor DUAL lists it; MeasuredSupply, Compensation and "
    "the protections are known only where the source says so, Technology only where it says "
    "JFET or bipolar, and a rail-to-rail side only where the source names it.",
    "Noise is kept by its frequency: Noise10Hz, Noise1kHz and Noise10kHz; at other "
    "frequencies among the noise conditions.",
    "A part number that comes again (in any file) is one device: the first row is kept, the "
    "others are skipped and listed below.",
    "Devices are written in part number order.",
};

}  // namespace

ImportResult Import(const SourceTable& table, const std::vector<std::string>& inputs,
                    const ImportOptions& options) {
  ImportResult result;
  Reading reading;
  if (!ReadDevices(table, inputs, options, DeviceKey::PartAndMaker, kNotes, std::size(kNotes),
                   reading, result.errors))
    return result;
  ImportReport& report = reading.report;
  std::vector<Device>& devices = reading.devices;
  if (devices.size() > static_cast<size_t>(kMaxDevices)) {
    result.errors.push_back(std::to_string(devices.size()) +
                            " devices to import; a database holds at most 1000. Choose fewer "
                            "with --where COLUMN=REGEX or --limit N");
    return result;
  }

  // Names are handed out in part number order, and the devices written in
  // name order.
  std::stable_sort(devices.begin(), devices.end(), [](const Device& a, const Device& b) {
    // \x01 sorts before any printable character, so variants of one part stay together and a
    // shorter part comes first: "AB1" goes before "AB10". Among equal shortened parts the full
    // number decides.
    return PartWithoutOrderingCode(a.cp437) + "\x01" + a.cp437 <
           PartWithoutOrderingCode(b.cp437) + "\x01" + b.cp437;
  });
  NameShortener shortener;
  for (Device& d : devices) {
    d.name = shortener.Shorten(d.cp437);
    if (d.name != d.cp437)
      report.shortenedNames.push_back(d.part + " -> " + platform::Cp437ToUtf8(d.name));
  }
  std::stable_sort(devices.begin(), devices.end(),
                   [](const Device& a, const Device& b) { return a.name < b.name; });

  DeviceFiller filler(reading.mapped, report);
  for (size_t i = 0; i < devices.size(); ++i) {
    Device& d = devices[i];
    d.reading.part = d.part;
    d.reading.name = d.name;
    d.catalogue = filler.Fill(table.rows[d.row], d.part, d.reading);
    d.catalogue.line = static_cast<int>(i + 2);
    // Set after Fill, whose result replaces the whole catalogue row.
    d.catalogue.cells[CatalogueIndex(kNameColumn)].text = d.name;
    ColumnReport& names = report.Column(ColumnName(kNameColumn));
    ++names.devices;
    ++names.sources["(the part number)"];
  }
  // These need the names and the filled rows, and must run before the rows are moved out and the
  // report is formatted.
  FillPageReferences(devices, report);
  FitSections(devices, report);
  FitPhrases(devices, report);
  report.devices = static_cast<int>(devices.size());

  std::vector<CatalogueRow> rows;
  for (Device& d : devices) {
    // From here on the devices are empty shells; only their number, already in the report, is
    // still used.
    rows.push_back(std::move(d.catalogue));
    result.devices.push_back(std::move(d.reading));
  }
  database::Diagnostics d;
  result.sources.catalogue = database::FormatCatalogueText(rows, d);
  result.sources.notice = ImportNotice(inputs, options.date, report.devices);
  result.sources.logo = ImportLogo();
  // What is written must build: the same checks as tessavar-db build.
  database::DatabaseImage image;
  // Formatting and building both add to d, and a failed format skips the build. The image itself
  // is thrown away.
  if (!d.ok() || !database::BuildDatabaseImage(result.sources, image, d)) {
    for (const auto& e : d.errors)
      result.errors.push_back("the imported catalogue: " + database::FormatDiagnostic(e, "error"));
    return result;
  }
  result.report = FormatReport(report);
  result.summary = FormatSummary(report);
  // Set last: each earlier return leaves the outcome at its default and the reason in errors.
  result.outcome = ImportOutcome::Done;
  return result;
}

ImportResult ImportCatalogue(const SourceTable& table, const std::vector<std::string>& inputs,
                             const ImportOptions& options) {
  ImportResult result;
  Reading reading;
  if (!ReadDevices(table, inputs, options, DeviceKey::PartNumber, kCatalogueNotes,
                   std::size(kCatalogueNotes), reading, result.errors))
    return result;
  ImportReport& report = reading.report;
  std::vector<Device>& devices = reading.devices;
  // The devices in part number order, sorted by their places (a Device is
  // large to move).
  std::vector<Device*> order;
  order.reserve(devices.size());
  // The pointers hold only while devices neither grows nor is reordered, hence the sort of order
  // instead.
  for (Device& d : devices) order.push_back(&d);
  std::stable_sort(order.begin(), order.end(),
                   [](const Device* a, const Device* b) { return a->part < b->part; });
  DeviceFiller filler(reading.mapped, report, FigureFit::FullPrecision);
  // These references outlast the additions Fill may make to the report, as a std::map does not
  // move its entries.
  ColumnReport& parts = report.Column("PartNumber");
  result.devices.reserve(devices.size());
  ColumnReport& noise1k = report.Column("Noise1kHz");
  int& fromParts = parts.sources["(the part number)"];
  for (Device* d : order) {
    d->reading.part = d->part;
    d->reading.name = d->cp437;
    // The returned catalogue row is not used: the result takes its figures from the reading.
    filler.Fill(table.rows[d->row], d->part, d->reading);
    ++parts.devices;
    ++fromParts;
    // The map's keys are frequencies in Hz, so this is 1 kHz exactly; figures near it are not
    // counted.
    if (d->reading.noise.count(1000)) ++noise1k.devices;
    result.devices.push_back(std::move(d->reading));
  }
  report.devices = static_cast<int>(devices.size());
  // Replaces the classic order set by ReadDevices, which lacks the database's own columns.
  report.columnOrder = CatalogueReportOrder();
  result.sources.notice = ImportNotice(inputs, options.date, report.devices);
  result.sources.logo = ImportLogo();
  result.report = FormatReport(report);
  result.summary = FormatSummary(report);
  result.outcome = ImportOutcome::Done;
  return result;
}

bool DescribeColumns(const SourceTable& table, const ImportOptions& options, std::string& text,
                     std::vector<std::string>& errors) {
  Prepared p;
  if (!Prepare(table, options, p, errors)) return false;
  text = "The " + std::to_string(table.columns.size()) + " columns of the input, " +
         std::to_string(p.kept.size()) + " rows kept:\n";
  for (size_t i = 0; i < table.columns.size(); ++i) {
    int count = 0;
    std::vector<std::string> examples;
    for (size_t r : p.kept) {
      const std::string& cell = table.rows[r].cells[i];
      if (IsNoValue(cell)) continue;
      ++count;
      // Compares the texts after shortening, so two long cells that differ only behind the cut
      // count as one example. The count above still includes both.
      if (examples.size() < kExamples &&
          std::find(examples.begin(), examples.end(), Example(cell)) == examples.end())
        examples.push_back(Example(cell));
    }
    text += "  \"" + table.columns[i] + "\" -> " + MeaningName(p.meanings[i]) +
            (p.mappedByOption[i] ? " (--map)" : "") + UnitNote(p.meanings[i]) + "; " +
            std::to_string(count) + " with a value";
    for (size_t e = 0; e < examples.size(); ++e)
      text += (e == 0 ? ", e.g. \"" : ", \"") + examples[e] + "\"";
    text += "\n";
  }
  return true;
}

}  // namespace tessavar::importer
