/*
 * Builds the databases that the benchmarks run on, and the criteria selections that they search
 * with. The demo sources are compiled into an image, or first stretched with derived rows, then
 * written to a folder under one scratch directory and loaded back through the program's own
 * loader. Folders, files and databases are kept in function-local statics, so each is made at its
 * first use and later calls cost only a lookup. A benchmark should therefore ask for its data
 * before its timing starts.
 */
#include "bench/bench_data.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_generator/generated_catalogue.h"
#include "database/catalogue.h"
#include "database/catalogue_build.h"
#include "database/catalogue_text.h"
#include "database/database_files.h"
#include "database/loading.h"
#include "screen/windows.h"
#include "selection/search.h"

namespace tessavar::bench {
namespace {

namespace fs = std::filesystem;
using database::CatalogueRow;
using database::ColumnKind;

// The temporary folder of this run, removed at exit.
class ScratchFolder {
 public:
  // mkdtemp replaces the XXXXXX in the string itself, so the pattern must be writable and path_ is
  // taken only after the call.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tessavar-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor at exit.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The folder comes into being at the first call and goes when statics are destroyed, so paths
// under it must not be used after that.
const fs::path& Scratch() {
  static ScratchFolder folder;
  return folder.path();
}

std::string ReadSource(const char* name) {
  fs::path path = fs::path(TESSAVAR_SOURCE_DIR) / "data" / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

database::CatalogueSources DemoSources() {
  database::CatalogueSources sources;
  sources.catalogue = ReadSource("catalogue.tsv");
  sources.notice = ReadSource("notice.txt");
  sources.logo = ReadSource("logo.txt");
  return sources;
}

// Never returns: callers carry on after the check as if their data were good.
void Fail(const database::Diagnostics& d, const char* what) {
  std::string message = std::string(what) + ":";
  for (const auto& e : d.errors) message += "\n  " + database::FormatDiagnostic(e, "error");
  throw std::runtime_error(message);
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

fs::path WriteImage(const database::DatabaseImage& image, const char* name) {
  fs::path folder = Scratch() / name;
  fs::create_directories(folder);
  WriteFile(folder / "VELDRIN.Q", image.q);
  WriteFile(folder / "VELDRIN.ARR", image.arr);
  WriteFile(folder / "VELDRIN.DAT", image.dat);
  WriteFile(folder / "COPY", image.copy);
  WriteFile(folder / "GHV.BIN", image.ghv);
  return folder;
}

// A plain decimal figure ("-12", "0.45"): its number of decimals, or -1.
int DecimalsOf(const std::string& text) {
  // Skips one leading minus. "0.45" gives 2 and "-12" gives 0, while "5k", "1.2.3" and a lone "-"
  // give -1.
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  size_t digits = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
      if (point) ++decimals;
    } else {
      return -1;
    }
  }
  return digits > 0 ? static_cast<int>(decimals) : -1;
}

// The demo's rows, then rows derived from them: a new name, and every plain
// figure of a single-value column scaled, as long as the text fits its field,
// does not become "999" and its section keeps room for new values.
std::vector<CatalogueRow> GeneratedRows(const std::vector<CatalogueRow>& demo, size_t count) {
  constexpr size_t kRoomKept = 250;  // of the 255 entries of a section
  constexpr double kFactors[] = {0.5, 0.8, 1.25, 2.0, 0.65, 1.6};
  const auto& columns = database::CatalogueColumns();
  // Seeded with the demo's own texts, so that a cell left unscaled later never adds an entry to
  // its section.
  std::map<int, std::set<std::string>> distinct;  // per section
  for (const auto& row : demo)
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c].kind == ColumnKind::Value)
        distinct[columns[c].section].insert(row.cells[c].text);

  std::vector<CatalogueRow> rows = demo;
  for (size_t n = demo.size(); n < count; ++n) {
    CatalogueRow row = demo[n % demo.size()];
    // The factor changes after each pass through the demo, and the n % 7 term varies it within a
    // pass. With 100 demo rows, n = 250 copies row 50 with 1.25 * 1.05 = 1.3125.
    double factor = kFactors[(n / demo.size()) % std::size(kFactors)];
    factor *= 1.0 + 0.01 * static_cast<double>(n % 7);
    char name[24];
    // The number is zero-padded to a width chosen from count, so names have equal length: n = 250
    // of 1000 gives GEN0251.
    std::snprintf(name, sizeof name, "GEN%0*zu", count > 9999 ? 6 : 4, n + 1);
    row.cells[0].text = name;
    for (size_t c = 0; c < columns.size(); ++c) {
      const auto& column = columns[c];
      std::string& text = row.cells[c].text;
      int decimals = DecimalsOf(text);
      if (column.kind != ColumnKind::Value || decimals < 0 || text == database::NotAvailable)
        continue;
      char scaled[32];
      // Keeps the decimals of the source figure: "0.45" times 1.3125 is written "0.59".
      std::snprintf(scaled, sizeof scaled, "%.*f", decimals,
                    std::strtod(text.c_str(), nullptr) * factor);
      std::string candidate = scaled;
      auto& seen = distinct[column.section];
      bool fits = candidate.size() <= column.maximum && candidate != database::NotAvailable;
      // A text the section already holds takes no new entry, so it is allowed even when the
      // section is full. Otherwise the cell keeps the demo's figure.
      bool room = seen.count(candidate) > 0 || seen.size() < kRoomKept;
      if (!fits || !room) continue;
      seen.insert(candidate);
      text = candidate;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

fs::path BuildDemo() {
  database::Diagnostics d;
  database::DatabaseImage image;
  if (!database::BuildDatabaseImage(DemoSources(), image, d)) Fail(d, "the demo catalogue");
  return WriteImage(image, "demo");
}

// A generated catalogue of count devices compiled and written under name;
// nothing when the database cannot hold it (why in error).
std::optional<fs::path> BuildGenerated(size_t count, const char* name, std::string& error) {
  // Two kinds of failure are kept apart: a generated catalogue that does not compile is reported
  // through error, while unreadable demo sources, notice or logo throw.
  database::CatalogueSources sources = DemoSources();
  database::Diagnostics d;
  std::vector<CatalogueRow> demo;
  if (!database::ParseCatalogueText(sources.catalogue, sources.catalogueName, demo, d))
    Fail(d, "the demo catalogue");
  database::Database db;
  if (!database::CompileCatalogue(GeneratedRows(demo, count), "generated", db, d)) {
    error = d.errors.empty() ? "the generated catalogue does not compile"
                             : database::FormatDiagnostic(d.errors.front(), "error");
    return std::nullopt;
  }
  database::DatabaseImage image;
  image.q = database::WriteSectionCounts(db);
  image.arr = database::WriteValueDictionaries(db);
  image.dat = database::WriteDeviceRecords(db);
  if (!database::ParseNoticeText(sources.notice, sources.noticeName, image.copy, d) ||
      !database::ParseLogoText(sources.logo, sources.logoName, image.ghv, d))
    Fail(d, "the notice or the logo");
  return WriteImage(image, name);
}

// For each criterion of the list, the choice that the most devices pass.
criteria::CriteriaSelection LoosestChoices(const database::Database& db,
                                           std::span<const criteria::CriterionId> list) {
  criteria::CriteriaSelection chosen{};
  for (criteria::CriterionId c : list) {
    int best = -1;
    // Starts at 1 because slot 0 is ANY, which would leave the criterion out of the search.
    for (uint8_t slot = 1; slot < criteria::OfferedChoices(c); ++slot) {
      criteria::CriteriaSelection one{};
      // Each criterion is tried alone, so the choices together may pass far fewer devices than any
      // one of them.
      one[c] = slot;
      int passing = 0;
      for (int d = 1; d <= db.DeviceCount(); ++d) passing += selection::DevicePasses(db, d, one);
      // The strict comparison keeps the lowest slot on a tie, and starting from -1 lets slot 1 be
      // chosen even when no device passes it.
      if (passing > best) {
        best = passing;
        chosen[c] = slot;
      }
    }
  }
  return chosen;
}

}  // namespace

const fs::path& DemoFolder() {
  static const fs::path folder = BuildDemo();
  return folder;
}

const fs::path& ThousandFolder() {
  // If the build throws, the static stays uninitialised and the next call tries again.
  static const fs::path folder = [] {
    std::string error;
    std::optional<fs::path> built = BuildGenerated(database::kMaxDevices, "thousand", error);
    if (!built) throw std::runtime_error("the generated 1000 devices: " + error);
    return *built;
  }();
  return folder;
}

// The returned reference stays valid as more files are made, since a std::map does not move its
// entries.
const fs::path& GeneratedCatalogueFile(size_t devices, catalogue_file::ImageKept image) {
  static std::map<std::pair<size_t, catalogue_file::ImageKept>, fs::path> files;
  auto found = files.find({devices, image});
  if (found != files.end()) return found->second;
  catalogue_file::Catalogue c = catalogue_generator::GeneratedCatalogue(devices);
  c.notice = ReadSource("notice.txt");
  c.logo = ReadSource("logo.txt");
  const bool kept = image == catalogue_file::ImageKept::Kept;
  // The two kinds of file get different folders, so that one with the image and one without can
  // exist for the same number of devices.
  const fs::path folder =
      Scratch() / ((kept ? "catalogue-" : "catalogue-rows-") + std::to_string(devices));
  fs::create_directories(folder);
  std::string error;
  if (!catalogue_generator::WriteCatalogueFile(c, folder / "catalogue.db", error, image))
    throw std::runtime_error(error);
  // Entered only once the file is written, so a failed attempt is not remembered.
  return files.emplace(std::pair{devices, image}, folder / "catalogue.db").first->second;
}

// Unlike the file cache, this one also remembers a failed load: later calls give nullptr and the
// same reason without trying again. A failure to write the file still throws.
const database::Database* GeneratedCatalogueDatabase(size_t devices, std::string& why) {
  struct Loaded {
    std::unique_ptr<database::Database> db;
    std::string error;
  };
  static std::map<size_t, Loaded> loaded;
  auto found = loaded.find(devices);
  if (found == loaded.end()) {
    Loaded l{std::make_unique<database::Database>(), ""};
    const fs::path& file = GeneratedCatalogueFile(devices);
    platform::FileSystem files(file.parent_path());
    // Dropping the half-loaded database is what makes the function return nullptr.
    if (!catalogue_file::LoadCatalogueDatabase(file, *l.db, files, l.error)) l.db.reset();
    found = loaded.emplace(devices, std::move(l)).first;
  }
  why = found->second.error;
  return found->second.db.get();
}

const database::Database* HundredThousandDatabase(std::string& why) {
  return GeneratedCatalogueDatabase(100000, why);
}

// The loader works through a Platform, so one is set up on a headless console with its file system
// rooted at the folder.
void LoadFolder(const fs::path& folder, database::Database& db) {
  platform::HeadlessConsole console;
  platform::Platform p(console, platform::FileSystem(folder));
  database::LoadDatabase(p, db);
}

const database::Database& DemoDatabase() {
  static const database::Database db = [] {
    database::Database loaded;
    LoadFolder(DemoFolder(), loaded);
    return loaded;
  }();
  return db;
}

const database::Database& ThousandDatabase() {
  static const database::Database db = [] {
    database::Database loaded;
    LoadFolder(ThousandFolder(), loaded);
    return loaded;
  }();
  return db;
}

criteria::CriteriaSelection AnyCriteria() {
  return {};
}

criteria::CriteriaSelection SixCriteria(const database::Database& db) {
  using namespace criteria;
  constexpr CriterionId kSix[] = {CritSupply, CritVio,      CritIib,
                                  CritAvd,    CritSlewRate, CritBandWidth};
  return LoosestChoices(db, kSix);
}

criteria::CriteriaSelection SixteenCriteria(const database::Database& db) {
  return LooseCriteria(db, criteria::kCriterionCount);
}

criteria::CriteriaSelection LooseCriteria(const database::Database& db, int count) {
  std::vector<criteria::CriterionId> first;
  // A count above the number of criteria is cut to it, and zero or less leaves every criterion at
  // ANY.
  for (int c = 0; c < count && c < criteria::kCriterionCount; ++c)
    first.push_back(static_cast<criteria::CriterionId>(c));
  return LoosestChoices(db, first);
}

// The members are built in the order console, platform, screen, as declared in the struct, because
// each takes a reference to the one before. Reordering them would break this.
HeadlessScreen::HeadlessScreen(const fs::path& folder)
    : platform(console, platform::FileSystem(folder)), screen(platform) {
  screen::DetectDisplay(screen);
}

void ListAllDevices(database::Database& db) {
  db.ResetMatchList();
  // Devices and match list entries both count from 1, so entry 0 is not set here.
  for (int d = 1; d <= db.DeviceCount(); ++d) db.matchList[d] = d;
  db.matchCount = db.DeviceCount();
}

}  // namespace tessavar::bench
