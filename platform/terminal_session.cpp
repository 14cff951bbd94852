#define NCURSES_WIDECHAR 1
#include "platform/terminal_session.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cwchar>

#include "platform/terminal_keys.h"
#include "platform/terminal_restore.h"

namespace tessavar::platform {
namespace {

constexpr int kEscapeDelayMs = 25;

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// Teaches ncurses the usual sequences the terminal's description lacks. A
// sequence it already knows as one of the program's keys, or that starts a
// longer one, is left alone; one it knows as a key the program has no use
// for (the Linux console's second back-tab, kcbt2) takes our meaning.
void DefineExtraKeys() {
  for (const KeySequence& sequence : ExtraKeySequences()) {
    std::string bytes(sequence.bytes);
    int known = key_defined(bytes.c_str());
    if (known < 0) continue;
    if (known > 0) {
      if (InputOfKeyCode(known).kind != TerminalInput::Kind::Ignored) continue;
      define_key(bytes.c_str(), 0);
    }
    define_key(bytes.c_str(), sequence.code);
  }
}

int PairKey(int foreground, int background) {
  return foreground * 256 + background;
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::Start(bool utf8, std::string& error) {
  std::fflush(stdout);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    error = "cannot start the full screen on this terminal";
    return nullptr;
  }
  std::unique_ptr<TerminalSession> session(new TerminalSession());
  session->screen_ = screen;
  session->utf8_ = utf8;
  set_term(screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  DefineExtraKeys();

  if (has_colors() && start_color() == OK) {
    session->depth_ = ColourDepthOf(COLORS);
    // Pair 0 becomes light grey on black, the blank cell of the text page.
    CellLook blank = LookOf(7, 0, false, session->depth_);
    if (session->depth_ != ColourDepth::None &&
        assume_default_colors(blank.foreground, blank.background) == OK)
      session->defaultPairKey_ = PairKey(blank.foreground, blank.background);
  }
  session->restore_ = RestoreString(Capability("sgr0"), Capability("cnorm"), Capability("rmkx"),
                                    Capability("rmcup"));
  if (Capability("rmcup").empty()) session->clear_ = WithoutPadding(Capability("clear"));
  return session;
}

TerminalSession::~TerminalSession() {
  End();
}

void TerminalSession::End() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  if (cursorState_ == 0) curs_set(1);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  std::fflush(stdout);
}

void TerminalSession::Resume() {
  set_term(screen_);
  // Whatever the shell did with the terminal meanwhile, ncurses enters the
  // full screen again on the next refresh after endwin: its modes, the main
  // screen swapped out, the keypad and the cursor as the program set them.
  endwin();
  RepaintAll();
}

int TerminalSession::Columns() const {
  return getmaxx(stdscr);
}
int TerminalSession::Rows() const {
  return getmaxy(stdscr);
}

short TerminalSession::PairOf(int foreground, int background) {
  int key = PairKey(foreground, background);
  if (key == defaultPairKey_) return 0;
  auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  // Out of pairs: the default colours, rather than nothing.
  if (nextPair_ >= COLOR_PAIRS || nextPair_ > 32767) return 0;
  auto pair = static_cast<short>(nextPair_);
  if (init_pair(pair, static_cast<short>(foreground), static_cast<short>(background)) != OK)
    return 0;
  ++nextPair_;
  pairs_.emplace(key, pair);
  return pair;
}

void TerminalSession::Put(int column, int row, const FrameCell& cell) {
  CellLook look = LookOf(cell.foreground, cell.background, cell.blink, depth_);
  attr_t attributes = A_NORMAL;
  wchar_t text[2] = {L' ', L'\0'};
  if (!look.hidden) {
    if (look.bold) attributes |= A_BOLD;
    if (look.reverse) attributes |= A_REVERSE;
    if (look.blink) attributes |= A_BLINK;
    auto glyph = static_cast<wchar_t>(cell.glyph);
    // Without a UTF-8 locale only ASCII can be shown as itself.
    if (glyph < 0x20 || (!utf8_ && glyph >= 0x7F) || (utf8_ && wcwidth(glyph) != 1)) glyph = L'?';
    if (cell.glyph == U' ' || cell.glyph == 0xA0) glyph = L' ';
    text[0] = glyph;
  }
  short pair = depth_ == ColourDepth::None ? 0 : PairOf(look.foreground, look.background);
  cchar_t character;
  setcchar(&character, text, attributes, pair, nullptr);
  mvadd_wch(row, column, &character);
}

void TerminalSession::PlaceCursor(bool visible, int column, int row) {
  int state = visible ? 1 : 0;
  if (state != cursorState_) {
    curs_set(state);
    cursorState_ = state;
  }
  if (visible) move(row, column);
}

void TerminalSession::RepaintAll() {
  clearok(curscr, TRUE);
}

void TerminalSession::Refresh() {
  refresh();
}

TerminalSession::Input TerminalSession::Read(int milliseconds) {
  wint_t character = 0;
  wtimeout(stdscr, 0);
  int result = wget_wch(stdscr, &character);
  if (result == ERR) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, milliseconds < 0 ? 0 : milliseconds);
    if (ready <= 0) return {};
    result = wget_wch(stdscr, &character);
    if (result == ERR) {
      // Readable but nothing came: the terminal has gone away.
      if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) return {Input::Kind::HangUp, 0};
      return {};
    }
  }
  if (result == KEY_CODE_YES) {
    if (character == KEY_RESIZE) return {Input::Kind::Resize, 0};
    return {Input::Kind::KeyCode, static_cast<int>(character)};
  }
  return {Input::Kind::Character, static_cast<int>(character)};
}

}  // namespace tessavar::platform
