#include "catalogue_file/catalogue_sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/file_identity.h"
#include "catalogue_file/page_seal.h"
#include "catalogue_file/tasks_at_once.h"

namespace tessavar::catalogue_file {
namespace {

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr size_t kHeaderBytes = 100;

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return nullptr;
  return Statement(s);
}

std::string ColumnList() {
  std::string list;
  for (const CatalogueColumn& c : CatalogueColumns())
    list += (list.empty() ? "" : ", ") + std::string(c.name);
  return list;
}

// A text is bound where it stands, not copied: it must outlive the step.
bool BindText(sqlite3_stmt* s, int place, std::string_view text) {
  return sqlite3_bind_text(s, place, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
         SQLITE_OK;
}

bool Bind(sqlite3_stmt* s, int place, const CatalogueValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v))
    return sqlite3_bind_int64(s, place, *i) == SQLITE_OK;
  if (const auto* x = std::get_if<double>(&v))
    return sqlite3_bind_double(s, place, *x) == SQLITE_OK;
  if (const auto* t = std::get_if<std::string>(&v)) return BindText(s, place, *t);
  return sqlite3_bind_null(s, place) == SQLITE_OK;
}

// A column's text, or nullopt when it holds no text.
std::optional<std::string> TextAt(sqlite3_stmt* s, int place) {
  if (sqlite3_column_type(s, place) != SQLITE_TEXT) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(s, place);
  if (!text) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(s, place)));
}

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

// The first 100 bytes and the size of the file; an error when it cannot be
// read.
struct FileStart {
  std::vector<uint8_t> header;
  uintmax_t size = 0;
  std::string error;
};

FileStart ReadFileStart(const std::filesystem::path& path) {
  FileStart start;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    start.error = ec ? ec.message() : "is no file";
    return start;
  }
  start.size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    start.error = "cannot be read";
    return start;
  }
  start.header.resize(kHeaderBytes);
  in.read(reinterpret_cast<char*>(start.header.data()), kHeaderBytes);
  start.header.resize(static_cast<size_t>(in.gcount()));
  return start;
}

// What the header says is wrong, or empty.
std::string HeaderProblem(const FileStart& start) {
  const auto& h = start.header;
  if (h.size() < kHeaderBytes || std::string_view(reinterpret_cast<const char*>(h.data()),
                                                  kSqliteMagic.size()) != kSqliteMagic)
    return "is no catalogue database (not an SQLite file)";
  if (BigEndian(h, 68, 4) != kApplicationId) return "is an SQLite file but no catalogue database";
  if (const uint32_t version = BigEndian(h, 60, 4); version != kSchemaVersion)
    return "has schema version " + std::to_string(version) + "; this program reads version " +
           std::to_string(kSchemaVersion);
  // The page count in the header is valid when its change counter matches.
  const uint32_t pageSize = BigEndian(h, 16, 2) == 1 ? 65536 : BigEndian(h, 16, 2);
  if (BigEndian(h, 92, 4) == BigEndian(h, 24, 4)) {
    const uintmax_t expected = uintmax_t{pageSize} * BigEndian(h, 28, 4);
    if (start.size != expected)
      return "is damaged: " + std::to_string(start.size) + " bytes, its header says " +
             std::to_string(expected);
  }
  return "";
}

// A text put in a value, in the room its text already has where it holds one.
void SetText(CatalogueValue& slot, const char* text, size_t size) {
  if (auto* held = std::get_if<std::string>(&slot))
    held->assign(text, size);
  else
    slot.emplace<std::string>(text, size);
}

// Whether a column's type allows a value as a reader of the file reads it
// (a figure as a double, a list of conditions as its phrases' text): the
// rule the rows are read by, and what the writer's model of the rows takes.
bool ColumnHolds(ColumnType type, const CatalogueValue& v) {
  switch (type) {
    case ColumnType::PartNumber: {
      const auto* text = std::get_if<std::string>(&v);
      return text && !text->empty();
    }
    case ColumnType::Supply: {
      const auto* text = std::get_if<std::string>(&v);
      return !text ? std::holds_alternative<std::monostate>(v)
                   : *text == "SINGLE" || *text == "DUAL";
    }
    case ColumnType::Text:
    case ColumnType::Conditions:
      return std::holds_alternative<std::string>(v) || std::holds_alternative<std::monostate>(v);
    case ColumnType::Count:
    case ColumnType::Row:
    case ColumnType::Flag: {
      const auto* n = std::get_if<int64_t>(&v);
      if (!n) return std::holds_alternative<std::monostate>(v);
      return type == ColumnType::Flag ? *n == 0 || *n == 1 : *n >= 1;
    }
    case ColumnType::Figure: {
      const auto* x = std::get_if<double>(&v);
      return x ? std::isfinite(*x) : std::holds_alternative<std::monostate>(v);
    }
  }
  return false;
}

// The value of a column as its type allows it, into slot; false, with the
// problem told, when the column cannot hold what the file has.
using ConditionSets = std::unordered_map<int64_t, std::string>;

bool ReadValue(sqlite3_stmt* s, int place, const CatalogueColumn& c,
               const ConditionSets& conditions, CatalogueValue& slot, std::string& problem) {
  const int type = sqlite3_column_type(s, place);
  bool read = true;
  if (type == SQLITE_NULL) {
    slot = std::monostate{};
  } else if (c.type == ColumnType::Conditions) {
    auto found =
        type == SQLITE_INTEGER ? conditions.find(sqlite3_column_int64(s, place)) : conditions.end();
    read = found != conditions.end();
    if (read) SetText(slot, found->second.data(), found->second.size());
  } else if (type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, place));
    read = text != nullptr;
    if (read) SetText(slot, text, static_cast<size_t>(sqlite3_column_bytes(s, place)));
  } else if (c.type == ColumnType::Figure && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    slot = sqlite3_column_double(s, place);
  } else if (type == SQLITE_INTEGER) {
    slot = sqlite3_column_int64(s, place);
  } else {
    read = false;  // a blob, or a real where no figure is
  }
  if (read && ColumnHolds(c.type, slot)) return true;
  problem = c.type == ColumnType::PartNumber && type == SQLITE_NULL
                ? "no part number"
                : std::string(c.name) + " holds a value its column cannot hold";
  return false;
}

// The rows kept whole, for those who want the catalogue itself.
class KeptRows : public CatalogueRows {
 public:
  explicit KeptRows(Catalogue& catalogue) : catalogue_(catalogue) {}
  void Expect(size_t devices) override { catalogue_.devices.reserve(devices); }
  std::string Take(const CatalogueRecord& row) override {
    catalogue_.devices.push_back(row);
    return "";
  }

 private:
  Catalogue& catalogue_;
};

// The catalogue given its rows in one range, in order.
class OneRange : public CatalogueRanges {
 public:
  explicit OneRange(CatalogueRows& rows) : rows_(rows) {}
  void Expect(std::span<const size_t> rowsOfRanges) override {
    size_t rows = 0;
    for (size_t n : rowsOfRanges) rows += n;
    rows_.Expect(rows);
  }
  CatalogueRows& Range(size_t) override { return rows_; }
  std::string Finish() override { return ""; }

 private:
  CatalogueRows& rows_;
};

std::string MessageOf(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}
std::string DamagedAt(sqlite3* db) {
  return "is damaged: " + MessageOf(db);
}

// The name stood for another file, or none, between two openings of one
// reading.
constexpr std::string_view kReplaced = "was replaced or removed while it was opened";

// What the file's count of rows promised, and its rows did not keep.
constexpr std::string_view kMiscounted =
    "is damaged: its device table does not hold as many rows as it counts";

// The page caches of the first connection (the check's and the rows') and
// of a range's own.
constexpr int kFirstCacheKiB = 64;
constexpr int kRangeCacheKiB = 64;

#if !defined(__EMSCRIPTEN__)
// Rows worth a thread and a connection of their own (opening one and its
// schema costs about as much as reading a few dozen rows, and each range
// holds about 250 KiB of its own while it is read: a second range at 6,000
// rows would take the start-up's peak past 10 MB); and the most ranges,
// beyond which the integrity check beside them is the longer part.
constexpr size_t kRowsPerRange = 6144;
constexpr size_t kMostRanges = 12;
#endif

// How many ranges the rows are read in: threads of them, at most one a row
// (and at least one); threads 0 chooses from the rows and the processors.
size_t RangeCount(size_t rows, unsigned threads) {
#if defined(__EMSCRIPTEN__)
  (void)rows;
  (void)threads;
  return 1;  // the page runs on one thread
#else
  if (threads == 0) {
    // (One processor is the integrity check's.)
    const size_t processors = std::max(2u, std::thread::hardware_concurrency()) - 1;
    return std::clamp<size_t>(rows / kRowsPerRange, 1, std::min(kMostRanges, processors));
  }
  return std::clamp<size_t>(rows, 1, threads);
#endif
}

// One range of the device rows: its keys (Number) lowest..highest, and
// where its rows stand among all in the data book's order.
struct RowRange {
  int64_t lowest = std::numeric_limits<int64_t>::min();
  int64_t highest = std::numeric_limits<int64_t>::max();
  size_t first = 0;
  size_t rows = 0;
};

// A row's part number as its hash was made from.
struct SeenPart {
  size_t hash;
  size_t row;      // counted from 0 in the data book's order
  int64_t number;  // its Number
};
bool HashThenRow(const SeenPart& a, const SeenPart& b) {
  return a.hash != b.hash ? a.hash < b.hash : a.row < b.row;
}

// What reading one range found.
struct RangeOutcome {
  std::string damage;   // the first damage, which ended the range
  std::string refused;  // the first row its taker refused
  std::exception_ptr failure;
  bool readHere = false;  // no thread or connection of its own: read on the first one after
};

// The ranges' reading, shared by their threads: each writes its own
// outcome and its own rows of seen.
struct RangeWork {
  explicit RangeWork(CatalogueRanges& r) : ranges(r) {}
  CatalogueRanges& ranges;
  std::vector<RowRange> bounds;
  std::vector<RangeOutcome> outcomes;
  std::vector<SeenPart> seen;  // by row
  // The first range that failed so far (bounds.size(): none). A range
  // after it no longer counts: what it might find is never told.
  std::atomic<size_t> firstFailed{0};

  bool Stopped(size_t r) const { return firstFailed.load(std::memory_order_relaxed) < r; }
  void Failed(size_t r) {
    size_t first = firstFailed.load();
    while (r < first && !firstFailed.compare_exchange_weak(first, r)) {
    }
  }
};

// The model image's sections, rows of the table model, read a piece at a
// time from the open connection.
class ImageBlobs : public ImageSource {
 public:
  explicit ImageBlobs(sqlite3* db) : db_(db) {}
  ~ImageBlobs() override { Close(); }
  ImageBlobs(const ImageBlobs&) = delete;
  ImageBlobs& operator=(const ImageBlobs&) = delete;

  std::optional<uint64_t> Size(std::string_view section) override {
    if (!OpenSection(section)) return std::nullopt;
    return static_cast<uint64_t>(sqlite3_blob_bytes(blob_));
  }
  bool Read(std::string_view section, uint64_t offset, std::span<uint8_t> into) override {
    if (!OpenSection(section)) return false;
    const auto size = static_cast<uint64_t>(sqlite3_blob_bytes(blob_));
    if (offset > size || into.size() > size - offset) return false;
    // (An offset and a length are ints: a blob's bytes are fewer.)
    return into.empty() || sqlite3_blob_read(blob_, into.data(), static_cast<int>(into.size()),
                                             static_cast<int>(offset)) == SQLITE_OK;
  }

 private:
  bool OpenSection(std::string_view section) {
    if (blob_ && section == section_) return true;
    Close();
    if (!find_) find_ = Prepare(db_, "SELECT rowid FROM model WHERE section = ?1");
    if (!find_) return false;
    sqlite3_reset(find_.get());
    if (!BindText(find_.get(), 1, section) || sqlite3_step(find_.get()) != SQLITE_ROW) return false;
    const sqlite3_int64 row = sqlite3_column_int64(find_.get(), 0);
    if (sqlite3_blob_open(db_, "main", "model", "bytes", row, 0, &blob_) != SQLITE_OK) {
      Close();
      return false;
    }
    section_ = section;
    return true;
  }
  void Close() {
    if (blob_) sqlite3_blob_close(blob_);
    blob_ = nullptr;
  }
  sqlite3* db_;
  Statement find_;
  sqlite3_blob* blob_ = nullptr;
  std::string section_;
};

class Reader {
 public:
  explicit Reader(const std::filesystem::path& path) : path_(path) {}

  const std::optional<FileIdentity>& Identity() const { return identity_; }

  // The first part of an opening: the header checked, the file opened in a
  // read transaction that lasts as long as this reader (no writer can change
  // the file meanwhile), its notice and logo read into info. Empty, or what
  // is wrong; damage there is told as the integrity check tells it.
  std::string Begin(Catalogue& info) {
    if (std::string problem = Open(); !problem.empty()) return problem;
    if (!identity_) return std::string(kReplaced);
    sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, nullptr);
    std::string problem = ReadInfo(info);
    if (problem.empty()) return "";
    std::string checked = QuickCheck();
    return checked.empty() ? problem : checked;
  }

  // The file's header and its integrity; empty when both are in order, else
  // what is wrong.
  std::string Check() {
    if (std::string problem = Open(); !problem.empty()) return problem;
    return QuickCheck();
  }

  // The checks, then the notice and logo into info and every row to the
  // ranges, and the ranges finished: "PATH: what is wrong", or empty.
  // A file that keeps its page seal needs no other check; for any other,
  // quick_check, the longest of the checks, runs on a connection of its own
  // while the rows are read and finished; its verdict comes before anything
  // the rows say, as if it had run first.
  std::string Run(Catalogue& info, CatalogueRanges& ranges, unsigned threads) {
    std::string problem = Open();
    if (!problem.empty()) return path_.string() + ": " + problem;
    // One read transaction for all this connection reads, begun with a
    // read: no writer can change the file until it ends, so the seal, the
    // counts and every range's rows (on connections of their own) are of
    // one state of the file.
    sqlite3_exec(db_.get(), "BEGIN; SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr,
                 nullptr);
    // A file every page of which keeps its seal is byte for byte as the tool
    // wrote it, a stronger check than quick_check: it needs no other.
    std::optional<FileIdentity> sealedFile;
    if (ReadSeal(path_, &sealedFile) == Seal::Whole && identity_ && sealedFile == identity_) {
      problem = ReadAll(info, ranges, threads, true);
      return problem.empty() ? "" : path_.string() + ": " + problem;
    }
    std::string checked;           // the thread's, read once it is joined
    bool checkedThisFile = false;  // likewise
    bool checkedHere = false;      // no thread could be had: checked before the rows
    {
#if defined(__EMSCRIPTEN__)
      checkedHere = true;  // the page runs on one thread
#else
      std::optional<std::jthread> check;
      try {
        check.emplace([&] {
          try {
            Reader other(path_);
            checked = other.Check();
            checkedThisFile = identity_ && other.identity_ == identity_;
          } catch (const std::exception&) {
            checkedThisFile = false;  // checked again below
          }
        });
      } catch (const std::system_error&) {
        checkedHere = true;
      }
#endif
      std::string before = checkedHere ? QuickCheck() : "";
      if (before.empty()) problem = ReadAll(info, ranges, threads, false);
      if (checkedHere) checked = std::move(before);
    }
    // The name came to stand for another file between the two openings: the
    // one the rows came from is checked now.
    if (!checkedHere && !checkedThisFile) checked = QuickCheck();
    if (!checked.empty()) problem = checked;
    return problem.empty() ? "" : path_.string() + ": " + problem;
  }

 private:
  // The notice and logo into info, then the model image where it is
  // offered and taken (a sealed file's: it is as the tool wrote it, and so
  // is the image), else every row to the ranges and the ranges finished:
  // empty, or what is wrong.
  std::string ReadAll(Catalogue& info, CatalogueRanges& ranges, unsigned threads, bool offerImage) {
    std::string problem = ReadInfo(info);
    if (problem.empty() && offerImage && TakeImage(ranges, problem)) return problem;
    if (problem.empty()) problem = ReadConditions();
    if (problem.empty()) problem = ReadDevices(ranges, threads);
    if (problem.empty()) problem = ranges.Finish();
    return problem;
  }

  // The header read and the file opened read-only, its pages cached in
  // cacheKiB: empty, or what is wrong.
  std::string Open(int cacheKiB = kFirstCacheKiB) {
    FileStart start = ReadFileStart(path_);
    if (!start.error.empty()) return start.error;
    if (std::string problem = HeaderProblem(start); !problem.empty()) return problem;
    const std::optional<FileIdentity> before = IdentityOf(path_);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) return "cannot be opened: " + Message();
    // The file the name stood for on both sides of the opening, if it was one.
    if (const std::optional<FileIdentity> after = IdentityOf(path_); before && after == before)
      identity_ = before;
    // Pages are read into SQLite's own small cache, not mapped: a mapping
    // would keep every page the check and the rows touch resident, as much
    // again as the file beside the model. The check and the rows each pass
    // over the file once, so a cache of 64 KiB (16 pages, more than a path
    // from root to leaf) serves them as well as the default 2 MiB: the same
    // instructions, 0.4 MB less at the peak of the start-up on 6,000 devices.
    const std::string cache = "PRAGMA cache_size = -" + std::to_string(cacheKiB);
    sqlite3_exec(db_.get(), cache.c_str(), nullptr, nullptr, nullptr);
    return "";
  }

  std::string Message() const {
    return MessageOf(db_.get());
  }
  std::string Damaged() const {
    return DamagedAt(db_.get());
  }

  std::string QuickCheck() {
    Statement s = Prepare(db_.get(), "PRAGMA quick_check(1)");
    if (!s) return Damaged();
    if (sqlite3_step(s.get()) != SQLITE_ROW) return Damaged();
    std::optional<std::string> answer = TextAt(s.get(), 0);
    if (!answer) return Damaged();
    return *answer == "ok" ? "" : "is damaged: " + *answer;
  }

  // The file's model image offered to the ranges: whether they took it
  // instead of the rows (or refused it: problem told).
  bool TakeImage(CatalogueRanges& ranges, std::string& problem) {
    ImageBlobs image(db_.get());
    std::string refused;
    switch (ranges.TakeImage(image, refused)) {
      case ImageReading::Read:
        return true;
      case ImageReading::Refused:
        problem = "is damaged: " + refused;
        return true;
      case ImageReading::OtherVersion:
        break;
    }
    return false;
  }

  std::string ReadInfo(Catalogue& catalogue) {
    Statement s = Prepare(db_.get(), "SELECT key, value FROM catalogue");
    if (!s) return "does not hold the catalogue's tables: " + Message();
    int step;
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW) {
      std::optional<std::string> key = TextAt(s.get(), 0), value = TextAt(s.get(), 1);
      if (!key || !value) return "is damaged: a catalogue entry without its text";
      if (*key == "notice") catalogue.notice = std::move(*value);
      if (*key == "logo") catalogue.logo = std::move(*value);
    }
    return step == SQLITE_DONE ? "" : Damaged();
  }

  std::string ReadConditions() {
    Statement s = Prepare(db_.get(), "SELECT id, phrases FROM conditions");
    if (!s) return "does not hold the catalogue's tables: " + Message();
    int step;
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW) {
      std::optional<std::string> phrases = TextAt(s.get(), 1);
      if (!phrases) return "is damaged: a condition set without its text";
      conditions_.emplace(sqlite3_column_int64(s.get(), 0), std::move(*phrases));
    }
    return step == SQLITE_DONE ? "" : Damaged();
  }

  // A single number this connection's statement answers, or nullopt.
  std::optional<int64_t> NumberOf(const std::string& sql) {
    Statement s = Prepare(db_.get(), sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
  }

  // The device rows counted and cut into ranges by their Number: where the
  // Numbers follow one another without a gap (as the tool writes them),
  // from the lowest and highest alone; else where the Numbers of a pass
  // over the keys fall.
  std::string CutIntoRanges(unsigned threads, std::vector<RowRange>& bounds) {
    Statement table = Prepare(db_.get(), "SELECT Number FROM device LIMIT 0");
    if (!table) return "does not hold the catalogue's tables: " + Message();
    const std::optional<int64_t> count = NumberOf("SELECT count(*) FROM device");
    if (!count) return Damaged();
    const auto rows = static_cast<size_t>(std::max<int64_t>(0, *count));
    const size_t n = RangeCount(rows, threads);
    bounds.assign(n, {});
    for (size_t r = 0; r < n; ++r) {
      bounds[r].first = rows * r / n;
      bounds[r].rows = rows * (r + 1) / n - bounds[r].first;
    }
    if (n == 1) return "";
    const std::optional<int64_t> lowest = NumberOf("SELECT min(Number) FROM device");
    const std::optional<int64_t> highest = NumberOf("SELECT max(Number) FROM device");
    if (!lowest || !highest) return Damaged();
    // (highest - lowest without overflow: the difference fits unsigned.)
    if (static_cast<uint64_t>(*highest) - static_cast<uint64_t>(*lowest) == rows - 1) {
      for (size_t r = 1; r < n; ++r) {
        bounds[r].lowest = *lowest + static_cast<int64_t>(bounds[r].first);
        bounds[r - 1].highest = bounds[r].lowest - 1;
      }
      return "";
    }
    Statement keys = Prepare(db_.get(), "SELECT Number FROM device ORDER BY Number");
    if (!keys) return Damaged();
    size_t row = 0, next = 1;
    int step;
    while ((step = sqlite3_step(keys.get())) == SQLITE_ROW) {
      if (next < n && row == bounds[next].first) {
        bounds[next].lowest = sqlite3_column_int64(keys.get(), 0);
        bounds[next - 1].highest = bounds[next].lowest - 1;
        ++next;
      }
      ++row;
    }
    if (step != SQLITE_DONE) return Damaged();
    return row == rows ? "" : std::string(kMiscounted);
  }

  // Every row, in the data book's order, checked against its columns, each
  // given to its range's taker as it is read, the ranges on threads of
  // their own; then a part number that comes twice (the schema's index says
  // they are unique) is looked for. Damage comes before what rows refused.
  std::string ReadDevices(CatalogueRanges& ranges, unsigned threads) {
    RangeWork work(ranges);
    if (std::string problem = CutIntoRanges(threads, work.bounds); !problem.empty()) return problem;
    const size_t n = work.bounds.size();
    std::vector<size_t> rows;
    for (const RowRange& range : work.bounds) rows.push_back(range.rows);
    ranges.Expect(rows);
    work.outcomes.resize(n);
    work.seen.resize(work.bounds.back().first + work.bounds.back().rows);
    work.firstFailed = n;
    RunAtOnce(n, [&](size_t r) {
      if (r == 0)
        ReadRange(db_.get(), 0, work);
      else
        ReadOnConnectionOfItsOwn(r, work);
    });
    for (size_t r = 1; r < n; ++r)
      if (work.outcomes[r].readHere && !work.Stopped(r)) ReadRange(db_.get(), r, work);
    for (const RangeOutcome& outcome : work.outcomes) {
      if (outcome.failure) std::rethrow_exception(outcome.failure);
      if (!outcome.damage.empty()) return outcome.damage;
    }
    // Each range's rows are in order of their hashes: merged, all are.
    for (size_t width = 1; width < n; width *= 2) {
      for (size_t r = 0; r + width < n; r += 2 * width) {
        auto at = [&](size_t range) {
          return work.seen.begin() + static_cast<std::ptrdiff_t>(
                                         range < n ? work.bounds[range].first : work.seen.size());
        };
        std::inplace_merge(at(r), at(r + width), at(r + 2 * width), HashThenRow);
      }
    }
    if (std::string twice = PartNumberTwice(work.seen); !twice.empty()) return twice;
    for (const RangeOutcome& outcome : work.outcomes)
      if (!outcome.refused.empty()) return outcome.refused;
    return "";
  }

  // Range r on a connection of its own, to the same file; where none can be
  // had, the range is left to this reader's own.
  void ReadOnConnectionOfItsOwn(size_t r, RangeWork& work) {
    try {
      Reader own(path_);
      if (own.Open(kRangeCacheKiB).empty() && identity_ && own.identity_ == identity_) {
        ReadRange(own.db_.get(), r, work);
        return;
      }
    } catch (const std::exception&) {
    }
    work.outcomes[r].readHere = true;
  }

  // Range r's rows on connection db, each checked against its columns and
  // given to the range's taker; its outcome told in work. A range whose
  // rows are not as many as counted is damaged.
  void ReadRange(sqlite3* db, size_t r, RangeWork& work) {
    RangeOutcome& outcome = work.outcomes[r];
    const RowRange& range = work.bounds[r];
    try {
      Statement s = Prepare(db, "SELECT " + ColumnList() +
                                    ", Number FROM device WHERE Number BETWEEN ?1 AND ?2 "
                                    "ORDER BY Number");
      if (!s) {
        outcome.damage = "does not hold the catalogue's tables: " + MessageOf(db);
        work.Failed(r);
        return;
      }
      sqlite3_bind_int64(s.get(), 1, range.lowest);
      sqlite3_bind_int64(s.get(), 2, range.highest);
      CatalogueRows& rows = work.ranges.Range(r);
      const std::span<const CatalogueColumn> columns = CatalogueColumns();
      const int numberPlace = static_cast<int>(columns.size());
      CatalogueRecord record(columns.size());
      const size_t end = range.first + range.rows;
      size_t row = range.first;
      int step;
      while ((step = sqlite3_step(s.get())) == SQLITE_ROW && row < end) {
        if (work.Stopped(r)) return;
        std::string problem;
        for (size_t c = 0; c < columns.size() && problem.empty(); ++c)
          ReadValue(s.get(), static_cast<int>(c), columns[c], conditions_, record[c], problem);
        if (!problem.empty()) {
          outcome.damage = "is damaged: device " + std::to_string(row + 1) + ": " + problem;
          work.Failed(r);
          return;
        }
        work.seen[row] = {std::hash<std::string_view>{}(std::get<std::string>(record[0])), row,
                          sqlite3_column_int64(s.get(), numberPlace)};
        if (outcome.refused.empty()) outcome.refused = rows.Take(record);
        ++row;
      }
      if (step == SQLITE_DONE && row == end) {
        std::sort(work.seen.begin() + static_cast<std::ptrdiff_t>(range.first),
                  work.seen.begin() + static_cast<std::ptrdiff_t>(end), HashThenRow);
        return;
      }
      outcome.damage =
          step == SQLITE_DONE || step == SQLITE_ROW ? std::string(kMiscounted) : DamagedAt(db);
    } catch (...) {
      outcome.failure = std::current_exception();
    }
    work.Failed(r);
  }

  // The first row whose part number an earlier row has, of the rows in
  // order of their hashes. Only the hashes of the part numbers are held
  // (100,000 texts and their set would cost as much again as a tenth of the
  // model); rows whose hashes meet are told apart by their texts, read
  // again.
  std::string PartNumberTwice(const std::vector<SeenPart>& seen) {
    Statement text = Prepare(db_.get(), "SELECT PartNumber FROM device WHERE Number = ?");
    if (!text) return Damaged();
    auto partNumber = [&](int64_t number) {
      sqlite3_reset(text.get());
      sqlite3_bind_int64(text.get(), 1, number);
      std::optional<std::string> read;
      if (sqlite3_step(text.get()) == SQLITE_ROW) read = TextAt(text.get(), 0);
      return read.value_or(std::string());
    };
    size_t firstRow = seen.size();
    std::string name;
    for (size_t i = 0, j; i < seen.size(); i = j) {
      for (j = i + 1; j < seen.size() && seen[j].hash == seen[i].hash;) ++j;
      if (j - i < 2) continue;
      std::vector<std::string> texts;
      for (size_t k = i; k < j; ++k) texts.push_back(partNumber(seen[k].number));
      for (size_t k = 1; k < texts.size(); ++k)
        for (size_t m = 0; m < k; ++m)
          if (texts[m] == texts[k] && seen[i + k].row < firstRow) {
            firstRow = seen[i + k].row;
            name = texts[k];
          }
    }
    if (firstRow == seen.size()) return "";
    return "is damaged: device " + std::to_string(firstRow + 1) + ": part number \"" + name +
           "\" comes twice";
  }

  const std::filesystem::path& path_;
  std::optional<FileIdentity> identity_;
  Connection db_;
  // Read once by this reader, then only read by every range's thread.
  ConditionSets conditions_;
};

// A row given to the model of the rows as a reader reads it back: a
// figure of -0 is kept as 0 (SQLite keeps a whole figure as a whole
// number), and a row with a value its column does not hold (the open would
// refuse the file) leaves no model to be made.
void TakeAsRead(const CatalogueRecord& record, RowsModel& model, CatalogueRecord& scratch) {
  const std::span<const CatalogueColumn> columns = CatalogueColumns();
  if (record.size() != columns.size()) return model.Refuse();
  bool negativeZero = false;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!ColumnHolds(columns[c].type, record[c])) return model.Refuse();
    const auto* x = std::get_if<double>(&record[c]);
    negativeZero = negativeZero || (x && *x == 0 && std::signbit(*x));
  }
  if (!negativeZero) return model.Take(record);
  scratch = record;
  for (CatalogueValue& value : scratch)
    if (auto* x = std::get_if<double>(&value); x && *x == 0) *x = 0;
  model.Take(scratch);
}

// The model of the rows made beside their writing: on a thread of its own
// where one can be had, fed the rows in batches (copies: a record given to
// the writer lasts only until the next), else as each row is written.
class ModelBeside {
 public:
  ModelBeside() {
#if !defined(__EMSCRIPTEN__)
    try {
      thread_ = std::jthread([this] { Fill(); });
    } catch (const std::system_error&) {
    }
#endif
  }
  ~ModelBeside() {
    Stop();
  }
  ModelBeside(const ModelBeside&) = delete;
  ModelBeside& operator=(const ModelBeside&) = delete;

  void Take(const CatalogueRecord& record) {
    if (!Threaded()) return TakeAsRead(record, model_, scratch_);
    if (filled_ == batch_.size()) batch_.emplace_back();
    batch_[filled_++] = record;  // into the room of an earlier row's copy
    if (filled_ == kBatch) HandOver();
  }
  // The model, once every row is in; nullptr when none can be made.
  const database::Database* Finish() {
    Stop();
    return model_.Finish();
  }

 private:
  static constexpr size_t kBatch = 256;

  // The batch filled given to the thread, once it has taken the last.
  void HandOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !waiting_; });
    std::swap(batch_, handed_);
    handedCount_ = filled_;
    filled_ = 0;
    waiting_ = true;
    changed_.notify_all();
  }
  void Stop() {
    if (!Threaded()) return;
    HandOver();
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !waiting_; });
      done_ = true;
      changed_.notify_all();
    }
#if !defined(__EMSCRIPTEN__)
    thread_.join();
#endif
  }
  bool Threaded() const {
#if defined(__EMSCRIPTEN__)
    return false;  // the page runs on one thread
#else
    return thread_.joinable();
#endif
  }
  void Fill() {
    for (;;) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return waiting_ || done_; });
      if (!waiting_) return;
      lock.unlock();
      try {
        for (size_t r = 0; r < handedCount_; ++r) TakeAsRead(handed_[r], model_, scratch_);
      } catch (const std::exception&) {
        model_.Refuse();  // (out of memory: the file is written without its image)
      }
      lock.lock();
      waiting_ = false;
      changed_.notify_all();
    }
  }

  RowsModel model_;
  CatalogueRecord scratch_;
  std::vector<CatalogueRecord> batch_, handed_;
  size_t filled_ = 0, handedCount_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool waiting_ = false;  // a batch handed over and not yet taken
  bool done_ = false;
#if !defined(__EMSCRIPTEN__)
  std::jthread thread_;
#endif
};

// The model image written into the table model, one row a section; none
// where the model holds what the image cannot (nothing of it kept then).
// False when SQLite fails.
bool KeepImage(sqlite3* db, const database::Database& model) {
  if (sqlite3_exec(db,
                   "SAVEPOINT image; CREATE TABLE model (section TEXT PRIMARY KEY, bytes BLOB "
                   "NOT NULL) STRICT",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  class Rows : public ImageSink {
   public:
    explicit Rows(sqlite3* db)
        : add_(Prepare(db, "INSERT INTO model (section, bytes) VALUES (?, ?)")) {}
    bool Section(std::string_view name, std::span<const uint8_t> bytes) override {
      if (!add_) return failed_ = true, false;
      sqlite3_reset(add_.get());
      // (An empty section is a blob of no bytes, never NULL.)
      static constexpr uint8_t kNone = 0;
      if (!BindText(add_.get(), 1, name) ||
          sqlite3_bind_blob64(add_.get(), 2, bytes.empty() ? &kNone : bytes.data(), bytes.size(),
                              SQLITE_STATIC) != SQLITE_OK ||
          sqlite3_step(add_.get()) != SQLITE_DONE)
        return failed_ = true, false;
      return true;
    }
    bool Failed() const { return failed_; }

   private:
    Statement add_;
    bool failed_ = false;
  } rows(db);
  const bool written = WriteModelImage(model, rows);
  if (rows.Failed()) return false;
  const char* end = written ? "RELEASE image" : "ROLLBACK TO image; RELEASE image";
  return sqlite3_exec(db, end, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

std::optional<std::vector<uint8_t>> CatalogueFileBytes(const Catalogue& catalogue,
                                                       std::string& error, ImageKept image) {
  size_t next = 0;
  return CatalogueFileBytes(
      catalogue.notice, catalogue.logo,
      [&]() -> const CatalogueRecord* {
        return next < catalogue.devices.size() ? &catalogue.devices[next++] : nullptr;
      },
      error, image);
}

std::optional<std::vector<uint8_t>> CatalogueFileBytes(const std::string& notice,
                                                       const std::string& logo,
                                                       const CatalogueRecordSource& records,
                                                       std::string& error, ImageKept image) {
  sqlite3* raw = nullptr;
  // One thread uses the connection: SQLite's locks are left out.
  if (sqlite3_open_v2(":memory:", &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    error = "SQLite cannot open a database in memory";
    return std::nullopt;
  }
  Connection db(raw);
  auto fail = [&]() -> std::optional<std::vector<uint8_t>> {
    error = std::string("SQLite: ") + sqlite3_errmsg(db.get());
    return std::nullopt;
  };
  if (!KeepSealRoom(db.get())) return fail();
  const std::string schema = "BEGIN;\n" + SchemaStatements();
  if (sqlite3_exec(db.get(), schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  Statement info = Prepare(db.get(), "INSERT INTO catalogue (key, value) VALUES (?, ?)");
  if (!info) return fail();
  for (auto [key, value] :
       {std::pair<std::string_view, const std::string*>{"notice", &notice}, {"logo", &logo}}) {
    sqlite3_reset(info.get());
    if (!BindText(info.get(), 1, key) || !Bind(info.get(), 2, *value) ||
        sqlite3_step(info.get()) != SQLITE_DONE)
      return fail();
  }
  // Each distinct list of phrases once, its id in the device rows (the
  // lists kept here: a record lasts only until the next).
  Statement addConditions = Prepare(db.get(), "INSERT INTO conditions (id, phrases) VALUES (?, ?)");
  if (!addConditions) return fail();
  std::unordered_map<std::string, int64_t> conditionIds;
  auto conditionId = [&](const std::string& phrases) -> std::optional<int64_t> {
    auto [at, fresh] =
        conditionIds.try_emplace(phrases, static_cast<int64_t>(conditionIds.size() + 1));
    if (fresh) {
      sqlite3_reset(addConditions.get());
      if (sqlite3_bind_int64(addConditions.get(), 1, at->second) != SQLITE_OK ||
          !BindText(addConditions.get(), 2, at->first) ||
          sqlite3_step(addConditions.get()) != SQLITE_DONE)
        return std::nullopt;
    }
    return at->second;
  };
  const std::span<const CatalogueColumn> columns = CatalogueColumns();
  const size_t columnCount = columns.size();
  std::string insert = "INSERT INTO device (Number, " + ColumnList() + ") VALUES (?";
  for (size_t c = 0; c < columnCount; ++c) insert += ", ?";
  Statement row = Prepare(db.get(), insert + ")");
  if (!row) return fail();
  // The model an open would make of the rows, fed each as it is read back.
  std::optional<ModelBeside> model;
  if (image == ImageKept::Kept) model.emplace();
  size_t n = 0;
  for (const CatalogueRecord* next = records(); next; next = records(), ++n) {
    const CatalogueRecord& record = *next;
    // Every place NULL (as the statement starts, and as it is left after
    // each row: the record's texts are bound where they stand), then the
    // values a device has (most have few).
    sqlite3_bind_int64(row.get(), 1, static_cast<int64_t>(n + 1));
    for (size_t c = 0; c < columnCount && c < record.size(); ++c) {
      const CatalogueValue& value = record[c];
      if (std::holds_alternative<std::monostate>(value)) continue;
      const int place = static_cast<int>(c + 2);
      if (columns[c].type == ColumnType::Conditions && std::holds_alternative<std::string>(value)) {
        std::optional<int64_t> id = conditionId(std::get<std::string>(value));
        if (!id || sqlite3_bind_int64(row.get(), place, *id) != SQLITE_OK) return fail();
      } else if (!Bind(row.get(), place, value)) {
        return fail();
      }
    }
    if (sqlite3_step(row.get()) != SQLITE_DONE) return fail();
    sqlite3_reset(row.get());
    sqlite3_clear_bindings(row.get());
    if (model) model->Take(record);
  }
  if (model) {
    if (const database::Database* built = model->Finish())
      if (!KeepImage(db.get(), *built)) return fail();
  }
  if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
  if (!bytes) return fail();
  std::vector<uint8_t> out(bytes, bytes + size);
  sqlite3_free(bytes);
  if (!SealPages(out)) {
    error = "SQLite kept no room for the page seal";
    return std::nullopt;
  }
  return out;
}

bool LooksLikeSqliteFile(const std::filesystem::path& path) {
  FileStart start = ReadFileStart(path);
  return start.header.size() >= kSqliteMagic.size() &&
         std::string_view(reinterpret_cast<const char*>(start.header.data()),
                          kSqliteMagic.size()) == kSqliteMagic;
}

bool IsCatalogueFile(const std::filesystem::path& path) {
  FileStart start = ReadFileStart(path);
  return start.header.size() == kHeaderBytes && LooksLikeSqliteFile(path) &&
         BigEndian(start.header, 68, 4) == kApplicationId;
}

std::string CatalogueFileProblem(const std::filesystem::path& path) {
  std::string problem = Reader(path).Check();
  return problem.empty() ? "" : path.string() + ": " + problem;
}

CatalogueOpening OpenCatalogueFile(const std::filesystem::path& path) {
  Catalogue catalogue;
  KeptRows rows(catalogue);
  std::string error = ReadCatalogueFile(path, catalogue, rows);
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(catalogue), ""};
}

std::string ReadCatalogueFile(const std::filesystem::path& path, Catalogue& info,
                              CatalogueRows& rows) {
  OneRange ranges(rows);
  return Reader(path).Run(info, ranges, 1);
}

std::string ReadCatalogueFile(const std::filesystem::path& path, Catalogue& info,
                              CatalogueRanges& ranges, unsigned threads) {
  return Reader(path).Run(info, ranges, threads);
}

struct CatalogueFileStart::Held {
  explicit Held(const std::filesystem::path& p) : path(p) {}
  const std::filesystem::path path;
  Reader reader{path};  // holds the file open in its read transaction
};

CatalogueFileStart::CatalogueFileStart() = default;
CatalogueFileStart::~CatalogueFileStart() = default;
CatalogueFileStart::CatalogueFileStart(CatalogueFileStart&&) noexcept = default;
CatalogueFileStart& CatalogueFileStart::operator=(CatalogueFileStart&&) noexcept = default;

const std::filesystem::path& CatalogueFileStart::Path() const {
  static const std::filesystem::path none;
  return held_ ? held_->path : none;
}

bool CatalogueFileStart::NamesTheSameFile() const {
  // The file is held open: its identity cannot pass to another file.
  return held_ && held_->reader.Identity() && IdentityOf(held_->path) == held_->reader.Identity();
}

std::string BeginCatalogueFile(const std::filesystem::path& path, Catalogue& info,
                               CatalogueFileStart& start) {
  start = {};
  auto held = std::make_unique<CatalogueFileStart::Held>(path);
  if (std::string problem = held->reader.Begin(info); !problem.empty())
    return path.string() + ": " + problem;
  start.held_ = std::move(held);
  return "";
}

std::string ReplacedProblem(const std::filesystem::path& path) {
  return path.string() + ": " + std::string(kReplaced);
}

}  // namespace tessavar::catalogue_file
