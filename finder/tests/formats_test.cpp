// The three formats of a listing on a small fixture: CSV read back by
// libcsv, JSON by nlohmann's parser, the table by its columns.
#include <csv.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "finder/finder.h"
#include "finder/listing.h"
#include "finder/tests/finder_run.h"
#include "finder/tests/fixture_database.h"

namespace tessavar::finder {
namespace {

using database::ParameterId;
using testing::DatabaseFolder;
using testing::RunOn;

using Records = std::vector<std::vector<std::string>>;

// RFC 4180 read by libcsv, strictly.
Records ReadCsv(const std::string& text) {
  // The callbacks get a plain void pointer, so the records gathered so far travel in this object.
  // libcsv calls Field for each value and End after each row.
  struct Reader {
    // One empty record stands ready from the start, since Field appends to the last record and
    // back() on an empty vector would be undefined.
    Records records{{}};
    static void Field(void* data, size_t size, void* self) {
      // The bytes are copied here because libcsv reuses its buffer for the next field. The length
      // is passed along, so a zero byte within a value would not cut it short.
      static_cast<Reader*>(self)->records.back().emplace_back(static_cast<char*>(data), size);
    }
    // Closes a row by opening the next one, which leaves an empty record behind the last row of
    // the text.
    static void End(int, void* self) { static_cast<Reader*>(self)->records.emplace_back(); }
  } reader;
  csv_parser parser;
  // CSV_STRICT makes a stray quote an error where libcsv would otherwise accept it, and
  // CSV_STRICT_FINI does the same for a quoted field still open at the end of the text.
  EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL), 0);
  // csv_parse returns the number of bytes it took in and stops at an error, so a count below the
  // text's size means malformed CSV.
  EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), Reader::Field, Reader::End, &reader),
            text.size())
      << csv_strerror(csv_error(&parser));
  // Ends the parse: a last row without a line end is handed over here, and an unclosed quote is
  // reported.
  EXPECT_EQ(csv_fini(&parser, Reader::Field, Reader::End, &reader), 0);
  csv_free(&parser);
  // "a,b\r\n" gives {{a, b}, {}} at this point and {{a, b}} after it. For an empty text the result
  // has no records at all, which is why callers check before they index.
  reader.records.pop_back();  // the empty one after the last row
  return reader.records;
}

// Three devices: figures, figures not available, a name that CSV must quote
// and a text that is no figure.
::tessavar::testing::DeviceFixture Fixture() {
  ::tessavar::testing::DeviceFixture f =
      testing::Devices({{"ALPHA", "SINGLE", "400", "1.5"},
                        {"BETA", "DUAL", "999", "10"},
                        {"GA,M\"MA", "DUAL/SINGL", "-0.25", ""}});
  // Device numbers start at 1, so this is ALPHA. BETA's bias current is never set and stays empty.
  f.Set(1, ParameterId::IibTyp25, "0.2");
  // With this the fixture holds three forms of a figure not available: BETA's VIO of "999", the
  // empty GBW of the third device and "NA". The formats must treat them alike.
  f.Set(3, ParameterId::IibTyp25, "NA");
  return f;
}

// No --format here, so a test can append one or leave it out to see the default.
const std::vector<std::string> kArgs = {"find", "--columns", "name,vio,iib,gbw,supply"};

// Both lists are taken by value: the shared kArgs stays as it is, and the additions come after the
// base arguments.
std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(Formats, CsvHasAHeaderWithUnitsAndIsEmptyWhereNothingIsAvailable) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  testing::FinderResult r = RunOn(folder.path(), With(kArgs, {"--format", "csv"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // Checked on the raw text because libcsv takes a bare line feed as a row's end too, so ReadCsv
  // would not notice a missing carriage return.
  EXPECT_NE(r.out.find("\r\n"), std::string::npos);
  // The header carries the units, with the micro sign as two UTF-8 bytes. BETA's "999" must come
  // out as an empty field and not as a figure, and the comma and quote in the last name must
  // survive the round trip.
  Records expected = {{"name", "vio (\xC2\xB5V)", "iib (nA)", "gbw (MHz)", "supply"},
                      {"ALPHA", "400", "0.2", "1.5", "SINGLE"},
                      {"BETA", "", "", "10", "DUAL"},
                      {"GA,M\"MA", "-0.25", "", "", "DUAL/SINGL"}};
  EXPECT_EQ(ReadCsv(r.out), expected);
  // Not a terminal: CSV unless asked otherwise.
  EXPECT_EQ(RunOn(folder.path(), kArgs).out, r.out);
  // The explicit CSV run leaves standard error empty; the device count that accompanies a table is
  // not written here.
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(Formats, JsonHasNumbersNullsAndTextsUnderTheHeaders) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  testing::FinderResult r = RunOn(folder.path(), With(kArgs, {"--format", "json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // ordered_json keeps keys in the order of the text, where plain json would sort them by name.
  // The comparison of the key order at the end of this test depends on it.
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(document["schema"], 1);
  EXPECT_EQ(document["command"], "find");
  EXPECT_EQ(document["total"], 3);
  EXPECT_EQ(document["near_total"], 0);
  // Without --near the key is still present, as an empty array and not as null.
  EXPECT_EQ(document["near"], nlohmann::ordered_json::array());
  // ASCII keys without units; the units as fields.
  EXPECT_EQ(document["fields"], nlohmann::ordered_json::parse(R"([{"key": "name", "unit": null},
      {"key": "vio", "unit": "\u00b5V"}, {"key": "iib", "unit": "nA"},
      {"key": "gbw", "unit": "MHz"}, {"key": "supply", "unit": null}])"));
  const nlohmann::ordered_json& json = document["devices"];
  ASSERT_TRUE(json.is_array());
  ASSERT_EQ(json.size(), 3u);
  EXPECT_EQ(json[0]["name"], "ALPHA");
  // The parser tells 400 from 400.0, while the equality on the next line would accept either, so
  // the integer form needs its own check.
  EXPECT_TRUE(json[0]["vio"].is_number_integer());
  EXPECT_EQ(json[0]["vio"], 400);
  EXPECT_EQ(json[0]["iib"], 0.2);
  EXPECT_EQ(json[0]["gbw"], 1.5);
  EXPECT_EQ(json[0]["supply"], "SINGLE");
  // "999" is BETA's stored VIO. As a number it would mislead a script, so null is expected.
  EXPECT_TRUE(json[1]["vio"].is_null());
  EXPECT_EQ(json[2]["name"], "GA,M\"MA");
  EXPECT_EQ(json[2]["vio"], -0.25);
  EXPECT_TRUE(json[2]["iib"].is_null());
  EXPECT_TRUE(json[2]["gbw"].is_null());
  // The keys keep the order of the columns.
  std::vector<std::string> keys;
  for (const auto& item : json[0].items()) keys.push_back(item.key());
  // "fails" follows the chosen columns though it was not asked for and the query has no criteria.
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "vio", "iib", "gbw", "supply", "fails"}));
}

// For scripts: the same keys at the top and in every device, whatever the
// query; --limit shows fewer and changes neither the totals nor the status.
TEST(Formats, JsonKeysAreTheSameWhateverTheQuery) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  using Args = std::vector<std::string>;
  // The first query, and the first row met, set the reference; later ones are compared with it.
  // Optionals tell "not yet seen" from an empty key list.
  std::optional<std::vector<std::string>> topKeys, deviceKeys;
  // The queries differ in what could change the shape of the output: no criterion, one criterion,
  // near misses, no rows because of the limit, and a very tight bound.
  for (const Args& query : {Args{}, Args{"vio:..500"}, Args{"gbw:5..", "--near", "1"},
                            Args{"supply:dual", "--limit", "0"}, Args{"vio:..0.001"}}) {
    Args args = {"find", "--format", "json"};
    args.insert(args.end(), query.begin(), query.end());
    testing::FinderResult r = RunOn(folder.path(), args);
    SCOPED_TRACE(::testing::PrintToString(query));
    // Status 1 means that nothing matched and still comes with a full document. An error, such as
    // an unknown column, gives 2 and leaves nothing to parse.
    ASSERT_LE(r.status, 1) << r.err;
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& item : document.items()) keys.push_back(item.key());
    if (!topKeys) topKeys = keys;
    EXPECT_EQ(keys, *topKeys);
    // The status follows the total and not the rows written: "supply:dual" with --limit 0 writes
    // no device but has a total of 2, so its status is 0.
    EXPECT_EQ(r.status, document["total"] == 0 ? 1 : 0);
    // Near misses must have the same keys as matches, so that a script can read both lists with
    // the same code.
    for (const auto* rows : {&document["devices"], &document["near"]}) {
      for (const auto& row : *rows) {
        std::vector<std::string> rowKeys;
        for (const auto& item : row.items()) rowKeys.push_back(item.key());
        if (!deviceKeys) deviceKeys = rowKeys;
        EXPECT_EQ(rowKeys, *deviceKeys);
      }
    }
  }
  // Without this check the loop could pass without having seen a single row, and the dereference
  // below would be undefined.
  ASSERT_TRUE(deviceKeys);
  // name, the eighteen short names, the seven facts of a catalogue, fails
  EXPECT_EQ(deviceKeys->size(), 27u);
  // Both BETA (DUAL) and the third device (DUAL/SINGL) match, so the total is 2 though no row is
  // written.
  testing::FinderResult limited =
      RunOn(folder.path(), {"find", "supply:dual", "--limit", "0", "--format", "json"});
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(limited.out);
  EXPECT_EQ(limited.status, 0);
  EXPECT_EQ(document["total"], 2);
  EXPECT_EQ(document["devices"].size(), 0u);
  // The last argument runs the finder as on a terminal. The note then gives the rows shown out of
  // the total, here 1 of 2.
  testing::FinderResult table = RunOn(folder.path(), {"find", "supply:dual", "--limit", "1"}, true);
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.err, "1 of 2 devices\n");
}

TEST(Formats, TableAlignsItsColumnsAndCountsOnStandardError) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  // A terminal: the table unless asked otherwise.
  testing::FinderResult r = RunOn(folder.path(), kArgs, true);
  ASSERT_EQ(r.status, 0) << r.err;
  // Texts are left aligned and figures right aligned, two blanks apart: the longest name has 7
  // characters, so the 8 of "vio (µV)" end at cell 17. The dash for a figure not available is
  // three bytes and the micro sign two, yet each fills one cell; padding by bytes would shift
  // those rows.
  EXPECT_EQ(r.out,
            "name     vio (\xC2\xB5V)  iib (nA)  gbw (MHz)  supply\n"
            "ALPHA         400       0.2        1.5  SINGLE\n"
            "BETA            \xE2\x80\x94         \xE2\x80\x94         10  DUAL\n"
            "GA,M\"MA     -0.25         \xE2\x80\x94          \xE2\x80\x94  DUAL/SINGL\n");
  // The count stays out of standard output, which then holds nothing but the table.
  EXPECT_EQ(r.err, "3 devices\n");
}

TEST(Formats, ColumnsSortAndLimitChooseWhatIsListed) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  // The header is the first record, so each expected list begins with "name". The sort columns are
  // not among those shown, so this also tests sorting by a column that is left out.
  auto names = [&](std::vector<std::string> more) {
    testing::FinderResult r =
        RunOn(folder.path(), With({"find", "--columns", "name", "--format", "csv"}, more));
    std::vector<std::string> list;
    for (const auto& record : ReadCsv(r.out)) list.push_back(record.at(0));
    return list;
  };
  using Names = std::vector<std::string>;
  // Without --sort the devices keep the order of the database.
  EXPECT_EQ(names({}), (Names{"name", "ALPHA", "BETA", "GA,M\"MA"}));
  // Magnitudes are not the order: the sort is by the figure; what is not
  // available comes last either way.
  EXPECT_EQ(names({"--sort", "vio"}), (Names{"name", "GA,M\"MA", "ALPHA", "BETA"}));
  // "desc" turns round the figures alone: BETA, whose VIO is not available, stays last.
  EXPECT_EQ(names({"--sort", "vio:desc"}), (Names{"name", "ALPHA", "GA,M\"MA", "BETA"}));
  // The column's name is matched whatever its case.
  EXPECT_EQ(names({"--sort", "GBW:desc"}), (Names{"name", "BETA", "ALPHA", "GA,M\"MA"}));
  // Texts compare as strings: "SINGLE" is above "DUAL/SINGL", which is above its own prefix
  // "DUAL".
  EXPECT_EQ(names({"--sort", "supply:desc"}), (Names{"name", "ALPHA", "GA,M\"MA", "BETA"}));
  // The limit applies after the sort. Cutting first would keep ALPHA and BETA and lose the lowest
  // figure.
  EXPECT_EQ(names({"--sort", "vio", "--limit", "2"}), (Names{"name", "GA,M\"MA", "ALPHA"}));
  EXPECT_EQ(names({"--limit", "0"}), (Names{"name"}));
}

TEST(Formats, OneColumnCsvWritesAnEmptyValueAsAnEmptyField) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  testing::FinderResult r = RunOn(folder.path(), {"find", "--columns", "iib", "--format", "csv"});
  // In a listing of one column an empty value without quotes would be a blank line, which libcsv
  // skips, so two of the three devices would vanish. The pair of quotes keeps the record.
  EXPECT_EQ(r.out, "iib (nA)\r\n0.2\r\n\"\"\r\n\"\"\r\n");
  EXPECT_EQ(ReadCsv(r.out), (Records{{"iib (nA)"}, {"0.2"}, {""}, {""}}));
}

// The CSV goes to the stream in pieces: a listing of several pieces, its
// records cut by no piece's end, and the same whether its rows are held
// (WriteCsv) or written as they are made (CsvWriter).
TEST(Formats, ALongCsvIsWholeInEveryRecord) {
  Listing listing;
  listing.columns = {Column{"name"}, Column{"note"}};
  // Adds the "fails" column, which is why each expected record has three fields for two columns.
  listing.withNear = true;
  Records expected{{"name", "note", "fails"}};
  for (int i = 0; i < 5000; ++i) {
    Row row;
    std::string name = "DEVICE" + std::to_string(i);
    // The notes vary in length from 0 to 39 characters, so records end at shifting offsets, and
    // every seventh has a comma and quotes that must be escaped.
    std::string note = i % 7 == 0 ? "a \"quoted\", note" : std::string(i % 40, 'x');
    row.cells.resize(2);
    row.cells[0].text = name;
    row.cells[1].text = note;
    if (i % 5 == 0) {
      row.fails.emplace_back();
      row.fails.back().description = "vio 620 > 500 \xC2\xB5V";
    }
    // Expected records are added in the order of i, while the next line deals even numbers to the
    // matches and odd ones to the near misses. The stable partition below then brings them to 0,
    // 2, 4 ... 1, 3, 5, leaving the header in front.
    expected.push_back({name, note, row.fails.empty() ? "" : row.fails[0].description});
    (i % 2 ? listing.nearRows : listing.rows).push_back(row);
  }
  // The near misses come after the matches.
  std::stable_partition(expected.begin() + 1, expected.end(),
                        [](const auto& record) { return std::stoi(record[0].substr(6)) % 2 == 0; });
  std::ostringstream held, made;
  WriteCsv(held, listing);
  {
    // The block destroys the writer before its stream is read, so whatever it still writes at its
    // end is part of the comparison.
    CsvWriter csv(made, listing);
    for (const Row& row : listing.rows) csv.Write(row);
    for (const Row& row : listing.nearRows) csv.Write(row);
  }
  // Guards the test's premise: a short text might go out in one piece and prove nothing about the
  // cuts.
  EXPECT_GT(held.str().size(), 128u * 1024);
  EXPECT_EQ(made.str(), held.str());
  // The equality above would also hold if both ways were wrong alike, so the content is read back
  // and compared too.
  EXPECT_EQ(ReadCsv(held.str()), expected);
}

// On a terminal the default table fits its width: the key figures of the
// default go from the right, the name and the criteria's fields stay, and a
// note says what was left out; a pipe gets every column.
TEST(Formats, TheDefaultTableFitsTheTerminal) {
  using Words = std::vector<std::string>;
  // Calls RunFinder directly because the terminal's width has to be given. A width of 0 stands for
  // no limit and yields the whole table.
  auto run = [](size_t width, const Words& more) {
    Words args = {"find", "--db", testing::DemoFolder().string(), "--format", "table"};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out, err;
    int status = platform::ExitCode(RunFinder(args, FinderStreams{out, err, true, nullptr, width}));
    EXPECT_EQ(status, 0) << err.str();
    return std::pair{out.str(), err.str()};
  };
  auto widest = [](const std::string& text) {
    size_t widest = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      size_t cells = 0;
      // Counts characters and not bytes: a UTF-8 continuation byte has the top bits 10 and is left
      // out. The micro sign, C2 B5, thus counts once, for its C2.
      for (char c : line) cells += (c & 0xC0) != 0x80 ? 1 : 0;
      widest = std::max(widest, cells);
    }
    return widest;
  };
  const std::pair<size_t, Words> cases[] = {
      {80, {"vio:..500u", "amps:2"}},
      {60, {"vio:..500u", "amps:2"}},
      {40, {"sr:1.."}},
      {80, {"cmrr:80..", "icc:..5", "vn10khz:..50", "tech:jfet"}}};
  for (const auto& [width, criteria] : cases) {
    SCOPED_TRACE(::testing::PrintToString(criteria) + " at " + std::to_string(width));
    auto [whole, wholeNote] = run(0, criteria);
    auto [narrow, note] = run(width, criteria);
    // If the whole table already fitted there would be nothing to leave out, and the checks below
    // would mean little.
    ASSERT_GT(widest(whole), width) << whole.substr(0, whole.find('\n'));
    EXPECT_LE(widest(narrow), width) << narrow.substr(0, narrow.find('\n'));
    EXPECT_NE(note.find("left out to fit " + std::to_string(width) + " columns:"),
              std::string::npos)
        << note;
    EXPECT_EQ(wholeNote.find("left out"), std::string::npos) << wholeNote;
    std::string header = narrow.substr(0, narrow.find('\n'));
    EXPECT_TRUE(header.starts_with("name ")) << header;
    // The field is the part before the colon, "vio" for "vio:..500u", and must still be in the
    // narrow header.
    for (const std::string& c : criteria)
      EXPECT_NE(header.find(c.substr(0, c.find(':'))), std::string::npos) << header;
  }
  // Columns asked for are all shown, wide or not.
  auto [asked, askedNote] = run(30, {"--columns", "name,vio,iib,gbw,sr,icc"});
  EXPECT_EQ(askedNote.find("left out"), std::string::npos) << askedNote;
  // icc is the last column asked for, so it would be the first to go if the table were fitted from
  // the right.
  EXPECT_NE(asked.find("icc (mA)"), std::string::npos);
}

TEST(Formats, SeveralSortKeysOrderTheMatchesAndTheNearMisses) {
  ::tessavar::testing::DeviceFixture f = testing::Devices({{"A", "DUAL", "10", "1"},
                                                           {"B", "DUAL", "5", "2"},
                                                           {"C", "SINGLE", "5", "3"},
                                                           {"D", "SINGLE", "20", ""}});
  DatabaseFolder folder(f.db);
  using Names = std::vector<std::string>;
  // The second parameter picks the list of the document to read, "devices" or "near".
  auto names = [&](std::vector<std::string> more, const std::string& rows = "devices") {
    testing::FinderResult r =
        RunOn(folder.path(), With({"find", "--columns", "name", "--format", "json"}, more));
    // A query with near misses but no match ends with 1, so both outcomes are accepted here.
    EXPECT_LE(r.status, 1) << r.err;
    Names list;
    nlohmann::json document = nlohmann::json::parse(r.out);
    for (const auto& row : document[rows]) list.push_back(row["name"]);
    return list;
  };
  // Each case has a tie or a gap to settle. In "vio,gbw:desc" B and C share a VIO of 5, and C goes
  // first with a GBW of 3 against 2; D's missing GBW puts it last in "gbw:desc,name".
  const std::pair<std::string, Names> cases[] = {
      {"supply,vio", {"B", "A", "C", "D"}},    {"supply:desc,vio:desc", {"D", "C", "A", "B"}},
      {"vio,gbw:desc", {"C", "B", "A", "D"}},  {"vio:asc,name:desc", {"C", "B", "A", "D"}},
      {"gbw:desc,name", {"C", "B", "A", "D"}},
  };
  for (const auto& [keys, expected] : cases) EXPECT_EQ(names({"--sort", keys}), expected) << keys;
  // Near misses that fail as many criteria: by the keys, then the smallest miss.
  EXPECT_EQ(names({"gbw:5..", "--near", "1", "--sort", "vio:desc"}, "near"),
            (Names{"D", "A", "C", "B"}));
  // Without keys the miss alone decides: against 5, C's 3 is a factor of 1.67 short, B's 2 a
  // factor of 2.5 and A's 1 a factor of 5, while D has no figure. In the sorted run above, the
  // same factor settles the tie of C and B.
  EXPECT_EQ(names({"gbw:5..", "--near", "1"}, "near"), (Names{"C", "B", "A", "D"}));
  // The second key is the wrong one, so a valid first key must not hide it.
  testing::FinderResult bad = RunOn(folder.path(), {"find", "--sort", "vio,foo"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown column 'foo'"), std::string::npos) << bad.err;
}

TEST(Formats, DefaultColumnsAreTheNameTheCriteriaAndTheKeyFigures) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  // Neither --columns nor --format is given, so the default columns appear as CSV. The criterion's
  // field comes right after the name, and --near adds "fails" at the end.
  testing::FinderResult r = RunOn(folder.path(), {"find", "cmrr<=200000", "--near", "1"});
  Records records = ReadCsv(r.out);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], (std::vector<std::string>{"name", "cmrr (dB)", "vccmin (V)", "vccmax (V)",
                                                  "vio (\xC2\xB5V)", "iib (nA)", "gbw (MHz)",
                                                  "sr (V/\xC2\xB5s)", "fails"}));
}

}  // namespace
}  // namespace tessavar::finder
