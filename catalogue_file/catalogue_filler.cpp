/*
 * Turns catalogue rows into device records that hold entry numbers, with the distinct values of
 * each section kept once in dictionaries. Take reads one row into the next record, its facts and
 * its name key. Where several fillers each read a range of rows, Absorb merges the later fillers'
 * entries and texts into this one, in range order, and fills a renumbering for each. Renumber then
 * rewrites a later filler's records and facts to the merged numbers, so it must wait until Absorb
 * is done. The first error is kept, and no further row is taken after it.
 */
#include "catalogue_file/catalogue_filler.h"

#include <algorithm>
#include <functional>
#include <variant>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/tasks_at_once.h"
#include "database/catalogue_text.h"
#include "database/device_names.h"
#include "database/packed_fields.h"
#include "database/parameters.h"
#include "platform/text/cp437.h"

namespace tessavar::catalogue_file {
namespace {

using database::ColumnKind;
using database::DeviceFacts;
using database::DeviceRecord;
using database::ParameterId;
using database::RecordField;
using database::SafeSide;
using database::ValueNumber;

constexpr size_t kPhraseLength = 50;
constexpr size_t kPageLength = 20;

// Plain ASCII, as most texts are, is the same in UTF-8 and code page 437.
bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// A UTF-8 text in code page 437; a character the code page lacks reads "?".
std::string Cp437Of(std::string_view utf8) {
  if (IsPlainAscii(utf8)) return std::string(utf8);
  // The whole text is converted in one go where that works; the loop below serves a text the
  // conversion refuses, one character at a time.
  if (auto text = platform::Utf8ToCp437(utf8)) return *text;
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else if ((byte & 0xC0) != 0x80) {
      // The lead byte tells the length, and continuation bytes are skipped by the test above. The
      // euro sign, E2 82 AC, has length 3 and no place in the code page: it gives one "?" at E2
      // and nothing at the other two bytes.
      size_t length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 4;
      auto one = platform::Utf8ToCp437(utf8.substr(i, length));
      out += one && one->size() == 1 ? *one : "?";
    }
  }
  return out;
}

// The text in code page 437: the UTF-8 text itself where it is plain ASCII,
// else its conversion in scratch.
std::string_view Cp437View(const std::string& utf8, std::string& scratch) {
  // The view points into utf8 or into scratch, so it ends with them, and the next conversion into
  // the same scratch overwrites it.
  if (IsPlainAscii(utf8)) return utf8;
  return scratch = Cp437Of(utf8);
}

// A text cut to a field, with "»" where it was cut.
std::string CutText(std::string text, size_t length) {
  // The text must already be in code page 437, one byte per character, so that the cut cannot
  // split one. With a length of 20, a text of 20 stays whole and one of 21 keeps its first 19
  // before the mark.
  if (text.size() > length) text = text.substr(0, length - 1) + database::kCutMark;
  return text;
}

const std::string* TextOf(const CatalogueValue& v) {
  return std::get_if<std::string>(&v);
}
std::optional<double> FigureOf(const CatalogueValue& v) {
  if (const auto* x = std::get_if<double>(&v)) return *x;
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}
// A REAL is not rounded to a whole number: it gives nothing, as NULL and a text do.
std::optional<int64_t> WholeOf(const CatalogueValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  return std::nullopt;
}
// 1 is yes, 0 is no and -1 is unknown; Packed adds 1 to these to index its tables.
int8_t FlagOf(const CatalogueValue& v) {
  auto n = WholeOf(v);
  return n ? static_cast<int8_t>(*n != 0) : int8_t{-1};
}

// The side a display text may round to, so that a figure never looks better
// than it is.
SafeSide DisplaySide(ParameterId id, bool maximumEnd) {
  switch (database::Parameter(id).better) {
    case database::Better::Lower:
      return SafeSide::Away;
    case database::Better::Higher:
      return SafeSide::Toward;
    case database::Better::Wider:
      // A range's maximum may round down and its minimum up, so that the shown range lies inside
      // the real one: 2.75 to 5.25 held to one decimal would read 2.8 to 5.2.
      return maximumEnd ? SafeSide::Down : SafeSide::Up;
    case database::Better::Neither:
      break;
  }
  return SafeSide::Nearest;
}

// The parameter served by a record offset (for VccDual, either end's).
ParameterId ParameterAtOffset(int offset) {
  if (offset == database::kDualMaximumOffset) return ParameterId::VccDual;
  for (const auto& p : database::ParameterCatalogue())
    if (p.section >= 0 && p.recordOffset == offset) return p.id;
  return ParameterId::DataBookPage;
}

}  // namespace

size_t Filler::PairHash::operator()(const PairKey& key) const {
  // An absent end counts as 1; should that collide with a real figure, comparing the keys still
  // tells them apart. The first end is multiplied so that a pair and its reverse need not hash
  // alike.
  auto one = [](const std::optional<double>& x) { return x ? std::hash<double>{}(*x) : 1; };
  return one(key.first) * 0x9E3779B97F4A7C15ULL ^ one(key.second);
}

const Filler::Places& Filler::PlacesOfColumns() {
  // The names are looked up once for all fillers. The values fill the members of Places by
  // position, so this order must follow their declaration.
  static const Places places{ColumnIndex("Technology"),
                             ColumnIndex("VccSingleMin"),
                             ColumnIndex("VccSingleMax"),
                             ColumnIndex("VccDualMin"),
                             ColumnIndex("VccDualMax"),
                             ColumnIndex("MeasuredSupply"),
                             ColumnIndex("Compensation"),
                             ColumnIndex("AmplifiersPerPackage"),
                             ColumnIndex("ShortCircuitProtection"),
                             ColumnIndex("LatchUpProtection"),
                             ColumnIndex("OffsetAdjust"),
                             ColumnIndex("Maker"),
                             ColumnIndex("Package"),
                             ColumnIndex("DatasheetUrl"),
                             ColumnIndex("SourcePartNumber"),
                             ColumnIndex("RailToRailInput"),
                             ColumnIndex("RailToRailOutput"),
                             ColumnIndex("Noise1kHz")};
  return places;
}

Filler::Filler(database::Database& entries, std::span<DeviceRecord> records,
               std::span<DeviceFacts> facts, std::span<uint8_t> nameKeys)
    : entries_(entries),
      records_(records),
      facts_(facts),
      nameKeys_(nameKeys),
      places_(PlacesOfColumns()) {
  const auto& columns = database::CatalogueColumns();
  for (size_t c = 0; c < columns.size(); ++c) {
    // the catalogue database's column of each classic column
    int place = ColumnIndex(columns[c].name == "Name"         ? "PartNumber"
                            : columns[c].name == "SupplyType" ? "MeasuredSupply"
                                                              : columns[c].name);
    // A classic column without a counterpart is left out, so Column never gets a negative place.
    if (place >= 0) read_.push_back({&columns[c], place});
  }
}

std::string Filler::Take(const CatalogueRecord& row) {
  // The first error sticks, and later calls return it without touching a record. A row that runs
  // out of entries midway is still completed and counted as taken.
  if (!error_.empty()) return error_;
  if (taken_ == records_.size()) return error_ = "more rows than were counted";
  record_ = &row;
  DeviceRecord& record = records_[taken_];
  // Column sets this for a long part number and Facts copies it, so it is cleared for each row and
  // the columns are read before the facts.
  partNumber_ = {};
  for (const auto& [column, place] : read_) Column(*column, place, record);
  Packed(record);
  // taken_ moves on only here, after Column has used it to place the name key.
  facts_[taken_++] = Facts();
  return error_;
}

// Merges one section of a later filler into this one and returns, for each of its entry numbers,
// the number here. If this filler holds A, B, C as 1 to 3 and the later one C, D as 1 and 2, the
// result is {0, 3, 4} and D is appended. Going through the entries in number order keeps the
// numbering independent of the hash maps' order.
std::vector<RecordField> Filler::AbsorbSection(Filler& later, int s, std::string& error) {
  database::Database& theirs = later.entries_;
  const size_t count = theirs.dictionaries[s].size();
  // The key each of later's entries was entered under, by its number.
  struct Key {
    const double* figure = nullptr;
    const std::string* text = nullptr;
    const PairKey* pair = nullptr;
  };
  std::vector<Key> keys(count);
  // A value that found no room kept the number 0 in its lookup, so it lands in keys[0], which the
  // merge skips.
  for (const auto& [x, n] : later.figures_[s]) keys[n].figure = &x;
  for (const auto& [text, n] : later.texts_[s]) keys[n].text = &text;
  for (const auto& [pair, n] : later.pairs_[s]) keys[n].pair = &pair;
  std::vector<RecordField> to(count, 0);
  for (size_t n = 1; n < count; ++n) {
    const Key& key = keys[n];
    std::pair<RecordField*, bool> entry{nullptr, false};
    if (key.figure) {
      auto [at, added] = figures_[s].try_emplace(*key.figure, 0);
      entry = {&at->second, added};
    } else if (key.text) {
      auto [at, added] = texts_[s].try_emplace(*key.text, 0);
      entry = {&at->second, added};
    } else if (key.pair) {
      auto [at, added] = pairs_[s].try_emplace(*key.pair, 0);
      entry = {&at->second, added};
    } else {
      continue;  // every entry has its key: none is left without
    }
    // The new number is the dictionary's size, so it is taken before the entry is appended. In a
    // full section it stays 0 and nothing is appended.
    if (entry.second && (*entry.first = NewEntry(s, error)) != 0) {
      // One entry number indexes the texts, the numbers and, in a pair section, both arrays of
      // maxima, so they must all grow together.
      entries_.dictionaries[s].push_back(std::move(theirs.dictionaries[s][n]));
      entries_.numbers[s].push_back(theirs.numbers[s][n]);
      if (database::IsPairSection(s)) {
        entries_.MaximaOf(s).push_back(std::move(theirs.MaximaOf(s)[n]));
        entries_.MaximumNumbersOf(s).push_back(theirs.MaximumNumbersOf(s)[n]);
      }
    }
    to[n] = *entry.first;
  }
  return to;
}

// The record fields that hold entry numbers and so need renumbering. A pair appears once, through
// its maximum's column, as both ends share one number; the packed bytes are no entry numbers and
// stay out.
std::vector<Filler::EntryField> Filler::EntryFields() const {
  std::vector<EntryField> fields;
  for (const auto& [column, place] : read_) {
    if (column->kind == ColumnKind::Value || column->kind == ColumnKind::PairMaximum)
      fields.push_back({column->recordOffset, column->section, false});
    else if (column->kind == ColumnKind::Conditions)
      fields.push_back({column->recordOffset, database::kConditionSection, true});
  }
  return fields;
}

std::string Filler::Absorb(std::span<const std::unique_ptr<Filler>> later,
                           std::span<Renumbering> renumberings) {
  // A section's entries depend on no other's: the sections are merged at
  // once, each range after range, and each one's lookups let go once done.
  std::array<std::string, database::kSectionCount> errors;
  // Task t merges sections t, t + tasks and so on: with three later fillers, task 1 has sections
  // 1, 4, 7. The lower limit of 1 lets the lookups be released even when there is no later filler.
  const size_t tasks = std::clamp<size_t>(later.size(), 1, database::kSectionCount);
  // Each task writes only its own sections' entries, lookups, renumberings and error text, so no
  // lock is needed; error_ is left alone until all are done. No row may be taken afterwards, since
  // without the lookups known values would be entered twice.
  RunAtOnce(tasks, [&](size_t task) {
    for (auto s = static_cast<int>(task); s < database::kSectionCount;
         s += static_cast<int>(tasks)) {
      for (size_t r = 0; r < later.size(); ++r)
        renumberings[r].entries[s] = AbsorbSection(*later[r], s, errors[s]);
      figures_[s] = {};
      texts_[s] = {};
      pairs_[s] = {};
    }
  });
  // Taken in section order, so the error reported does not depend on which task ended first.
  for (const std::string& error : errors)
    if (error_.empty()) error_ = error;
  // The texts of all ranges go into one store, so they are appended one range after another,
  // outside the tasks.
  for (size_t r = 0; r < later.size(); ++r)
    renumberings[r].textShift =
        entries_.factTexts.Append(std::move(later[r]->entries_.factTexts), renumberings[r].shared);
  if (entries_.factTexts.Full() && error_.empty()) error_ = kTextsFull;
  return error_;
}

// Belongs on a later filler, with the renumbering Absorb filled for it. It drops the entries and
// texts that Absorb moves from, so it cannot run earlier, and it must run once: a second pass
// would translate numbers already translated.
void Filler::Renumber(const Renumbering& renumbering) {
  // What only the reading and the merge needed goes first.
  entries_ = database::Database{};
  figures_ = {};
  texts_ = {};
  pairs_ = {};
  conditions_ = {};
  const std::vector<EntryField> fields = EntryFields();
  for (DeviceRecord& record : records_.first(taken_)) {
    for (const EntryField& f : fields) {
      const std::vector<RecordField>& to = renumbering.entries[f.section];
      RecordField* at = record.fields.data() + f.offset;
      // With to as {0, 3, 4}, a field of 2 becomes 4, and an empty field stays 0.
      if (!f.list) {
        *at = to[*at];
        continue;
      }
      // The first field of a list is its count and is not translated; the entry numbers follow it.
      for (RecordField* entry = at + 1; entry <= at + *at; ++entry) *entry = to[*entry];
    }
  }
  const std::vector<uint16_t>& shared = renumbering.shared;
  for (DeviceFacts& f : facts_.first(taken_)) {
    // Spans move by the place their range's texts got in the merged store; an empty span refers to
    // no text and is left as it is.
    for (database::TextSpan* span : {&f.datasheet, &f.sourcePartNumber, &f.partNumber})
      if (span->length != 0) span->offset += renumbering.textShift;
    f.maker = shared[f.maker];
    f.package = shared[f.package];
    f.technology = shared[f.technology];
  }
}

// A column the catalogue lacks reads as NULL, like an unknown fact.
const CatalogueValue& Filler::At(int place) const {
  static const CatalogueValue kNull;
  return place < 0 ? kNull : (*record_)[place];
}

// Apart from the name, a NULL writes nothing, so the records must come in with their fields at 0,
// which stands for no entry.
void Filler::Column(const database::CatalogueColumn& c, int place, DeviceRecord& record) {
  const CatalogueValue& v = (*record_)[place];
  switch (c.kind) {
    case ColumnKind::Name: {
      const std::string* text = TextOf(v);
      std::string part = text ? Cp437Of(*text) : std::string();
      // The shown names are given once every range is in (each depends on
      // those before it): until then a part number that fits one is kept
      // in the record's name, a longer one in the facts' texts.
      if (part.size() > database::kNameLength)
        partNumber_ = entries_.factTexts.Add(part);
      else
        record.name = part;
      // The key is made from the whole part number, even where it is too long for the record's
      // name.
      nameKeys_[taken_] = NameKey(part);
      break;
    }
    case ColumnKind::PairMinimum:
      break;  // entered with its maximum, the next column
    case ColumnKind::PairMaximum: {
      // The minimum is read from the place just before the maximum's, so the two columns must stay
      // neighbours in the row. A pair with one known end is entered too.
      const CatalogueValue& minimum = (*record_)[place - 1];
      PairKey key{FigureOf(minimum), FigureOf(v)};
      if (key.first || key.second) record.fields[c.recordOffset] = EnterPair(c, key);
      break;
    }
    case ColumnKind::Value:
      if (const std::string* text = TextOf(v)) {
        record.fields[c.recordOffset] = EnterText(c.section, CutText(Cp437Of(*text), kPageLength));
      } else if (auto x = FigureOf(v)) {
        record.fields[c.recordOffset] =
            EnterFigure(c.section, *x,
                        DisplaySide(ParameterAtOffset(c.recordOffset),
                                    c.recordOffset == database::kDualMaximumOffset));
      }
      break;
    case ColumnKind::Conditions:
      if (const std::string* text = TextOf(v)) Conditions(c, place, *text, record);
      break;
    default:
      break;  // the packed fields, read together
  }
}

// A column's phrases; each distinct text of a column is split and entered
// once (the column's own maximum says how many phrases it keeps).
void Filler::Conditions(const database::CatalogueColumn& c, int place, const std::string& phrases,
                        DeviceRecord& record) {
  // Kept per column and not per text alone, because the same phrases may be cut to a different
  // count by another column's maximum.
  auto& known = conditions_[place];
  auto found = known.find(phrases);
  if (found == known.end()) {
    std::vector<RecordField> entries;
    for (std::string_view line : database::SplitLines(phrases)) {
      if (line.empty() || static_cast<int>(entries.size()) == c.maximum) continue;
      entries.push_back(
          EnterText(database::kConditionSection, CutText(Cp437Of(line), kPhraseLength)));
    }
    found = known.emplace(phrases, std::move(entries)).first;
  }
  const std::vector<RecordField>& entries = found->second;
  // The count goes in the column's first field and the entry numbers behind it, the layout
  // Renumber relies on.
  std::copy(entries.begin(), entries.end(), record.fields.begin() + c.recordOffset + 1);
  record.fields[c.recordOffset] = static_cast<RecordField>(entries.size());
}

// The two packed bytes. The supply type says which ranges the device has:
// both give "SINGL/DUAL" or "DUAL/SINGL" by the supply it was measured
// with; a device with neither is kept as measured (the search asks the
// ranges themselves).
void Filler::Packed(DeviceRecord& record) {
  // A family's rows share their technology: its text is looked up once.
  std::string_view technology;
  if (const std::string* t = TextOf(At(places_.technology))) {
    if (*t != technologyRead_) {
      technologyRead_ = *t;
      const auto& texts = database::Packed().texts;
      std::string upper = Cp437Of(*t);
      for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      // The view must point at the table's own text, since upper ends here and the text's address
      // is compared below. An unlisted technology reads as empty in the packed byte, while Facts
      // keeps its text.
      auto known = texts[1].find(upper);
      technologyKnown_ = known != texts[1].end() ? *known : std::string_view();
    }
    technology = technologyKnown_;
  }
  // Presence is tested, not the value: one known end is enough, and 0 V counts.
  const bool single = FigureOf(At(places_.vccSingleMin)) || FigureOf(At(places_.vccSingleMax));
  const bool dual = FigureOf(At(places_.vccDualMin)) || FigureOf(At(places_.vccDualMax));
  const std::string* measured = TextOf(At(places_.measuredSupply));
  // This decides the order for a device with both ranges: measured at "DUAL" it gets 3,
  // "DUAL/SINGL"; with another text or none it gets 2, "SINGL/DUAL".
  const bool measuredDual = measured ? *measured == "DUAL" : dual && !single;
  static constexpr std::string_view kSupplies[] = {"SINGLE", "DUAL", "SINGL/DUAL", "DUAL/SINGL"};
  const int supply = single && dual ? (measuredDual ? 3 : 2) : dual ? 1 : 0;
  // Unknown compensation is packed as "NO"; the facts keep it apart as -1.
  const bool compensated = FlagOf(At(places_.compensation)) == 1;
  // The bytes of the few combinations the rows have, each encoded once
  // (the technology known by where its text is kept).
  const uint8_t key = static_cast<uint8_t>(supply * 2 + compensated);
  auto process = std::find_if(processBytes_.begin(), processBytes_.end(), [&](const auto& p) {
    return p.technology == technology.data() && p.key == key;
  });
  if (process == processBytes_.end())
    process = processBytes_.insert(
        processBytes_.end(),
        {technology.data(), key,
         database::EncodeProcessByte(technology, compensated ? "YES" : "NO", kSupplies[supply])});
  record.fields[database::kProcessByteOffset] = process->byte;
  int amplifiers = 0;
  // A count other than 1, 2 or 4 is packed as the empty text; the facts keep the count itself.
  if (auto n = WholeOf(At(places_.amplifiers)))
    amplifiers = *n == 1 ? 1 : *n == 2 ? 2 : *n == 4 ? 3 : 0;
  const int flags[] = {FlagOf(At(places_.shortCircuit)), FlagOf(At(places_.latchUp)),
                       FlagOf(At(places_.offsetAdjust))};
  // Each flag is a base-3 digit behind the amplifier code, giving 0 to 107 without collisions.
  // Code 2 with flags yes, no, unknown is ((2 * 3 + 2) * 3 + 1) * 3 + 0 = 75.
  const size_t package =
      static_cast<size_t>(((amplifiers * 3 + flags[0] + 1) * 3 + flags[1] + 1) * 3 + flags[2] + 1);
  // A negative element means not encoded yet, so the table must start out negative.
  if (packageBytes_[package] < 0) {
    static constexpr std::string_view kAmplifiers[] = {"", "SING", "DUAL", "QUAD"};
    static constexpr std::string_view kFlags[] = {"NA", "NO", "YES"};
    packageBytes_[package] =
        database::EncodePackageByte({kAmplifiers[amplifiers], kFlags[flags[0] + 1],
                                     kFlags[flags[1] + 1], kFlags[flags[2] + 1]});
  }
  record.fields[database::kPackageByteOffset] = static_cast<RecordField>(packageBytes_[package]);
}

database::DeviceFacts Filler::Facts() {
  database::FactTexts& texts = entries_.factTexts;
  database::DeviceFacts f;
  // Each text is used before the next is read: one scratch serves them.
  auto text = [&](int place) {
    const std::string* t = TextOf(At(place));
    return t ? Cp437View(*t, scratch_) : std::string_view();
  };
  f.maker = texts.Shared(text(places_.maker));
  f.package = texts.Shared(text(places_.package));
  f.technology = texts.Shared(text(places_.technology));
  // A family's devices follow one another and share their data sheet.
  const std::string_view datasheet = text(places_.datasheet);
  // The sheet may lie in scratch_, so it is compared and added before the next text is read. Only
  // the previous device's sheet is compared; one that returns later is handed to Add again.
  f.datasheet = texts.Text(datasheet_) == datasheet ? datasheet_ : texts.Add(datasheet);
  datasheet_ = f.datasheet;
  f.sourcePartNumber = texts.Add(text(places_.sourcePartNumber));
  f.partNumber = partNumber_;
  // One check after the row's last text also covers a long part number that Column added.
  if (texts.Full() && error_.empty()) error_ = kTextsFull;
  f.railToRailInput = FlagOf(At(places_.railToRailInput));
  f.railToRailOutput = FlagOf(At(places_.railToRailOutput));
  f.compensated = FlagOf(At(places_.compensation));
  if (auto n = WholeOf(At(places_.amplifiers))) f.amplifiers = static_cast<int>(*n);
  if (auto x = FigureOf(At(places_.noise1kHz))) f.noise1kHz = ValueNumber::OfNumber(*x);
  return f;
}

// Gives the number the next entry will have; the caller must append the entry. 0 means the section
// is full, and kMaxEntries itself is still a usable number. The error is a parameter so that the
// merging tasks can each keep their own.
RecordField Filler::NewEntry(int section, std::string& error) const {
  size_t index = entries_.dictionaries[section].size();
  if (index > static_cast<size_t>(database::kMaxEntries)) {
    if (error.empty())
      error = "more than " + std::to_string(database::kMaxEntries) +
              " distinct values in section " + std::to_string(section);
    return 0;
  }
  return static_cast<RecordField>(index);
}

// The side counts only when a figure is first entered: a later column of the same section with the
// same figure shares that entry and its text.
RecordField Filler::EnterFigure(int section, double x, SafeSide side) {
  auto [it, added] = figures_[section].try_emplace(x, 0);
  if (!added) return it->second;
  RecordField index = NewEntry(section, error_);
  if (index == 0) return 0;
  entries_.dictionaries[section].push_back(
      database::FieldText(x, database::kSectionLength[section], side));
  // The number comes from the figure itself, so the rounding of the shown text does not reach it.
  entries_.numbers[section].push_back(ValueNumber::OfNumber(x));
  return it->second = index;
}

RecordField Filler::EnterText(int section, std::string text) {
  auto [it, added] = texts_[section].try_emplace(text, 0);
  if (!added) return it->second;
  RecordField index = NewEntry(section, error_);
  if (index == 0) return 0;
  // The number is read before the text is moved into the dictionary; the other order would read a
  // moved-from string.
  entries_.numbers[section].push_back(ValueNumber::Of(text));
  entries_.dictionaries[section].push_back(std::move(text));
  return it->second = index;
}

// The pair is one entry over four parallel arrays. An absent end still appends an empty text and a
// default number, or later entries would slip out of step.
RecordField Filler::EnterPair(const database::CatalogueColumn& c, const PairKey& key) {
  auto [it, added] = pairs_[c.section].try_emplace(key, 0);
  if (!added) return it->second;
  RecordField index = NewEntry(c.section, error_);
  if (index == 0) return 0;
  const ParameterId id = ParameterAtOffset(c.recordOffset);
  const size_t width = database::kSectionLength[c.section];
  auto end = [&](const std::optional<double>& x, bool maximum) {
    return x ? database::FieldText(*x, width, DisplaySide(id, maximum)) : std::string();
  };
  entries_.dictionaries[c.section].push_back(end(key.first, false));
  entries_.MaximaOf(c.section).push_back(end(key.second, true));
  entries_.numbers[c.section].push_back(key.first ? ValueNumber::OfNumber(*key.first)
                                                  : ValueNumber{});
  entries_.MaximumNumbersOf(c.section).push_back(key.second ? ValueNumber::OfNumber(*key.second)
                                                            : ValueNumber{});
  return it->second = index;
}

}  // namespace tessavar::catalogue_file
