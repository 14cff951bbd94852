#define NCURSES_WIDECHAR 1
#include "platform/console/terminal_session.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "platform/console/terminal_keys.h"
#include "platform/console/terminal_restore.h"
#include "platform/console/terminal_title.h"

namespace tessavar::platform {
namespace {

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

// The colours the terminal description offers; none without a way to set
// them.
ColourDepth DepthOfTerminal() {
  if (TerminfoString("setaf").empty() && TerminfoString("setf").empty()) return ColourDepth::None;
  return ColourDepthOf(tigetnum("colors"));
}

// A window change only interrupts the wait for input, which then reads the
// new size; ncurses, finding a handler in place, keeps its own size.
void OnWindowChange(int) {}

// Installs handler for signal unless the program has one already.
void HandleUnlessHandled(int signal, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction noted {};
  noted.sa_handler = handler;
  sigemptyset(&noted.sa_mask);
  sigaction(signal, &noted, nullptr);
}

// ncurses started at the page's size, whatever the window's: its copies of
// the screen stay that small. It reads LINES and COLUMNS for its size; the
// user's values are put back right after.
SCREEN* StartCursesAtPageSize() {
  struct Saved {
    const char* name;
    bool set;
    std::string value;
  };
  Saved saved[] = {{"LINES", false, {}}, {"COLUMNS", false, {}}};
  for (Saved& s : saved) {
    const char* value = std::getenv(s.name);
    s.set = value != nullptr;
    if (value) s.value = value;
  }
  setenv("LINES", std::to_string(kRows).c_str(), 1);
  setenv("COLUMNS", std::to_string(kColumns).c_str(), 1);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  for (const Saved& s : saved) {
    if (s.set) {
      setenv(s.name, s.value.c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
  return screen;
}

void WriteAll(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal has gone; the key wait will see it
    done += static_cast<size_t>(n);
  }
}

}  // namespace

TerminalSession::TerminalSession(bool utf8, ColourDepth depth)
    : utf8_(utf8), depth_(depth), output_(TerminalStringsOfTerminfo()) {}

std::unique_ptr<TerminalSession> TerminalSession::Start(bool utf8, bool colours,
                                                        std::string& error) {
  std::fflush(stdout);
  HandleUnlessHandled(SIGWINCH, OnWindowChange);
  SCREEN* screen = StartCursesAtPageSize();
  if (screen == nullptr) {
    error = "cannot start the full screen on this terminal";
    return nullptr;
  }
  set_term(screen);
  std::unique_ptr<TerminalSession> session(
      new TerminalSession(utf8, colours ? DepthOfTerminal() : ColourDepth::None));
  session->screen_ = screen;
  raw();
  noecho();
  nonl();
  session->input_ = newpad(1, 1);
  if (session->input_ == nullptr) {
    error = "cannot start the full screen on this terminal";
    return nullptr;
  }
  keypad(session->input_, TRUE);
  set_escdelay(EscapeDelayOf(std::getenv("ESCDELAY")));
  DefineExtraKeys();
  // ncurses' own start goes out first: the full screen entered and cleared.
  refresh();

  session->scrollRegion_ = TerminfoString("csr");
  const char* term = std::getenv("TERM");
  if (term != nullptr && TerminalKeepsTitles(term, std::getenv("TMUX") != nullptr)) {
    session->output_.Append(TitleSetSequence(kWindowTitle));
    session->restoreTitle_ = TitleRestoreSequence();
  }
  session->restore_ = RestoreString(TerminfoString("sgr0"), TerminfoString("cnorm"),
                                    TerminfoString("rmkx"), TerminfoString("rmcup")) +
                      session->restoreTitle_;
  if (TerminfoString("rmcup").empty()) session->clear_ = WithoutPadding(TerminfoString("clear"));
  session->SizeChanged();
  session->RepaintAll();
  session->Refresh();
  return session;
}

TerminalSession::~TerminalSession() {
  End();
}

void TerminalSession::End() {
  if (screen_ == nullptr) return;
  output_.Reset();
  output_.Append(restoreTitle_);
  Refresh();
  set_term(screen_);
  endwin();
  if (input_ != nullptr) delwin(input_);
  input_ = nullptr;
  delscreen(screen_);
  screen_ = nullptr;
  std::fflush(stdout);
}

bool TerminalSession::SizeChanged() {
  // (term.h takes the names columns and lines for itself.)
  winsize size{};
  int width = COLS;
  int height = LINES;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    width = size.ws_col;
    height = size.ws_row;
  }
  if (width == columns_ && height == rows_) return false;
  columns_ = width;
  rows_ = height;
  output_.SetSize(width, height);
  return true;
}

void TerminalSession::Put(int column, int row, const FrameCell& cell) {
  CellLook look = LookOf(cell.foreground, cell.background, cell.blink, depth_);
  char32_t glyph = U' ';
  if (look.hidden) {
    look.bold = look.reverse = look.blink = false;
  } else {
    // Without a UTF-8 locale only ASCII can be shown as itself.
    auto wide = static_cast<wchar_t>(cell.glyph);
    glyph = cell.glyph;
    if (glyph < 0x20 || (!utf8_ && glyph >= 0x7F) || (utf8_ && wcwidth(wide) != 1)) glyph = U'?';
    if (cell.glyph == U' ' || cell.glyph == 0xA0) glyph = U' ';
  }
  output_.Put(column, row, look, glyph, utf8_);
}

void TerminalSession::PlaceCursor(bool visible, int column, int row) {
  output_.PlaceCursor(visible, column, row);
}

bool TerminalSession::RepaintAll() {
  output_.Forget();
  // The scroll region over the whole window, as ncurses set it for its own
  // size.
  if (!scrollRegion_.empty())
    output_.Append(WithoutPadding(tiparm(scrollRegion_.c_str(), 0, rows_ - 1)));
  return output_.ClearScreen(LookOf(kBlankCell.foreground, kBlankCell.background, false, depth_));
}

void TerminalSession::Refresh() {
  WriteAll(output_.Take());
}

void TerminalSession::Resume() {
  set_term(screen_);
  // Whatever the shell did with the terminal meanwhile, ncurses sets the
  // program's modes again on the refresh after endwin: the full screen
  // entered, the keypad and the terminal's modes as the program had them.
  endwin();
  refresh();
  if (!restoreTitle_.empty()) output_.Append(TitleSetSequence(kWindowTitle));
  RepaintAll();
}

TerminalSession::Input TerminalSession::Read(int milliseconds) {
  if (SizeChanged()) return {Input::Kind::Resize, 0};
  wint_t character = 0;
  wtimeout(input_, 0);
  int result = wget_wch(input_, &character);
  if (result == ERR) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, milliseconds < 0 ? 0 : milliseconds);
    if (SizeChanged()) return {Input::Kind::Resize, 0};
    if (ready <= 0) return {};
    result = wget_wch(input_, &character);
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
