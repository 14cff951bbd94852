/*
 * Reads typed criteria into Criterion values, then judges devices by them and measures how far a
 * device misses. ReadCriterion splits the word at its operator, looks up the field and hands over
 * to ReadBounds for a numeric field or ReadText for a text; ReadChoice and ReadSelection start
 * from slot numbers instead. Bad input comes back as a message in the result. For the judging,
 * SupplyRangeOf first derives the supply range from the whole list, and that range goes into
 * CriterionTest, Meets and MissOf along with a single criterion.
 */
#include "finder/criterion_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "database/number_text.h"
#include "database/quantity.h"
#include "finder/prefix_case.h"
#include "finder/suggestion.h"
#include "finder/text_compare.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp437.h"
#include "screen/text_utils.h"

namespace tessavar::finder {
namespace {

using criteria::CriterionChoice;
using criteria::CriterionId;

// Stands for an open upper end, so that no finite figure lies above it.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// "<=" and ">=" bound one end; ":" (or "=") gives a value or a range.
enum class Operator { AtMost, AtLeast, Within };

// The views point into the typed text, which has to outlive the Split. A missing op means that no
// operator followed the name directly.
struct Split {
  std::string_view name, value;
  std::optional<Operator> op;
  bool strict = false;  // a lone "<" or ">"
};

// NAME, then the operator, then the rest.
Split SplitCriterion(std::string_view typed) {
  constexpr std::pair<std::string_view, Operator> kOperators[] = {
      {"<=", Operator::AtMost},
      {">=", Operator::AtLeast},
      {"\xE2\x89\xA4", Operator::AtMost},   // ≤
      {"\xE2\x89\xA5", Operator::AtLeast},  // ≥
      {":", Operator::Within},
      {"=", Operator::Within},
  };
  // The name ends at the first character that is no letter, digit or underscore, so a blank before
  // the operator leaves op unset. The cast is needed because bytes of "≤" can be negative as char,
  // which isalnum does not accept.
  size_t n = 0;
  while (n < typed.size() &&
         (std::isalnum(static_cast<unsigned char>(typed[n])) || typed[n] == '_'))
    ++n;
  Split s{typed.substr(0, n), {}, std::nullopt};
  std::string_view rest = typed.substr(n);
  for (auto [text, op] : kOperators) {
    if (rest.starts_with(text)) {
      s.op = op;
      s.value = rest.substr(text.size());
      return s;
    }
  }
  // Reached only when no operator matched, so a "<" here has no "=" after it.
  s.strict = rest.starts_with("<") || rest.starts_with(">");
  return s;
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// "µV", or "a number" where the field has no unit.
std::string UnitPhrase(const Field& field) {
  std::string unit = UnitText(field);
  database::Unit u = database::UnitOf(field.parameter);
  if (unit.empty()) return "a number";
  return "a " + std::string(database::DimensionName(u.dimension)) + " (a number in " + unit +
         ", or with a prefix and unit)";
}

// The length of the longest start of text that is a number, 0 when none.
size_t NumberLength(std::string_view text) {
  // Starts from the whole text and drops a character at a time, so the longest number wins: "3MHz"
  // gives 1.
  for (size_t n = text.size(); n > 0; --n)
    if (database::ParseNumber(text.substr(0, n))) return n;
  return 0;
}

struct Figure {
  std::optional<double> value;
  std::string error;
};

// Either value or error is set. The text is the bound alone, while typed is the whole criterion,
// quoted so that the user can find the word at fault.
Figure ReadFigure(const Field& field, std::string_view text, std::string_view typed) {
  database::Unit unit = database::UnitOf(field.parameter);
  // These fields have no unit to convert, so a plain number is all they take.
  if (field.reading == Reading::Amplifiers || unit.dimension == database::Dimension::None) {
    if (auto v = database::ParseNumber(text)) return {*v, {}};
    return {std::nullopt, Quoted(typed) + ": " + Quoted(text) + " is not a number; " +
                              std::string(field.name) + " takes a number"};
  }
  database::Quantity q = database::ReadQuantity(text, unit);
  // "1mhz": a prefix in the wrong case, or one that reads as another unit
  // than the right case's, is refused with the likely spelling.
  if (std::optional<std::string> spelling = CaseExactSpelling(text, unit)) {
    // The other spelling counts against the text only if it changes the outcome; a text that
    // already reads as the same value is let through.
    database::Quantity meant = database::ReadQuantity(*spelling, unit);
    if (q.status != database::QuantityStatus::Ok || q.value != meant.value)
      return {std::nullopt, Quoted(typed) + ": letter case matters in a prefix and unit (m " +
                                "milli, M mega); did you mean " + *spelling + "?"};
  }
  switch (q.status) {
    case database::QuantityStatus::Ok:
      return {q.value, {}};
    case database::QuantityStatus::NoNumber:
      return {std::nullopt, Quoted(typed) + ": " + Quoted(text) + " is not a number; " +
                                std::string(field.name) + " takes " + UnitPhrase(field)};
    case database::QuantityStatus::UnknownUnit:
      return {std::nullopt, Quoted(typed) + ": unknown unit in " + Quoted(text) + "; " +
                                std::string(field.name) + " takes " + UnitPhrase(field)};
    // Leaves the switch for the message below it, which also gives the function a return on the
    // path after the switch.
    case database::QuantityStatus::WrongUnit:
      break;
  }
  return {std::nullopt, Quoted(typed) + ": " + Quoted(text) + " is no " +
                            std::string(database::DimensionName(unit.dimension)) + "; " +
                            std::string(field.name) + " takes " + UnitPhrase(field)};
}

std::string FormatNumber(double v) {
  char buffer[32];
  // This form of to_chars writes the shortest text that reads back as the same double, at most 24
  // characters, so the buffer suffices.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

CriterionReading Failure(std::string message) {
  return {std::nullopt, std::move(message)};
}

// Gives the criterion an interval of magnitudes. Without a "..", both ends are read from the same
// text: ":5" becomes 5 to 5, while "<=5" becomes 0 to 5 and ">=5" becomes 5 to infinity, the
// switch dropping the end that is not wanted.
CriterionReading ReadBounds(const Field& field, const Split& s, std::string_view typed) {
  Criterion c{&field, std::string(typed), {}, {}, {}};
  std::string_view lowText = s.value, highText = s.value;
  bool range = false;
  if (s.op == Operator::Within) {
    // Splits at the first pair of dots, so "1...5" leaves "1" and ".5".
    size_t dots = s.value.find("..");
    if (dots != std::string_view::npos) {
      range = true;
      lowText = s.value.substr(0, dots);
      highText = s.value.substr(dots + 2);
    }
  }
  if (range && lowText.empty() && highText.empty())
    return Failure(Quoted(typed) + ": a range needs a bound at one end at least");
  // An open end of a range ("..500u", "1M..") is no bound.
  Figure high =
      range && highText.empty() ? Figure{kUnbounded, {}} : ReadFigure(field, highText, typed);
  // The upper bound has to be known good before its unit is borrowed: for a text without a number
  // NumberLength gives 0 and the whole text would be appended to the lower bound.
  if (!high.value) return Failure(high.error);
  // "1..3MHz": the upper bound's unit holds for a bare lower bound.
  std::string lowWithUnit(lowText);
  // For "1..3MHz" the number in "3MHz" is 1 long, so "MHz" is added and the lower bound reads as
  // "1MHz". A lower bound with a unit of its own does not parse as a bare number and stays as
  // typed.
  if (range && !highText.empty() && database::ParseNumber(lowText))
    lowWithUnit += highText.substr(NumberLength(highText));
  // An open lower end is 0, which excludes nothing because the bounds apply to magnitudes.
  Figure low = range && lowText.empty() ? Figure{0.0, {}} : ReadFigure(field, lowWithUnit, typed);
  if (!low.value) return Failure(low.error);
  if (*low.value < 0 || *high.value < 0)
    return Failure(Quoted(typed) + ": bounds are on the magnitude of the figure: give numbers of " +
                   "at least 0");
  switch (*s.op) {
    case Operator::AtMost:
      c.choice = {"", 0, *high.value};
      break;
    case Operator::AtLeast:
      c.choice = {"", *low.value, kUnbounded};
      break;
    case Operator::Within:
      c.choice = {"", *low.value, *high.value};
      break;
  }
  // Only a range such as "5..3" can get here: "<=" starts at 0 and ">=" ends at infinity.
  if (c.choice.low > c.choice.high)
    return Failure(Quoted(typed) + ": the lower bound " + FormatNumber(c.choice.low) +
                   " is above the upper bound " + FormatNumber(c.choice.high));
  return {std::move(c), {}};
}

// The criterion's choices but "ANY", in lower case: "single or dual".
std::string OfferedTexts(criteria::CriterionId id, std::string_view separator) {
  // Slot 0 is "ANY", which sets no constraint, so the list starts at slot 1.
  std::string texts;
  for (uint8_t slot = 1; slot < criteria::OfferedChoices(id); ++slot) {
    if (slot > 1) texts += separator;
    texts += platform::LowercaseAscii(platform::Cp437ToUtf8(criteria::Choice(id, slot).text));
  }
  return texts;
}

CriterionReading ReadText(const Field& field, const Split& s, std::string_view typed) {
  if (s.op != Operator::Within)
    return Failure(Quoted(typed) + ": " + std::string(field.name) + " is a text; use " +
                   std::string(field.name) + ":TEXT");
  Criterion c{&field, std::string(typed), {}, {}, {}};
  if (field.criterion) {
    // A criterion on a text takes the choices of the criteria screens.
    const criteria::CriterionId id = *field.criterion;
    for (uint8_t slot = 1; slot < criteria::OfferedChoices(id); ++slot) {
      const CriterionChoice& choice = criteria::Choice(id, slot);
      if (SameWords(choice.text, s.value)) c.choice = choice;
    }
    // The choice starts out empty and is filled only by a match, so an empty text means that no
    // slot fitted.
    if (c.choice.text.empty())
      return Failure(Quoted(typed) + ": " + std::string(field.name) + " takes " +
                     OfferedTexts(id, " or "));
    return {std::move(c), {}};
  }
  if (TakesYesNo(field.reading)) {
    if (!SameWords(s.value, "yes") && !SameWords(s.value, "no"))
      return Failure(Quoted(typed) + ": " + std::string(field.name) + " takes yes or no");
    c.text = platform::LowercaseAscii(screen::CompactBlanks(s.value));
    return {std::move(c), {}};
  }
  // Device texts are matched in code page 437, so the typed UTF-8 is converted once here and not
  // at each comparison.
  std::optional<std::string> text = platform::Utf8ToCp437(s.value);
  if (!text)
    return Failure(Quoted(typed) + ": " + Quoted(s.value) + " holds a character no " +
                   "device text can hold");
  c.text = std::move(*text);
  if (TakesPattern(field.reading)) {
    // Bounded as the import's --where patterns are: no pattern can exhaust
    // the stack or need backtracking.
    std::string error;
    auto pattern = importer::RowPattern::Compile(c.text, error, importer::PatternCase::Ignored);
    if (!pattern) return Failure(Quoted(typed) + ": " + error);
    // Copies of the criterion share the one compiled pattern, which is const and so cannot change
    // under them.
    c.pattern = std::make_shared<const importer::RowPattern>(std::move(*pattern));
  }
  return {std::move(c), {}};
}

// ReadSelection prints this list as the order of its slots but takes a slot's position as the
// CriterionId, so the fields with a criterion have to stand in Fields() in the order of the ids.
std::string NameList(bool criteriaOnly) {
  std::string list;
  for (const Field& f : Fields()) {
    if (criteriaOnly && !f.criterion) continue;
    if (!list.empty()) list += ", ";
    list += f.name;
  }
  return list;
}

// Compares addresses: a field that carries a criterion but is not the one FieldOf names for it is
// refused, so both lookups have to return pointers into the same table.
const Field* CriterionField(std::string_view name) {
  const Field* f = FindField(name);
  return f && f->criterion && &FieldOf(*f->criterion) == f ? f : nullptr;
}

Criterion ChoiceCriterion(CriterionId id, uint8_t slot, std::string typed) {
  return {&FieldOf(id), std::move(typed), criteria::Choice(id, slot), {}, {}};
}

}  // namespace

CriterionReading ReadCriterion(std::string_view typed) {
  Split s = SplitCriterion(typed);
  // Comes before the check of op, which a lone "<" leaves unset too; the user would otherwise get
  // the general message.
  if (s.strict)
    return Failure(Quoted(typed) + ": bounds belong to the interval; use NAME:..HIGH or " +
                   "NAME:LOW.. (or <= and >=)");
  if (s.name.empty() || !s.op)
    return Failure(Quoted(typed) + ": expected NAME:VALUE, NAME:LOW..HIGH, NAME:LOW.., " +
                   "NAME:..HIGH (or NAME<=VALUE, NAME>=VALUE)");
  const Field* field = FindField(s.name);
  if (!field) {
    std::string hint = DidYouMeanField(s.name);
    return Failure(Quoted(typed) + ": unknown criterion " + Quoted(s.name) +
                   (hint.empty() ? "; see tessavar find --help for the names" : hint));
  }
  if (s.value.empty()) return Failure(Quoted(typed) + ": no value after the operator");
  return field->numeric ? ReadBounds(*field, s, typed) : ReadText(*field, s, typed);
}

// Accepts a slot by its number or by the text of its choice, and the lowest slot that fits wins.
// Numbers are compared as text, so "01" is not slot 1.
CriterionReading ReadChoice(std::string_view typed) {
  size_t equals = typed.find_first_of(":=");
  if (equals == std::string_view::npos) return Failure(Quoted(typed) + ": expected CRITERION:SLOT");
  std::string_view name = typed.substr(0, equals), slotText = typed.substr(equals + 1);
  const Field* field = CriterionField(name);
  if (!field)
    return Failure(Quoted(typed) + ": unknown criterion " + Quoted(name) + "; one of " +
                   NameList(true) + DidYouMeanField(name));
  CriterionId id = *field->criterion;
  uint8_t offered = criteria::OfferedChoices(id);
  std::optional<std::string> text = platform::Utf8ToCp437(slotText);
  for (uint8_t slot = 0; slot < offered; ++slot) {
    bool byNumber = slotText == std::to_string(slot);
    bool byText = text && SameWords(criteria::Choice(id, slot).text, *text);
    if (!byNumber && !byText) continue;
    // The result holds neither a criterion nor an error, so callers must not take a missing
    // criterion for a failure.
    if (slot == 0) return {};  // "ANY": no constraint
    return {ChoiceCriterion(id, slot, std::string(typed)), {}};
  }
  std::string slots;
  for (uint8_t slot = 0; slot < offered; ++slot) {
    if (!slots.empty()) slots += ", ";
    slots += std::to_string(slot) + " \"" + platform::Cp437ToUtf8(criteria::Choice(id, slot).text) +
             "\"";
  }
  return Failure(Quoted(typed) + ": no such choice of " + std::string(field->name) + "; one of " +
                 slots);
}

SelectionReading ReadSelection(std::string_view typed) {
  SelectionReading r;
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t comma = typed.find(',', start);
    // At the last part comma is npos and the count is huge, which substr cuts to the end of the
    // text. A trailing comma yields an empty part, refused below.
    parts.push_back(typed.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != criteria::kCriterionCount) {
    r.error = Quoted(typed) + ": expected " + std::to_string(criteria::kCriterionCount) +
              " slot numbers separated by commas, in the order " + NameList(true);
    return r;
  }
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    auto id = static_cast<CriterionId>(c);
    int slot = -1;
    // The end is checked because from_chars stops at the first character it cannot use: "2x" would
    // otherwise pass as 2.
    auto [end, error] = std::from_chars(parts[c].data(), parts[c].data() + parts[c].size(), slot);
    if (error != std::errc() || end != parts[c].data() + parts[c].size() || slot < 0 ||
        slot >= criteria::OfferedChoices(id)) {
      // Drops the criteria gathered from earlier slots, so that a failed reading does not leave
      // half a selection.
      r.criteria.clear();
      r.error = Quoted(typed) + ": slot " + Quoted(parts[c]) + " of " +
                std::string(FieldOf(id).name) + " is not one of 0 to " +
                std::to_string(criteria::OfferedChoices(id) - 1);
      return r;
    }
    if (slot != 0)
      r.criteria.push_back(ChoiceCriterion(
          id, static_cast<uint8_t>(slot),
          std::string(FieldOf(id).name) + "=" +
              platform::Cp437ToUtf8(criteria::Choice(id, static_cast<uint8_t>(slot)).text)));
  }
  return r;
}

// The first criterion on the supply decides; without one, the range is OwnKind.
criteria::SupplyRange SupplyRangeOf(const std::vector<Criterion>& criteria) {
  for (const Criterion& c : criteria)
    if (c.field->criterion == criteria::CritSupply)
      return criteria::SupplyRangeOfChoice(c.choice.text);
  return criteria::SupplyRange::OwnKind;
}

// Builds a new test at each call; to judge many devices by one criterion, build a CriterionTest
// once and call Passes.
bool Meets(const database::Database& db, int device, const Criterion& c,
           criteria::SupplyRange range) {
  return CriterionTest(c, range).Passes(db, device);
}

// The supply type's field is no figure: it is judged by its text.
CriterionTest::CriterionTest(const Criterion& c, criteria::SupplyRange range)
    : criterion_(&c),
      numeric_(c.field->numeric),
      interval_(c.choice.low, c.choice.high, NotAvailableRuleOf(*c.field)),
      range_(range) {}

// The test keeps a pointer to the criterion it was built from, which has to outlive it. Numeric
// fields go by the interval, texts with a criterion by the rules of the screens, and the rest by
// pattern or plain text.
bool CriterionTest::Passes(const database::Database& db, int device) const {
  const Field& f = *criterion_->field;
  if (numeric_) return interval_.Contains(FieldValueNumber(db, device, f, range_));
  if (f.criterion) return criteria::MeetsCriterion(db, device, *f.criterion, criterion_->choice);
  std::string_view text = FieldText(db, device, f);
  // A fact that is not known meets no pattern, not even one that takes
  // the empty text.
  if (criterion_->pattern) return !text.empty() && criterion_->pattern->Matches(text);
  return TextMatches(text, criterion_->text);
}

// Meant for a device that has failed the criterion: a figure inside the bounds would be measured
// against the lower one. Without a usable figure the Miss comes back with no value.
Miss MissOf(const database::Database& db, int device, const Criterion& c,
            criteria::SupplyRange range) {
  Miss m;
  const Field& f = *c.field;
  if (!f.numeric) return m;
  std::string_view text = FieldText(db, device, f, range);
  if (NotAvailableRuleOf(f) == criteria::NotAvailableRule::Fails && text == database::NotAvailable)
    return m;
  std::optional<double> v =
      f.reading == Reading::Noise1kHz ? FieldFigure(db, device, f) : database::ParseNumber(text);
  if (!v) return m;
  m.value = v;
  // The bounds are magnitudes, so the sign is dropped for comparing, while m.value keeps it.
  double magnitude = std::fabs(*v);
  m.above = magnitude > c.choice.high;
  double bound = m.above ? c.choice.high : c.choice.low;
  m.bound = bound;
  switch (database::UnitOf(f.parameter).dimension) {
    case database::Dimension::Temperature:
      m.kelvin = std::fabs(magnitude - bound);
      // Returns at once because ratio is unset here and the check after the switch dereferences
      // it.
      return m;
    case database::Dimension::Decibels:
      // Decibels are already logarithmic, so the difference becomes a factor: 94 dB against a
      // bound of 100 gives 10^(6/20), about 2.
      m.ratio = std::pow(10.0, std::fabs(magnitude - bound) / 20);
      break;
    default:
      // The larger goes on top, so a miss is above 1 on either side: 3 against an upper bound of 2
      // gives 1.5, 5 against a lower bound of 10 gives 2.
      m.ratio = m.above ? magnitude / bound : bound / magnitude;
      break;
  }
  // A figure of 0 below its bound, or an upper bound of 0, divides by zero; the value then stays
  // without a ratio.
  if (!std::isfinite(*m.ratio)) m.ratio.reset();
  return m;
}

// Puts misses of different units on one scale, the log10 of a factor: a ratio of 2 and a miss of
// 10 kelvin both give about 0.301. A figure without a ratio gets the largest finite double and a
// missing figure infinity, so the missing one ranks as the farthest.
double MissDecades(const Miss& m) {
  constexpr double kKelvinPerFactorOfTwo = 10;
  if (!m.value) return std::numeric_limits<double>::infinity();
  if (m.kelvin) return *m.kelvin / kKelvinPerFactorOfTwo * std::log10(2.0);
  if (m.ratio) return std::log10(*m.ratio);
  return std::numeric_limits<double>::max();
}

}  // namespace tessavar::finder
