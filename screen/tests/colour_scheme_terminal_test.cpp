// Every colour role of both schemes as the terminal shows it: on 8, 16 and
// 256 colours no text role falls on the colour of the background it is drawn
// on, where bold is not drawn bright too, and the highlight bar stands out
// from the bars it moves over. On a terminal without colours the monochrome
// scheme's highlight is inverse and its texts visible.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/terminal_colours.h"
#include "screen/colour_scheme.h"

namespace tessavar::screen {
namespace {

using platform::CellLook;
using platform::ColourDepth;
using platform::LookOf;

struct RolePair {
  const char* text;
  platform::TextColour ColourScheme::*foreground;
  platform::TextColour ColourScheme::*background;
};

// Each text role on the background it is drawn on.
const RolePair kRolePairs[] = {
    {"keyNameColour", &ColourScheme::keyNameColour, &ColourScheme::barBackground},
    {"keyTextColour", &ColourScheme::keyTextColour, &ColourScheme::barBackground},
    {"headerFrameColour", &ColourScheme::headerFrameColour, &ColourScheme::headerBackground},
    {"headerTitleColour", &ColourScheme::headerTitleColour, &ColourScheme::headerBackground},
    {"headerSubtitleColour", &ColourScheme::headerSubtitleColour, &ColourScheme::headerBackground},
    {"menuFrameColour", &ColourScheme::menuFrameColour, &ColourScheme::menuBackground},
    {"menuItemColour", &ColourScheme::menuItemColour, &ColourScheme::menuBackground},
    {"menuValueColour", &ColourScheme::menuValueColour, &ColourScheme::menuBackground},
    {"menuTitleColour (prompt)", &ColourScheme::menuTitleColour, &ColourScheme::menuBackground},
    {"menuTitleColour", &ColourScheme::menuTitleColour, &ColourScheme::menuTitleBackground},
    {"panelFrameColour", &ColourScheme::panelFrameColour, &ColourScheme::panelBackground},
    {"panelItemColour", &ColourScheme::panelItemColour, &ColourScheme::panelBackground},
    {"panelTitleColour", &ColourScheme::panelTitleColour, &ColourScheme::panelTitleBackground},
    {"highlightColour", &ColourScheme::highlightColour, &ColourScheme::highlightBackground},
    {"helpFrameColour", &ColourScheme::helpFrameColour, &ColourScheme::helpBackground},
    {"helpTextColour", &ColourScheme::helpTextColour, &ColourScheme::helpBackground},
};

CellLook LookOfRoles(const ColourScheme& scheme, const RolePair& pair, ColourDepth depth) {
  return LookOf(ColourNumber(scheme.*pair.foreground), ColourNumber(scheme.*pair.background) & 0x07,
                false, depth);
}

TEST(ColourSchemeOnTerminals, NoTextRoleFallsOnItsBackgroundsColour) {
  for (ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Full256}) {
    for (const RolePair& pair : kRolePairs) {
      CellLook look = LookOfRoles(ColourDisplayScheme(), pair, depth);
      EXPECT_NE(look.foreground, look.background)
          << pair.text << " depth " << static_cast<int>(depth);
    }
  }
}

// Every text role on every background role: two roles of different colours
// never show as one colour on 8 colours.
TEST(ColourSchemeOnTerminals, EveryRoleOnEveryBackgroundStaysApartOnEightColours) {
  const ColourScheme scheme = ColourDisplayScheme();
  for (const RolePair& text : kRolePairs) {
    for (const RolePair& ground : kRolePairs) {
      uint8_t foreground = ColourNumber(scheme.*text.foreground);
      uint8_t background = ColourNumber(scheme.*ground.background) & 0x07;
      if (foreground == background) continue;
      CellLook look = LookOf(foreground, background, false, ColourDepth::Eight);
      EXPECT_NE(look.foreground, look.background) << text.text << " on " << ground.text;
    }
  }
}

TEST(ColourSchemeOnTerminals, TheHighlightBarStandsOutFromTheBarsItMovesOver) {
  const ColourScheme scheme = ColourDisplayScheme();
  const RolePair highlight = kRolePairs[13];
  ASSERT_EQ(std::string(highlight.text), "highlightColour");
  const RolePair bars[] = {kRolePairs[6], kRolePairs[11]};  // menu and panel items
  for (ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Full256}) {
    CellLook lit = LookOfRoles(scheme, highlight, depth);
    for (const RolePair& bar : bars) {
      CellLook normal = LookOfRoles(scheme, bar, depth);
      EXPECT_NE(lit.background, normal.background) << bar.text << " " << static_cast<int>(depth);
    }
  }
  // White on light grey: on 8 colours, black on white, not bold white on
  // white.
  CellLook eight = LookOfRoles(scheme, highlight, ColourDepth::Eight);
  EXPECT_EQ(eight, (CellLook{0, 7, false, false, false, false}));
}

TEST(ColourSchemeOnTerminals, TheMonochromeSchemeShowsOnATerminalWithoutColours) {
  const ColourScheme scheme = MonochromeScheme();
  for (const RolePair& pair : kRolePairs) {
    CellLook look = LookOfRoles(scheme, pair, ColourDepth::None);
    EXPECT_FALSE(look.hidden) << pair.text;
    bool highlight = pair.foreground == &ColourScheme::highlightColour;
    EXPECT_EQ(look.reverse, highlight) << pair.text;
  }
}

}  // namespace
}  // namespace tessavar::screen
