#include "platform/pc/keyboard.h"

#include <gtest/gtest.h>

#include "platform/console/headless_console.h"

namespace tessavar::platform {
namespace {

TEST(Keyboard, AnExtendedKeyGivesZeroThenItsScanCode) {
  HeadlessConsole console;
  Keyboard keyboard(console, [] { return DisplaySource{}; });
  console.PressExtended(key::kUp);
  console.Press('a');
  EXPECT_FALSE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_TRUE(keyboard.KeyPressed());  // the scan code is waiting
  EXPECT_EQ(keyboard.ReadKey(), key::kUp);
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_FALSE(keyboard.KeyPressed());
}

TEST(Keyboard, AWholeKeyIsReadAsDecoded) {
  HeadlessConsole console;
  Keyboard keyboard(console, [] { return DisplaySource{}; });
  console.PressExtended(key::kF3);
  console.Press('a');
  console.PressExtended(key::kDown);
  console.Press(key::kEsc);
  EXPECT_EQ(keyboard.ReadKeyPress(), KeyPress::Extended(key::kF3));
  EXPECT_FALSE(keyboard.KeyPressed());  // no half of it is left waiting
  EXPECT_EQ(keyboard.ReadKeyPress(), KeyPress::Plain('a'));
  // A scan code the two-code protocol left waiting is the next read's code.
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKeyPress(), KeyPress::Plain(key::kDown));
  EXPECT_EQ(keyboard.ReadKeyPress(), KeyPress::Plain(key::kEsc));
  EXPECT_THROW(keyboard.ReadKeyPress(), ConsoleClosed);
}

TEST(Keyboard, FlushDropsWaitingKeysAndAPendingScanCode) {
  HeadlessConsole console;
  Keyboard keyboard(console, [] { return DisplaySource{}; });
  console.PressExtended(key::kF1);
  console.TypeAhead(KeyPress::Plain('x'));
  console.TypeAhead(KeyPress::Plain('y'));
  console.Press('z');
  EXPECT_EQ(keyboard.ReadKey(), 'x');  // keys typed ahead come first
  EXPECT_TRUE(keyboard.KeyPressed());
  keyboard.Flush();
  EXPECT_FALSE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 0);  // the script's keys arrive as the program waits
  keyboard.Flush();
  EXPECT_EQ(keyboard.ReadKey(), 'z');
  EXPECT_THROW(keyboard.ReadKey(), ConsoleClosed);
}

}  // namespace
}  // namespace tessavar::platform
