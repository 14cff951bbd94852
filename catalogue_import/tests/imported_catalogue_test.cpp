// The import to the catalogue database on small fixtures: every row a device
// under its full part number, the figures as read, the facts where the row
// gives them and NULL where it does not.
#include "catalogue_import/imported_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "importer/importer.h"

namespace tessavar::catalogue_import {
namespace {

using catalogue_file::CatalogueValue;

const std::string kFixture =
    std::string(TESSAVAR_SOURCE_DIR) + "/importer/tests/fixtures/catalogue_rows.csv";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

importer::ImportResult Imported(const std::string& csv, const std::string& name = "parts.csv",
                                importer::ImportOptions options = {}) {
  importer::SourceTable table;
  std::string error;
  EXPECT_TRUE(importer::ReadCsv(csv, name, table, error)) << error;
  options.date = "2026-12-21";
  return importer::ImportCatalogue(table, {name}, options);
}

// The devices of a catalogue by part number, each a map of column name to
// value.
using Device = std::map<std::string, CatalogueValue>;
std::map<std::string, Device> ByPart(const catalogue_file::Catalogue& c) {
  std::map<std::string, Device> out;
  const auto columns = catalogue_file::CatalogueColumns();
  for (const auto& record : c.devices) {
    Device d;
    for (size_t i = 0; i < columns.size(); ++i) d[std::string(columns[i].name)] = record[i];
    out[std::get<std::string>(record[0])] = d;
  }
  return out;
}

bool IsNull(const CatalogueValue& v) {
  return std::holds_alternative<std::monostate>(v);
}
std::string Text(const CatalogueValue& v) {
  const auto* t = std::get_if<std::string>(&v);
  return t ? *t : "(not a text)";
}

TEST(ImportedCatalogue, EveryRowIsADeviceUnderItsFullPartNumber) {
  importer::ImportResult r = Imported(FileText(kFixture), "catalogue_rows.csv");
  ASSERT_EQ(r.outcome, importer::ImportOutcome::Done);
  catalogue_file::Catalogue c = ImportedCatalogue(r);
  std::map<std::string, Device> devices = ByPart(c);
  // Eleven rows, one part number twice: the first row kept.
  ASSERT_EQ(c.devices.size(), 10u);
  for (const char* part : {"OPA277UA/2K5(TOKMAS)", "OPA277UA/2K5", "OP07CDR(LX)", "OP07CDR(UMW)",
                           "OP07CDR", "MCP6V11UT-E/LT", "MCP6V11UT-E/OT", "ADA4077-2BRZ-R7"})
    EXPECT_TRUE(devices.count(part)) << part;
  EXPECT_DOUBLE_EQ(std::get<double>(devices["OP07CDR(LX)"]["VioMax25"]), 60);  // µV
  EXPECT_EQ(std::get<int64_t>(devices["OP07CDR(LX)"]["SourceRow"]), 4);
  EXPECT_NE(r.report.find("catalogue_rows.csv row 12: OP07CDR(LX) again, as in catalogue_rows.csv "
                          "row 4"),
            std::string::npos)
      << r.report;
  // In part number order, as the data book lists them.
  for (size_t i = 1; i < c.devices.size(); ++i)
    EXPECT_LT(std::get<std::string>(c.devices[i - 1][0]), std::get<std::string>(c.devices[i][0]));

  const Device& tagged = devices["OPA277UA/2K5(TOKMAS)"];
  EXPECT_EQ(Text(tagged.at("Maker")), "Tokmas");
  EXPECT_EQ(Text(tagged.at("Package")), "SOIC-8");
  EXPECT_EQ(std::get<int64_t>(tagged.at("AmplifiersPerPackage")), 1);
  EXPECT_EQ(Text(tagged.at("DatasheetUrl")), "https://example.com/datasheet/C18214522.pdf");
  EXPECT_EQ(Text(tagged.at("SourcePartNumber")), "C18214522");
  EXPECT_EQ(Text(tagged.at("SourceFile")), "catalogue_rows.csv");
  EXPECT_EQ(std::get<int64_t>(tagged.at("SourceRow")), 2);
  EXPECT_EQ(std::get<double>(tagged.at("VccSingleMin")), 4.5);
  EXPECT_EQ(std::get<double>(tagged.at("VccSingleMax")), 36);
  EXPECT_EQ(std::get<double>(tagged.at("VccDualMin")), 2.25);
  EXPECT_EQ(std::get<double>(tagged.at("VccDualMax")), 18);
  EXPECT_EQ(std::get<double>(tagged.at("Noise1kHz")), 11);
  EXPECT_TRUE(IsNull(tagged.at("IioTyp25"))) << "the fixture has no offset current column";
  // What the row does not say is unknown: the supply the figures were
  // measured with, the rail-to-rail sides ("-"), the protections.
  for (const char* unknown : {"MeasuredSupply", "RailToRailInput", "RailToRailOutput",
                              "ShortCircuitProtection", "LatchUpProtection", "OffsetAdjust",
                              "Technology", "Noise10Hz", "Noise10kHz", "DataBookPage"})
    EXPECT_TRUE(IsNull(tagged.at(unknown))) << unknown;
  EXPECT_EQ(std::get<int64_t>(tagged.at("Compensation")), 1);
  EXPECT_TRUE(IsNull(devices["OP07CDR(UMW)"]["Compensation"]));
}

TEST(ImportedCatalogue, NoiseIsKeptAtItsFrequency) {
  importer::ImportResult r = Imported(FileText(kFixture));
  std::map<std::string, Device> devices = ByPart(ImportedCatalogue(r));
  EXPECT_EQ(std::get<double>(devices["ADA4077-2BRZ-R7"]["Noise1kHz"]), 6.9);  // "@1000Hz"
  EXPECT_EQ(std::get<double>(devices["OP27GSZ-REEL7"]["Noise10Hz"]), 3.8);
  EXPECT_TRUE(IsNull(devices["OP27GSZ-REEL7"]["Noise1kHz"]));
  // At 500 Hz no column: among the noise conditions, with its frequency.
  const Device& at500 = devices["MCP6V11UT-E/LT"];
  EXPECT_TRUE(IsNull(at500.at("Noise1kHz")));
  EXPECT_NE(Text(at500.at("NoiseConditions")).find("500Hz"), std::string::npos)
      << Text(at500.at("NoiseConditions"));
}

// A device whose supply is not given has no range at all, so that neither
// the single nor the dual supply lists it; a range given alone is the only
// one.
TEST(ImportedCatalogue, ASupplyNotGivenIsNoRange) {
  importer::ImportResult r = Imported(FileText(kFixture));
  std::map<std::string, Device> devices = ByPart(ImportedCatalogue(r));
  for (const char* column : {"VccSingleMin", "VccSingleMax", "VccDualMin", "VccDualMax"})
    EXPECT_TRUE(IsNull(devices["OP27GSZ-REEL7"][column])) << column;
  EXPECT_TRUE(IsNull(devices["OP07CDR(LX)"]["VccSingleMin"]));
  EXPECT_EQ(std::get<double>(devices["OP07CDR(LX)"]["VccDualMax"]), 18);
  EXPECT_TRUE(IsNull(devices["MCP6V11UT-E/LT"]["VccDualMax"]));
  EXPECT_NE(r.report.find("no supply range given; unknown, so neither SINGLE nor DUAL lists it: 1"),
            std::string::npos)
      << r.report;
  // Nothing in the report or the notice speaks of the classic field's SINGLE.
  EXPECT_EQ(r.report.find("written SINGLE"), std::string::npos);
  EXPECT_EQ(r.sources.notice.find("tested with"), std::string::npos);
}

// The sides a rail-to-rail column names, in the forms exports write them.
TEST(ImportedCatalogue, RailToRailSidesAsTheCellNamesThem) {
  struct Case {
    const char* cell;
    std::optional<int64_t> input, output;
  };
  const Case cases[] = {
      {"Rail-to-Rail Input, Rail-to-Rail Output", 1, 1},
      {"Rail-to-rail output", std::nullopt, 1},
      {"In, Out", 1, 1},
      {"Out", std::nullopt, 1},
      {"RRIO", 1, 1},
      {"No", 0, 0},
      {"-", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"Differential", std::nullopt, std::nullopt},
      {"\xE8\xBD\xA8\xE5\x88\xB0\xE8\xBD\xA8", std::nullopt, std::nullopt},  // no side named
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    importer::ImportResult r =
        Imported(std::string("Mfr Part #,Rail to rail\nTLV9001IDBVR,\"") + c.cell + "\"\n");
    ASSERT_EQ(r.outcome, importer::ImportOutcome::Done);
    Device d = ByPart(ImportedCatalogue(r))["TLV9001IDBVR"];
    auto flag = [](const CatalogueValue& v) -> std::optional<int64_t> {
      if (IsNull(v)) return std::nullopt;
      return std::get<int64_t>(v);
    };
    EXPECT_EQ(flag(d["RailToRailInput"]), c.input);
    EXPECT_EQ(flag(d["RailToRailOutput"]), c.output);
  }
  // An output type names the output alone.
  importer::ImportResult typed = Imported("Mfr Part #,Output Type\nLMV321IDBVR,Rail-to-Rail\n");
  Device d = ByPart(ImportedCatalogue(typed))["LMV321IDBVR"];
  EXPECT_EQ(std::get<int64_t>(d["RailToRailOutput"]), 1);
  EXPECT_TRUE(IsNull(d["RailToRailInput"]));
}

// Figures that the classic fields cannot hold are kept as read, and more
// devices than the classic files take are imported.
TEST(ImportedCatalogue, NoLimitOfTheClassicFiles) {
  std::string csv = "Mfr Part #,Ib - input bias current,Quiescent current(iq)\n";
  for (int i = 0; i < 1500; ++i)
    csv += "LONGPARTNUMBER-" + std::to_string(i) + "-REEL7/2K5,20fA,0.000123456789mA\n";
  importer::ImportResult r = Imported(csv);
  ASSERT_EQ(r.outcome, importer::ImportOutcome::Done);
  catalogue_file::Catalogue c = ImportedCatalogue(r);
  ASSERT_EQ(c.devices.size(), 1500u);
  Device d = ByPart(c)["LONGPARTNUMBER-7-REEL7/2K5"];
  EXPECT_DOUBLE_EQ(std::get<double>(d["IibTyp25"]), 20e-6);  // nA
  EXPECT_DOUBLE_EQ(std::get<double>(d["IccMax25"]), 0.000123456789);
  // The file SQLite makes of it opens again with every device.
  std::string error;
  ASSERT_TRUE(catalogue_file::CatalogueFileBytes(c, error).has_value()) << error;
}

TEST(ImportedCatalogue, ARowWithoutPartNumberOrNoDeviceIsReported) {
  importer::ImportResult none = Imported("Mfr Part #,Slew rate\n,1V/us\n");
  EXPECT_EQ(none.outcome, importer::ImportOutcome::BadInput);
  ASSERT_FALSE(none.errors.empty());
  EXPECT_NE(none.errors.front().find("no device to import"), std::string::npos);
  importer::ImportResult headerOnly = Imported("Mfr Part #,Slew rate\n");
  EXPECT_EQ(headerOnly.outcome, importer::ImportOutcome::BadInput);
}

}  // namespace
}  // namespace tessavar::catalogue_import
