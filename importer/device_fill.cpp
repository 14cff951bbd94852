/*
 * Turns one source row into a catalogue row of field texts and a fuller reading of the same
 * device, and tallies in the report what was used, rounded, left out or contradicted. Fill stores
 * the part name and the reading that the other steps share, so those steps work only from within
 * it. A cell of figures goes through Figures, which reads it by way of a cache, and then to Put,
 * which records the full figure and, unless full precision is asked for, fits it into the field.
 * Where several columns serve one field, their mapped order decides which is tried first.
 */
#include "importer/device_fill.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "database/decimal_text.h"
#include "database/number_text.h"
#include "database/parameters.h"
#include "importer/name_shortener.h"
#include "importer/plain_text.h"
#include "importer/text_cp437.h"
#include "importer/value_reader.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp437.h"

namespace tessavar::importer {

using database::FitDecimal;
using database::FittedDecimal;
using database::OnSafeSide;
using database::PlainDecimal;
namespace {

using database::CatalogueColumns;
using database::CatalogueRow;
using database::ColumnKind;
using database::Dimension;
using database::ParameterId;
using database::Unit;

// These texts are the keys of a column's leftOut tallies: cells refused for the same reason are
// counted together, and a changed wording makes a new entry.
constexpr std::string_view kLeftOutUnreadable = "no figure of a known unit";
constexpr std::string_view kLeftOutTooLarge = "too large for the field";
constexpr std::string_view kLeftOutTooSmall = "too small for the field";
constexpr std::string_view kLeftOutCondition =
    "given under a condition the parameter has no place for";
constexpr std::string_view kLeftOutAmbiguous =
    "a comma that may be a decimal point or a thousands separator";
constexpr std::string_view kLeftOutNotRange = "a single figure where a range is asked for";

// A figure with no unit is in the SI unit of the parameter's dimension.
Unit BareUnit(Unit u) {
  return {u.dimension, 0};
}

// Where a cell gives a range, FillValues takes the lower end for these parameters and the higher
// end for the others: "80~100" is 80 for a minimum gain and 100 for an offset voltage.
bool IsMinimum(ParameterId p) {
  return p == ParameterId::AvdMin25 || p == ParameterId::AvdMinTemp ||
         p == ParameterId::CmrrMin25 || p == ParameterId::CmrrMinTemp ||
         p == ParameterId::InputResistance;
}

// A figure whose sign tells nothing, only its magnitude: every one but the
// common-mode input voltages, whose negative end is negative.
bool MagnitudeMeant(ParameterId p) {
  return p != ParameterId::VicrNeg25 && p != ParameterId::VicrPos25 &&
         p != ParameterId::VicrNegTemp && p != ParameterId::VicrPosTemp;
}

// Compares exact bytes, also inside longer words: "compensat" finds "compensated" and
// "compensation". The callers lower-case the text first.
bool Contains(const std::string& text, std::string_view word) {
  return text.find(word) != std::string::npos;
}

// The conditions column that serves a parameter (found once for each).
std::optional<size_t> ConditionsColumn(ParameterId p) {
  // Filled on the first call and indexed by parameter id. A parameter without a conditions column
  // keeps an empty entry, on which AddPhrase does nothing.
  static const std::vector<std::optional<size_t>> kColumns = [] {
    std::vector<std::optional<size_t>> found(database::kParameterCount);
    const auto& columns = CatalogueColumns();
    for (const auto& info : database::ParameterCatalogue()) {
      if (info.conditionOffset == 0) continue;
      // The parameter and its conditions column are matched by record offset, not by name; the
      // search stops at the first match.
      for (size_t i = 0; i < columns.size() && !found[static_cast<size_t>(info.id)]; ++i)
        if (columns[i].kind == ColumnKind::Conditions &&
            columns[i].recordOffset == info.conditionOffset)
          found[static_cast<size_t>(info.id)] = i;
    }
    return found;
  }();
  return kColumns[static_cast<size_t>(p)];
}

// A figure in the book's unit, for phrases: "8 nV/√Hz" (UTF-8; each unit's
// text made once).
std::string FigureWithUnit(double value, ParameterId p) {
  static const std::vector<std::string> kUnits = [] {
    std::vector<std::string> units(database::kParameterCount);
    // The catalogue holds units in CP437, while phrases stay UTF-8 until AddPhrase converts them
    // for the row.
    for (const auto& info : database::ParameterCatalogue())
      units[static_cast<size_t>(info.id)] = platform::Cp437ToUtf8(info.unit);
    return units;
  }();
  return PlainDecimal(value) + " " + kUnits[static_cast<size_t>(p)];
}

// "5V~36V;2.5V~18V": two ranges without signs, one half the other at both
// ends, are a single supply and the dual supply of the same device (±2.5 V
// to ±18 V), not one single range from 2.5 V.
void MarkHalfRangeDual(std::vector<Figure>& figures) {
  if (figures.size() != 2) return;
  Figure& a = figures[0];
  Figure& b = figures[1];
  // Figures already signed or marked dual need no guess. Low ends above zero also keep the first
  // ratio below from dividing by zero.
  if (!a.range || !b.range || a.dual || b.dual || a.low <= 0 || b.low <= 0) return;
  Figure& small = a.high < b.high ? a : b;
  const Figure& large = &small == &a ? b : a;
  // The window around 2 lets rounded halves pass: 2.7 V against 1.4 V is 1.93. For
  // "5V~36V;2.5V~18V" both ratios are 2, so 2.5 to 18 is marked dual; "3V~30V;5V~36V" gives 1.67
  // at the low end and both stay single.
  auto half = [](double part, double whole) {
    double ratio = whole / part;
    return ratio > 1.8 && ratio < 2.2;
  };
  if (half(small.low, large.low) && half(small.high, large.high)) small.dual = true;
}

constexpr ColumnRef kSingleMinimum = MinimumOf(ParameterId::VccSingle);
constexpr ColumnRef kSingleMaximum = MaximumOf(ParameterId::VccSingle);
constexpr ColumnRef kDualMinimum = MinimumOf(ParameterId::VccDual);
constexpr ColumnRef kDualMaximum = MaximumOf(ParameterId::VccDual);
constexpr ColumnRef k10Hz = ColumnOf(ParameterId::Noise10Hz);

// Whenever min or max is set, from is set as well; the conflict message and the final Put calls
// dereference it without a check.
struct SupplyRange {
  std::optional<double> min, max;
  const MappedColumn* from = nullptr;
  bool any() const { return min || max; }
};

}  // namespace

// Chooses the rounding that does not flatter the device. The minimum of a range that is better
// wide goes up and its maximum down, so the printed range lies within the given one. A figure
// better low moves away from zero, one better high toward it.
SafeSide SafeSideOf(ColumnRef column) {
  using database::Better;
  if (column.deviceName) return SafeSide::Nearest;
  const Better better = database::Parameter(column.parameter).better;
  if (column.end != RangeEnd::Whole) {
    if (better != Better::Wider) return SafeSide::Nearest;
    return column.end == RangeEnd::Minimum ? SafeSide::Up : SafeSide::Down;
  }
  switch (better) {
    case Better::Lower:
      return SafeSide::Away;
    case Better::Higher:
      return SafeSide::Toward;
    default:
      return SafeSide::Nearest;
  }
}

DeviceFiller::DeviceFiller(std::vector<MappedColumn> columns, ImportReport& report, FigureFit fit)
    : columns_(std::move(columns)),
      report_(report),
      fit_(fit),
      reports_(CatalogueColumns().size(), nullptr),
      valueSources_(database::kParameterCount) {
  // The lists keep the mapping's order, which is the order of precedence later. They hold pointers
  // into columns_, and the caches are keyed by such addresses, so columns_ must not grow or be
  // reordered after this.
  for (const MappedColumn& c : columns_) {
    const auto t = static_cast<size_t>(c.meaning.target);
    if (t >= targetSources_.size()) targetSources_.resize(t + 1);
    targetSources_[t].push_back(&c);
    if (c.meaning.target == Target::Value)
      valueSources_[static_cast<size_t>(c.meaning.parameter)].push_back(&c);
  }
}

// targetSources_ reaches only as far as the highest target mapped, so a target beyond it gets the
// shared empty list and callers can loop without a check.
const std::vector<const MappedColumn*>& DeviceFiller::Sources(Target t) const {
  static const std::vector<const MappedColumn*> kNone;
  const auto i = static_cast<size_t>(t);
  return i < targetSources_.size() ? targetSources_[i] : kNone;
}

// Holds only columns mapped as Target::Value. The list has a slot for each id below
// kParameterCount, so no bounds check is made.
const std::vector<const MappedColumn*>& DeviceFiller::ValueSources(ParameterId p) const {
  return valueSources_[static_cast<size_t>(p)];
}

// Caches the counter under the addresses of the report and the header, so both must stay in place
// for as long as the filler is used; a temporary string would leave a stale key. Two columns with
// equal header texts have different keys but reach the same counter.
int& DeviceFiller::SourceCount(ColumnReport& report, const std::string& header) {
  int*& count = sourceCounts_[{&report, &header}];
  if (!count) count = &report.sources[header];
  return *count;
}

ColumnReport& DeviceFiller::Report(ColumnRef column) {
  // Each column's report is looked up once (a map's entries stay put).
  const size_t i = CatalogueIndex(column);
  // An index past the catalogue has no slot in the cache, so such a report is looked up by name
  // each time.
  if (i >= reports_.size()) return report_.Column(ColumnName(column));
  if (!reports_[i]) reports_[i] = &report_.Column(ColumnName(column));
  return *reports_[i];
}

void DeviceFiller::LeftOut(ColumnRef column, const std::string& reason, const MappedColumn& from,
                           std::string_view text) {
  Report(column).leftOut[reason].Add(part_ + ": \"" + from.header + "\" " + std::string(text));
}

// A cell text is read once for each column, unit and decimal-comma setting, then served from the
// cache. When kReadingsKept texts are stored, a new one goes into uncached_, which the next such
// reading overwrites: use the returned reference before calling again.
const ValueReading& DeviceFiller::Reading(std::string_view text, const MappedColumn& from,
                                          Unit unit, bool decimalComma) {
  Readings& known = readings_[{&from, unit.dimension, unit.exponent, decimalComma}];
  if (auto at = known.find(text); at != known.end()) return at->second;
  ValueReading r = ReadValueText(text, unit, BareUnit(unit), {decimalComma, from.meaning.unit});
  if (known.size() >= kReadingsKept) return uncached_ = std::move(r);
  return known.emplace(std::string(text), std::move(r)).first->second;
}

// Returns null when the cell gives nothing usable, having tallied the reason unless the cell is
// simply empty. The pointer lasts no longer than the reference from Reading. Callers take front()
// unchecked, so an Ok reading must hold at least one figure.
const std::vector<Figure>* DeviceFiller::Figures(const SourceRow& row, const MappedColumn& from,
                                                 Unit unit, ColumnRef column) {
  const std::string& text = row.cells[from.index];
  // A gain in decibels is read through its logarithm: "-110dB" would be a
  // loss of 110 dB, where a gain of 110 dB is meant.
  std::string_view readText = Trim(text);
  const bool negativeDecibels = unit.dimension == Dimension::Gain && readText.starts_with('-') &&
                                platform::LowercaseAscii(readText).find("db") != std::string::npos;
  if (negativeDecibels) readText.remove_prefix(1);
  const ValueReading& r = Reading(readText, from, unit, row.decimalComma);
  // Recorded here because Magnitude later sees a figure read without its minus and has nothing to
  // report. Waiting for the Ok status keeps unreadable cells out of the tally.
  if (r.status == ValueStatus::Ok && negativeDecibels)
    Report(column).rules[kRuleMagnitude].Add(part_ + ": \"" + from.header + "\" " + text);
  if (r.status == ValueStatus::Empty) return nullptr;
  // The example cites file and row instead of the part, so that the very cell can be found in its
  // source.
  if (r.status == ValueStatus::Ambiguous) {
    Report(column).leftOut[std::string(kLeftOutAmbiguous)].Add(
        row.file + " row " + std::to_string(row.row) + ", \"" + from.header + "\": " + text);
    return nullptr;
  }
  if (r.status != ValueStatus::Ok) {
    LeftOut(column,
            r.status == ValueStatus::WrongUnit
                ? "a figure of another unit than " + std::string(DimensionName(unit.dimension))
                : std::string(kLeftOutUnreadable),
            from, text);
    return nullptr;
  }
  // The rules that changed the figures, counted (most cells need none).
  const bool unitFromHeader = std::any_of(r.figures.begin(), r.figures.end(),
                                          [](const Figure& f) { return f.unitFromHeader; });
  if (r.decimalComma || unitFromHeader) {
    const std::string example = part_ + ": \"" + from.header + "\" " + text;
    ColumnReport& c = Report(column);
    if (r.decimalComma) c.rules[kRuleDecimalComma].Add(example);
    // Counted for each figure, not each cell: two ranges in one cell that both take the header's
    // unit add two, while the decimal comma above adds one.
    for (const Figure& f : r.figures)
      if (f.unitFromHeader) c.rules[kRuleUnitFromHeader].Add(example + " in " + from.meaning.unit);
  }
  return &r.figures;
}

// Records one figure for a column and returns whether it was accepted. On false the field is still
// empty, and FillValues and FillNoise go on to try later figures for it.
bool DeviceFiller::Put(CatalogueRow& out, ColumnRef column, double value,
                       const MappedColumn& from) {
  size_t i = CatalogueIndex(column);
  // The unrounded figure is stored before any fitting, so the reading keeps it even when the field
  // refuses it below.
  reading_->figures.emplace(CatalogueColumns()[i].name, value);
  ColumnReport& r = Report(column);
  if (fit_ == FigureFit::FullPrecision) {
    // Kept as read; the classic row is not made.
    ++r.devices;
    ++SourceCount(r, from.header);
    return true;
  }
  const SafeSide side = SafeSideOf(column);
  // For a figure column maximum is a width in characters; for a conditions column AddPhrase uses
  // the same member as a number of phrases.
  FittedDecimal fitted = FitDecimal(value, CatalogueColumns()[i].maximum, side);
  if (!fitted.fits) {
    r.leftOut[std::string(kLeftOutTooLarge)].Add(part_ + ": " + PlainDecimal(value));
    return false;
  }
  // A figure too small for the field would read as none at all.
  if (fitted.rounded && value != 0 && database::ParseNumber(fitted.text) == 0.0) {
    r.leftOut[std::string(kLeftOutTooSmall)].Add(part_ + ": " + PlainDecimal(value));
    return false;
  }
  if (fitted.rounded) r.rounded.Add(part_ + ": " + PlainDecimal(value) + " as " + fitted.text);
  // Counted on top of the rounding itself, and only where the column asks for a direction.
  if (fitted.rounded && side != SafeSide::Nearest)
    r.rules[kRuleRoundedSafe].Add(part_ + ": " + PlainDecimal(value) + " as " + fitted.text);
  out.cells[i].text = fitted.text;
  ++r.devices;
  ++SourceCount(r, from.header);
  return true;
}

// Drops the minus of a figure meant as a magnitude and tallies that it did: an offset of -3
// becomes 3. Common-mode input voltages come back unchanged.
double DeviceFiller::Magnitude(double value, ParameterId p, ColumnRef column,
                               const MappedColumn& from, std::string_view text) {
  if (value >= 0 || !MagnitudeMeant(p)) return value;
  Report(column).rules[kRuleMagnitude].Add(part_ + ": \"" + from.header + "\" " +
                                           std::string(text));
  return -value;
}

// Adds a condition to the reading in full and to the row as its field allows. The two lists are
// kept free of duplicates separately, and a phrase the row has no room for still stands in the
// reading.
void DeviceFiller::AddPhrase(CatalogueRow& out, ParameterId p, const std::string& phrase) {
  std::optional<size_t> column = ConditionsColumn(p);
  if (!column) return;
  auto& full = reading_->conditions[std::string(CatalogueColumns()[*column].name)];
  if (std::find(full.begin(), full.end(), phrase) == full.end()) full.push_back(phrase);
  auto& phrases = out.cells[*column].phrases;
  // Cut after the conversion, since CP437 has one byte per character; cutting UTF-8 at 50 bytes
  // could split a sign such as "√". Phrases that differ only beyond the cut count as the same in
  // the row.
  std::string text = ToCp437(phrase).substr(0, 50);
  if (std::find(phrases.begin(), phrases.end(), text) != phrases.end()) return;
  if (phrases.size() >= CatalogueColumns()[*column].maximum) return;
  phrases.push_back(text);
}

// Pass a fresh reading for each device: compensation, protections and rail-to-rail sides already
// set in it are not cleared here. The cells are sized to the catalogue first because the steps
// index them directly. FillValues runs before FillNoise, so its phrases take the limited places of
// a conditions field first.
CatalogueRow DeviceFiller::Fill(const SourceRow& row, const std::string& part,
                                ImportedDevice& reading) {
  part_ = part;
  reading_ = &reading;
  CatalogueRow out;
  out.cells.resize(CatalogueColumns().size());
  FillValues(row, out);
  FillTemperature(row, out);
  FillSupply(row, out);
  FillNoise(row, out);
  FillPacked(row, out);
  FillFacts(row);
  return out;
}

// For each parameter, the first column whose figure Put accepts supplies the value. Later columns
// are only compared with it, and a difference is tallied as a conflict.
void DeviceFiller::FillValues(const SourceRow& row, CatalogueRow& out) {
  for (const auto& info : database::ParameterCatalogue()) {
    const ParameterId p = info.id;
    const std::vector<const MappedColumn*>& sources = ValueSources(p);
    if (sources.empty()) continue;
    const ColumnRef name = ColumnOf(p);
    const Unit unit = database::UnitOf(p);
    const bool hasConditions = info.conditionOffset != 0;
    std::optional<std::string> written;
    std::optional<double> writtenValue;
    const MappedColumn* writtenFrom = nullptr;
    for (const MappedColumn* c : sources) {
      const std::string& text = row.cells[c->index];
      const std::vector<Figure>* figures = Figures(row, *c, unit, name);
      if (!figures) continue;
      // Only the first figure of a cell counts here, even when the cell lists several.
      const Figure& f = figures->front();
      double value = Magnitude(IsMinimum(p) ? std::min(f.low, f.high) : std::max(f.low, f.high), p,
                               name, *c, text);
      // A condition in the cell itself outranks the one given by the header.
      std::string condition = f.condition.empty() ? c->meaning.condition : f.condition;
      // A bandwidth at another gain than 1 is no unity-gain bandwidth.
      bool otherGain = false;
      if (!condition.empty() &&
          (p == ParameterId::Bandwidth25 || p == ParameterId::BandwidthTemp)) {
        // At a gain of 1 the figure is the parameter itself, so the condition is dropped; at a
        // gain of 10 it is a different quantity. A condition from which no gain can be read stays
        // as it is.
        std::optional<double> gain = ConditionGain(condition);
        otherGain = gain && *gain != 1;
        if (gain && *gain == 1) condition.clear();
      }
      // Full precision compares the numbers, since Put leaves the cell text empty in this mode.
      // The test must come before the one on written, which would compare against that empty text.
      if (writtenValue && fit_ == FigureFit::FullPrecision) {
        Tally& conflicts = Report(name).conflicts;
        // The example is made once; later conflicts are counted.
        if (!otherGain && value != *writtenValue && conflicts.count++ == 0)
          conflicts.example = part_ + ": \"" + writtenFrom->header + "\" " +
                              PlainDecimal(*writtenValue) + ", \"" + c->header + "\" " +
                              PlainDecimal(value);
        continue;
      }
      // Here the texts as fitted are compared, so differences the field cannot show are no
      // conflict: rounded to nearest in four characters, 2.04 and 2.0401 both print as 2.04.
      if (written) {
        FittedDecimal again =
            FitDecimal(value, CatalogueColumns()[CatalogueIndex(name)].maximum, SafeSideOf(name));
        if (!otherGain && again.fits && again.text != *written)
          Report(name).conflicts.Add(part_ + ": \"" + writtenFrom->header + "\" " + *written +
                                     ", \"" + c->header + "\" " + again.text);
        continue;
      }
      // Without a conditions column the figure would look unconditional, so it is refused and the
      // next column gets its chance.
      if (!condition.empty() && !hasConditions) {
        LeftOut(name, std::string(kLeftOutCondition), *c, text);
        continue;
      }
      // Kept only as a phrase. Nothing is marked as written, so a later column can still supply
      // the unity-gain figure.
      if (otherGain) {
        AddPhrase(out, p, "B = " + FigureWithUnit(value, p) + " at " + condition);
        Report(name).asConditions.Add(part_ + ": " + text);
        continue;
      }
      if (!Put(out, name, value, *c)) continue;
      // Added only after Put has accepted the figure, so the row names no condition for a value it
      // lacks.
      if (!condition.empty()) AddPhrase(out, p, condition);
      written = out.cells[CatalogueIndex(name)].text;
      writtenValue = value;
      writtenFrom = c;
    }
  }
}

// Collects both ends before writing either. Range columns are read first, then the columns for the
// lowest and the highest temperature; an end once set is kept, and a different later value is
// tallied as a conflict.
void DeviceFiller::FillTemperature(const SourceRow& row, CatalogueRow& out) {
  const Unit unit{Dimension::Temperature, 0};
  std::optional<double> low, high;
  const MappedColumn *lowFrom = nullptr, *highFrom = nullptr;
  auto take = [&](Target t) {
    for (const MappedColumn* c : Sources(t)) {
      ColumnRef column = t == Target::TemperatureMax ? MaximumOf(ParameterId::TemperatureRange)
                                                     : MinimumOf(ParameterId::TemperatureRange);
      const std::vector<Figure>* figures = Figures(row, *c, unit, column);
      if (!figures) continue;
      const Figure& f = figures->front();
      // One figure in a range column does not say which end it is, so it is left out.
      if (t == Target::Temperature && !f.range) {
        LeftOut(column, std::string(kLeftOutNotRange), *c, row.cells[c->index]);
        continue;
      }
      auto keep = [&](std::optional<double>& end, const MappedColumn*& endFrom, double value,
                      ColumnRef name) {
        if (!end) {
          end = value;
          endFrom = c;
        } else if (*end != value) {
          Report(name).conflicts.Add(part_ + ": \"" + endFrom->header + "\" " + PlainDecimal(*end) +
                                     ", \"" + c->header + "\" " + PlainDecimal(value));
        }
      };
      // A range sets both ends, whichever way round it is written: "-40~85" gives -40 and 85.
      if (t == Target::Temperature || t == Target::TemperatureMin)
        keep(low, lowFrom, std::min(f.low, f.high), MinimumOf(ParameterId::TemperatureRange));
      if (t == Target::Temperature || t == Target::TemperatureMax)
        keep(high, highFrom, std::max(f.low, f.high), MaximumOf(ParameterId::TemperatureRange));
    }
  };
  take(Target::Temperature);
  take(Target::TemperatureMin);
  take(Target::TemperatureMax);
  if (low) Put(out, MinimumOf(ParameterId::TemperatureRange), *low, *lowFrom);
  if (high) Put(out, MaximumOf(ParameterId::TemperatureRange), *high, *highFrom);
}

// Gathers a single and a dual range from the supply columns, writes the ends found and derives the
// supply type from which of the two exist.
void DeviceFiller::FillSupply(const SourceRow& row, CatalogueRow& out) {
  const Unit unit{Dimension::Voltage, 0};
  SupplyRange single, dual;
  auto setRange = [&](SupplyRange& r, std::optional<double> min, std::optional<double> max,
                      const MappedColumn* c, ColumnRef name) {
    // The first range is taken whole. A later one does not fill its open end; it is only compared,
    // and only at ends that both of them give.
    if (r.any()) {
      if ((min && r.min && *min != *r.min) || (max && r.max && *max != *r.max))
        Report(name).conflicts.Add(part_ + ": \"" + r.from->header + "\", \"" + c->header + "\"");
      return;
    }
    r = {min, max, c};
  };
  // Ranges first, in winning order; then the lowest and highest supplies
  // alone fill what the ranges left open.
  for (Target t : {Target::SingleSupply, Target::DualSupply, Target::Supply}) {
    for (const MappedColumn* c : Sources(t)) {
      const std::vector<Figure>* figures =
          Figures(row, *c, unit, t == Target::DualSupply ? kDualMaximum : kSingleMaximum);
      if (!figures) continue;
      // The figures belong to the cache and serve other rows too, so the dual mark is set on a
      // copy. The copy must outlive the loop below, which reads through the pointer.
      std::vector<Figure> marked;
      if (t == Target::Supply) {
        marked = *figures;
        MarkHalfRangeDual(marked);
        figures = &marked;
      }
      std::optional<double> sMin, sMax, dMin, dMax;
      for (const Figure& f : *figures) {
        bool isDual = t == Target::DualSupply || f.dual;
        double a = std::fabs(f.low), b = std::fabs(f.high);
        // Signs are dropped, and a lone figure gives a highest supply only: "36V" sets the maximum
        // and leaves the minimum open.
        std::optional<double> min, max = std::max(a, b);
        // "-15V~15V" gives the highest dual supply only.
        bool across = (f.low < 0) != (f.high < 0) && f.range;
        if (f.range && !across) min = std::min(a, b);
        if (isDual) {
          // Several figures in a cell merge to the widest range: "3V~30V;5V~36V" gives 3 to 36. A
          // figure without a minimum leaves one already found unchanged.
          dMin = dMin ? std::min(*dMin, min.value_or(*dMin)) : min;
          dMax = dMax ? std::max(*dMax, *max) : max;
        } else {
          sMin = sMin ? std::min(*sMin, min.value_or(*sMin)) : min;
          sMax = sMax ? std::max(*sMax, *max) : max;
        }
      }
      if (sMin || sMax) setRange(single, sMin, sMax, c, kSingleMaximum);
      if (dMin || dMax) setRange(dual, dMin, dMax, c, kDualMaximum);
    }
  }
  for (Target t : {Target::SupplyMin, Target::SupplyMax}) {
    for (const MappedColumn* c : Sources(t)) {
      const std::vector<Figure>* figures =
          Figures(row, *c, unit, t == Target::SupplyMin ? kSingleMinimum : kSingleMaximum);
      if (!figures) continue;
      for (const Figure& f : *figures) {
        using Side = ColumnMeaning::Side;
        // A side named by the column's meaning decides; only Either leaves the choice to the
        // figure's own dual mark.
        bool isDual = c->meaning.side == Side::Dual || (c->meaning.side == Side::Either && f.dual);
        SupplyRange& range = isDual ? dual : single;
        double v = t == Target::SupplyMin ? std::min(std::fabs(f.low), std::fabs(f.high))
                                          : std::max(std::fabs(f.low), std::fabs(f.high));
        std::optional<double>& end = t == Target::SupplyMin ? range.min : range.max;
        // Fills an open end only, and an end already set is kept without a conflict. The range
        // keeps its first column in from, so an end added here is counted under that column.
        if (!end) {
          end = v;
          if (!range.from) range.from = c;
        }
      }
    }
  }
  // A total span is the highest single supply of a device given no dual
  // range; beside a dual range it adds nothing, and the range stays whole.
  for (const MappedColumn* c : Sources(Target::SupplySpan)) {
    // Tested before each column, so the first span that sets the maximum also ends the loop. A
    // span of 36 V with no range given becomes a single maximum of 36.
    if (dual.any() || single.max) break;
    const std::vector<Figure>* figures = Figures(row, *c, unit, kSingleMaximum);
    if (!figures) continue;
    single.max = std::fabs(figures->front().high);
    if (!single.from) single.from = c;
  }
  if (single.min) Put(out, kSingleMinimum, *single.min, *single.from);
  if (single.max) Put(out, kSingleMaximum, *single.max, *single.from);
  if (dual.min) Put(out, kDualMinimum, *dual.min, *dual.from);
  if (dual.max) Put(out, kDualMaximum, *dual.max, *dual.from);
  // The supply type from which supplies are given. The classic field has
  // no "unknown": a device without any is written as single-supply there,
  // and its reading keeps it unknown.
  reading_->supply = single.any() && dual.any() ? SupplyKind::SingleAndDual
                     : dual.any()               ? SupplyKind::Dual
                     : single.any()             ? SupplyKind::Single
                                                : SupplyKind::Unknown;
  constexpr ColumnRef kType = ColumnOf(ParameterId::SupplyType);
  std::string& type = out.cells[CatalogueIndex(kType)].text;
  type = reading_->supply == SupplyKind::SingleAndDual ? "SINGL/DUAL"
         : reading_->supply == SupplyKind::Dual        ? "DUAL"
                                                       : "SINGLE";
  ColumnReport& r = Report(kType);
  if (single.any() || dual.any()) {
    ++r.devices;
    // Static because SourceCount keeps the string's address as a key.
    static const std::string kRanges = "(the supply ranges)";
    ++SourceCount(r, kRanges);
  } else if (fit_ == FigureFit::FullPrecision) {
    r.leftOut["no supply range given; unknown, so neither SINGLE nor DUAL lists it"].Add(part_);
  } else {
    r.leftOut["no supply range given; written as SINGLE, the field has no unknown"].Add(part_);
  }
}

// Uses every figure of a noise cell and sorts it by the frequency in its condition: 10 Hz and 10
// kHz have fields of their own, and the rest become phrases among the conditions.
void DeviceFiller::FillNoise(const SourceRow& row, CatalogueRow& out) {
  const Unit unit = database::UnitOf(ParameterId::Noise10Hz);
  // Set only when Put succeeds, so a figure refused by the field leaves the place open for a later
  // one.
  bool at10Hz = false, at10kHz = false;
  for (const MappedColumn* c : Sources(Target::Noise)) {
    const std::string& text = row.cells[c->index];
    const std::vector<Figure>* figures = Figures(row, *c, unit, k10Hz);
    if (!figures) continue;
    for (const Figure& f : *figures) {
      std::string condition = f.condition.empty() ? c->meaning.condition : f.condition;
      std::optional<double> hz;
      if (!condition.empty()) hz = ConditionFrequency(condition);
      double value = Magnitude(std::max(f.low, f.high), ParameterId::Noise10Hz, k10Hz, *c, text);
      if (hz) {
        // The reading keeps the first value for each frequency, including those without a field in
        // the row; a different later value is tallied.
        auto [at, added] = reading_->noise.emplace(*hz, value);
        if (!added && at->second != value)
          Report(*hz == 10 ? k10Hz : ColumnOf(ParameterId::Noise10kHz))
              .conflicts.Add(part_ + ": " + PlainDecimal(at->second) + " and " + text);
      }
      if (hz && *hz != 10 && *hz != 10000) report_.noiseElsewhere.Add(part_ + ": " + text);
      if (hz && *hz == 10) {
        if (!at10Hz) at10Hz = Put(out, k10Hz, value, *c);
      } else if (hz && *hz == 10000) {
        if (!at10kHz) at10kHz = Put(out, ColumnOf(ParameterId::Noise10kHz), value, *c);
      } else {
        // Not a figure of either column: kept among the noise conditions.
        std::string phrase = "en = " + FigureWithUnit(value, ParameterId::Noise10Hz);
        // A condition that holds no frequency also ends up as "frequency not given".
        phrase += hz ? " at f = " + std::string(condition) : ", frequency not given";
        AddPhrase(out, ParameterId::Noise10Hz, phrase);
        Report(k10Hz).asConditions.Add(part_ + ": " + text);
      }
    }
  }
}

void DeviceFiller::FillPacked(const SourceRow& row, CatalogueRow& out) {
  // Picks the first column whose cell holds a value, whether or not the caller can make sense of
  // it; a null column means there is none.
  auto first = [&](Target t) -> std::pair<const MappedColumn*, std::string> {
    for (const MappedColumn* c : Sources(t)) {
      const std::string& text = row.cells[c->index];
      if (!IsNoValue(text)) return {c, text};
    }
    return {nullptr, ""};
  };
  // Amplifiers: "1", "Single", "Dual channel", "Four channels", ...; the
  // first column that gives a count wins, the others are checked against it.
  constexpr ColumnRef kAmplifiers = ColumnOf(ParameterId::AmplifiersPerPackage);
  std::string& amplifiers = out.cells[CatalogueIndex(kAmplifiers)].text;
  // Digits at the start win, and words are tried only when no number is read: "2 channels" and
  // "Dual channel" both give 2. A text with neither gives nothing.
  auto count = [](const std::string& text) {
    std::string t = platform::LowercaseAscii(text);
    size_t digits = t.find_first_not_of("0123456789");
    std::optional<double> n = database::ParseNumber(std::string_view(t).substr(0, digits));
    if (!n) {
      if (Contains(t, "single") || Contains(t, "one")) n = 1;
      if (Contains(t, "dual") || Contains(t, "two")) n = 2;
      if (Contains(t, "quad") || Contains(t, "four")) n = 4;
    }
    return n;
  };
  if (auto [c, text] = first(Target::Amplifiers); c) {
    std::optional<double> n = count(text);
    for (const MappedColumn* other : Sources(Target::Amplifiers)) {
      const std::string& otherText = row.cells[other->index];
      if (other == c || IsNoValue(otherText)) continue;
      std::optional<double> m = count(otherText);
      if (m && n && *m != *n)
        Report(kAmplifiers)
            .conflicts.Add(part_ + ": \"" + c->header + "\" " + text + ", \"" + other->header +
                           "\" " + otherText);
    }
    const char* word = !n        ? nullptr
                       : *n == 1 ? "SING"
                       : *n == 2 ? "DUAL"
                       : *n == 4 ? "QUAD"
                                 : nullptr;
    ColumnReport& r = Report(kAmplifiers);
    // The reading takes any whole count from 1 to 64, the row only the three words above. Three
    // amplifiers are thus kept in the reading, but the classic field stays empty and the cell is
    // tallied as left out.
    if (n && *n >= 1 && *n <= 64 && *n == std::floor(*n))
      reading_->amplifiers = static_cast<int>(*n);
    if (word || (fit_ == FigureFit::FullPrecision && reading_->amplifiers)) {
      if (word) amplifiers = word;
      ++r.devices;
      ++SourceCount(r, c->header);
    } else {
      r.leftOut["no text for this number of amplifiers"].Add(part_ + ": " + text);
    }
  }
  // A text mapped to the page reference, as its field holds it.
  if (auto [c, text] = first(Target::PageText); c) {
    constexpr ColumnRef kPage = ColumnOf(ParameterId::DataBookPage);
    // The row gets the converted and formatted reference, the reading the trimmed source text in
    // UTF-8.
    out.cells[CatalogueIndex(kPage)].text = PageReference(ToCp437(std::string(Trim(text))));
    reading_->pageReference = std::string(Trim(text));
    ColumnReport& r = Report(kPage);
    ++r.devices;
    ++SourceCount(r, c->header);
  }
  // Technology only where plainly said.
  if (auto [c, text] = first(Target::Technology); c) {
    std::string t = platform::LowercaseAscii(text);
    constexpr ColumnRef kTechnology = ColumnOf(ParameterId::Technology);
    std::string& technology = out.cells[CatalogueIndex(kTechnology)].text;
    // JFET is tested first and so wins in a text that names both. A text with neither leaves the
    // field empty and is not tallied.
    if (Contains(t, "jfet") || Contains(t, "j-fet"))
      technology = "JFET";
    else if (Contains(t, "bipolar"))
      technology = "BIPOLAR";
    if (!technology.empty()) {
      reading_->technology = technology;
      ++Report(kTechnology).devices;
      ++SourceCount(Report(kTechnology), c->header);
    }
  }
  // Features: compensation and protections where the source says so.
  std::string features;
  const MappedColumn* featuresFrom = nullptr;
  for (const MappedColumn* c : Sources(Target::Features)) {
    if (IsNoValue(row.cells[c->index])) continue;
    // The feature cells are joined into one text to search, with a space to keep the last word of
    // one from running into the first of the next. Whatever is found is counted under the first
    // column that had a value.
    features += ' ';
    features += platform::LowercaseAscii(row.cells[c->index]);
    if (!featuresFrom) featuresFrom = c;
  }
  // Ties a field to the words that prove it. Without any of them the row shows the text in
  // otherwise, while the reading stays unset, meaning unknown.
  struct Flag {
    ColumnRef column;
    std::span<const std::string_view> words;
    std::string_view otherwise;
    std::optional<bool>* reading;
  };
  static constexpr std::string_view kShortCircuit[] = {"short circuit", "short-circuit"};
  static constexpr std::string_view kLatchUp[] = {"latch"};
  static constexpr std::string_view kOffsetAdjust[] = {"offset null", "offset adjust",
                                                       "offset trim"};
  // Compensation has no "not available": nearly every op-amp is compensated
  // and a distributor names the exceptions ("decompensated"), so an amplifier
  // is compensated unless the features say it is not.
  bool uncompensated = Contains(features, "decompensat") || Contains(features, "uncompensat") ||
                       Contains(features, "non-compensat") || Contains(features, "non compensat");
  out.cells[CatalogueIndex(ColumnOf(ParameterId::Compensation))].text =
      uncompensated ? "NO" : "YES";
  // The negative must be tested first, since "uncompensated" contains "compensat" as well. The
  // reading is set only when the features say something, though the row shows "YES" by default.
  if (uncompensated)
    reading_->compensated = false;
  else if (Contains(features, "compensat") || Contains(features, "unity-gain stable") ||
           Contains(features, "unity gain stable"))
    reading_->compensated = true;
  const Flag flags[] = {
      {ColumnOf(ParameterId::ShortCircuitProtection), kShortCircuit, "NA",
       &reading_->shortCircuitProtection},
      {ColumnOf(ParameterId::LatchUpProtection), kLatchUp, "NA", &reading_->latchUpProtection},
      {ColumnOf(ParameterId::OffsetAdjust), kOffsetAdjust, "NA", &reading_->offsetAdjust},
  };
  for (const Flag& f : flags) {
    bool said = std::any_of(f.words.begin(), f.words.end(),
                            [&](std::string_view w) { return Contains(features, w); });
    out.cells[CatalogueIndex(f.column)].text = said ? "YES" : std::string(f.otherwise);
    if (said) *f.reading = true;
    // A word was found, so the joined text is not empty and featuresFrom is set.
    if (said) {
      ++Report(f.column).devices;
      ++SourceCount(Report(f.column), featuresFrom->header);
    }
  }
}

namespace {

// The words of a cell, lower case, split at anything but letters and digits.
std::vector<std::string> CellWords(std::string_view text) {
  // The last element is the word being built. A separator opens a new one only after a non-empty
  // word, so runs of separators add nothing; "Rail-to-Rail" gives "rail", "to", "rail". An empty
  // word left at the end is removed.
  std::vector<std::string> words(1);
  for (char c : text) {
    char l = platform::LowerAscii(c);
    if ((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9'))
      words.back() += l;
    else if (!words.back().empty())
      words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// Each side has three states: true when named, false when the cell says "No", unset when nothing
// is known.
struct RailSides {
  std::optional<bool> input, output;
};

// The sides a rail-to-rail cell names: "Rail-to-Rail Input, Rail-to-Rail
// Output", "Rail-to-rail output", "In, Out", "RRIO"; "No" for neither. A
// side it does not name stays unknown, and so does a text that names none.
RailSides RailToRailSides(std::string_view text) {
  RailSides s;
  const std::vector<std::string> words = CellWords(text);
  if (words.size() == 1 && (words[0] == "no" || words[0] == "none")) return {false, false};
  // Whole words are compared, so "in" is not found inside "single".
  for (const std::string& w : words) {
    if (w == "input" || w == "in" || w == "inputs" || w == "rri" || w == "rrio") s.input = true;
    if (w == "output" || w == "out" || w == "outputs" || w == "rro" || w == "rrio") s.output = true;
  }
  return s;
}

}  // namespace

// Fills only the reading; these facts have no cell in the catalogue row.
void DeviceFiller::FillFacts(const SourceRow& row) {
  auto first = [&](Target t) -> std::pair<const MappedColumn*, std::string> {
    for (const MappedColumn* c : Sources(t)) {
      const std::string& text = row.cells[c->index];
      if (!IsNoValue(text)) return {c, std::string(Trim(text))};
    }
    return {nullptr, ""};
  };
  // These report columns are reached by name instead of by catalogue index, so they have a cache
  // of their own.
  auto counted = [&](std::string_view column, const MappedColumn* from) {
    ColumnReport*& r = namedReports_[column];
    if (!r) r = &report_.Column(std::string(column));
    ++r->devices;
    ++SourceCount(*r, from->header);
  };
  reading_->sourceFile = row.file;
  reading_->sourceRow = row.row;
  reading_->maker = first(Target::Manufacturer).second;
  struct Text {
    Target target;
    std::string ImportedDevice::*field;
    std::string_view column;
  };
  // Each entry ties a target to the member it fills and to its name in the report; an empty source
  // leaves the member as it was.
  for (const Text& t :
       {Text{Target::Package, &ImportedDevice::package, "Package"},
        Text{Target::Datasheet, &ImportedDevice::datasheet, "DatasheetUrl"},
        Text{Target::SourcePart, &ImportedDevice::sourcePart, "SourcePartNumber"}}) {
    auto [c, text] = first(t.target);
    if (!c) continue;
    (*reading_).*t.field = text;
    counted(t.column, c);
  }
  // Rail-to-rail: the first column that names a side decides it; an output
  // type names the output alone.
  for (const MappedColumn* c : Sources(Target::RailToRail)) {
    const std::string& text = row.cells[c->index];
    if (IsNoValue(text)) continue;
    RailSides s = RailToRailSides(text);
    // The test is whether the side is known, not whether it is true: a "No" settles both sides as
    // false, is counted, and is not overturned by a later column.
    if (s.input && !reading_->railToRailInput) {
      reading_->railToRailInput = s.input;
      counted("RailToRailInput", c);
    }
    if (s.output && !reading_->railToRailOutput) {
      reading_->railToRailOutput = s.output;
      counted("RailToRailOutput", c);
    }
  }
  for (const MappedColumn* c : Sources(Target::OutputType)) {
    const std::string& text = row.cells[c->index];
    // Runs after the rail-to-rail columns and gives way to them, also where they said "No".
    if (IsNoValue(text) || reading_->railToRailOutput) continue;
    const std::vector<std::string> words = CellWords(text);
    // Other output types, such as "Push-Pull", do not prove the absence of rail-to-rail, so the
    // side stays unknown.
    if (std::find(words.begin(), words.end(), "rail") == words.end()) continue;
    reading_->railToRailOutput = true;
    counted("RailToRailOutput", c);
  }
}

}  // namespace tessavar::importer
