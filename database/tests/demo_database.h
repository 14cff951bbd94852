#pragma once
// The demonstration database of data/, built from its sources and loaded
// once for all tests of a suite, and the reading of its figures that the
// tests compare with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "database/catalogue_build.h"
#include "database/loading.h"
#include "database/lookups.h"
#include "database/packed_fields.h"
#include "database/tests/temp_folder.h"
#include "platform/console/headless_console.h"

namespace tessavar::database::testing {

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline CatalogueSources DemoSources() {
  const std::filesystem::path data = std::filesystem::path(TESSAVAR_SOURCE_DIR) / "data";
  CatalogueSources s;
  s.catalogue = Slurp(data / "catalogue.tsv");
  s.notice = Slurp(data / "notice.txt");
  s.logo = Slurp(data / "logo.txt");
  return s;
}

// The demonstration database, built and loaded once for all tests here.
class DemoCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sources_ = new CatalogueSources(DemoSources());
    image_ = new DatabaseImage;
    Diagnostics d;
    ASSERT_TRUE(BuildDatabaseImage(*sources_, *image_, d))
        << FormatDiagnostic(d.errors.front(), "error");
    TempFolder folder("demo");
    folder.Write("VELDRIN.Q", image_->q);
    folder.Write("VELDRIN.ARR", image_->arr);
    folder.Write("VELDRIN.DAT", image_->dat);
    platform::HeadlessConsole console;
    platform::Platform p(console, platform::FileSystem(folder.dir));
    db_ = new Database;
    LoadDatabase(p, *db_);
  }
  static void TearDownTestSuite() {
    delete sources_;
    delete image_;
    delete db_;
  }
  static const Database& db() { return *db_; }

  static inline CatalogueSources* sources_ = nullptr;
  static inline DatabaseImage* image_ = nullptr;
  static inline Database* db_ = nullptr;
};

// The number a value text spells, as the search reads it: optional blanks,
// sign, digits with a decimal point, exponent; anything else gives 0.
inline double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (digits && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool exponent = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
      ++i, exponent = true;
    if (!exponent) return 0;
  }
  if (!digits || i != text.size()) return 0;
  return std::strtod(std::string(text.substr(start)).c_str(), nullptr);
}

inline bool SingleKind(const Database& db, int d) {
  auto supply = DecodeProcessByte(db.Device(d).ProcessByte()).supplyType;
  return supply == "SINGLE" || supply == "SINGL/DUAL";
}

inline bool InInterval(std::string_view text, double low, double high, bool naFails = true) {
  if (naFails && text == NotAvailable) return false;
  double v = std::fabs(ReadNumber(text));
  return v >= low && v <= high;
}

}  // namespace tessavar::database::testing
