/*
 * Packs a catalogue database into named byte sections and rebuilds it from them. The writer finds
 * how few bytes each record field and fact column needs, puts those widths and the counts in the
 * head, then sends the other sections to the sink in a fixed order. The reader compares the
 * version, then checks the head, whose counts and widths decide how the later sections are cut up,
 * and runs one function per section over a buffered reader. The model is built aside and replaces
 * the caller's database only when no step has reported a problem.
 */
#include "catalogue_file/model_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "database/file_damage.h"

namespace tessavar::catalogue_file {
namespace {

using database::Database;
using database::DeviceFacts;
using database::DeviceRecord;
using database::FactTexts;
using database::kNameLength;
using database::kRecordSize;
using database::kSectionCount;
using database::RecordField;
using database::TextSpan;
using database::ValueNumber;

// The writer hands the sections over under these names and the reader asks for them by the same
// ones. A source without the head counts as another version and leaves the database alone; one
// that lacks a later section is refused.
constexpr std::string_view kHead = "head";
constexpr std::string_view kDictionaries = "dictionaries";
constexpr std::string_view kTexts = "texts";
constexpr std::string_view kRecords = "records";
constexpr std::string_view kFacts = "facts";

// A device's facts as whole numbers, one a column: the spans' offsets and
// lengths, the amplifiers' bits, each flag plus 1 (unknown is 0), the
// shared texts' numbers, and the noise's key plus 1 (no number is 0).
enum FactColumn : size_t {
  // This order is the layout of a facts row: ValuesOf fills its array by it, kFactWidest lists its
  // limits by it and the head its widths. A column moved here must move there too, and images
  // already written would be read with their columns shifted unless the version changes.
  kDatasheetOffset,
  kDatasheetLength,
  kSourceOffset,
  kSourceLength,
  kPartOffset,
  kPartLength,
  kAmplifiers,
  kRailToRailInput,
  kRailToRailOutput,
  kCompensated,
  kMaker,
  kPackage,
  kTechnology,
  kNoise,
  kFactColumns
};
// The most bytes each column may take.
constexpr std::array<uint8_t, kFactColumns> kFactWidest = {4, 4, 4, 4, 4, 4, 4,
                                                           1, 1, 1, 2, 2, 2, 8};
// A record field takes at most 2 bytes; the name its length and 11 characters.
constexpr uint8_t kFieldWidest = 2;
// The name takes this room in a row however short it is, so the fields begin at the same place in
// every row.
constexpr size_t kNameBytes = 1 + kNameLength;

// version, devices, qWord, the entries of each section, the texts' blocks
// and shared texts, the width of every record field and fact column.
constexpr size_t kHeadBytes = 4 + 4 + 2 + 4 * kSectionCount + 4 + 4 + kRecordSize + kFactColumns;
// Also the most a single Take can give, so anything taken in one piece must be smaller: a facts
// row, for instance, is 45 bytes at its widest.
constexpr size_t kBufferBytes = size_t{1} << 16;

using FactValues = std::array<uint64_t, kFactColumns>;

// Unknowns are moved to 0 so that a column in which no device has a value takes no bytes at all: a
// flag of -1, 0 or 1 becomes 0, 1 or 2. The amplifiers pass through 32 bits because -1 widened
// directly to 64 would need 8 bytes, past the 4 its column may take.
FactValues ValuesOf(const DeviceFacts& f) {
  auto flag = [](int8_t x) { return static_cast<uint64_t>(x + 1); };
  return {f.datasheet.offset,
          f.datasheet.length,
          f.sourcePartNumber.offset,
          f.sourcePartNumber.length,
          f.partNumber.offset,
          f.partNumber.length,
          static_cast<uint32_t>(f.amplifiers),
          flag(f.railToRailInput),
          flag(f.railToRailOutput),
          flag(f.compensated),
          f.maker,
          f.package,
          f.technology,
          f.noise1kHz.Key() + 1};
}

// The bytes a value needs.
uint8_t WidthOf(uint64_t most) {
  // 255 needs 1 byte, 256 needs 2 and 0 needs none. A column of width 0 is left out of the rows,
  // and Get of no bytes gives its 0 back.
  uint8_t width = 0;
  for (; most != 0; most >>= 8) ++width;
  return width;
}

// Little-endian numbers of width bytes.
uint8_t* PutAt(uint8_t* at, uint64_t value, size_t width) {
  if (width == 1) {  // (most fields)
    *at = static_cast<uint8_t>(value);
    return at + 1;
  }
  // Lowest byte first: 0x1234 in 2 bytes is 34 12. Bits above the width are dropped without
  // notice, so the width has to come from WidthOf over all the values or from a limit checked
  // before.
  for (size_t i = 0; i < width; ++i) *at++ = static_cast<uint8_t>(value >> (8 * i));
  return at;
}
void Put(std::vector<uint8_t>& out, uint64_t value, size_t width) {
  // The resize may move the vector's storage, so the place to write is worked out only after it.
  out.resize(out.size() + width);
  PutAt(out.data() + out.size() - width, value, width);
}
uint64_t Get(const uint8_t* bytes, size_t width) {
  uint64_t value = 0;
  // From the top byte down: 34 12 gives 0x12, then 0x1234. Built byte by byte, the value depends
  // neither on alignment nor on the machine's byte order.
  for (size_t i = width; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

// Whether a section's texts may hold a text of this length (what the
// screens' columns have room for).
bool FitsSection(int section, size_t length) {
  // Asked on both sides: the writer gives up on a longer text before its size is put into a single
  // byte, and the reader refuses the length before it takes the characters.
  return length <= database::kSectionLength[section];
}

// Whether a span lies within the texts' blocks.
bool Fits(const std::vector<std::string>& blocks, TextSpan span) {
  if (span.length == 0) return true;  // the empty text, wherever it says
  // Offsets count as if each block were BlockSize() long: the quotient picks the block, the
  // remainder the place in it. The text must end within that block's real size, so it cannot run
  // on into the next one. The length is widened to keep the sum from wrapping at 32 bits.
  const size_t block = span.offset / FactTexts::BlockSize();
  return block < blocks.size() &&
         span.offset % FactTexts::BlockSize() + uint64_t{span.length} <= blocks[block].size();
}

// A section read from its start to its end through a buffer of its own.
class SectionReader {
 public:
  // Keeps a reference to the source and a view of the name, so both must outlive the reader.
  SectionReader(ImageSource& source, std::string_view name, uint64_t size)
      : source_(source), name_(name), size_(size), buffer_(kBufferBytes) {}

  // The next n bytes (n at most the buffer's), valid until the next call;
  // nullptr when the section ends before them or cannot be read.
  const uint8_t* Take(size_t n) {
    if (end_ - begin_ < n) {
      // The bytes not taken yet move to the front and the room behind them is filled. With 6 bytes
      // left at the end of the 65536 and 10 wanted, the 6 go to the start and up to 65530 new ones
      // follow.
      const size_t kept = end_ - begin_;
      std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
      const size_t fill = static_cast<size_t>(std::min<uint64_t>(buffer_.size() - kept, Unread()));
      // A nullptr ends the reader's use: the kept bytes may have moved while begin_ and end_ still
      // tell their old places. The functions that read sections return at the first one.
      if (kept + fill < n || !source_.Read(name_, read_, std::span(buffer_).subspan(kept, fill)))
        return nullptr;
      read_ += fill;
      begin_ = 0;
      end_ = kept + fill;
    }
    const uint8_t* at = buffer_.data() + begin_;
    begin_ += n;
    return at;
  }
  // A little-endian number of width bytes, or nullopt.
  std::optional<uint64_t> Number(size_t width) {
    const uint8_t* at = Take(width);
    return at ? std::optional(Get(at, width)) : std::nullopt;
  }
  // The next bytes straight into their place.
  bool Into(std::span<uint8_t> place) {
    // Bytes already in the buffer come first, since they precede the unread ones in the section.
    // The rest then skips the buffer, which is empty by that point, so moving read_ on keeps the
    // next Take in step.
    const size_t buffered = std::min(place.size(), end_ - begin_);
    std::memcpy(place.data(), buffer_.data() + begin_, buffered);
    begin_ += buffered;
    const std::span<uint8_t> rest = place.subspan(buffered);
    if (rest.empty()) return true;
    if (rest.size() > Unread() || !source_.Read(name_, read_, rest)) return false;
    read_ += rest.size();
    return true;
  }
  // The bytes of the section not taken yet.
  uint64_t Left() const { return Unread() + (end_ - begin_); }

 private:
  // Cannot wrap below 0: Take caps its fill at this number and Into refuses to read more than it.
  uint64_t Unread() const { return size_ - read_; }
  ImageSource& source_;
  std::string_view name_;
  uint64_t size_;
  std::vector<uint8_t> buffer_;
  size_t begin_ = 0, end_ = 0;
  uint64_t read_ = 0;  // of the section, into the buffer or the model
};

// What the head says.
struct Head {
  uint32_t devices = 0;
  uint16_t qWord = 0;
  // Entries without the empty entry 0, so a dictionary holds one more than its count.
  std::array<int, kSectionCount> counts{};
  // The blocks are all counted; shared leaves out entry 0, so a fact may name the numbers from 0
  // up to and including shared.
  uint32_t blocks = 0, shared = 0;
  std::array<uint8_t, kRecordSize> fieldWidths{};
  std::array<uint8_t, kFactColumns> factWidths{};
  size_t RowBytes() const {
    size_t bytes = kNameBytes;
    for (uint8_t w : fieldWidths) bytes += w;
    return bytes;
  }
  size_t FactBytes() const {
    size_t bytes = 0;
    for (uint8_t w : factWidths) bytes += w;
    return bytes;
  }
};

// ReadHead takes the numbers back in this order and kHeadBytes adds up the same sizes, so the
// three change together. The version stays first because the reader judges an unknown layout by
// those 4 bytes alone.
std::vector<uint8_t> HeadBytes(const Head& head) {
  std::vector<uint8_t> out;
  out.reserve(kHeadBytes);
  Put(out, kModelImageVersion, 4);
  Put(out, head.devices, 4);
  Put(out, head.qWord, 2);
  for (int count : head.counts) Put(out, static_cast<uint32_t>(count), 4);
  Put(out, head.blocks, 4);
  Put(out, head.shared, 4);
  out.insert(out.end(), head.fieldWidths.begin(), head.fieldWidths.end());
  out.insert(out.end(), head.factWidths.begin(), head.factWidths.end());
  return out;
}

// The head's numbers, or what is wrong with them.
std::string ReadHead(std::span<const uint8_t, kHeadBytes> bytes, Head& head) {
  // Past the version, which ReadModelImage has compared before calling.
  const uint8_t* at = bytes.data() + 4;
  auto next = [&](size_t width) {
    const uint64_t value = Get(at, width);
    at += width;
    return value;
  };
  head.devices = static_cast<uint32_t>(next(4));
  head.qWord = static_cast<uint16_t>(next(2));
  for (int k = 0; k < kSectionCount; ++k) {
    const uint64_t count = next(4);
    // Checked while still 64 bits wide, before it becomes the int that sizes the dictionaries and
    // bounds the records' indexes.
    if (count > database::kMaxEntries)
      return "counts " + std::to_string(count) + " values in section " + std::to_string(k) +
             ", at most " + std::to_string(database::kMaxEntries);
    head.counts[k] = static_cast<int>(count);
  }
  head.blocks = static_cast<uint32_t>(next(4));
  head.shared = static_cast<uint32_t>(next(4));
  // A fact names its shared text in 16 bits, so a larger number could not be reached.
  if (head.shared > UINT16_MAX)
    return "counts " + std::to_string(head.shared) + " shared texts, at most 65535";
  std::copy_n(at, kRecordSize, head.fieldWidths.begin());
  at += kRecordSize;
  std::copy_n(at, kFactColumns, head.factWidths.begin());
  for (int f = 0; f < kRecordSize; ++f)
    if (head.fieldWidths[f] > kFieldWidest)
      return "gives record field " + std::to_string(f) + " " + std::to_string(head.fieldWidths[f]) +
             " bytes";
  // These limits make the casts in ReadFacts exact: an offset of at most 4 bytes fits its
  // uint32_t, and a maker of at most 2 its uint16_t.
  for (size_t c = 0; c < kFactColumns; ++c)
    if (head.factWidths[c] > kFactWidest[c])
      return "gives fact " + std::to_string(c) + " " + std::to_string(head.factWidths[c]) +
             " bytes";
  return "";
}

// The texts of one dictionary, entries 1..count, after its empty entry 0.
std::string ReadTexts(SectionReader& in, int section, int count, database::ValueDictionary& texts) {
  texts.reserve(static_cast<size_t>(count) + 1);
  for (int n = 1; n <= count; ++n) {
    const uint8_t* length = in.Take(1);
    if (!length) return "is cut short in section " + std::to_string(section);
    if (!FitsSection(section, *length))
      return "holds a text of " + std::to_string(*length) + " characters in section " +
             std::to_string(section) + ", at most " +
             std::to_string(database::kSectionLength[section]);
    const auto* text = reinterpret_cast<const char*>(in.Take(*length));
    if (!text) return "is cut short in section " + std::to_string(section);
    texts.emplace_back(text, *length);
  }
  return "";
}

std::string ReadNumbers(SectionReader& in, int section, int count,
                        database::DictionaryNumbers& numbers) {
  // The count was limited by ReadHead, so the reserve is too. The numbers follow in the order of
  // the texts, which gives a number and its text the same index.
  numbers.reserve(static_cast<size_t>(count) + 1);
  for (int n = 1; n <= count; ++n) {
    const std::optional<uint64_t> key = in.Number(8);
    if (!key) return "is cut short in section " + std::to_string(section);
    if (!ValueNumber::IsKey(*key))
      return "holds no number in entry " + std::to_string(n) + " of section " +
             std::to_string(section);
    numbers.push_back(ValueNumber::OfKey(*key));
  }
  return "";
}

std::string ReadDictionaries(SectionReader& in, const Head& head, Database& db) {
  // Each section gives its texts, then its numbers, with the maxima after each in a pair section.
  // Nothing in the bytes marks where one list ends, so this order must stay that of
  // WriteModelImage.
  for (int k = 0; k < kSectionCount; ++k) {
    const int count = head.counts[k];
    std::string problem = ReadTexts(in, k, count, db.dictionaries[k]);
    if (problem.empty() && database::IsPairSection(k))
      problem = ReadTexts(in, k, count, db.MaximaOf(k));
    if (problem.empty()) problem = ReadNumbers(in, k, count, db.numbers[k]);
    if (problem.empty() && database::IsPairSection(k))
      problem = ReadNumbers(in, k, count, db.MaximumNumbersOf(k));
    if (!problem.empty()) return problem;
  }
  // Bytes left over mean that the head's counts and the contents disagree, even if each entry
  // could be read.
  return in.Left() == 0 ? "" : "has bytes after its dictionaries";
}

std::string ReadFactTexts(SectionReader& in, const Head& head, Database& db) {
  // Each block has a 4-byte size, so 1000 blocks need 4000 bytes. A count the section cannot hold
  // is refused before a vector of that length is made.
  if (head.blocks > in.Left() / 4) return "is cut short in its texts";
  std::vector<std::string> blocks(head.blocks);
  uint64_t bytes = 0;
  for (std::string& block : blocks) {
    const std::optional<uint64_t> size = in.Number(4);
    if (!size) return "is cut short in its texts";
    // The running sum is held against the bytes left before each resize, which keeps the memory
    // taken for blocks within the section's own size.
    bytes += *size;
    if (bytes > in.Left()) return "is cut short in its texts";
    block.resize(static_cast<size_t>(*size));
  }
  std::vector<TextSpan> shared(size_t{head.shared} + 1);
  for (size_t n = 1; n < shared.size(); ++n) {
    const uint8_t* at = in.Take(8);
    if (!at) return "is cut short in its texts";
    shared[n] = {static_cast<uint32_t>(Get(at, 4)), static_cast<uint32_t>(Get(at + 4, 4))};
  }
  // Once the sizes and spans are read, only the blocks' contents may remain, so the sum has to
  // match exactly.
  if (bytes != in.Left()) return "holds texts of another size than its blocks";
  for (std::string& block : blocks)
    if (!in.Into(std::span(reinterpret_cast<uint8_t*>(block.data()), block.size())))
      return "is cut short in its texts";
  // Must come before the move below, which takes the blocks away. ReadFacts later checks only the
  // number of a shared text, not its span.
  for (size_t n = 1; n < shared.size(); ++n)
    if (!Fits(blocks, shared[n])) return "has shared text " + std::to_string(n) + " past its texts";
  db.factTexts = FactTexts::OfParts(std::move(blocks), std::move(shared));
  return "";
}

// Devices are told from 1. The leading colon is what ReadModelImage looks for to join the message
// without a blank, as in "its model image: device 3: a flag of 5".
std::string DeviceText(size_t d) {
  return ": device " + std::to_string(d + 1) + ": ";
}

std::string ReadRecords(SectionReader& in, const Head& head, Database& db) {
  // The fields that hold anything, their widths and the most each holds.
  struct Field {
    int offset;
    uint8_t width;
    RecordField most = 0;
  };
  // The same choice of fields as the writer makes. A field of width 0 has no bytes in the row and
  // keeps what the resize gave it.
  std::vector<Field> fields;
  for (int f = 0; f < kRecordSize; ++f)
    if (head.fieldWidths[f] != 0) fields.push_back({f, head.fieldWidths[f]});
  const size_t rowBytes = head.RowBytes();
  db.deviceTable.resize(head.devices);
  for (size_t d = 0; d < head.devices; ++d) {
    const uint8_t* row = in.Take(rowBytes);
    if (!row) return "is cut short in its records";
    DeviceRecord& record = db.deviceTable[d];
    // Checked before the name is made: a longer one would run on into the bytes of the fields.
    if (row[0] > kNameLength)
      return DeviceText(d) + "a name of " + std::to_string(row[0]) + " characters, at most " +
             std::to_string(kNameLength);
    record.name = std::string_view(reinterpret_cast<const char*>(row + 1), row[0]);
    const uint8_t* at = row + kNameBytes;
    for (Field& f : fields) {
      const auto value = static_cast<RecordField>(Get(at, f.width));
      record.fields[f.offset] = value;
      // Keeping the largest value of each field lets the whole table be checked with one
      // comparison a field after the loop.
      f.most = std::max(f.most, value);
      at += f.width;
    }
  }
  // Every field within what the record's rule allows, or the first record
  // the rule finds wrong told (a field past its bound may still be right: a
  // condition after a string's length is never read).
  std::array<int, kRecordSize> bounds = database::FieldBounds(head.counts);
  for (int packed : {database::kProcessByteOffset, database::kPackageByteOffset})
    bounds[packed] = 0xFF;  // each a byte of the classic record
  bool within = true;
  for (const Field& f : fields) within = within && f.most <= bounds[f.offset];
  // Runs only when some maximum is past its bound. Each record is then judged by itself, and the
  // image still passes if none breaks the rule.
  for (size_t d = 0; !within && d < head.devices; ++d) {
    const DeviceRecord& record = db.deviceTable[d];
    for (int packed : {database::kProcessByteOffset, database::kPackageByteOffset})
      if (record.fields[packed] > 0xFF)
        return DeviceText(d) + "a packed byte of " + std::to_string(record.fields[packed]);
    if (std::optional<std::string> problem = database::RecordIndexProblem(record, head.counts))
      return DeviceText(d) + *problem;
  }
  return "";
}

std::string ReadFacts(SectionReader& in, const Head& head, Database& db) {
  // Filled by ReadFactTexts, which therefore has to run before this function.
  const std::vector<std::string>& blocks = db.factTexts.Blocks();
  const size_t factBytes = head.FactBytes();
  db.facts.resize(head.devices);
  for (size_t d = 0; d < head.devices; ++d) {
    const uint8_t* at = in.Take(factBytes);
    if (!at) return "is cut short in its facts";
    FactValues v;
    for (size_t c = 0; c < kFactColumns; ++c) {
      v[c] = Get(at, head.factWidths[c]);
      at += head.factWidths[c];
    }
    DeviceFacts& f = db.facts[d];
    f.datasheet = {static_cast<uint32_t>(v[kDatasheetOffset]),
                   static_cast<uint32_t>(v[kDatasheetLength])};
    f.sourcePartNumber = {static_cast<uint32_t>(v[kSourceOffset]),
                          static_cast<uint32_t>(v[kSourceLength])};
    f.partNumber = {static_cast<uint32_t>(v[kPartOffset]), static_cast<uint32_t>(v[kPartLength])};
    for (TextSpan span : {f.datasheet, f.sourcePartNumber, f.partNumber})
      if (!Fits(blocks, span)) return DeviceText(d) + "a text past its texts";
    f.amplifiers = static_cast<int32_t>(static_cast<uint32_t>(v[kAmplifiers]));
    for (auto [column, flag] : {std::pair{kRailToRailInput, &f.railToRailInput},
                                {kRailToRailOutput, &f.railToRailOutput},
                                {kCompensated, &f.compensated}}) {
      // Only 0, 1 and 2 are written. The test comes before the cast and the step back to -1, 0 and
      // 1.
      if (v[column] > 2) return DeviceText(d) + "a flag of " + std::to_string(v[column]);
      *flag = static_cast<int8_t>(static_cast<int>(v[column]) - 1);
    }
    for (auto [column, shared] :
         {std::pair{kMaker, &f.maker}, {kPackage, &f.package}, {kTechnology, &f.technology}}) {
      // The last number is allowed, as counting starts at 1 after entry 0: with 3 shared texts, 3
      // passes and 4 is refused.
      if (v[column] > head.shared)
        return DeviceText(d) + "shared text " + std::to_string(v[column]) + " past " +
               std::to_string(head.shared);
      *shared = static_cast<uint16_t>(v[column]);
    }
    const uint64_t noise = v[kNoise] - 1;  // (0, no number, wraps to its key)
    if (!ValueNumber::IsKey(noise)) return DeviceText(d) + "a noise that is no number";
    f.noise1kHz = ValueNumber::OfKey(noise);
  }
  return "";
}

// The sections after the head, read into db in order.
std::string ReadSections(ImageSource& source, const Head& head, Database& db) {
  // The order matters, as the facts are checked against the texts read before them. The two tables
  // with a row per device have a size the head foretells, multiplied in 64 bits so that it cannot
  // wrap at 32.
  const struct {
    std::string_view name;
    std::string (*read)(SectionReader&, const Head&, Database&);
    uint64_t bytes;  // the size the head gives it, or 0: any
  } sections[] = {
      {kDictionaries, ReadDictionaries, 0},
      {kTexts, ReadFactTexts, 0},
      {kRecords, ReadRecords, uint64_t{head.devices} * head.RowBytes()},
      {kFacts, ReadFacts, uint64_t{head.devices} * head.FactBytes()},
  };
  for (const auto& section : sections) {
    const std::optional<uint64_t> size = source.Size(section.name);
    if (!size) return "has no " + std::string(section.name);
    // Compared before a table is resized to the head's number of devices. A record row is never
    // shorter than kNameBytes, so a large number of devices needs a section as large to back it.
    if (section.bytes != 0 && *size != section.bytes)
      return "holds " + std::to_string(*size) + " bytes of " + std::string(section.name) + " for " +
             std::to_string(head.devices) + " devices, not " + std::to_string(section.bytes);
    SectionReader in(source, section.name, *size);
    if (std::string problem = section.read(in, head, db); !problem.empty()) return problem;
  }
  return "";
}

}  // namespace

// False can come after the sink has taken some sections, for instance when a dictionary text
// proves too long once the head is out. The caller then has to drop what the sink holds.
bool WriteModelImage(const Database& db, ImageSink& sink) {
  const size_t devices = db.deviceTable.size();
  const FactTexts& texts = db.factTexts;
  // Facts and records are matched by index alone, so there must be as many of each. The shared
  // spans need at least their entry 0, because 1 is taken off their number below.
  if (db.facts.size() != devices || devices > UINT32_MAX || texts.Blocks().size() > UINT32_MAX ||
      texts.SharedSpans().empty())
    return false;
  Head head;
  head.devices = static_cast<uint32_t>(devices);
  head.qWord = db.qWord;
  for (int k = 0; k < kSectionCount; ++k) {
    const size_t entries = db.dictionaries[k].size();
    const bool pair = database::IsPairSection(k);
    // Empty dictionaries are refused first, since entries - 1 would wrap. The parallel lists must
    // be of one length because a single count in the head stands for them all.
    if (entries == 0 || entries - 1 > database::kMaxEntries || db.numbers[k].size() != entries ||
        (pair && (db.MaximaOf(k).size() != entries || db.MaximumNumbersOf(k).size() != entries)))
      return false;
    head.counts[k] = static_cast<int>(entries - 1);
  }
  head.blocks = static_cast<uint32_t>(texts.Blocks().size());
  head.shared = static_cast<uint32_t>(texts.SharedSpans().size() - 1);
  // Each field and fact in as few bytes as every device needs: as many as
  // the bits of all its values taken together.
  {
    // An OR keeps the highest bit of any value, which is all that WidthOf looks at: 3, 200 and 256
    // give 459, which needs 2 bytes just as 256 does.
    std::array<RecordField, kRecordSize> bits{};
    for (const DeviceRecord& r : db.deviceTable)
      for (int f = 0; f < kRecordSize; ++f) bits[f] |= r.fields[f];
    for (int f = 0; f < kRecordSize; ++f) head.fieldWidths[f] = WidthOf(bits[f]);
    FactValues factBits{};
    for (const DeviceFacts& f : db.facts) {
      const FactValues v = ValuesOf(f);
      for (size_t c = 0; c < kFactColumns; ++c) factBits[c] |= v[c];
    }
    for (size_t c = 0; c < kFactColumns; ++c) head.factWidths[c] = WidthOf(factBits[c]);
  }
  // The bytes live only as long as this call, here and for the later sections, so a sink must have
  // written or copied them before it returns.
  if (!sink.Section(kHead, HeadBytes(head))) return false;
  {
    std::vector<uint8_t> out;
    auto putTexts = [&](int k, const database::ValueDictionary& dictionary) {
      // Starts at 1 because the reader expects entry 0 to be in place already.
      for (size_t n = 1; n < dictionary.size(); ++n) {
        const std::string& text = dictionary[n];
        if (!FitsSection(k, text.size())) return false;
        out.push_back(static_cast<uint8_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
      }
      return true;
    };
    auto putNumbers = [&](const database::DictionaryNumbers& numbers) {
      for (size_t n = 1; n < numbers.size(); ++n) Put(out, numbers[n].Key(), 8);
    };
    for (int k = 0; k < kSectionCount; ++k) {
      const bool pair = database::IsPairSection(k);
      if (!putTexts(k, db.dictionaries[k]) || (pair && !putTexts(k, db.MaximaOf(k)))) return false;
      putNumbers(db.numbers[k]);
      if (pair) putNumbers(db.MaximumNumbersOf(k));
    }
    if (!sink.Section(kDictionaries, out)) return false;
  }
  {
    std::vector<uint8_t> out;
    for (const std::string& block : texts.Blocks()) {
      if (block.size() > UINT32_MAX) return false;
      Put(out, block.size(), 4);
    }
    for (size_t n = 1; n < texts.SharedSpans().size(); ++n) {
      Put(out, texts.SharedSpans()[n].offset, 4);
      Put(out, texts.SharedSpans()[n].length, 4);
    }
    for (const std::string& block : texts.Blocks())
      out.insert(out.end(), block.begin(), block.end());
    if (!sink.Section(kTexts, out)) return false;
  }
  {
    // Only the fields that hold anything, each row written in its place.
    std::vector<std::pair<int, uint8_t>> fields;
    for (int f = 0; f < kRecordSize; ++f)
      if (head.fieldWidths[f] != 0) fields.emplace_back(f, head.fieldWidths[f]);
    const size_t rowBytes = head.RowBytes();
    // Filled with zeros because a short name leaves part of its room unwritten.
    std::vector<uint8_t> out(devices * rowBytes, 0);
    uint8_t* row = out.data();
    for (const DeviceRecord& r : db.deviceTable) {
      const std::string_view name = r.DeviceName();
      row[0] = static_cast<uint8_t>(name.size());
      std::copy(name.begin(), name.end(), row + 1);
      uint8_t* at = row + kNameBytes;
      for (const auto& [f, width] : fields) at = PutAt(at, r.fields[f], width);
      row += rowBytes;
    }
    if (!sink.Section(kRecords, out)) return false;
  }
  std::vector<uint8_t> out(devices * head.FactBytes());
  uint8_t* at = out.data();
  for (const DeviceFacts& f : db.facts) {
    const FactValues v = ValuesOf(f);
    for (size_t c = 0; c < kFactColumns; ++c) at = PutAt(at, v[c], head.factWidths[c]);
  }
  return sink.Section(kFacts, out);
}

ImageReading ReadModelImage(ImageSource& source, Database& db, std::string& problem) {
  // A missing head, one under 4 bytes, one that cannot be read and another number all end the same
  // way, before db or problem is touched.
  const std::optional<uint64_t> headSize = source.Size(kHead);
  std::array<uint8_t, kHeadBytes> bytes{};
  if (!headSize || *headSize < 4 || !source.Read(kHead, 0, std::span(bytes).first(4)) ||
      Get(bytes.data(), 4) != kModelImageVersion)
    return ImageReading::OtherVersion;
  Head head;
  problem.clear();
  // The exact size is settled first, so the read below asks for no more than the section has.
  if (*headSize != kHeadBytes)
    problem =
        "has a head of " + std::to_string(*headSize) + " bytes, not " + std::to_string(kHeadBytes);
  else if (!source.Read(kHead, 0, bytes))
    problem = "cannot be read";
  else
    problem = ReadHead(bytes, head);
  Database model = Database::Unfilled();
  // The image carries no format, so it is set here. The values from a refused head may be
  // incomplete, which does no harm as the model is then dropped.
  model.format = database::DatabaseFormat::Catalogue;
  model.qWord = head.qWord;
  model.sectionCounts = head.counts;
  if (problem.empty()) problem = ReadSections(source, head, model);
  if (!problem.empty()) {
    problem = (problem.starts_with(":") ? "its model image" : "its model image ") + problem;
    // What db held before the call is given up as well, unlike for another version.
    db = Database{};
    return ImageReading::Refused;
  }
  db = std::move(model);
  return ImageReading::Read;
}

}  // namespace tessavar::catalogue_file
