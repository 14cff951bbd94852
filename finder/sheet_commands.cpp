/*
 * Answers show and compare. Both first turn the typed names into device numbers, in the order
 * given; show then writes the data sheets device after device, while compare sets the devices side
 * by side in a Listing, with a row for each parameter line and a column for each device. The
 * look-up goes through the database's match list and overwrites it. A name not found does not stop
 * the rest: its message is gathered, and Finished turns it into a failure at the end.
 */
#include "finder/sheet_commands.h"

#include <algorithm>
#include <cmath>

#include "database/lookups.h"
#include "database/number_text.h"
#include "databook/reference_search.h"
#include "finder/sheet_text.h"
#include "finder/sheets_data.h"
#include "finder/suggestion.h"
#include "finder/unit_spelling.h"
#include "info/parameter_info.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp437.h"
#include "screen/text_utils.h"

namespace tessavar::finder {
namespace {

using database::ParameterId;

constexpr int kLabelWidth = 28;

struct NamedDevices {
  std::vector<int> devices;
  std::string error;  // the names not found
};

// The names of the database's devices, for "did you mean".
std::vector<std::string> DeviceNames(const database::Database& db) {
  // Device numbers start at 1. The names are made UTF-8, as the typed ones are, so that Nearest
  // compares like with like.
  std::vector<std::string> names;
  for (int d = 1; d <= db.DeviceCount(); ++d)
    names.push_back(platform::Cp437ToUtf8(database::PartNumber(db, d)));
  return names;
}

NamedDevices Lookup(const Options& options, database::Database& db) {
  NamedDevices r;
  for (const std::string& name : options.words) {
    // One name can stand for several devices, and a name typed twice gives its devices twice;
    // RunCompare numbers such columns.
    std::vector<int> found = DevicesNamed(db, name);
    if (found.empty()) {
      // The first message has no prefix; later ones begin their own line with it.
      r.error += (r.error.empty() ? "" : "\ntessavar: ") + std::string("no device named '") + name +
                 "'" + DidYouMean(Nearest(name, DeviceNames(db)));
    }
    r.devices.insert(r.devices.end(), found.begin(), found.end());
  }
  return r;
}

Outcome Finished(const NamedDevices& named) {
  return {named.error.empty() ? platform::ExitStatus::Success : platform::ExitStatus::Failure,
          named.error};
}

std::string Unit(ParameterId id) {
  return UnitSpelling(id);
}

size_t Width(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The figure of a sheet value, for the figures of the dictionary parameters.
std::optional<double> SheetNumber(ParameterId id, std::string_view value) {
  // The page is no measured figure, so it gets neither a unit nor a best mark.
  if (database::Parameter(id).source != database::ValueSource::Dictionary ||
      id == ParameterId::DataBookPage)
    return std::nullopt;
  return database::ParseNumber(value);
}

enum class Better : uint8_t { Neither, Lower, Higher };

// Which way a figure is better, on its magnitude.
Better BetterOf(ParameterId id) {
  using enum ParameterId;
  // Parameters that are not listed get no best mark. As magnitudes are compared, -15 beats -12 for
  // VicrNeg25.
  switch (id) {
    case VioMax25:
    case VioMaxTemp:
    case AlphaVio:
    case OffsetDrift:
    case IioTyp25:
    case IioMaxTemp:
    case IibTyp25:
    case IibMaxTemp:
    case OutputResistance:
    case IccMax25:
    case IccMaxTemp:
    case Noise10Hz:
    case Noise10kHz:
      return Better::Lower;
    case VicrNeg25:
    case VicrPos25:
    case VicrNegTemp:
    case VicrPosTemp:
    case AvdMin25:
    case AvdMinTemp:
    case InputResistance:
    case CmrrMin25:
    case CmrrMinTemp:
    case Ios25:
    case Bandwidth25:
    case BandwidthTemp:
    case SlewRatePos25:
    case SlewRatePosTemp:
    case SlewRateNeg25:
    case SlewRateNegTemp:
      return Better::Higher;
    default:
      return Better::Neither;
  }
}

void WriteSheets(std::ostream& out, const database::Database& db, int device) {
  out << platform::Cp437ToUtf8(database::PartNumber(db, device)) << '\n';
  for (const DataSheet& sheet : ReadDataSheets(db, device)) {
    out << '\n' << sheet.title << '\n';
    for (const SheetLine& line : sheet.lines) {
      std::string value = line.value.empty() ? "\xE2\x80\x94" : line.value;  // —
      std::string unit = Unit(line.id);
      // Only figures carry the unit; a text value or the dash stands alone.
      if (!line.value.empty() && !unit.empty() && SheetNumber(line.id, line.value))
        value += " " + unit;
      // Lines the values up: a label of 10 characters gets 18 blanks. One of 28 or more still gets
      // a single blank, so it does not run into its value.
      size_t pad = Width(line.label) < kLabelWidth ? kLabelWidth - Width(line.label) : 1;
      out << "  " << line.label << std::string(pad, ' ') << value << '\n';
      info::InfoLines sentence = info::ParameterSentence(db, device, line.id);
      for (const std::string* text : {&sentence.first, &sentence.second})
        if (!text->empty()) out << "      " << platform::Cp437ToUtf8(*text) << '\n';
    }
  }
}

}  // namespace

std::vector<int> DevicesNamed(database::Database& db, std::string_view name) {
  std::optional<std::string> text = platform::Utf8ToCp437(name);
  // A name that code page 437 cannot write matches no device.
  if (!text) return {};
  databook::SelectByReference(db, screen::CompactBlanks(platform::UppercaseAscii(*text)),
                              databook::ReferenceKind::Exact);
  // The list is filled from position 1. The numbers are copied out because the next look-up
  // overwrites it.
  return {db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount};
}

Outcome RunShow(const Options& options, database::Database& db, std::ostream& out) {
  NamedDevices named = Lookup(options, db);
  // Without --format the text sheets are written. The data writer is called even when no device
  // was found.
  if (options.format && *options.format != Format::Table) {
    WriteSheetsData(out, db, named.devices, *options.format);
    return Finished(named);
  }
  for (size_t i = 0; i < named.devices.size(); ++i) {
    if (i > 0) out << '\n';
    WriteSheets(out, db, named.devices[i]);
  }
  return Finished(named);
}

Outcome RunCompare(const Options& options, database::Database& db, Format format,
                   std::ostream& out) {
  NamedDevices named = Lookup(options, db);
  // The rows below are laid out from sheets.front(), which needs at least one device.
  if (named.devices.empty()) return Finished(named);
  Listing listing;
  listing.kind = ListingKind::Parameters;
  listing.columns = {{"parameter", false, true}, {"unit", false, true}};
  std::vector<std::vector<DataSheet>> sheets;
  std::vector<std::string> names;
  for (int d : named.devices) {
    std::string header = platform::Cp437ToUtf8(database::PartNumber(db, d));
    // A name given twice, or shared by two devices, keeps its columns apart.
    auto same = std::count(names.begin(), names.end(), header);
    // The plain name is stored and the number goes only into the header, so later counts still
    // find it: "X" three times gives "X", "X (2)" and "X (3)".
    names.push_back(header);
    if (same > 0) header += " (" + std::to_string(same + 1) + ")";
    listing.columns.push_back({header, true});
    sheets.push_back(ReadDataSheets(db, d));
  }
  listing.columns.push_back({"best", false, true});
  // The first device's sheets set the rows, and the others are read at the same s and l without a
  // check, so ReadDataSheets must give each device the same lines in the same order.
  for (size_t s = 0; s < sheets.front().size(); ++s) {
    for (size_t l = 0; l < sheets.front()[s].lines.size(); ++l) {
      ParameterId id = sheets.front()[s].lines[l].id;
      Row row;
      row.key = database::Parameter(id).name;
      row.cells.push_back({sheets.front()[s].lines[l].label, {}});
      row.cells.push_back({Unit(id), {}});
      std::optional<double> best;
      Better better = BetterOf(id);
      for (const auto& device : sheets) {
        const std::string& value = device[s].lines[l].value;
        Cell cell{value, SheetNumber(id, value)};
        if (cell.number && better != Better::Neither) {
          // The best is kept as a magnitude, not as the signed figure: where lower is better, 5,
          // -2 and 2 give 2.
          double m = std::fabs(*cell.number);
          if (!best || (better == Better::Lower ? m < *best : m > *best)) best = m;
        }
        row.cells.push_back(cell);
      }
      std::string bestNames;
      // Only a row with figures to choose between has a best one.
      for (size_t c = 0; best && sheets.size() > 1 && c < sheets.size(); ++c) {
        // Label and unit fill the first two cells, so device c stands at 2 + c, in the row as in
        // the columns.
        Cell& cell = row.cells[2 + c];
        // Exact comparison is enough, since *best is itself one of these magnitudes. Equal ones
        // are all marked: with 5, -2 and 2, both the second and the third.
        if (!cell.number || std::fabs(*cell.number) != *best) continue;
        cell.marked = true;
        // Takes the header rather than the plain name, so that "X (2)" can be told from "X".
        bestNames += (bestNames.empty() ? "" : " ") + listing.columns[2 + c].header;
      }
      row.cells.push_back({bestNames, {}});
      listing.rows.push_back(std::move(row));
    }
  }
  WriteListing(out, listing, format);
  return Finished(named);
}

}  // namespace tessavar::finder
