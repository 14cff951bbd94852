/*
 * Checks how CSV text becomes a SourceTable: the separator taken from the header line, quoting,
 * line ends, record numbers and messages. Repeated ReadCsv calls on one table append rows and
 * widen its columns, so the order of the calls decides the order of both. ReadCsvStream has to
 * give the same columns and cells as ReadCsv however the text is cut, and a row filter decides
 * which rows are held.
 */
#include "importer/csv_table.h"

#include <gtest/gtest.h>

namespace tessavar::importer {
namespace {

TEST(CsvTable, SeparatorsFromTheHeader) {
  // The second line has four semicolons against the header's two commas, so a count that went past
  // the header would choose wrongly.
  EXPECT_EQ(DetectSeparator("a,b,c\n1;2;3;4;5\n"), ',');
  EXPECT_EQ(DetectSeparator("a;b;c\n"), ';');
  EXPECT_EQ(DetectSeparator("a\tb\tc\r\n"), '\t');
  EXPECT_EQ(DetectSeparator("\"a;b;c\",d,e\n"), ',');  // quoted separators do not count
  // A header of one column has no separator to count, and the comma is the fallback.
  EXPECT_EQ(DetectSeparator("single\n"), ',');
}

TEST(CsvTable, QuotingLineEndsAndByteOrderMark) {
  const std::string text =
      "\xEF\xBB\xBF"
      "Part;Vos;Note\r\n"
      "OP07;60uV;\"a; b\"\r\n"
      "\"OP\"\"27\";\"1uV\";\"two\nlines\"\r\n"
      "\r\n"
      "  AD712 ;;\r\n";
  SourceTable t;
  std::string error;
  ASSERT_TRUE(ReadCsv(text, "x.csv", t, error)) << error;
  ASSERT_EQ(t.columns, (std::vector<std::string>{"Part", "Vos", "Note"}));
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"OP07", "60uV", "a; b"}));
  // The doubled quote becomes one, and the line end inside quotes stays in the cell. This record
  // therefore spans two lines of text but raises the record number by one.
  EXPECT_EQ(t.rows[1].cells, (std::vector<std::string>{"OP\"27", "1uV", "two\nlines"}));
  EXPECT_EQ(t.rows[2].cells[0], "AD712");
  EXPECT_EQ(t.rows[0].row, 2);
  // Records are counted, the header as 1; a blank line is none.
  EXPECT_EQ(t.rows[2].row, 4);
  EXPECT_EQ(t.rows[2].file, "x.csv");
}

TEST(CsvTable, TabsKeepTheirBlanksApart) {
  SourceTable t;
  std::string error;
  ASSERT_TRUE(ReadCsv("Part\tVos\nOP07\t\t\n", "t.tsv", t, error)) << error;
  // Two tabs make three fields under two headers. The empty third is dropped, so the row has as
  // many cells as the table has columns.
  EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"OP07", ""}));
}

TEST(CsvTable, SeveralFilesAreOneTable) {
  SourceTable t;
  std::string error;
  ASSERT_TRUE(ReadCsv("Part,Vos\nOP07,60uV\n", "a.csv", t, error));
  ASSERT_TRUE(ReadCsv("Slew Rate,Part\n2V/us,OP27\n", "b.csv", t, error));
  EXPECT_EQ(t.columns, (std::vector<std::string>{"Part", "Vos", "Slew Rate"}));
  ASSERT_EQ(t.rows.size(), 2u);
  // This row was read before the second file brought Slew Rate, and still ends up with an empty
  // cell for it.
  EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"OP07", "60uV", ""}));
  // Cells follow the table's column order, not that of their own file, where Slew Rate came first.
  EXPECT_EQ(t.rows[1].cells, (std::vector<std::string>{"OP27", "", "2V/us"}));
  EXPECT_EQ(t.rows[1].file, "b.csv");
}

TEST(CsvTable, ARepeatedHeaderIsAColumnOfItsOwn) {
  SourceTable t;
  std::string error;
  ASSERT_TRUE(ReadCsv("Part,Bandwidth,Bandwidth\nOP07,1MHz,2MHz\n", "a.csv", t, error));
  ASSERT_TRUE(ReadCsv("Bandwidth,Part\n3MHz,OP27\n", "b.csv", t, error));
  EXPECT_EQ(t.columns, (std::vector<std::string>{"Part", "Bandwidth", "Bandwidth (2)"}));
  EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"OP07", "1MHz", "2MHz"}));
  // The numbering starts afresh with each file: the only Bandwidth of b.csv goes to the first
  // column of that name, not to the numbered one.
  EXPECT_EQ(t.rows[1].cells, (std::vector<std::string>{"OP27", "3MHz", ""}));
}

TEST(CsvTable, ThousandsOfEmptyAndRepeatedHeaderCells) {
  // As spreadsheets save them: the columns past the data have empty headers.
  const int n = 20000;
  std::string header = "Part", row = "OP07";
  for (int i = 0; i < n; ++i) {
    header += i % 2 ? "," : ",Bandwidth";
    row += ",";
  }
  SourceTable t;
  std::string error;
  ASSERT_TRUE(ReadCsv(header + "\n" + row + "\n", "wide.csv", t, error)) << error;
  ASSERT_EQ(t.columns.size(), static_cast<size_t>(n + 1));
  EXPECT_EQ(t.columns[1], "Bandwidth");
  EXPECT_EQ(t.columns[2], "");
  EXPECT_EQ(t.columns[3], "Bandwidth (2)");
  // Even i appends Bandwidth and odd i an empty header, so column 4 is the second empty one: an
  // empty name plus the suffix. The last, i = 19999, is the 10000th.
  EXPECT_EQ(t.columns[4], " (2)");
  EXPECT_EQ(t.columns.back(), " (10000)");
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].cells[0], "OP07");
}

TEST(CsvTable, StreamedInPiecesAsWhole) {
  // Pieces of every size cut the byte-order mark, the header line, quoted
  // fields and UTF-8 sequences anywhere: the table is the same.
  const std::string text =
      "\xEF\xBB\xBFPart;Vos;Note\r\nOP07;60µV;\"a; \"\"b\"\"\"\r\nOP27;25 µV;\"two\nlines\"\r\n";
  SourceTable whole;
  std::string error;
  ASSERT_TRUE(ReadCsv(text, "x.csv", whole, error)) << error;
  for (size_t size = 1; size <= 9; ++size) {
    size_t at = 0;
    SourceTable t;
    ASSERT_TRUE(ReadCsvStream(
        [&](std::string& piece) {
          if (at >= text.size()) return false;
          // substr shortens the last piece to what is left, and the next call then returns false
          // to end the input.
          piece = text.substr(at, size);
          at += size;
          return true;
        },
        "x.csv", t, error))
        << size << ": " << error;
    EXPECT_EQ(t.columns, whole.columns) << size;
    ASSERT_EQ(t.rows.size(), whole.rows.size()) << size;
    for (size_t r = 0; r < t.rows.size(); ++r) EXPECT_EQ(t.rows[r].cells, whole.rows[r].cells);
  }
  EXPECT_EQ(whole.rows[0].cells[2], "a; \"b\"");
}

TEST(CsvTable, OnlyTheRowsKeptAreHeld) {
  std::string text = "Part,Maker\n";
  // Only multiples of 100 get maker B: P0, P100 and so on to P900, ten rows of the thousand.
  for (int i = 0; i < 1000; ++i) text += "P" + std::to_string(i) + (i % 100 ? ",A\n" : ",B\n");
  SourceTable t;
  std::string error;
  ASSERT_TRUE(ReadCsv(text, "x.csv", t, error, [](const SourceTable&, const SourceRow& row) {
    return row.cells[1] == "B";
  })) << error;
  EXPECT_EQ(t.rowsRead, 1000);
  ASSERT_EQ(t.rows.size(), 10u);
  EXPECT_EQ(t.rows[1].cells[0], "P100");
  // Dropped rows still count: the header is 1, P0 is 2, and so P100 is 102.
  EXPECT_EQ(t.rows[1].row, 102);
}

TEST(CsvTable, Faults) {
  struct Case {
    const char* text;
    const char* message;
  };
  // An unclosed quote is reported at the line where it opens, not at the end of the text. In the
  // last case \xB5 stands alone, and UTF-8 allows such a byte only after a lead byte.
  const Case cases[] = {
      {"", "no header row"},
      {"\n\n", "no header row"},
      {"Part,Vos\n\"OP07,60uV\n", "not a CSV table: line 2: a quoted field is never closed"},
      {"Part,Vos\nA,1\n\"OP\"07\",60uV\n",
       "not a CSV table: line 3: a quote inside a quoted field must be doubled"},
      {"Part,Vos\nOP07,60uV\nOP27,60\xB5V\n", "line 3 is not UTF-8"},
  };
  for (const Case& c : cases) {
    SourceTable t;
    std::string error;
    EXPECT_FALSE(ReadCsv(c.text, "bad.csv", t, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the start, so this demands that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("bad.csv: ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace tessavar::importer
