#pragma once
// Shared pieces of the data book tests: a device with a distinct value for
// every parameter, the run of a key script, and reading the cursor of the
// data book pages and data sheets back from the screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "database/parameters.h"
#include "databook/data_book_pages.h"
#include "platform/pc/console.h"
#include "platform/pc/keys.h"
#include "testing/device_fixture.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"

namespace tessavar::databook::test {

using enum database::ParameterId;
namespace key = platform::key;

// KORVALISK, compensated, DUAL supply.
inline constexpr uint8_t kFullProcessByte = 0x08 | 0x20 | 0x40;
// QUAD, short circuit NO, latch-up YES, offset adjust NA.
inline constexpr uint8_t kFullPackageByte = 73;

// Gives device d a value for every one of the 41 parameters.
inline void FillDevice(testing::DeviceFixture& f, int d) {
  f.SetProcessByte(d, kFullProcessByte);
  f.SetPackageByte(d, kFullPackageByte);
  f.SetPair(d, TemperatureRange, "-55", "125");
  f.SetPair(d, VccDual, "5", "18");
  f.SetPair(d, VccSingle, "3", "36");
  struct Entry {
    database::ParameterId id;
    const char* text;
  };
  for (Entry e : {Entry{VioMax25, "500"},         Entry{VioMaxTemp, "3000"},
                  Entry{AlphaVio, "6"},           Entry{OffsetDrift, "2"},
                  Entry{IioTyp25, "20"},          Entry{IioMaxTemp, "300"},
                  Entry{IibTyp25, "80"},          Entry{IibMaxTemp, "1000"},
                  Entry{VicrNeg25, "-12"},        Entry{VicrPos25, "+12"},
                  Entry{VicrNegTemp, "-11"},      Entry{VicrPosTemp, "11.5"},
                  Entry{AvdMin25, "200"},         Entry{AvdMinTemp, "100"},
                  Entry{ChopperFrequency, "400"}, Entry{InputResistance, "1000000"},
                  Entry{OutputResistance, "75"},  Entry{CmrrMin25, "80"},
                  Entry{CmrrMinTemp, "70"},       Entry{Ios25, "40"},
                  Entry{IccMax25, "2.8"},         Entry{IccMaxTemp, "3.3"},
                  Entry{Bandwidth25, "3"},        Entry{BandwidthTemp, "2.5"},
                  Entry{SlewRatePos25, "13"},     Entry{SlewRatePosTemp, "8"},
                  Entry{SlewRateNeg25, "13.5"},   Entry{SlewRateNegTemp, "7.5"},
                  Entry{Noise10Hz, "45"},         Entry{Noise10kHz, "18"},
                  Entry{DataBookPage, "1-123"}})
    f.Set(d, e.id, e.text);
}

// Every dictionary and pair value of device d set to "999".
inline void FillNotAvailable(testing::DeviceFixture& f, int d) {
  for (const database::ParameterInfo& p : database::ParameterCatalogue()) {
    if (p.source == database::ValueSource::Dictionary) f.Set(d, p.id, "999");
    if (p.source == database::ValueSource::Pair || p.source == database::ValueSource::DualSupply)
      f.SetPair(d, p.id, "999", "999");
  }
}

// Whether, inside the frame (columns 2 to 79), every character of the row
// has this attribute and every blank at least its background.
inline bool TextInAttr(const platform::Page& page, int row, uint8_t attr) {
  for (int column = 2; column <= 79; ++column) {
    uint8_t a = testing::AttrAt(page, column, row);
    bool blank = testing::CharAt(page, column, row) == ' ';
    if (blank ? testing::Background(a) != testing::Background(attr) : a != attr) return false;
  }
  return true;
}

// Runs a screen until its key script runs out; false when it returned
// before that.
inline bool RunsOutOfKeys(const std::function<void()>& run) {
  try {
    run();
  } catch (const platform::ConsoleClosed&) {
    return true;
  }
  return false;
}

inline uint8_t HighlightAttr(const screen::Screen& s) {
  return platform::AttributeOf(s.scheme.highlightColour, s.scheme.highlightBackground);
}

// The highlighted run of cells between rows first and last.
struct Highlight {
  int row = 0, column = 0, width = 0;
  bool operator==(const Highlight&) const = default;
};
inline std::optional<Highlight> FindHighlight(const platform::Page& page, uint8_t attr, int first,
                                              int last) {
  std::optional<Highlight> found;
  for (int row = first; row <= last; ++row)
    for (int column = 2; column <= 79; ++column) {
      if (testing::AttrAt(page, column, row) != attr) continue;
      if (found && (found->row != row || found->column + found->width != column)) {
        ADD_FAILURE() << "more than one highlighted run";
        return std::nullopt;
      }
      if (!found) found = Highlight{row, column, 0};
      ++found->width;
    }
  return found;
}

// The browser's cursor on the data book pages, as the screen shows it.
struct BookCursor {
  int page = 0;
  int cell = 0;
  int row = 0;
  std::string label;  // "PAGE g/G"
  bool operator==(const BookCursor&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const BookCursor& c) {
  return os << "page " << c.page << " cell " << c.cell << " row " << c.row << " " << c.label;
}

inline BookCursor ReadBookCursor(const screen::Screen& s, const platform::Page& page) {
  BookCursor c;
  std::string title = testing::RowText(page, 6, 34, 46);
  if (title.substr(0, 10) != "DATA BOOK ") return c;
  c.page = title[10] - '0';
  std::string label = testing::RowText(page, 6, 55, 68);
  c.label = label.substr(0, label.find('\xCD'));
  std::optional<Highlight> h = FindHighlight(page, HighlightAttr(s), 9, 18);
  if (!h) return c;
  c.row = h->row;
  const PageLayout& layout = LayoutOfPage(c.page);
  for (int cell = 1; cell <= layout.cellCount; ++cell)
    if (layout.CellStart(cell) == h->column && layout.CellWidth(cell) == h->width) c.cell = cell;
  return c;
}

// The cursor of the data sheets: sheet, side and screen row.
struct SheetCursor {
  int sheet = 0;
  bool left = false;
  int row = 0;
  bool operator==(const SheetCursor&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const SheetCursor& c) {
  return os << "sheet " << c.sheet << (c.left ? " left" : " right") << " row " << c.row;
}

inline SheetCursor ReadSheetCursor(const screen::Screen& s, const platform::Page& page) {
  SheetCursor c;
  std::string title = testing::RowText(page, 6, 33, 46);
  if (title.substr(0, 11) != "DATA SHEET ") return c;
  c.sheet = title[11] - '0';
  std::optional<Highlight> h = FindHighlight(page, HighlightAttr(s), 8, 18);
  if (!h || h->width != 11) return c;
  c.left = h->column == 31;
  c.row = h->row;
  return c;
}

// An extended key and a plain key, for tables of scripts.
struct Key {
  bool extended;
  uint8_t code;
};
inline Key Ext(uint8_t scan) {
  return {true, scan};
}
inline Key Plain(uint8_t code) {
  return {false, code};
}
inline void Press(testing::HeadlessScreen& h, std::initializer_list<Key> keys) {
  for (Key k : keys) k.extended ? h.console.PressExtended(k.code) : h.console.Press(k.code);
}
inline void Press(testing::HeadlessScreen& h, Key k, int times) {
  for (int i = 0; i < times; ++i) Press(h, {k});
}

}  // namespace tessavar::databook::test
