// Endless keys: the whole program on the headless console, driven by a long
// seeded stream of every key the terminal can give. After every key the
// screen must be well formed (the header, the status line and the key bar
// in place, nothing written outside the page); at the end F3 must leave
// with the closing text. The screens reached are counted and must include
// the criteria screens with their choice lists, the data book menu and its
// entries, all six pages, both sheets and help.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "answers/screen_answers.h"
#include "database/database_files.h"
#include "database/file_names.h"
#include "database/parameters.h"
#include "database/pc_text.h"
#include "finder/own_bound_reader.h"
#include "finder/screen_near_misses.h"
#include "platform/console/headless_console.h"
#include "shell/program.h"
#include "testing/closing_text.h"
#include "testing/page_probe.h"
#include "testing/tmux_runtime.h"
#include "tests/soak/screen_checks.h"
#include "tests/soak/soak_keys.h"

namespace tessavar::soak {
namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using platform::Adapter;
using platform::KeyPress;

// Thrown out of the key wait to stop a run at its first fault.
struct SoakStopped {};

struct SoakResult {
  long keys = 0;
  std::map<std::string, long> screens;  // waits on each screen
  std::string failure;                  // empty when every check held
  int status = 0;
  std::vector<std::string> closingLines;
  int endKeys = 0;  // keys it took to leave once the stream had run out
};

using testing::kClosingLines;

SoakResult RunSoak(const fs::path& folder, Adapter adapter, uint32_t seed, long keys) {
  SoakResult result;
  platform::HeadlessConsole console(adapter);
  shell::Program program(console, platform::FileSystem(folder));
  program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
  // The answers the program's entry hands in: typed bounds, the near
  // misses, the application form's derivation and the data sheets'
  // alternatives.
  program.additions.readBound = finder::ReadOwnBound;
  program.additions.findNearMisses = finder::ScreenNearMisses;
  program.additions.deriveApplication = answers::DeriveForScreens;
  program.additions.alternativesOf = answers::AlternativesForScreens;
  ScreenChecks checks;
  KeyStream stream(seed);
  std::deque<KeyPress> recent;
  console.onWait = [&](const platform::DisplaySource&) {
    const platform::Page& page = program.platform.video.PageOf(adapter);
    std::string screen = ScreenName(page);
    ++result.screens[screen];
    std::string problem = checks.Check(program.platform.video, adapter);
    if (problem.empty() && result.keys >= keys && ++result.endKeys > 5)
      problem = "F3 does not end the program";
    if (!problem.empty()) {
      std::string last;
      for (KeyPress k : recent) last += KeyName(k) + " ";
      result.failure = "after key " + std::to_string(result.keys) + " on the screen \"" + screen +
                       "\": " + problem + "\nlast keys: " + last + "\n" + testing::PageDump(page);
      throw SoakStopped{};
    }
    KeyPress next;
    if (result.keys < keys) {
      next = stream.Next();
      // q and F10 leave the MAIN MENU as F3 does, which the stream never gives.
      while (screen == "main menu" &&
             (next == KeyPress::Plain('q') || next == KeyPress::Plain('Q') ||
              next == KeyPress::Extended(key::kF10)))
        next = stream.Next();
      ++result.keys;
    } else if (screen == "notice" || screen == "no data found" || screen.starts_with("help")) {
      next = KeyPress::Plain(key::kEsc);  // these take no F3
    } else {
      next = KeyPress::Extended(key::kF3);
    }
    recent.push_back(next);
    if (recent.size() > 40) recent.pop_front();
    console.Press(next);
  };
  try {
    result.status = shell::RunProgram(program);
  } catch (const SoakStopped&) {
    result.status = -1;
  }
  result.closingLines = console.leftLines;
  return result;
}

void Report(const std::string& title, const SoakResult& r) {
  std::cout << title << ": " << r.keys << " keys, " << r.screens.size() << " screens\n";
  for (const auto& [screen, waits] : r.screens)
    std::cout << "  " << waits << "\t" << screen << "\n";
}

std::set<std::string> Reached(const SoakResult& r) {
  std::set<std::string> names;
  for (const auto& [screen, waits] : r.screens) names.insert(screen);
  return names;
}

size_t CountStarting(const std::set<std::string>& names, const std::string& prefix) {
  return std::count_if(names.begin(), names.end(),
                       [&](const std::string& n) { return n.starts_with(prefix); });
}

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(demo.ok()) << demo.error(); }
  testing::RuntimeFolder demo{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_F(SoakTest, AMillionKeysOverTheWholeProgram) {
  SoakResult r = RunSoak(demo.path(), Adapter::Colour, 20260101, 1000000);
  Report("colour", r);
  ASSERT_EQ(r.failure, "");
  EXPECT_EQ(r.keys, 1000000);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.closingLines, kClosingLines);
  EXPECT_LE(r.endKeys, 3);
  std::set<std::string> reached = Reached(r);
  for (const char* screen :
       {"main menu", "STANDARD SELECTION", "CUSTOMER SELECTION", "data book menu",
        "reference entry", "partial reference entry", "no data found", "data book page 1",
        "data book page 2", "data book page 3", "data book page 4", "data book page 5",
        "data book page 6", "data sheet 1", "data sheet 2"})
    EXPECT_TRUE(reached.contains(screen)) << screen;
  // Every choice list: the supply's three and five more on the standard
  // screen, the supply's three and thirteen more on the customer screen.
  EXPECT_EQ(CountStarting(reached, "STANDARD SELECTION choices: "), 8u);
  EXPECT_EQ(CountStarting(reached, "CUSTOMER SELECTION choices: "), 16u);
  // The seven help pages, the page of the criteria screens' counts (N turns
  // them on), the application form's (D) and the near misses'. The data
  // sheets' page with the additions starts as the classic one; random keys
  // give the form no application to derive.
  EXPECT_EQ(CountStarting(reached, "help: "), 10u);
  EXPECT_TRUE(reached.contains("near misses"));
  EXPECT_TRUE(reached.contains("CUSTOMER SELECTION own bound entry"));
  EXPECT_FALSE(reached.contains("unknown"));
}

TEST_F(SoakTest, TheMonochromeScreensHoldUpToo) {
  SoakResult r = RunSoak(demo.path(), Adapter::Monochrome, 77, 200000);
  Report("monochrome", r);
  ASSERT_EQ(r.failure, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.closingLines, kClosingLines);
  std::set<std::string> reached = Reached(r);
  for (const char* screen :
       {"STANDARD SELECTION", "CUSTOMER SELECTION", "data book page 6", "data sheet 2"})
    EXPECT_TRUE(reached.contains(screen)) << screen;
}

// Random bytes in every file, made to agree where the files must (the
// program refuses files that disagree): counts, exactly the lines they ask
// for, and records whose lengths and indexes stay inside their dictionaries.
// Every value text and every packed byte is garbage.
void WriteAgreeingGarbage(const fs::path& folder, uint32_t seed) {
  std::mt19937 random(seed);
  auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
  std::string q(database::kSectionCountsBytes, '\0');
  for (char& c : q) c = static_cast<char>(byte());
  auto count = [&](int section) { return static_cast<uint8_t>(q[2 + section]); };
  std::string arr;
  for (int k = 0; k < database::kSectionCount; ++k) {
    const int lines = count(k) * (database::IsPairSection(k) ? 2 : 1);
    for (int i = 0; i < lines; ++i) {
      for (int n = random() % 60; n > 0; --n) {
        uint8_t c = byte();
        if (c != database::kCarriageReturn && c != database::kEndOfText)
          arr += static_cast<char>(c);
      }
      arr += "\r\n";
    }
  }
  std::string dat;
  for (int d = random() % 40; d > 0; --d) {
    std::array<uint8_t, database::kRecordSize> bytes;
    for (uint8_t& b : bytes) b = byte();
    auto below = [&](int limit) { return static_cast<uint8_t>(random() % (limit + 1)); };
    bytes[database::kNameOffset] = below(database::kNameLength);
    for (const database::ParameterInfo& p : database::ParameterCatalogue()) {
      if (p.section >= 0) bytes[p.recordOffset] = below(count(p.section));
      if (p.source == database::ValueSource::DualSupply)
        bytes[database::kDualMaximumOffset] = below(count(database::kDualMaximumSection));
      if (p.conditionMaximum > 0) {
        const int length = below(p.conditionMaximum);
        bytes[p.conditionOffset] = static_cast<uint8_t>(length);
        for (int i = 1; i <= length; ++i)
          bytes[p.conditionOffset + i] = below(count(database::kConditionSection));
      }
    }
    dat.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  auto garbage = [&] {
    std::string bytes(random() % 8000, '\0');
    for (char& c : bytes) c = static_cast<char>(byte());
    return bytes;
  };
  const std::pair<const char*, std::string> files[] = {{database::kCountsFile, q},
                                                       {database::kDictionariesFile, arr},
                                                       {database::kDevicesFile, dat},
                                                       {database::kNoticeFile, garbage()},
                                                       {database::kLogoFile, garbage()}};
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

TEST(Soak, GarbageFilesLeaveTheScreensWellFormed) {
  for (uint32_t seed : {3u, 4u, 5u, 6u, 7u}) {
    SCOPED_TRACE(seed);
    fs::path folder = fs::temp_directory_path() /
                      ("tessavar-soak-" + std::to_string(getpid()) + "-" + std::to_string(seed));
    fs::create_directories(folder);
    WriteAgreeingGarbage(folder, seed);
    SoakResult r = RunSoak(folder, Adapter::Colour, seed, 40000);
    fs::remove_all(folder);
    Report("garbage files " + std::to_string(seed), r);
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.closingLines, kClosingLines);
  }
}

}  // namespace
}  // namespace tessavar::soak
