#pragma once
// One range of a catalogue database's rows into the program's model: each
// row's record and facts in the places made for them, every figure and text
// entered in dictionaries in the order of first appearance. The first
// range fills the model's own dictionaries; a later one, read at the same
// time on a thread of its own, fills its own and is merged into the first
// once all are read (a dictionary built by first appearance is the first
// range's followed by what each later range adds, so the merged model is
// the one a single pass over every row makes).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue_file/catalogue.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "database/catalogue.h"
#include "database/database.h"
#include "database/decimal_text.h"

namespace tessavar::catalogue_file {

class Filler : public CatalogueRows {
 public:
  // Why texts were refused: the store of the facts' texts is full.
  static constexpr const char* kTextsFull =
      "more than 65535 distinct makers, packages and technologies, or 4 GiB of texts";

  // entries: the database whose dictionaries and fact texts the rows fill,
  // empty as Database::Unfilled() makes it (its devices are not touched); records, facts and
  // nameKeys: the range's places in the model, one a row (nameKeys: NameKey of each row's part
  // number).
  Filler(database::Database& entries, std::span<database::DeviceRecord> records,
         std::span<database::DeviceFacts> facts, std::span<uint8_t> nameKeys);

  void Expect(size_t) override {}
  // The range's places moved to larger ones, which begin with the rows
  // taken so far.
  void Regrow(std::span<database::DeviceRecord> records, std::span<database::DeviceFacts> facts,
              std::span<uint8_t> nameKeys) {
    records_ = records;
    facts_ = facts;
    nameKeys_ = nameKeys;
  }
  // One row into the next place; once one is refused, each row after is
  // refused with the same reason.
  std::string Take(const CatalogueRecord& row) override;

  // What a later range's entries and texts are numbered in the range it
  // was merged into.
  struct Renumbering {
    std::array<std::vector<database::RecordField>, database::kSectionCount> entries;
    uint32_t textShift = 0;
    std::vector<uint16_t> shared;
  };
  // The later ranges' entries and texts merged into this one's (the ranges
  // in their order, renumberings one for each): what is new to these added
  // (their texts moved here), and this one's lookups let go. What is wrong
  // (a dictionary or the texts grown past what the model holds), or empty.
  std::string Absorb(std::span<const std::unique_ptr<Filler>> later,
                     std::span<Renumbering> renumberings);
  // Once merged: this range's records and facts made to point at the
  // entries and texts it was merged into, and what only its reading needed
  // let go.
  void Renumber(const Renumbering& renumbering);

  // What tells the part numbers apart whose shown names can never meet: a
  // name always begins with its part number's first character ("~" for an
  // empty one, whose names are "" and "~N»").
  static uint8_t NameKey(std::string_view partNumber) {
    return static_cast<uint8_t>(partNumber.empty() ? '~' : partNumber.front());
  }

 private:
  using PairKey = std::pair<std::optional<double>, std::optional<double>>;
  // Hashes for the dictionaries' lookups: a figure hashes as the standard
  // library hashes it (0 and -0 alike, as they compare equal); a text by
  // its characters, looked up without a copy.
  struct PairHash {
    size_t operator()(const PairKey& key) const;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  template <typename Value>
  using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

  // The catalogue database's columns that the filler reads by name.
  struct Places {
    int technology, vccSingleMin, vccSingleMax, vccDualMin, vccDualMax, measuredSupply,
        compensation, amplifiers, shortCircuit, latchUp, offsetAdjust, maker, package, datasheet,
        sourcePartNumber, railToRailInput, railToRailOutput, noise1kHz;
  };
  static const Places& PlacesOfColumns();

  const CatalogueValue& At(int place) const;
  void Column(const database::CatalogueColumn& c, int place, database::DeviceRecord& record);
  void Conditions(const database::CatalogueColumn& c, int place, const std::string& phrases,
                  database::DeviceRecord& record);
  void Packed(database::DeviceRecord& record);
  database::DeviceFacts Facts();
  // A new entry of a section; 0 (and the error told) when it is full.
  database::RecordField NewEntry(int section, std::string& error) const;
  database::RecordField EnterFigure(int section, double x, database::SafeSide side);
  database::RecordField EnterText(int section, std::string text);
  database::RecordField EnterPair(const database::CatalogueColumn& c, const PairKey& key);
  // later's entries of one section as this one numbers them.
  std::vector<database::RecordField> AbsorbSection(Filler& later, int section, std::string& error);
  // The record fields that hold entries of a section.
  struct EntryField {
    int offset;
    int section;
    bool list;  // a list of condition entries, its length first
  };
  std::vector<EntryField> EntryFields() const;

  database::Database& entries_;
  std::span<database::DeviceRecord> records_;
  std::span<database::DeviceFacts> facts_;
  std::span<uint8_t> nameKeys_;
  size_t taken_ = 0;  // rows taken so far
  const Places& places_;
  // The classic columns filled, each with its place in a row.
  std::vector<std::pair<const database::CatalogueColumn*, int>> read_;
  const CatalogueRecord* record_ = nullptr;
  // The row's full part number where it is longer than a shown name; the
  // last data sheet link kept.
  database::TextSpan partNumber_, datasheet_;
  std::array<std::unordered_map<double, database::RecordField>, database::kSectionCount> figures_;
  std::array<TextMap<database::RecordField>, database::kSectionCount> texts_;
  std::array<std::unordered_map<PairKey, database::RecordField, PairHash>, database::kSectionCount>
      pairs_;
  // The last technology text read and what the packed byte knows it as;
  // the packed bytes of the combinations met so far (-1: none yet).
  std::string technologyRead_;
  std::string_view technologyKnown_;
  struct ProcessByte {
    const char* technology;
    uint8_t key;  // the supply and the compensation
    uint8_t byte;
  };
  std::vector<ProcessByte> processBytes_;
  std::array<int16_t, 4 * 27> packageBytes_ = MakePackageBytes();
  static std::array<int16_t, 4 * 27> MakePackageBytes() {
    std::array<int16_t, 4 * 27> bytes;
    bytes.fill(-1);
    return bytes;
  }
  std::string scratch_;  // a text converted to code page 437
  // By a row's place: the entries of each distinct text of conditions.
  std::unordered_map<int, TextMap<std::vector<database::RecordField>>> conditions_;
  std::string error_;
};

}  // namespace tessavar::catalogue_file
