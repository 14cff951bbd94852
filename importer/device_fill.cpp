#include "importer/device_fill.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "database/number_text.h"
#include "database/parameters.h"
#include "importer/decimal_text.h"
#include "importer/name_shortener.h"
#include "importer/plain_text.h"
#include "importer/text_cp437.h"
#include "importer/value_reader.h"
#include "platform/ascii_case.h"
#include "platform/cp437.h"

namespace tessavar::importer {
namespace {

using database::CatalogueColumns;
using database::CatalogueRow;
using database::ColumnKind;
using database::Dimension;
using database::ParameterId;
using database::Unit;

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

bool Contains(const std::string& text, std::string_view word) {
  return text.find(word) != std::string::npos;
}

// The conditions column that serves a parameter.
std::optional<size_t> ConditionsColumn(ParameterId p) {
  const auto& info = database::Parameter(p);
  if (info.conditionOffset == 0) return std::nullopt;
  const auto& columns = CatalogueColumns();
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].kind == ColumnKind::Conditions &&
        columns[i].recordOffset == info.conditionOffset)
      return i;
  return std::nullopt;
}

// A figure in the book's unit, for phrases: "8 nV/√Hz" (UTF-8).
std::string FigureWithUnit(double value, ParameterId p) {
  return PlainDecimal(value) + " " + platform::Cp437ToUtf8(database::Parameter(p).unit);
}

// "5V~36V;2.5V~18V": two ranges without signs, one half the other at both
// ends, are a single supply and the dual supply of the same device (±2.5 V
// to ±18 V), not one single range from 2.5 V.
void MarkHalfRangeDual(std::vector<Figure>& figures) {
  if (figures.size() != 2) return;
  Figure& a = figures[0];
  Figure& b = figures[1];
  if (!a.range || !b.range || a.dual || b.dual || a.low <= 0 || b.low <= 0) return;
  Figure& small = a.high < b.high ? a : b;
  const Figure& large = &small == &a ? b : a;
  auto half = [](double part, double whole) {
    double ratio = whole / part;
    return ratio > 1.8 && ratio < 2.2;
  };
  if (half(small.low, large.low) && half(small.high, large.high)) small.dual = true;
}

struct SupplyRange {
  std::optional<double> min, max;
  const MappedColumn* from = nullptr;
  bool any() const { return min || max; }
};

}  // namespace

size_t CatalogueIndex(std::string_view name) {
  const auto& columns = CatalogueColumns();
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == name) return i;
  return columns.size();
}

SafeSide SafeSideOf(std::string_view column) {
  using database::Better;
  // The ends of the three ranges, by the name of their pair.
  const std::pair<std::string_view, ParameterId> ends[] = {
      {"Temperature", ParameterId::TemperatureRange},
      {"VccSingle", ParameterId::VccSingle},
      {"VccDual", ParameterId::VccDual},
  };
  for (auto [prefix, id] : ends) {
    if (!column.starts_with(prefix)) continue;
    if (database::Parameter(id).better != Better::Wider) return SafeSide::Nearest;
    return column.ends_with("Min") ? SafeSide::Up : SafeSide::Down;
  }
  for (const auto& info : database::ParameterCatalogue()) {
    if (info.name != column) continue;
    switch (info.better) {
      case Better::Lower:
        return SafeSide::Away;
      case Better::Higher:
        return SafeSide::Toward;
      default:
        return SafeSide::Nearest;
    }
  }
  return SafeSide::Nearest;
}

DeviceFiller::DeviceFiller(std::vector<MappedColumn> columns, ImportReport& report)
    : columns_(std::move(columns)), report_(report) {}

std::vector<const MappedColumn*> DeviceFiller::Sources(Target t) const {
  std::vector<const MappedColumn*> out;
  for (const MappedColumn& c : columns_)
    if (c.meaning.target == t) out.push_back(&c);
  return out;
}

void DeviceFiller::LeftOut(std::string_view column, const std::string& reason,
                           const MappedColumn& from, std::string_view text) {
  report_.Column(std::string(column))
      .leftOut[reason]
      .Add(part_ + ": \"" + from.header + "\" " + std::string(text));
}

std::optional<std::vector<Figure>> DeviceFiller::Figures(const SourceRow& row,
                                                         const MappedColumn& from, Unit unit,
                                                         std::string_view column) {
  const std::string& text = row.cells[from.index];
  // A gain in decibels is read through its logarithm: "-110dB" would be a
  // loss of 110 dB, where a gain of 110 dB is meant.
  std::string_view readText = Trim(text);
  const bool negativeDecibels = unit.dimension == Dimension::Gain && readText.starts_with('-') &&
                                platform::LowercaseAscii(readText).find("db") != std::string::npos;
  if (negativeDecibels) readText.remove_prefix(1);
  ValueReading r =
      ReadValueText(readText, unit, BareUnit(unit), {row.decimalComma, from.meaning.unit});
  if (r.status == ValueStatus::Ok && negativeDecibels)
    report_.Column(std::string(column))
        .rules[kRuleMagnitude]
        .Add(part_ + ": \"" + from.header + "\" " + text);
  if (r.status == ValueStatus::Empty) return std::nullopt;
  if (r.status == ValueStatus::Ambiguous) {
    report_.Column(std::string(column))
        .leftOut[std::string(kLeftOutAmbiguous)]
        .Add(row.file + " row " + std::to_string(row.row) + ", \"" + from.header + "\": " + text);
    return std::nullopt;
  }
  if (r.status != ValueStatus::Ok) {
    LeftOut(column,
            r.status == ValueStatus::WrongUnit
                ? "a figure of another unit than " + std::string(DimensionName(unit.dimension))
                : std::string(kLeftOutUnreadable),
            from, text);
    return std::nullopt;
  }
  const std::string example = part_ + ": \"" + from.header + "\" " + text;
  ColumnReport& c = report_.Column(std::string(column));
  if (r.decimalComma) c.rules[kRuleDecimalComma].Add(example);
  for (const Figure& f : r.figures)
    if (f.unitFromHeader) c.rules[kRuleUnitFromHeader].Add(example + " in " + from.meaning.unit);
  return r.figures;
}

bool DeviceFiller::Put(CatalogueRow& out, std::string_view column, double value,
                       const MappedColumn& from) {
  size_t i = CatalogueIndex(column);
  reading_->figures.emplace(std::string(column), value);
  const SafeSide side = SafeSideOf(column);
  FittedDecimal fitted = FitDecimal(value, CatalogueColumns()[i].maximum, side);
  ColumnReport& r = report_.Column(std::string(column));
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
  if (fitted.rounded && side != SafeSide::Nearest)
    r.rules[kRuleRoundedSafe].Add(part_ + ": " + PlainDecimal(value) + " as " + fitted.text);
  out.cells[i].text = fitted.text;
  ++r.devices;
  ++r.sources[from.header];
  return true;
}

double DeviceFiller::Magnitude(double value, ParameterId p, std::string_view column,
                               const MappedColumn& from, std::string_view text) {
  if (value >= 0 || !MagnitudeMeant(p)) return value;
  report_.Column(std::string(column))
      .rules[kRuleMagnitude]
      .Add(part_ + ": \"" + from.header + "\" " + std::string(text));
  return -value;
}

void DeviceFiller::AddPhrase(CatalogueRow& out, ParameterId p, const std::string& phrase) {
  std::optional<size_t> column = ConditionsColumn(p);
  if (!column) return;
  auto& phrases = out.cells[*column].phrases;
  std::string text = ToCp437(phrase).substr(0, 50);
  if (std::find(phrases.begin(), phrases.end(), text) != phrases.end()) return;
  if (phrases.size() >= CatalogueColumns()[*column].maximum) return;
  phrases.push_back(text);
}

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
  return out;
}

void DeviceFiller::FillValues(const SourceRow& row, CatalogueRow& out) {
  for (const auto& info : database::ParameterCatalogue()) {
    const ParameterId p = info.id;
    std::vector<const MappedColumn*> sources;
    for (const MappedColumn& c : columns_)
      if (c.meaning.target == Target::Value && c.meaning.parameter == p) sources.push_back(&c);
    if (sources.empty()) continue;
    const std::string name(info.name);
    const Unit unit = database::UnitOf(p);
    const bool hasConditions = info.conditionOffset != 0;
    std::optional<std::string> written;
    const MappedColumn* writtenFrom = nullptr;
    for (const MappedColumn* c : sources) {
      const std::string& text = row.cells[c->index];
      std::optional<std::vector<Figure>> figures = Figures(row, *c, unit, name);
      if (!figures) continue;
      const Figure& f = figures->front();
      double value = Magnitude(IsMinimum(p) ? std::min(f.low, f.high) : std::max(f.low, f.high), p,
                               name, *c, text);
      std::string condition = f.condition.empty() ? c->meaning.condition : f.condition;
      // A bandwidth at another gain than 1 is no unity-gain bandwidth.
      bool otherGain = false;
      if (!condition.empty() &&
          (p == ParameterId::Bandwidth25 || p == ParameterId::BandwidthTemp)) {
        std::optional<double> gain = ConditionGain(condition);
        otherGain = gain && *gain != 1;
        if (gain && *gain == 1) condition.clear();
      }
      if (written) {
        FittedDecimal again =
            FitDecimal(value, CatalogueColumns()[CatalogueIndex(name)].maximum, SafeSideOf(name));
        if (!otherGain && again.fits && again.text != *written)
          report_.Column(name).conflicts.Add(part_ + ": \"" + writtenFrom->header + "\" " +
                                             *written + ", \"" + c->header + "\" " + again.text);
        continue;
      }
      if (!condition.empty() && !hasConditions) {
        LeftOut(name, std::string(kLeftOutCondition), *c, text);
        continue;
      }
      if (otherGain) {
        AddPhrase(out, p, "B = " + FigureWithUnit(value, p) + " at " + condition);
        report_.Column(name).asConditions.Add(part_ + ": " + text);
        continue;
      }
      if (!Put(out, name, value, *c)) continue;
      if (!condition.empty()) AddPhrase(out, p, condition);
      written = out.cells[CatalogueIndex(name)].text;
      writtenFrom = c;
    }
  }
}

void DeviceFiller::FillTemperature(const SourceRow& row, CatalogueRow& out) {
  const Unit unit{Dimension::Temperature, 0};
  std::optional<double> low, high;
  const MappedColumn *lowFrom = nullptr, *highFrom = nullptr;
  auto take = [&](Target t) {
    for (const MappedColumn* c : Sources(t)) {
      std::string_view column = t == Target::TemperatureMax ? "TemperatureMax" : "TemperatureMin";
      std::optional<std::vector<Figure>> figures = Figures(row, *c, unit, column);
      if (!figures) continue;
      const Figure& f = figures->front();
      if (t == Target::Temperature && !f.range) {
        LeftOut(column, std::string(kLeftOutNotRange), *c, row.cells[c->index]);
        continue;
      }
      auto keep = [&](std::optional<double>& end, const MappedColumn*& endFrom, double value,
                      std::string_view name) {
        if (!end) {
          end = value;
          endFrom = c;
        } else if (*end != value) {
          report_.Column(std::string(name))
              .conflicts.Add(part_ + ": \"" + endFrom->header + "\" " + PlainDecimal(*end) +
                             ", \"" + c->header + "\" " + PlainDecimal(value));
        }
      };
      if (t == Target::Temperature || t == Target::TemperatureMin)
        keep(low, lowFrom, std::min(f.low, f.high), "TemperatureMin");
      if (t == Target::Temperature || t == Target::TemperatureMax)
        keep(high, highFrom, std::max(f.low, f.high), "TemperatureMax");
    }
  };
  take(Target::Temperature);
  take(Target::TemperatureMin);
  take(Target::TemperatureMax);
  if (low) Put(out, "TemperatureMin", *low, *lowFrom);
  if (high) Put(out, "TemperatureMax", *high, *highFrom);
}

void DeviceFiller::FillSupply(const SourceRow& row, CatalogueRow& out) {
  const Unit unit{Dimension::Voltage, 0};
  SupplyRange single, dual;
  auto setRange = [&](SupplyRange& r, std::optional<double> min, std::optional<double> max,
                      const MappedColumn* c, const std::string& name) {
    if (r.any()) {
      if ((min && r.min && *min != *r.min) || (max && r.max && *max != *r.max))
        report_.Column(name).conflicts.Add(part_ + ": \"" + r.from->header + "\", \"" + c->header +
                                           "\"");
      return;
    }
    r = {min, max, c};
  };
  // Ranges first, in winning order; then the lowest and highest supplies
  // alone fill what the ranges left open.
  for (Target t : {Target::SingleSupply, Target::DualSupply, Target::Supply}) {
    for (const MappedColumn* c : Sources(t)) {
      std::optional<std::vector<Figure>> figures =
          Figures(row, *c, unit, t == Target::DualSupply ? "VccDualMax" : "VccSingleMax");
      if (!figures) continue;
      if (t == Target::Supply) MarkHalfRangeDual(*figures);
      std::optional<double> sMin, sMax, dMin, dMax;
      for (const Figure& f : *figures) {
        bool isDual = t == Target::DualSupply || f.dual;
        double a = std::fabs(f.low), b = std::fabs(f.high);
        std::optional<double> min, max = std::max(a, b);
        // "-15V~15V" gives the highest dual supply only.
        bool across = (f.low < 0) != (f.high < 0) && f.range;
        if (f.range && !across) min = std::min(a, b);
        if (isDual) {
          dMin = dMin ? std::min(*dMin, min.value_or(*dMin)) : min;
          dMax = dMax ? std::max(*dMax, *max) : max;
        } else {
          sMin = sMin ? std::min(*sMin, min.value_or(*sMin)) : min;
          sMax = sMax ? std::max(*sMax, *max) : max;
        }
      }
      if (sMin || sMax) setRange(single, sMin, sMax, c, "VccSingleMax");
      if (dMin || dMax) setRange(dual, dMin, dMax, c, "VccDualMax");
    }
  }
  for (Target t : {Target::SupplyMin, Target::SupplyMax}) {
    for (const MappedColumn* c : Sources(t)) {
      std::optional<std::vector<Figure>> figures =
          Figures(row, *c, unit, t == Target::SupplyMin ? "VccSingleMin" : "VccSingleMax");
      if (!figures) continue;
      for (const Figure& f : *figures) {
        using Side = ColumnMeaning::Side;
        bool isDual = c->meaning.side == Side::Dual || (c->meaning.side == Side::Either && f.dual);
        SupplyRange& range = isDual ? dual : single;
        double v = t == Target::SupplyMin ? std::min(std::fabs(f.low), std::fabs(f.high))
                                          : std::max(std::fabs(f.low), std::fabs(f.high));
        std::optional<double>& end = t == Target::SupplyMin ? range.min : range.max;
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
    if (dual.any() || single.max) break;
    std::optional<std::vector<Figure>> figures = Figures(row, *c, unit, "VccSingleMax");
    if (!figures) continue;
    single.max = std::fabs(figures->front().high);
    if (!single.from) single.from = c;
  }
  if (single.min) Put(out, "VccSingleMin", *single.min, *single.from);
  if (single.max) Put(out, "VccSingleMax", *single.max, *single.from);
  if (dual.min) Put(out, "VccDualMin", *dual.min, *dual.from);
  if (dual.max) Put(out, "VccDualMax", *dual.max, *dual.from);
  // The supply type from which supplies are given. The classic field has
  // no "unknown": a device without any is written as single-supply there,
  // and its reading keeps it unknown.
  reading_->supply = single.any() && dual.any() ? SupplyKind::SingleAndDual
                     : dual.any()               ? SupplyKind::Dual
                     : single.any()             ? SupplyKind::Single
                                                : SupplyKind::Unknown;
  std::string& type = out.cells[CatalogueIndex("SupplyType")].text;
  type = reading_->supply == SupplyKind::SingleAndDual ? "SINGL/DUAL"
         : reading_->supply == SupplyKind::Dual        ? "DUAL"
                                                       : "SINGLE";
  ColumnReport& r = report_.Column("SupplyType");
  if (single.any() || dual.any()) {
    ++r.devices;
    ++r.sources["(the supply ranges)"];
  } else {
    r.leftOut["no supply range given; written as SINGLE, the field has no unknown"].Add(part_);
  }
}

void DeviceFiller::FillNoise(const SourceRow& row, CatalogueRow& out) {
  const Unit unit = database::UnitOf(ParameterId::Noise10Hz);
  bool at10Hz = false, at10kHz = false;
  for (const MappedColumn* c : Sources(Target::Noise)) {
    const std::string& text = row.cells[c->index];
    std::optional<std::vector<Figure>> figures = Figures(row, *c, unit, "Noise10Hz");
    if (!figures) continue;
    for (const Figure& f : *figures) {
      std::string condition = f.condition.empty() ? c->meaning.condition : f.condition;
      std::optional<double> hz;
      if (!condition.empty()) hz = ConditionFrequency(condition);
      double value =
          Magnitude(std::max(f.low, f.high), ParameterId::Noise10Hz, "Noise10Hz", *c, text);
      if (hz) {
        auto [at, added] = reading_->noise.emplace(*hz, value);
        if (!added && at->second != value)
          report_.Column(*hz == 10 ? "Noise10Hz" : "Noise10kHz")
              .conflicts.Add(part_ + ": " + PlainDecimal(at->second) + " and " + text);
      }
      if (hz && *hz != 10 && *hz != 10000) report_.noiseElsewhere.Add(part_ + ": " + text);
      if (hz && *hz == 10) {
        if (!at10Hz) at10Hz = Put(out, "Noise10Hz", value, *c);
      } else if (hz && *hz == 10000) {
        if (!at10kHz) at10kHz = Put(out, "Noise10kHz", value, *c);
      } else {
        // Not a figure of either column: kept among the noise conditions.
        std::string phrase = "en = " + FigureWithUnit(value, ParameterId::Noise10Hz);
        phrase += hz ? " at f = " + std::string(condition) : ", frequency not given";
        AddPhrase(out, ParameterId::Noise10Hz, phrase);
        report_.Column("Noise10Hz").asConditions.Add(part_ + ": " + text);
      }
    }
  }
}

void DeviceFiller::FillPacked(const SourceRow& row, CatalogueRow& out) {
  auto first = [&](Target t) -> std::pair<const MappedColumn*, std::string> {
    for (const MappedColumn* c : Sources(t)) {
      const std::string& text = row.cells[c->index];
      if (!IsNoValue(text)) return {c, text};
    }
    return {nullptr, ""};
  };
  // Amplifiers: "1", "Single", "Dual channel", "Four channels", ...; the
  // first column that gives a count wins, the others are checked against it.
  std::string& amplifiers = out.cells[CatalogueIndex("AmplifiersPerPackage")].text;
  auto count = [](const std::string& text) {
    std::string t = platform::LowercaseAscii(text);
    size_t digits = t.find_first_not_of("0123456789");
    std::optional<double> n = database::ParseNumber(t.substr(0, digits));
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
        report_.Column("AmplifiersPerPackage")
            .conflicts.Add(part_ + ": \"" + c->header + "\" " + text + ", \"" + other->header +
                           "\" " + otherText);
    }
    const char* word = !n        ? nullptr
                       : *n == 1 ? "SING"
                       : *n == 2 ? "DUAL"
                       : *n == 4 ? "QUAD"
                                 : nullptr;
    ColumnReport& r = report_.Column("AmplifiersPerPackage");
    if (word) {
      amplifiers = word;
      ++r.devices;
      ++r.sources[c->header];
    } else {
      r.leftOut["no text for this number of amplifiers"].Add(part_ + ": " + text);
    }
  }
  // A text mapped to the page reference, as its field holds it.
  if (auto [c, text] = first(Target::PageText); c) {
    out.cells[CatalogueIndex("DataBookPage")].text =
        PageReference(ToCp437(std::string(Trim(text))));
    ++report_.Column("DataBookPage").devices;
    ++report_.Column("DataBookPage").sources[c->header];
  }
  // Technology only where plainly said.
  if (auto [c, text] = first(Target::Technology); c) {
    std::string t = platform::LowercaseAscii(text);
    std::string& technology = out.cells[CatalogueIndex("Technology")].text;
    if (Contains(t, "jfet") || Contains(t, "j-fet"))
      technology = "JFET";
    else if (Contains(t, "bipolar"))
      technology = "BIPOLAR";
    if (!technology.empty()) {
      ++report_.Column("Technology").devices;
      ++report_.Column("Technology").sources[c->header];
    }
  }
  // Features: compensation and protections where the source says so.
  std::string features;
  const MappedColumn* featuresFrom = nullptr;
  for (const MappedColumn* c : Sources(Target::Features)) {
    if (IsNoValue(row.cells[c->index])) continue;
    features += " " + platform::LowercaseAscii(row.cells[c->index]);
    if (!featuresFrom) featuresFrom = c;
  }
  struct Flag {
    std::string_view column;
    std::vector<std::string_view> words;
    std::string_view otherwise;
  };
  // Compensation has no "not available": nearly every op-amp is compensated
  // and a distributor names the exceptions ("decompensated"), so an amplifier
  // is compensated unless the features say it is not.
  bool uncompensated = Contains(features, "decompensat") || Contains(features, "uncompensat") ||
                       Contains(features, "non-compensat") || Contains(features, "non compensat");
  out.cells[CatalogueIndex("Compensation")].text = uncompensated ? "NO" : "YES";
  if (uncompensated)
    reading_->compensated = false;
  else if (Contains(features, "compensat") || Contains(features, "unity-gain stable") ||
           Contains(features, "unity gain stable"))
    reading_->compensated = true;
  const Flag flags[] = {
      {"ShortCircuitProtection", {"short circuit", "short-circuit"}, "NA"},
      {"LatchUpProtection", {"latch"}, "NA"},
      {"OffsetAdjust", {"offset null", "offset adjust", "offset trim"}, "NA"},
  };
  for (const Flag& f : flags) {
    bool said = std::any_of(f.words.begin(), f.words.end(),
                            [&](std::string_view w) { return Contains(features, w); });
    out.cells[CatalogueIndex(f.column)].text = said ? "YES" : std::string(f.otherwise);
    if (said) {
      ++report_.Column(std::string(f.column)).devices;
      ++report_.Column(std::string(f.column)).sources[featuresFrom->header];
    }
  }
}

}  // namespace tessavar::importer
