/*
 * Turns cells, cursor moves and colour changes into terminal bytes, which gather in out_ until
 * Take hands them over. The strings for this come from the terminfo description in force, so one
 * must be loaded before they are read. The class remembers the attributes, the cursor's place and
 * its visibility, and leaves out sequences that would change nothing; what is marked unknown is
 * sent again when next needed. SetSize has to come before Put, which judges the last column by it.
 */
#include "platform/console/terminal_output.h"

#include <curses.h>
#include <term.h>

#include "platform/console/terminal_restore.h"
#include "platform/text/cp437.h"

namespace tessavar::platform {
namespace {

// setf and setb number the colours as the PC does: red and blue swap places
// with the ANSI order.
int DosOrder(int ansi) {
  // Bits 0 and 2 trade places and the rest stay: 1 becomes 4, 3 becomes 6, 9 becomes 12.
  return (ansi & ~7) | ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2);
}

}  // namespace

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers null for an absent string and -1 for a name that is no string capability;
  // neither may reach std::string.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

TerminalStrings TerminalStringsOfTerminfo() {
  TerminalStrings s;
  s.cursorAddress = TerminfoString("cup");
  s.exitAttributes = TerminfoString("sgr0");
  s.originalPair = TerminfoString("op");
  s.bold = TerminfoString("bold");
  s.reverse = TerminfoString("rev");
  s.blink = TerminfoString("blink");
  s.foreground = TerminfoString("setaf");
  s.background = TerminfoString("setab");
  // Both colour strings are replaced together, so that one flag holds for the pair.
  if (s.foreground.empty()) {
    s.foreground = TerminfoString("setf");
    s.background = TerminfoString("setb");
    s.foregroundIsDosOrder = !s.foreground.empty();
  }
  s.hideCursor = TerminfoString("civis");
  s.showCursor = TerminfoString("cnorm");
  s.clearScreen = TerminfoString("clear");
  s.clearTakesColour = tigetflag("bce") > 0;
  s.lastColumnWaits = tigetflag("xenl") > 0;
  return s;
}

TerminalOutput::TerminalOutput(TerminalStrings strings) : strings_(std::move(strings)) {}

void TerminalOutput::Emit(std::string_view capability) {
  out_ += WithoutPadding(capability);
}

void TerminalOutput::EmitColour(const std::string& capability, int colour) {
  if (capability.empty()) return;
  if (strings_.foregroundIsDosOrder) colour = DosOrder(colour);
  Emit(tiparm(capability.c_str(), colour));
}

TerminalOutput::State TerminalOutput::StateOf(const CellLook& look) {
  return State{look.foreground, look.background, look.bold, look.reverse, look.blink};
}

void TerminalOutput::SetState(const State& wanted) {
  if (stateKnown_ && wanted == state_) return;
  // Attributes can only be switched off all together, and so can colours
  // be given back to the terminal's own.
  bool reset = !stateKnown_ || (state_.bold && !wanted.bold) ||
               (state_.reverse && !wanted.reverse) || (state_.blink && !wanted.blink) ||
               (wanted.foreground < 0 && state_.foreground >= 0) ||
               (wanted.background < 0 && state_.background >= 0);
  // A reset also drops what is to stay, so state_ falls back to the defaults and the lines below
  // send it again: from bold in colour 4 to plain in colour 4, the colour goes out once more.
  if (reset) {
    Emit(strings_.exitAttributes);
    Emit(strings_.originalPair);
    state_ = State{};
    stateKnown_ = true;
  }
  if (wanted.bold && !state_.bold) Emit(strings_.bold);
  if (wanted.reverse && !state_.reverse) Emit(strings_.reverse);
  if (wanted.blink && !state_.blink) Emit(strings_.blink);
  if (wanted.foreground >= 0 && wanted.foreground != state_.foreground)
    EmitColour(strings_.foreground, wanted.foreground);
  if (wanted.background >= 0 && wanted.background != state_.background)
    EmitColour(strings_.background, wanted.background);
  state_ = wanted;
}

void TerminalOutput::MoveTo(int column, int row) {
  if (column == column_ && row == row_) return;
  Emit(tiparm(strings_.cursorAddress.c_str(), row, column));
  column_ = column;
  row_ = row;
}

bool TerminalOutput::ClearScreen(const CellLook& look) {
  State state = StateOf(look);
  bool fills = strings_.clearTakesColour || state == State{};
  // This goes before the clear, since a bce terminal fills with the background then in force.
  SetState(fills ? state : State{});
  Emit(strings_.clearScreen);
  column_ = row_ = -1;
  return fills;
}

void TerminalOutput::Put(int column, int row, const CellLook& look, char32_t glyph, bool utf8) {
  if (!strings_.lastColumnWaits && column == columns_ - 1 && row == rows_ - 1) return;
  MoveTo(column, row);
  SetState(StateOf(look));
  // Without UTF-8 the glyph is cut to one byte, so the caller has to pass one that fits.
  if (utf8)
    AppendUtf8(out_, glyph);
  else
    out_ += static_cast<char>(glyph);
  // At the last column the cursor waits to wrap: where it is, is not sure.
  if (column + 1 < columns_) {
    column_ = column + 1;
  } else {
    column_ = row_ = -1;
  }
}

void TerminalOutput::PlaceCursor(bool visible, int column, int row) {
  int state = visible ? 1 : 0;
  if (state != cursorShown_) {
    Emit(visible ? strings_.showCursor : strings_.hideCursor);
    cursorShown_ = state;
  }
  if (visible) MoveTo(column, row);
}

void TerminalOutput::Reset() {
  SetState(State{});
  if (cursorShown_ != 1) Emit(strings_.showCursor);
  cursorShown_ = 1;
}

void TerminalOutput::Append(std::string_view bytes) {
  // Attributes and cursor visibility still count as known, so these bytes must not change them;
  // padding is not removed here.
  out_ += bytes;
  column_ = row_ = -1;
}

void TerminalOutput::Forget() {
  stateKnown_ = false;
  column_ = row_ = -1;
  cursorShown_ = -1;
}

std::string TerminalOutput::Take() {
  std::string taken;
  // The remembered state counts these bytes as sent, so they must reach the terminal in order, or
  // Forget be called.
  taken.swap(out_);
  return taken;
}

}  // namespace tessavar::platform
