#include "importer/value_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "database/number_text.h"
#include "importer/plain_text.h"
#include "platform/text/ascii_case.h"

namespace tessavar::importer {
namespace {

using database::Dimension;
using database::QuantityStatus;

constexpr std::string_view kPlusMinus = "\xC2\xB1";             // ±
constexpr std::string_view kIdeographicComma = "\xE3\x80\x81";  // 、
constexpr std::string_view kFullWidthTilde = "\xEF\xBD\x9E";    // ～
constexpr std::string_view kFullWidthSemicolon = "\xEF\xBC\x9B";

// The text with every separator of a list turned into one byte.
std::string WithPlainSeparators(std::string_view text) {
  std::string out(text);
  for (std::string_view wide : {kIdeographicComma, kFullWidthSemicolon}) {
    for (size_t at = out.find(wide); at != std::string::npos; at = out.find(wide, at))
      out.replace(at, wide.size(), ";");
  }
  for (size_t at = out.find(kFullWidthTilde); at != std::string::npos;
       at = out.find(kFullWidthTilde, at))
    out.replace(at, kFullWidthTilde.size(), "~");
  return out;
}

// The parts of a text between separators, blanks trimmed, empty ones left
// out, each given to take in order until it returns false.
template <typename Take>
void ForEachPart(std::string_view text, std::string_view separators, Take take) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() ||
        std::any_of(separators.begin(), separators.end(), [&](char s) { return s == text[i]; })) {
      std::string_view part = Trim(text.substr(start, i - start));
      if (!part.empty() && !take(part)) return;
      start = i + 1;
    }
  }
}

// The length of the number at the start of a text (sign, digits, point).
size_t NumberPrefix(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
  return i;
}

struct End {
  std::string_view text;  // without "±"
  bool plusMinus = false;
};

End ReadEnd(std::string_view text) {
  text = Trim(text);
  End e;
  if (text.starts_with(kPlusMinus)) {
    e.plusMinus = true;
    text = Trim(text.substr(kPlusMinus.size()));
  } else if (text.starts_with("+/-")) {
    e.plusMinus = true;
    text = Trim(text.substr(3));
  }
  e.text = text;
  return e;
}

struct One {
  ValueStatus status = ValueStatus::Unreadable;
  double value = 0;
  bool unitFromHeader = false;
};

// "- 40 C" as "-40 C"; "8 nV/sqrt Hz" as "8 nV/sqrtHz": blanks that some
// exports put after a sign and inside a unit. The text trimmed, copied to
// storage only where blanks go.
std::string_view Tightened(std::string_view text, std::string& storage) {
  text = Trim(text);
  if (text.size() <= 1 || (text[0] != '-' && text[0] != '+') || text[1] != ' ') return text;
  storage = text;
  storage.erase(1, storage.find_first_not_of(' ', 1) - 1);
  return storage;
}

std::string WithoutBlanksInUnit(std::string_view text) {
  size_t n = NumberPrefix(text);
  std::string unit(text.substr(n));
  unit.erase(std::remove(unit.begin(), unit.end(), ' '), unit.end());
  return std::string(text.substr(0, n)) + unit;
}

One ReadOne(std::string_view raw, database::Unit target, database::Unit bare,
            std::string_view bareUnit) {
  std::string changed;
  std::string_view text = Tightened(raw, changed);
  const bool inHeaderUnit = !bareUnit.empty() && !text.empty() && NumberPrefix(text) == text.size();
  if (inHeaderUnit) text = changed = std::string(text) + std::string(bareUnit);
  database::Quantity q = database::ReadQuantity(text, target, bare);
  if (q.status == QuantityStatus::UnknownUnit)
    q = database::ReadQuantity(WithoutBlanksInUnit(text), target, bare);
  switch (q.status) {
    case QuantityStatus::Ok:
      return {ValueStatus::Ok, q.value, inHeaderUnit};
    case QuantityStatus::WrongUnit:
      return {ValueStatus::WrongUnit, 0, false};
    default:
      return {ValueStatus::Unreadable, 0, false};
  }
}

// One item: "a", "a ~ b", "±a ~ b", each end with its own unit or, when the
// low end has none, the high end's.
ValueStatus ReadItem(std::string_view item, database::Unit target, database::Unit bare,
                     std::string_view bareUnit, Figure& f) {
  size_t at = item.find('@');
  if (at != std::string_view::npos) {
    f.condition = std::string(Trim(item.substr(at + 1)));
    item = Trim(item.substr(0, at));
  }
  // A note in parentheses ("125°C (TA)") is no part of the figure.
  std::string plain;
  if (item.find('(') != std::string_view::npos) {
    int depth = 0;
    for (char c : item) {
      if (c == '(') ++depth;
      if (depth == 0) plain += c;
      if (c == ')' && depth > 0) --depth;
    }
    item = plain;
  }
  item = Trim(item);
  // The ends: at most two, one a "~" between them.
  std::array<std::string_view, 2> ends;
  size_t count = 0;
  ForEachPart(item, "~", [&](std::string_view end) {
    if (count < ends.size()) ends[count] = end;
    ++count;
    return count <= ends.size();
  });
  size_t tildes = static_cast<size_t>(std::count(item.begin(), item.end(), '~'));
  if (count == 0 || count > 2 || count != tildes + 1) return ValueStatus::Unreadable;
  // " to " joins a range as "~" does.
  if (count == 1) {
    size_t to = item.find(" to ");
    if (to != std::string_view::npos) {
      ends = {Trim(item.substr(0, to)), Trim(item.substr(to + 4))};
      count = 2;
    }
  }
  End low = ReadEnd(ends[0]);
  End high = ReadEnd(ends[count - 1]);
  std::string lowWithUnit;
  if (count == 2 && NumberPrefix(low.text) == low.text.size()) {
    std::string_view highText = high.text;
    lowWithUnit =
        std::string(low.text) + std::string(Trim(highText.substr(NumberPrefix(highText))));
    low.text = lowWithUnit;
  }
  One a = ReadOne(low.text, target, bare, bareUnit);
  if (a.status != ValueStatus::Ok) return a.status;
  One b = count == 2 ? ReadOne(high.text, target, bare, bareUnit) : a;
  if (b.status != ValueStatus::Ok) return b.status;
  f.low = a.value;
  f.high = b.value;
  f.range = count == 2;
  f.unitFromHeader = a.unitFromHeader || b.unitFromHeader;
  f.dual = low.plusMinus || high.plusMinus || a.value < 0;
  return ValueStatus::Ok;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A comma between two digits as a decimal point, where the file writes
// decimal commas. False when a number holds two of them or a point beside
// one ("1,234,5", "1.234,5"): that is a thousands separator or a mistake,
// and either guess could be wrong by a factor of a thousand.
bool WithDecimalPoints(std::string& text, bool& changed) {
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i, commas = 0, points = 0;
    while (end < text.size() &&
           (IsDigit(text[end]) || ((text[end] == ',' || text[end] == '.') &&
                                   end + 1 < text.size() && IsDigit(text[end + 1]) && end > i))) {
      commas += text[end] == ',' ? 1 : 0;
      points += text[end] == '.' ? 1 : 0;
      ++end;
    }
    if (commas > 0 && commas + points > 1) return false;
    if (commas == 1) changed = true;
    if (commas == 1)
      std::replace(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end), ',',
                   '.');
    i = end;
  }
  return true;
}

std::string_view AfterEquals(std::string_view condition) {
  size_t eq = condition.find('=');
  return Trim(eq == std::string_view::npos ? condition : condition.substr(eq + 1));
}

}  // namespace

bool IsNoValue(std::string_view text) {
  text = Trim(text);
  // No word below is longer than four letters.
  if (text.size() > 4) return false;
  std::string lower = platform::LowercaseAscii(text);
  return lower.empty() || lower == "-" || lower == "--" || lower == "null" || lower == "n/a" ||
         lower == "na" || lower == "none";
}

ValueReading ReadValueText(std::string_view text, database::Unit target, database::Unit bare,
                           const ValueForm& form) {
  if (IsNoValue(text)) return {};
  std::string plain = WithPlainSeparators(Trim(text));
  bool commasRead = false;
  if (form.decimalComma && !WithDecimalPoints(plain, commasRead))
    return {ValueStatus::Ambiguous, {}, false};
  ValueReading r;
  r.status = ValueStatus::Ok;
  ValueStatus s = ValueStatus::Ok;
  ForEachPart(plain, ",;", [&](std::string_view item) {
    Figure& f = r.figures.emplace_back();
    s = ReadItem(item, target, bare, form.bareUnit, f);
    return s == ValueStatus::Ok;
  });
  if (s != ValueStatus::Ok) return {s, {}, false};
  if (r.figures.empty()) return {};
  r.decimalComma = commasRead;
  return r;
}

std::optional<double> ConditionFrequency(std::string_view condition) {
  // Only a figure in hertz names a frequency ("G=1" does not).
  std::string lower = platform::LowercaseAscii(condition);
  if (lower.find("hz") == std::string::npos) return std::nullopt;
  database::Quantity q = database::ReadQuantity(AfterEquals(condition), {Dimension::Frequency, 0});
  if (q.status != QuantityStatus::Ok) return std::nullopt;
  return q.value;
}

std::optional<double> ConditionGain(std::string_view condition) {
  std::string lower = platform::LowercaseAscii(Trim(condition));
  size_t eq = lower.find('=');
  if (eq == std::string::npos) return std::nullopt;
  std::string_view name = Trim(std::string_view(lower).substr(0, eq));
  if (name != "g" && name != "av" && name != "gain" && name != "acl") return std::nullopt;
  database::Quantity q = database::ReadQuantity(AfterEquals(condition), {Dimension::Gain, 0});
  if (q.status != QuantityStatus::Ok) return std::nullopt;
  return q.value;
}

}  // namespace tessavar::importer
