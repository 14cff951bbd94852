// A distributor's export to the catalogue database and into the program: a
// few thousand rows generated here beside real-looking ones (long part
// numbers with ordering suffixes and makers' tags) are imported with
// tessavar-db import; the finder counts what an independent filter over the
// rows counts, `show` names exactly one device (never another maker's part
// of a similar number), and the full screen lists every device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing::e2e {
namespace {

namespace fs = std::filesystem;

// The hand-kept rows come first in the export, so their heading line serves the generated rows
// too. kFixtureDevices repeats by hand what these rows hold; a row changed in one must be changed
// in the other, or the counts below no longer agree.
const fs::path kFixture =
    fs::path(TESSAVAR_SOURCE_DIR) / "importer/tests/fixtures/catalogue_rows.csv";
// Row numbers run from 0 to 2999 and are padded to four digits, which keeps part number order the
// same as numeric order. The full-screen test names TSG2999 as the last device, so a new count
// here needs a new name there.
constexpr int kGenerated = 3000;

// What the filter compares, in the data book's units (µV, MHz, V/µs).
struct Device {
  std::string part;
  // Without a value the export gives no such figure, and the device then fails every bound set on
  // it, upper or lower.
  std::optional<double> vio, gbw, sr;
  int amplifiers = 0;
};

// The fixture's devices (its second OP07CDR(LX) row is the same device).
const std::vector<Device> kFixtureDevices = {
    {"OPA277UA/2K5(TOKMAS)", 35, 1, 0.8, 1},
    {"OPA277UA/2K5", 20, 1, 0.8, 1},
    {"OP07CDR(LX)", 60, 0.6, 0.3, 1},
    {"OP07CDR(UMW)", 150, 0.5, std::nullopt, 1},
    {"OP07CDR", 75, 0.6, 0.3, 1},
    {"MCP6V11UT-E/LT", 8, 0.08, 0.03, 1},
    {"MCP6V11UT-E/OT", 8, 0.08, 0.03, 1},
    {"ADA4077-2BRZ-R7", 25, 3.9, 1.2, 2},
    {"OP27GSZ-REEL7", 100, 8, 2.8, 1},
    {"AD8607ARZ-REEL7", 50, 0.4, 0.1, 2},
};

// Writes tenths as a decimal without going through floating point: 7 gives "0.7" and 30 gives
// "3.0". Meant for values from zero up, since a negative remainder would bring its own minus sign.
std::string Decimal(int tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Row i of the generated part of the export, in the fixture's columns, and
// the device it is.
std::string GeneratedRow(int i, Device& d) {
  // Suffixes and makers are both picked by i % 4, so a suffix goes with one maker throughout:
  // CDR(LX) with lingxingic, for instance.
  static const char* const kSuffixes[] = {"AIDR", "IDBVR-Q1", "UA/2K5(GEN)", "CDR(LX)"};
  static const char* const kMakers[] = {"Texas Instruments", "Analog Devices", "Tokmas",
                                        "lingxingic"};
  // Each entry fills two columns, single and dual supply, so it carries the comma between them. A
  // lone "," leaves both empty, and a range list with its own comma is quoted to stay one field.
  static const char* const kSupplies[] = {"2.7V~5.5V,", ",\"-18V~-2V, 2V~18V\"",
                                          "4.5V~36V,\"-18V~-2.25V, 2.25V~18V\"", ",", "1.8V~5V,"};
  char number[8];
  std::snprintf(number, sizeof number, "%04d", i);
  d.part = std::string("TSG") + number + kSuffixes[i % 4];
  std::string vio = "-";
  // Every tenth row has "-" for its offset and leaves d.vio unset. The others spread over 1 to
  // 900: row 1 gives 38 and row 2 gives 75, the figures the `show` test expects.
  if (i % 10 != 9) {
    d.vio = (i * 37) % 900 + 1;
    vio = std::to_string(static_cast<int>(*d.vio)) + "uV";
  }
  std::string gbw;
  // Every seventh row leaves the bandwidth empty. Of the rest, multiples of three are written in
  // kHz and kept in MHz, so the import has to convert: row 3 is "40kHz" and 0.04. Row 99 is
  // "500kHz", exactly the 0.5 bound of one search below.
  if (i % 7 != 0) {
    if (i % 3 == 0) {
      int khz = (i % 50 + 1) * 10;
      d.gbw = khz / 1000.0;
      gbw = std::to_string(khz) + "kHz";
    } else {
      d.gbw = i % 20 + 1;
      gbw = std::to_string(i % 20 + 1) + "MHz";
    }
  }
  const int srTenths = i % 30 + 1;
  d.sr = srTenths / 10.0;
  // Remainders 0, 1 and 2 give 1, 2 and 4 amplifiers; a count of 3 never occurs.
  d.amplifiers = i % 3 == 2 ? 4 : i % 3 + 1;
  const std::string rail = i % 6 == 0   ? "\"Rail-to-Rail Input, Rail-to-Rail Output\""
                           : i % 6 == 1 ? "Rail-to-rail output"
                                        : "-";
  const std::string noise = i % 4 == 0   ? std::to_string(i % 20 + 5) + "nV/√Hz@1kHz"
                            : i % 4 == 1 ? std::to_string(i % 20 + 9) + "nV/√Hz@10Hz"
                                         : "";
  const std::string amps = std::to_string(d.amplifiers);
  // The fields must stay in the order of the fixture's columns, with the amplifier count in two of
  // them. Row 1 has 6pA, 0.2V/us, 38uV, 2MHz, 2 amplifiers and 10nV/√Hz@10Hz.
  return "C" + std::to_string(500000 + i) + "," + d.part + "," + kMakers[i % 4] + ",SOIC-8," +
         "https://example.com/ds/" + number + ".pdf,-40℃~+125℃," +
         std::to_string((i % 13) * 5 + 1) + "pA," + Decimal(srTenths) + "V/us," + vio + "," + gbw +
         "," + amps + ",120dB," + rail + ",1mA," + noise + "," + kSupplies[i % 5] +
         ",Built-in compensation," + amps + "\n";
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Moves on by one character after each match, so overlapping matches count as well.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The import runs once for the whole suite, and the tests only read the database it leaves. Its
// status and output are kept, so that each test fails in SetUp with the importer's own message
// when the import did not succeed.
class CatalogueImport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "tessavar-catalogue-XXXXXX").string();
    // mkdtemp writes the name it made into the pattern's own characters, so the pattern is the
    // folder's path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = new fs::path(pattern);
    devices_ = new std::vector<Device>(kFixtureDevices);
    std::string csv = FileText(kFixture);
    for (int i = 0; i < kGenerated; ++i) {
      Device d;
      // GeneratedRow fills d while it writes the row, so the text imported and the device the
      // filter sees come from the same numbers.
      csv += GeneratedRow(i, d);
      devices_->push_back(d);
    }
    std::ofstream(*folder_ / "export.csv", std::ios::binary) << csv;
    auto [status, output] = RunShell(ShellQuote(TESSAVAR_DB_TOOL) + " import " + ShellQuote(Csv()) +
                                     " " + ShellQuote(Database()) + " 2>&1");
    importStatus_ = status;
    importOutput_ = new std::string(output);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // The path is still needed here, so the folder goes before folder_ is deleted.
    fs::remove_all(*folder_, ignored);
    delete folder_;
    delete devices_;
    delete importOutput_;
  }
  void SetUp() override { ASSERT_EQ(importStatus_, 0) << *importOutput_; }

  static std::string Csv() { return (*folder_ / "export.csv").string(); }
  static std::string Database() { return (*folder_ / "catalogue.db").string(); }
  // The finder on the database: its status and standard output.
  static std::pair<int, std::string> Finder(const std::string& arguments) {
    // The arguments reach the shell as they are, so a part number with parentheses must be quoted
    // by the caller. Error output is dropped, which leaves only the finder's own lines to count.
    return RunShell(ShellQuote(TESSAVAR_BINARY) + " " + arguments + " --db " +
                    ShellQuote(Database()) + " 2>/dev/null");
  }

  static fs::path* folder_;
  static std::vector<Device>* devices_;
  static int importStatus_;
  static std::string* importOutput_;
};

fs::path* CatalogueImport::folder_ = nullptr;
std::vector<Device>* CatalogueImport::devices_ = nullptr;
int CatalogueImport::importStatus_ = -1;
std::string* CatalogueImport::importOutput_ = nullptr;

TEST_F(CatalogueImport, EveryRowIsADeviceAndTheFinderCountsAsTheFilter) {
  const size_t devices = kFixtureDevices.size() + kGenerated;
  // With ten fixture devices that is 3010 devices from 3011 rows: the repeated row counts as read
  // and kept but adds no device.
  const size_t rows = devices + 1;  // the fixture's repeated part number
  EXPECT_NE(importOutput_->find(std::to_string(rows) + " rows read, " + std::to_string(rows) +
                                " kept, " + std::to_string(devices) + " devices imported"),
            std::string::npos)
      << *importOutput_;
  auto [all, listed] = Finder("find --format csv");
  EXPECT_EQ(all, 0);
  EXPECT_EQ(Lines(listed), devices + 1) << "a header and a line a device";

  struct Case {
    const char* criteria;
    std::function<bool(const Device&)> passes;
  };
  // Bounds are inclusive, and a missing figure passes neither test.
  auto atMost = [](const std::optional<double>& v, double bound) { return v && *v <= bound; };
  auto atLeast = [](const std::optional<double>& v, double bound) { return v && *v >= bound; };
  const Case cases[] = {
      {"vio:..100", [&](const Device& d) { return atMost(d.vio, 100); }},
      {"vio:40..60", [&](const Device& d) { return d.vio && *d.vio >= 40 && *d.vio <= 60; }},
      {"gbw:1..", [&](const Device& d) { return atLeast(d.gbw, 1); }},
      {"gbw:..0.5", [&](const Device& d) { return atMost(d.gbw, 0.5); }},
      {"sr:1..", [&](const Device& d) { return atLeast(d.sr, 1); }},
      {"amps:2", [](const Device& d) { return d.amplifiers == 2; }},
      {"amps:4", [](const Device& d) { return d.amplifiers == 4; }},
      {"vio:..300 gbw:1.. sr:..2 amps:1",
       [&](const Device& d) {
         return atMost(d.vio, 300) && atLeast(d.gbw, 1) && atMost(d.sr, 2) && d.amplifiers == 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criteria);
    const size_t expected =
        static_cast<size_t>(std::count_if(devices_->begin(), devices_->end(), c.passes));
    // An expected count strictly between none and all makes sure that a finder ignoring the
    // criteria, or matching nothing, cannot pass.
    ASSERT_GT(expected, 0u);
    ASSERT_LT(expected, devices);
    auto [status, out] = Finder(std::string("find ") + c.criteria + " --format csv");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Lines(out), expected + 1) << out.substr(0, 400);
  }
}

// Parts of one number from several makers: each full number names its own
// device, with its own figures, and nothing else.
TEST_F(CatalogueImport, ShowNamesExactlyThatDevice) {
  struct Shown {
    const char* part;
    const char* vio;
  };
  const Shown cases[] = {
      {"OPA277UA/2K5(TOKMAS)", "35 \xC2\xB5V"},
      {"OPA277UA/2K5", "20 \xC2\xB5V"},
      {"OP07CDR(LX)", "60 \xC2\xB5V"},
      {"OP07CDR(UMW)", "150 \xC2\xB5V"},
      {"OP07CDR", "75 \xC2\xB5V"},
      {"MCP6V11UT-E/LT", "8 \xC2\xB5V"},
      {"TSG0001IDBVR-Q1", "38 \xC2\xB5V"},
      {"TSG0002UA/2K5(GEN)", "75 \xC2\xB5V"},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.part);
    auto [status, out] = Finder("show " + ShellQuote(c.part));
    ASSERT_EQ(status, 0) << out;
    // The line end after the number makes the match exact: OP07CDR(LX) would not do for OP07CDR.
    EXPECT_TRUE(out.starts_with(std::string(c.part) + "\n")) << out.substr(0, 200);
    EXPECT_EQ(Count(out, "DATA SHEET 1/"), 1u) << "one device shown";
    // The literal is split before the C because a hex escape takes every hex digit that follows,
    // and C is one.
    const size_t vio = out.find(
        "VIO (\xC2\xB5V) Max at 25 \xC2\xB0"
        "C");
    ASSERT_NE(vio, std::string::npos) << out;
    const std::string line = out.substr(vio, out.find('\n', vio) - vio);
    EXPECT_TRUE(line.ends_with(c.vio)) << line;
  }
}

TEST_F(CatalogueImport, TheFullScreenListsEveryDevice) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const size_t devices = kFixtureDevices.size() + kGenerated;
  TmuxOptions options = ProgramOptions(folder_->string(), "xterm-256color");
  options.command = ShellQuote(TESSAVAR_BINARY) + " --db " + ShellQuote(Database());
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  EXPECT_GT(RowOf(tmux, "IMPORTED CATALOGUE"), 0) << tmux.Capture();
  EXPECT_GT(RowOf(tmux, std::to_string(devices) + " devices"), 0) << tmux.Capture();
  tmux.SendKey("Space");
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  tmux.SendKeys({"Up", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();
  tmux.SendKey("Enter");
  // Ten devices a page, in part number order: AD8607ARZ-REEL7 first, cut
  // to its column with a mark.
  ASSERT_TRUE(tmux.WaitForText("PAGE 1/" + std::to_string((devices + 9) / 10))) << tmux.Capture();
  TerminalScreen first(tmux.CaptureWithColours(), 80, 25);
  EXPECT_TRUE(first.RowText(9, 2, 12).starts_with("AD8607ARZ-")) << tmux.Capture();
  tmux.SendKey("End");
  // The slash after the number ties it to the current page; the first page, "PAGE 1/301", has 301
  // only as the total and does not match.
  ASSERT_TRUE(tmux.WaitForText("PAGE " + std::to_string((devices + 9) / 10) + "/"))
      << tmux.Capture();
  // The fixture's part numbers begin with A, M or O and sort before TSG, so the last generated
  // device closes the last page.
  EXPECT_GT(RowOf(tmux, "TSG2999"), 0) << tmux.Capture();
  tmux.SendKey("F3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace tessavar::testing::e2e
