#include "catalogue_file/catalogue_loading.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "catalogue_file/catalogue_filler.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/model_image.h"
#include "catalogue_file/tasks_at_once.h"
#include "database/catalogue_text.h"
#include "database/device_names.h"
#include "database/file_names.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessavar::catalogue_file {
namespace {

using database::Database;

// The names the screens show, given in the data book's order (a name taken
// makes the next part of its family marked "~2»"), and the full part number
// kept where it is not the name. Part numbers whose names can never meet
// (by their NameKey) are named in groups at once, each group in order.
std::string GiveShownNames(Database& db, std::span<const uint8_t> keys, size_t groups) {
  std::array<size_t, 256> rows{};
  for (uint8_t key : keys) ++rows[key];
  // Each key to the group with the fewest rows so far, the largest first.
  std::array<uint8_t, 256> order;
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint8_t>(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint8_t a, uint8_t b) { return rows[a] > rows[b]; });
  groups = std::clamp<size_t>(groups, 1, 256);
  std::vector<size_t> load(groups, 0);
  std::array<uint8_t, 256> groupOf{};
  for (uint8_t key : order) {
    if (rows[key] == 0) break;
    const auto lightest =
        static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    groupOf[key] = static_cast<uint8_t>(lightest);
    load[lightest] += rows[key];
  }
  // A part number that fits a name but does not get it keeps its full
  // number too (added to the texts once all are named).
  std::vector<std::vector<std::pair<size_t, std::string>>> marked(groups);
  RunAtOnce(groups, [&](size_t group) {
    if (load[group] == 0) return;
    database::ShownNames names;
    names.Reserve(load[group]);
    for (size_t d = 0; d < keys.size(); ++d) {
      if (groupOf[keys[d]] != group) continue;
      database::DeviceRecord& record = db.deviceTable[d];
      const database::DeviceFacts& facts = db.facts[d];
      const std::string_view part =
          facts.partNumber.length != 0 ? db.factTexts.Text(facts.partNumber) : record.DeviceName();
      const std::string name = names.For(part);
      if (facts.partNumber.length == 0 && name != part)
        marked[group].emplace_back(d, std::string(part));
      record.name = name;
    }
  });
  for (const auto& group : marked)
    for (const auto& [d, part] : group) db.facts[d].partNumber = db.factTexts.Add(part);
  return db.factTexts.Full() ? Filler::kTextsFull : "";
}

// The devices' places made: the pages of a large model are first touched
// by as many threads as read its rows (a fresh page costs the system about
// as much as a row costs to read), then the places made in them.
template <typename Item>
void MakePlaces(std::vector<Item>& items, size_t count, size_t threads) {
  items.clear();
  items.reserve(count);
  if (threads > 1) {
    auto* bytes = reinterpret_cast<unsigned char*>(items.data());
    const size_t size = count * sizeof(Item);
    RunAtOnce(threads, [&](size_t t) {
      const size_t from = size * t / threads, to = size * (t + 1) / threads;
      std::memset(bytes + from, 0, to - from);
    });
  }
  items.resize(count);
}

// The search's columns and the match list, made from the model.
void MakeSearchable(Database& db) {
  db.fieldColumns.Build(db);
  db.ResetMatchList();
}

// The model filled from the rows of one or more ranges: the devices' places
// made for every row at once, each range filled by a Filler of its own,
// the later ones merged into the first in order once all are in.
class Loading : public CatalogueRanges {
 public:
  explicit Loading(Database& db) : db_(db) {
    db_ = Database::Unfilled();
    db_.format = database::DatabaseFormat::Catalogue;
  }

  void Expect(std::span<const size_t> rowsOfRanges) override {
    size_t rows = 0;
    for (size_t n : rowsOfRanges) rows += n;
    MakePlaces(db_.deviceTable, rows, rowsOfRanges.size());
    MakePlaces(db_.facts, rows, rowsOfRanges.size());
    nameKeys_.assign(rows, 0);
    fillers_.clear();
    entries_.clear();
    size_t first = 0;
    for (size_t n : rowsOfRanges) {
      Database& entries =
          fillers_.empty()
              ? db_
              : *entries_.emplace_back(std::make_unique<Database>(Database::Unfilled()));
      fillers_.push_back(std::make_unique<Filler>(
          entries, std::span(db_.deviceTable).subspan(first, n),
          std::span(db_.facts).subspan(first, n), std::span(nameKeys_).subspan(first, n)));
      first += n;
    }
  }

  CatalogueRows& Range(size_t r) override { return *fillers_[r]; }

  // The ranges merged (their entries in order, then their records
  // renumbered at once), then the shown names, the counts, the search's
  // columns and the match list.
  std::string Finish() override {
    std::string error = Complete();
    if (error.empty()) MakeSearchable(db_);
    return error;
  }

  ImageReading TakeImage(ImageSource& image, std::string& problem) override {
    const ImageReading reading = ReadModelImage(image, db_, problem);
    if (reading == ImageReading::Read) MakeSearchable(db_);
    return reading;
  }

  // One row of a catalogue whose rows are not counted before: one range,
  // whose places grow as they fill.
  std::string TakeUncounted(const CatalogueRecord& row) {
    if (fillers_.empty()) Expect(std::array<size_t, 1>{0});
    if (uncounted_ == db_.deviceTable.size()) {
      const size_t room = std::max<size_t>(1024, 2 * uncounted_);
      db_.deviceTable.resize(room);
      db_.facts.resize(room);
      nameKeys_.resize(room);
      fillers_.front()->Regrow(db_.deviceTable, db_.facts, nameKeys_);
    }
    ++uncounted_;
    return fillers_.front()->Take(row);
  }

  // Finish but for what the open makes again from the model itself.
  std::string Complete() {
    if (uncounted_ != 0) {  // the room not filled let go
      db_.deviceTable.resize(uncounted_);
      db_.facts.resize(uncounted_);
      nameKeys_.resize(uncounted_);
    }
    const size_t ranges = fillers_.size();
    std::string error;
    {
      std::vector<Filler::Renumbering> renumberings(ranges);
      if (ranges > 1)
        error = fillers_.front()->Absorb(std::span(fillers_).subspan(1),
                                         std::span(renumberings).subspan(1));
      if (error.empty() && ranges > 1)
        RunAtOnce(ranges - 1, [&](size_t r) { fillers_[r + 1]->Renumber(renumberings[r + 1]); });
    }
    // What only the reading needed goes before the columns are made, so
    // that the two are never held at once (the start-up's peak).
    fillers_.clear();
    entries_.clear();
#if defined(__GLIBC__)
    // The ranges' threads freed what they read with into pools of their
    // own, which keep it unless told.
    if (ranges > 1) malloc_trim(0);
#endif
    if (error.empty()) error = GiveShownNames(db_, nameKeys_, ranges);
    nameKeys_ = {};
    if (!error.empty()) return error;
    for (int k = 0; k < database::kSectionCount; ++k)
      db_.sectionCounts[k] = static_cast<int>(db_.dictionaries[k].size()) - 1;
    db_.qWord = static_cast<uint16_t>(std::min<size_t>(db_.deviceTable.size(), 0xFFFF));
    db_.factTexts.Seal();
    return "";
  }

 private:
  Database& db_;
  std::vector<std::unique_ptr<Filler>> fillers_;
  // The dictionaries and texts of the ranges after the first.
  std::vector<std::unique_ptr<Database>> entries_;
  std::vector<uint8_t> nameKeys_;  // by device
  size_t uncounted_ = 0;           // the rows TakeUncounted took
};

// The notice and logo as the screens read them; a text that does not parse
// leaves an empty notice and a blank logo.
void HoldNoticeAndLogo(const Catalogue& info, platform::FileSystem& files) {
  database::Diagnostics ignored;
  std::vector<uint8_t> notice, logo;
  if (!database::ParseNoticeText(info.notice, "notice", notice, ignored)) notice.clear();
  if (!database::ParseLogoText(info.logo, "logo", logo, ignored))
    logo.assign(database::kLogoBytes, 0);
  files.Hold(database::kNoticeFile, std::move(notice));
  files.Hold(database::kLogoFile, std::move(logo));
}

}  // namespace

bool FillDatabase(const Catalogue& catalogue, database::Database& db, std::string& error) {
  {
    Loading loading(db);
    const size_t rows[] = {catalogue.devices.size()};
    loading.Expect(rows);
    CatalogueRows& range = loading.Range(0);
    error.clear();
    for (const CatalogueRecord& row : catalogue.devices)
      if (error = range.Take(row); !error.empty()) break;
    if (error.empty()) error = loading.Finish();
  }
  if (!error.empty()) db = Database{};
  return error.empty();
}

bool LoadCatalogueDatabase(const std::filesystem::path& path, database::Database& db,
                           platform::FileSystem& files, std::string& error, unsigned threads) {
  // The rows go into the model as they are read: the catalogue itself is
  // never held whole.
  Catalogue info;
  {
    Loading loading(db);
    error = ReadCatalogueFile(path, info, loading, threads);
  }
  const std::string named = path.string() + ": ";
  if (error.rfind(named, 0) == 0) error.erase(0, named.size());
  if (!error.empty()) {
    db = Database{};
    return false;
  }
  HoldNoticeAndLogo(info, files);
  return true;
}

struct RowsModel::Building {
  Database db;
  Loading loading{db};
  std::string error;
};

RowsModel::RowsModel() : building_(std::make_unique<Building>()) {}
RowsModel::~RowsModel() = default;

void RowsModel::Take(const CatalogueRecord& row) {
  if (building_->error.empty()) building_->error = building_->loading.TakeUncounted(row);
}

void RowsModel::Refuse() {
  if (building_->error.empty()) building_->error = "refused";
}

const database::Database* RowsModel::Finish() {
  if (building_->error.empty()) building_->error = building_->loading.Complete();
  return building_->error.empty() ? &building_->db : nullptr;
}

bool StartOnCatalogue(const std::filesystem::path& path, database::Database& db,
                      platform::FileSystem& files, std::string& error) {
  if (LoadCatalogueDatabase(path, db, files, error)) return true;
  error = path.string() + "\n" + error;
  return false;
}

namespace {

// The file's name, then what is wrong, on lines of their own.
std::string StartingProblem(const std::filesystem::path& path, std::string problem) {
  const std::string named = path.string() + ": ";
  if (problem.rfind(named, 0) == 0) problem.erase(0, named.size());
  return path.string() + "\n" + problem;
}

}  // namespace

bool BeginOnCatalogue(const std::filesystem::path& path, CatalogueFileStart& start,
                      platform::FileSystem& files, std::string& error) {
  Catalogue info;
  if (std::string problem = BeginCatalogueFile(path, info, start); !problem.empty()) {
    error = StartingProblem(path, std::move(problem));
    return false;
  }
  // From the file held open (the rows' load holds its own apart).
  HoldNoticeAndLogo(info, files);
  error.clear();
  return true;
}

bool FinishOnCatalogue(const CatalogueFileStart& start, database::Database& db,
                       std::string& error) {
  const std::filesystem::path& path = start.Path();
  platform::FileSystem own(path.parent_path());
  error.clear();
  if (start.NamesTheSameFile() && LoadCatalogueDatabase(path, db, own, error) &&
      start.NamesTheSameFile())
    return true;
  if (error.empty()) error = ReplacedProblem(path);
  error = StartingProblem(path, std::move(error));
  db = database::Database{};
  return false;
}

}  // namespace tessavar::catalogue_file
