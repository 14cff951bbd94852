// The model image: read back, it is the model its rows make; a file opens
// to the same model with or without it; an image with any fault a crafted
// one could have is refused whole, with what is wrong, and nothing kept.
#include "catalogue_file/model_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/page_seal.h"
#include "catalogue_file/tests/memory_image.h"
#include "catalogue_file/tests/run_sql.h"
#include "catalogue_file/tests/same_model.h"
#include "catalogue_generator/generated_catalogue.h"
#include "database/lookups.h"
#include "database/parameters.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_file {
namespace {

namespace fs = std::filesystem;
using database::Database;
using database::ParameterId;
using testing::ExpectSameModel;

using testing::MemoryImage;
using testing::Sections;

// Builds one device's record by column name. Columns that are not Set keep the default value the
// record was made with, which is how a device comes to lack a fact. Set returns the row itself so
// that calls can be chained, and values is taken at the end. at() throws for an index outside the
// record, and a negative index fails the same way, since the cast makes it huge.
struct Row {
  CatalogueRecord values = CatalogueRecord(CatalogueColumns().size());
  Row& Set(std::string_view column, CatalogueValue v) {
    values.at(static_cast<size_t>(ColumnIndex(column))) = std::move(v);
    return *this;
  }
};

// Rows with every kind of fact: part numbers cut and not, one that fits a
// name but loses it to a cut one, both supply ranges, conditions, flags,
// noise, shared and long texts, code page 437 letters, nothing at all.
Catalogue Varied() {
  // The order of the devices matters: the tests below reach them by place, counted from 0 in the
  // vectors and from 1 in messages and SQL, so devices[2] here is "device 3" there. Moving a row
  // or adding one in between changes what those tests expect.
  Catalogue c;
  c.devices.push_back(Row()
                          .Set("PartNumber", std::string("ADA4077-2BRZ-R7"))
                          .Set("Maker", std::string("Ma\xC3\x9F"))
                          .Set("Package", std::string("SOIC-8"))
                          .Set("AmplifiersPerPackage", int64_t{2})
                          .Set("Technology", std::string("Bipolar"))
                          .Set("Compensation", int64_t{1})
                          .Set("MeasuredSupply", std::string("DUAL"))
                          .Set("VccSingleMin", 4.5)
                          .Set("VccSingleMax", 36.0)
                          .Set("VccDualMin", 2.25)
                          .Set("VccDualMax", 18.0)
                          .Set("TemperatureMin", -40.0)
                          .Set("TemperatureMax", 125.0)
                          .Set("VioMax25", 25.0)
                          .Set("IibTyp25", 0.00002)
                          .Set("Noise1kHz", 7.5)
                          .Set("RailToRailOutput", int64_t{1})
                          .Set("RailToRailInput", int64_t{0})
                          .Set("VioConditions", std::string("RS = 50\nVO = 0"))
                          .Set("DataBookPage", std::string("3-117"))
                          .Set("DatasheetUrl", std::string("https://example.com/ada4077.pdf"))
                          .Set("SourcePartNumber", std::string("584-ADA4077-2BRZR7"))
                          .values);
  // Its part number has 11 characters, as many as a shown name may have: the first ten of device
  // 1's 15 and the mark of a cut name. The two therefore want the same name. Its -0.0 compares
  // equal to 0.0 but carries a sign bit of its own.
  c.devices.push_back(Row()
                          .Set("PartNumber", std::string("ADA4077-2B\u00BB"))
                          .Set("Maker", std::string("Ma\xC3\x9F"))
                          .Set("VioMax25", -0.0)
                          .Set("VioConditions", std::string("VCC = 5 V"))
                          .values);
  // A part number and nothing else: all its figures, texts and conditions are absent.
  c.devices.push_back(Row().Set("PartNumber", std::string("NONE")).values);
  // This part number is exactly 11 characters long, so it fits a name uncut. The link of 70000
  // characters is longer than 16 bits can count, so offsets and lengths of texts need more than
  // that.
  c.devices.push_back(Row()
                          .Set("PartNumber", std::string("OP07CDR(LX)"))
                          .Set("VccSingleMin", 1.8)
                          .Set("AmplifiersPerPackage", int64_t{3})
                          .Set("ShortCircuitProtection", int64_t{1})
                          .Set("DatasheetUrl", std::string(70000, 'x'))
                          .values);
  return c;
}

// Makes the model straight from the rows' values, with no file between, as the measure an image is
// compared with. It checks with EXPECT because ASSERT returns without a value and cannot stand in
// a function that returns one; after a failure the caller still gets whatever was filled.
Database Filled(const Catalogue& c) {
  Database db;
  std::string error;
  EXPECT_TRUE(FillDatabase(c, db, error)) << error;
  return db;
}

TEST(ModelImage, ReadsBackAsTheModelItWasWrittenFrom) {
  // Four varied devices, 3000 generated ones and none at all: the empty catalogue must also give
  // an image that reads back as Read, not as a fault.
  for (const Catalogue& c :
       {Varied(), catalogue_generator::GeneratedCatalogue(3000), Catalogue{}}) {
    SCOPED_TRACE(std::to_string(c.devices.size()) + " devices");
    const Database rows = Filled(c);
    MemoryImage image;
    ASSERT_TRUE(WriteModelImage(rows, image));
    Database read;
    std::string problem;
    ASSERT_EQ(ReadModelImage(image, read, problem), ImageReading::Read) << problem;
    ExpectSameModel(rows, read);
    // Each field in as few bytes as the devices need: no more than the
    // model holds, much less than 2 bytes a field.
    if (c.devices.size() == 3000) {
      // For 3000 devices the bound is 600000 bytes. Of the three catalogues this one alone is
      // measured, picked out by its count.
      EXPECT_LT(image.sections.at("records").size(), c.devices.size() * 200);
    }
  }
}

struct Folder : tessavar::testing::TempFolder {
  Folder() : TempFolder("image") {}
};

// What an open gave: the verdict, the message and the model together, so that a test can also look
// at what a failed open left in the model.
struct Load {
  Database db;
  std::string error;
  bool loaded = false;
};

// Opens the file as the program would, with a file system rooted in the file's own folder. Whether
// it loads by image or by rows is not told here; the tests work that out from the file's size, its
// seal or the figures shown.
Load LoadFile(const fs::path& file) {
  Load l;
  platform::FileSystem files(file.parent_path());
  l.loaded = LoadCatalogueDatabase(file, l.db, files, l.error);
  return l;
}

TEST(ModelImage, AFileOpensToTheSameModelWithOrWithoutItsImage) {
  Folder folder;
  for (const Catalogue& c : {Varied(), catalogue_generator::GeneratedCatalogue(3000)}) {
    SCOPED_TRACE(std::to_string(c.devices.size()) + " devices");
    std::string error;
    // Both rounds use the same two paths, so the second catalogue is written over the first.
    const fs::path with = folder.dir / "with.db", without = folder.dir / "without.db";
    ASSERT_TRUE(catalogue_generator::WriteCatalogueFile(c, with, error)) << error;
    ASSERT_TRUE(catalogue_generator::WriteCatalogueFile(c, without, error, ImageKept::LeftOut))
        << error;
    const Load image = LoadFile(with), rows = LoadFile(without);
    ASSERT_TRUE(image.loaded) << image.error;
    ASSERT_TRUE(rows.loaded) << rows.error;
    ExpectSameModel(rows.db, image.db);
    EXPECT_EQ(image.db.matchList.size(), rows.db.matchList.size());
    // The larger size shows that the image really is in the one file. Without this check, two
    // files both lacking an image would compare equal and prove nothing.
    EXPECT_GT(fs::file_size(with), fs::file_size(without));
  }
}

TEST(ModelImage, ACatalogueTheOpenWouldRefuseGetsNoImage) {
  Catalogue c = Varied();
  // An infinite figure in device 3, which has no figures otherwise. Writing still succeeds and
  // yields a file, but the default way of writing then gives byte for byte what LeftOut gives.
  c.devices[2][static_cast<size_t>(ColumnIndex("VioMax25"))] =
      std::numeric_limits<double>::infinity();
  std::string error;
  auto with = CatalogueFileBytes(c, error);
  auto without = CatalogueFileBytes(c, error, ImageKept::LeftOut);
  ASSERT_TRUE(with && without) << error;
  EXPECT_EQ(*with, *without);
}

// Stream buffer iterators take the bytes raw, skipping no white space, and binary mode keeps line
// ends as they are. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// trunc drops the old content, so no tail of a longer file remains. The stream is a temporary that
// closes at the end of the statement, so the bytes are written out before the caller reads the
// seal or opens the file.
void Overwrite(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Another program's edit of a figure breaks the seal: the open reads the
// rows, and shows the figure as edited, not as the image has it.
TEST(ModelImage, AFileChangedByAnotherProgramIsReadByItsRows) {
  Folder folder;
  const fs::path file = folder.dir / "catalogue.db";
  std::string error;
  ASSERT_TRUE(catalogue_generator::WriteCatalogueFile(Varied(), file, error)) << error;
  // Seen whole before the edit, so that the Broken seal further down is the work of the UPDATE and
  // not of the writing.
  ASSERT_EQ(ReadSeal(file), Seal::Whole);
  const Load before = LoadFile(file);
  ASSERT_TRUE(before.loaded) << before.error;
  EXPECT_DOUBLE_EQ(database::Number(before.db, 1, ParameterId::VioMax25).Magnitude(), 25);
  testing::RunSql(file, "UPDATE device SET VioMax25 = 31.5 WHERE Number = 1");
  ASSERT_EQ(ReadSeal(file), Seal::Broken);
  const Load after = LoadFile(file);
  ASSERT_TRUE(after.loaded) << after.error;
  // The image in the file still holds 25, since the UPDATE touched the device table alone. Reading
  // 31.5 therefore proves that the rows were used.
  EXPECT_DOUBLE_EQ(database::Number(after.db, 1, ParameterId::VioMax25).Magnitude(), 31.5);
  EXPECT_EQ(database::Value(after.db, 1, ParameterId::VioMax25), "31.5");
}

// An image changed and the file sealed again, as one made to deceive
// would be: refused with what is wrong, nothing of it kept.
TEST(ModelImage, ACraftedImageInASealedFileIsRefusedByName) {
  Folder folder;
  const fs::path file = folder.dir / "catalogue.db";
  // Each statement changes the stored sections in the model table and leaves the device rows as
  // they were. The problem is the start of the expected message, not the whole of it. In the last
  // case the first byte of the records, the length of device 1's name, becomes 0x0C, which is 12
  // and one more than a name may have.
  const struct {
    const char* name;
    std::string sql;
    std::string problem;
  } cases[] = {
      {"its records cut short",
       "UPDATE model SET bytes = substr(bytes, 2) WHERE section = 'records'",
       "is damaged: its model image holds "},
      {"a section missing", "DELETE FROM model WHERE section = 'facts'",
       "is damaged: its model image has no facts"},
      {"a name longer than a name",
       "UPDATE model SET bytes = CAST(x'0C' || substr(bytes, 2) AS BLOB) WHERE section = "
       "'records'",
       "is damaged: its model image: device 1: a name of 12 characters, at most 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // Written anew for each case, so that one case's change does not carry over into the next.
    ASSERT_TRUE(catalogue_generator::WriteCatalogueFile(Varied(), file, error)) << error;
    testing::RunSql(file, c.sql);
    std::vector<uint8_t> bytes = Bytes(file);
    // The SQL edit has broken the seal. Without sealing again, the open would fall back on the
    // rows, which are intact, and load the file without ever looking at the changed image.
    ASSERT_TRUE(SealPages(bytes));
    Overwrite(file, bytes);
    ASSERT_EQ(ReadSeal(file), Seal::Whole);
    Load l = LoadFile(file);
    EXPECT_FALSE(l.loaded);
    EXPECT_TRUE(l.error.starts_with(c.problem)) << l.error;
    EXPECT_EQ(l.db.DeviceCount(), 0);
    EXPECT_TRUE(l.db.facts.empty());
    // The terminal's and the page's start name the file.
    platform::FileSystem files(folder.dir);
    database::Database db;
    // The same refusal through the call a program starts with: its message is the file's path, a
    // line break and then the text LoadCatalogueDatabase gave.
    EXPECT_FALSE(StartOnCatalogue(file, db, files, error));
    EXPECT_EQ(error, file.string() + "\n" + l.error);
  }
}

// Where a parameter's index and conditions are in a record.
const database::ParameterInfo& Vio() {
  return database::Parameter(ParameterId::VioMax25);
}

TEST(ModelImage, AnImageWithAnyFaultIsRefusedWholeWithWhatIsWrong) {
  const Database rows = Filled(Varied());
  const std::string vio(Vio().name);
  // The counts in the expected messages are taken from the model itself, so they follow Varied
  // when its figures or conditions change.
  const int vioValues = rows.sectionCounts[Vio().section];
  const int phrases = rows.sectionCounts[database::kConditionSection];
  const size_t blocks = rows.factTexts.Blocks().size();
  MemoryImage whole;
  ASSERT_TRUE(WriteModelImage(rows, whole));
  const size_t recordBytes = whole.sections.at("records").size();
  // A case spoils the image in one of two places. The model function puts a bad value into the
  // model, which the writer then writes out as it is; the sections function alters bytes already
  // written, for faults that lie in the layout itself, such as sizes, counts and lengths. The one
  // not needed is nullptr.
  const struct {
    const char* name;
    std::function<void(Database&)> model;     // before the image is written
    std::function<void(Sections&)> sections;  // after
    std::string problem;
  } cases[] = {
      {"an index past its dictionary",
       [&](Database& db) { db.deviceTable[1].fields[Vio().recordOffset] = 9; }, nullptr,
       "its model image: device 2: " + vio + " index 9 past " + std::to_string(vioValues) +
           " values"},
      {"more conditions than the field holds",
       [&](Database& db) { db.deviceTable[0].fields[Vio().conditionOffset] = 17; }, nullptr,
       "its model image: device 1: 17 " + vio + " conditions, at most 16"},
      {"a condition past the phrases",
       [&](Database& db) { db.deviceTable[0].fields[Vio().conditionOffset + 2] = 40; }, nullptr,
       "its model image: device 1: " + vio + " condition 40 past " + std::to_string(phrases) +
           " phrases"},
      {"a packed byte no byte holds",
       [](Database& db) { db.deviceTable[2].fields[database::kPackageByteOffset] = 300; }, nullptr,
       "its model image: device 3: a packed byte of 300"},
      {"a text past the texts",
       [](Database& db) {
         // Offset 135536 with length 4: far beyond the 70000 characters of the longest text here,
         // so the span is refused for where it starts, though it is short.
         db.facts[0].datasheet = {70000 + 65536, 4};
       },
       nullptr, "its model image: device 1: a text past its texts"},
      {"a shared text past the table", [](Database& db) { db.facts[3].package = 9; }, nullptr,
       "its model image: device 4: shared text 9 past 3"},
      {"a flag that is neither", [](Database& db) { db.facts[1].railToRailInput = 4; }, nullptr,
       "its model image: device 2: a flag of 5"},
      {"a noise key of no number",
       [](Database& db) {
         // Read as the bits of a double, this is a NaN: the exponent bits are all set and the
         // fraction is not zero. The dictionary case below uses another NaN pattern, so comparing
         // with one fixed pattern would not catch both.
         db.facts[0].noise1kHz = database::ValueNumber::OfKey(0x7FF8000000000000);
       },
       nullptr, "its model image: device 1: a noise that is no number"},
      {"a dictionary key of no number",
       [](Database& db) {
         db.numbers[Vio().section][1] = database::ValueNumber::OfKey(0x7FF0000000000001);
       },
       nullptr,
       "its model image holds no number in entry 1 of section " + std::to_string(Vio().section)},
      {"a name longer than a shown name", nullptr, [](Sections& s) { s["records"][0] = 12; },
       "its model image: device 1: a name of 12 characters, at most 11"},
      {"a text longer than its section's", nullptr, [](Sections& s) { s["dictionaries"][0] = 200; },
       "its model image holds a text of 200 characters in section 0, at most 3"},
      {"dictionaries cut short", nullptr, [](Sections& s) { s["dictionaries"].pop_back(); },
       "its model image is cut short in section 35"},
      {"bytes after the dictionaries", nullptr, [](Sections& s) { s["dictionaries"].push_back(0); },
       "its model image has bytes after its dictionaries"},
      {"texts of another size than their blocks", nullptr,
       [](Sections& s) { s["texts"].push_back(0); },
       "its model image holds texts of another size than its blocks"},
      {"a shared text's span past its block", nullptr,
       [&](Sections& s) {
         // (the blocks' sizes, then shared text 1's offset and length)
         s["texts"][4 * blocks + 4 + 2] = 0x10;
       },
       "its model image has shared text 1 past its texts"},
      {"records of another size than the devices'", nullptr,
       [](Sections& s) { s["records"].pop_back(); },
       "its model image holds " + std::to_string(recordBytes - 1) +
           " bytes of records for 4 devices, not " + std::to_string(recordBytes)},
      {"a section missing", nullptr, [](Sections& s) { s.erase("facts"); },
       "its model image has no facts"},
      {"more values than a section may hold", nullptr,
       [](Sections& s) {
         // Sets the four bytes to 0, 0, 1, 0, lowest byte first, which is 1 << 16 = 65536, one
         // more than the limit. The counts start at byte 10 of the head and take 4 bytes each; the
         // next case steps over 36 of them to reach the fields' widths.
         for (size_t b = 0; b < 4; ++b) s["head"][4 + 4 + 2 + b] = b == 2;  // section 0's count
       },
       "its model image counts 65536 values in section 0, at most 65535"},
      {"a field wider than a field", nullptr,
       [](Sections& s) { s["head"][4 + 4 + 2 + 4 * 36 + 4 + 4 + 20] = 3; },
       "its model image gives record field 20 3 bytes"},
      {"a head of another size", nullptr, [](Sections& s) { s["head"].push_back(0); },
       "its model image has a head of 375 bytes, not 374"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that faults do not add up and each message has one cause.
    Database model = rows;
    // A std::function made from nullptr is empty and tests false; calling it would throw.
    if (c.model) c.model(model);
    MemoryImage image;
    // The writer must accept the faulty model: it is the reader that is tested here, and it has to
    // find the fault by itself.
    ASSERT_TRUE(WriteModelImage(model, image));
    if (c.sections) c.sections(image.sections);
    Database read = rows;  // what was held before goes, too
    std::string problem;
    EXPECT_EQ(ReadModelImage(image, read, problem), ImageReading::Refused);
    // The whole message is compared, so a case refused for some other reason than its own fails.
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(read.DeviceCount(), 0);
    EXPECT_TRUE(read.facts.empty());
    EXPECT_EQ(read.sectionCounts[Vio().section], 0);
  }
}

// A field past every bound of its own that the record's rule never reads (a
// condition after its string's length) is no fault.
TEST(ModelImage, WhatARecordNeverReadsIsNoFault) {
  Database model = Filled(Varied());
  // Device 1 has two conditions, "RS = 50" and "VO = 0". The field at conditionOffset holds their
  // count and the next two hold the conditions, so the one at + 5 lies beyond the count. The same
  // kind of value at + 2 is refused in the test above.
  model.deviceTable[0].fields[Vio().conditionOffset + 5] = 60000;
  MemoryImage image;
  ASSERT_TRUE(WriteModelImage(model, image));
  Database read;
  std::string problem;
  EXPECT_EQ(ReadModelImage(image, read, problem), ImageReading::Read) << problem;
  // The unread value comes back as it was written: the reader neither refuses it nor clears it.
  EXPECT_EQ(read.Device(1).fields[Vio().conditionOffset + 5], 60000);
}

TEST(ModelImage, AnImageOfAnotherVersionIsLeftForTheRows) {
  const Database rows = Filled(Varied());
  MemoryImage image;
  ASSERT_TRUE(WriteModelImage(rows, image));
  // The head begins with the version, so changing this byte makes the image one of another
  // version. That is told apart from a damaged one: the result is OtherVersion and not Refused,
  // and the model passed in is kept where a refusal empties it.
  image.sections["head"][0] = 2;
  Database held = rows;
  std::string problem;
  EXPECT_EQ(ReadModelImage(image, held, problem), ImageReading::OtherVersion);
  EXPECT_EQ(held.DeviceCount(), rows.DeviceCount());  // untouched
  // An image with no sections at all is also OtherVersion, while one that lacks just its facts is
  // refused, as the tests above show.
  image.sections.clear();
  EXPECT_EQ(ReadModelImage(image, held, problem), ImageReading::OtherVersion);
}

}  // namespace
}  // namespace tessavar::catalogue_file
