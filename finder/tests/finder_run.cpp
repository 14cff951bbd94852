/*
 * Calls RunFinder in the test process with string streams for its output and hands back the exit
 * status and both texts. The demo catalogue is built once, on first use: its image is written as
 * three files and loaded back from them, so DemoFolder and DemoDatabase show the same data.
 * DatabaseFolder writes the same three files from a database in memory. Both take their place on
 * disk from FreshFolder and remove it in their destructors.
 */
#include "finder/tests/finder_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>

#include "database/catalogue_build.h"
#include "database/database_files.h"
#include "database/loading.h"
#include "finder/finder.h"
#include "platform/pc/files.h"
#include "testing/demo_sources.h"

namespace tessavar::finder::testing {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The process id keeps test programs apart and the counter keeps the folders of one program apart.
// Anything an earlier process with the same id left there is removed first.
fs::path FreshFolder() {
  static std::atomic<int> count{0};
  fs::path dir = fs::temp_directory_path() /
                 ("tessavar-finder-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The demo folder lives as long as the test program.
struct Demo {
  fs::path folder = FreshFolder();
  database::Database db;
  Demo() {
    database::CatalogueSources sources = ::tessavar::testing::DemoSources();
    database::DatabaseImage image;
    database::Diagnostics d;
    if (!database::BuildDatabaseImage(sources, image, d))
      throw std::runtime_error("the demo catalogue does not build");
    WriteFile(folder / "VELDRIN.Q", image.q);
    WriteFile(folder / "VELDRIN.ARR", image.arr);
    WriteFile(folder / "VELDRIN.DAT", image.dat);
    database::LoadDatabase(platform::FileSystem(folder), db);
  }
  // The error code form does not throw when a file cannot be removed, which a destructor must not
  // do.
  ~Demo() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// Built at the first call and destroyed when the program ends, so references into it stay good
// through every test.
Demo& TheDemo() {
  static Demo demo;
  return demo;
}

}  // namespace

FinderResult Run(const std::vector<std::string>& args, bool outIsTerminal) {
  std::ostringstream out, err;
  FinderResult r;
  r.status = platform::ExitCode(RunFinder(args, FinderStreams{out, err, outIsTerminal}));
  r.out = out.str();
  r.err = err.str();
  return r;
}

FinderResult RunWithInput(const std::vector<std::string>& args, const std::string& input) {
  std::ostringstream out, err;
  std::istringstream in(input);
  FinderResult r;
  r.status = platform::ExitCode(RunFinder(args, FinderStreams{out, err, false, &in}));
  r.out = out.str();
  r.err = err.str();
  return r;
}

FinderResult RunOn(const fs::path& folder, std::vector<std::string> args, bool outIsTerminal) {
  // The option goes behind the command word: {"find", "vio:..5"} becomes find, --db, the folder,
  // vio:..5. An empty list has no such word, so there it goes to the front.
  args.insert(args.begin() + (args.empty() ? 0 : 1), {"--db", folder.string()});
  return Run(args, outIsTerminal);
}

const fs::path& DemoFolder() {
  return TheDemo().folder;
}

const database::Database& DemoDatabase() {
  return TheDemo().db;
}

DatabaseFolder::DatabaseFolder(const database::Database& db) : path_(FreshFolder()) {
  WriteFile(path_ / "VELDRIN.Q", database::WriteSectionCounts(db));
  WriteFile(path_ / "VELDRIN.ARR", database::WriteValueDictionaries(db));
  WriteFile(path_ / "VELDRIN.DAT", database::WriteDeviceRecords(db));
}

DatabaseFolder::~DatabaseFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace tessavar::finder::testing
