#include "platform/console/terminal_console.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>

#include "platform/console/escape_digits.h"
#include "platform/console/left_text.h"
#include "platform/console/terminal_colours.h"
#include "platform/console/terminal_frame.h"
#include "platform/console/terminal_keys.h"
#include "platform/console/terminal_probe.h"
#include "platform/console/terminal_session.h"
#include "platform/console/terminal_signals.h"

namespace tessavar::platform {
namespace {

// How long one wait for input lasts before signals are looked at again.
constexpr int kWaitSliceMs = 50;

// The user's locale for characters; numbers keep the C form. Without a UTF-8
// locale the glyphs of code page 437 cannot be shown, so C.UTF-8 is tried.
bool ChooseLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  auto isUtf8 = [] {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  };
  if (isUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8"})
    if (std::setlocale(LC_CTYPE, name) != nullptr && isUtf8()) return true;
  return false;
}

class TerminalConsole : public Console {
 public:
  TerminalConsole(const TerminalTraits& traits, bool utf8, const termios& modes)
      : colours_(traits.colours), utf8_(utf8), savedModes_(modes) {}
  ~TerminalConsole() override { EndFullScreen(); }

  // A terminal with colours is the colour adapter; one without is the
  // monochrome adapter, which shows no pictures.
  Adapter FittedAdapter() const override {
    return HasColours() ? Adapter::Colour : Adapter::Monochrome;
  }
  bool CanShowGraphics() const override { return HasColours(); }

  KeyPress ReadKey(const DisplaySource& source) override {
    Present(source);
    for (;;) {
      CheckSignals();
      if (!tooSmall_ && !waiting_.empty()) return TakeKey();
      Pump(&source, kWaitSliceMs);
    }
  }

  // Asking for keys starts the full screen too: keys typed before it (in
  // the terminal's line mode) become readable, so that a flush discards them.
  bool KeyWaiting() override {
    StartFullScreen();
    CheckSignals();
    while (Pump(nullptr, 0)) {
    }
    return !tooSmall_ && !waiting_.empty();
  }

  std::optional<KeyPress> PollKey() override {
    if (!KeyWaiting()) return std::nullopt;
    return TakeKey();
  }

  void SetDigitsAreText(bool digitsAreText) override { digitsAreText_ = digitsAreText; }

  void Pause(const DisplaySource& source, int milliseconds) override {
    Present(source);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      CheckSignals();
      if (!tooSmall_ && !waiting_.empty()) return;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0) return;
      Pump(&source, static_cast<int>(left < kWaitSliceMs ? left : kWaitSliceMs));
    }
  }

  void Close(const DisplaySource& source, bool leaveText) override {
    std::string clear = session_ ? session_->ClearSequence() : std::string();
    EndFullScreen();
    if (!leaveText) return;
    // The text is written on a cleared screen, as it was inside the program.
    std::fwrite(clear.data(), 1, clear.size(), stdout);
    for (const std::string& line : LeftTextLines(source)) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
    }
    std::fflush(stdout);
  }

 private:
  bool HasColours() const { return ColourDepthOf(colours_) != ColourDepth::None; }

  void StartFullScreen() {
    if (session_) return;
    std::string error;
    session_ = TerminalSession::Start(utf8_, HasColours(), error);
    if (!session_) {
      std::fprintf(stderr, "tessavar: %s\n", error.c_str());
      throw ConsoleClosed{2};
    }
    ArmTerminalRestore(session_->RestoreSequence(), STDOUT_FILENO, STDIN_FILENO, savedModes_);
    TakeContinued();  // a stop before the full screen leaves nothing to set up again
    shown_ = Frame{};
    tooSmall_ = TooSmall();
  }

  // Whether the terminal is too small for what the program shows last.
  bool TooSmall() const {
    if (lastSource_)
      return ComposeFrame(*lastSource_, session_->Columns(), session_->Rows()).tooSmall;
    return !FitsTextPage(session_->Columns(), session_->Rows()) &&
           !FitsShortPage(session_->Columns(), session_->Rows());
  }

  void EndFullScreen() {
    if (!session_) return;
    DisarmTerminalRestore();
    session_->End();
    session_.reset();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes_);
  }

  void CheckSignals() {
    if (int signal = PendingEndSignal()) throw ConsoleClosed{ExitStatusOfSignal(signal)};
  }

  // Esc then a digit is paired here, as the program takes the digit, so
  // that the Esc itself is never held back.
  KeyPress TakeKey() {
    Arrived arrived = waiting_.front();
    waiting_.pop_front();
    return pairs_.Taken(arrived.key, arrived.ms, digitsAreText_);
  }

  static double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Draws what differs from what the terminal shows; everything after a
  // resize or a repaint asked for, when the picture switches between text
  // and graphics, or when the shown rectangle moves.
  void Present(const DisplaySource& source) {
    StartFullScreen();
    lastSource_ = source;
    Frame frame = ComposeFrame(source, session_->Columns(), session_->Rows());
    bool graphics = source.display != nullptr && source.display->graphicsMode;
    bool all = repaint_ || graphics != shownGraphics_ || !frame.SamePlace(shown_);
    FrameBase base = FrameBase::Shown;
    if (all) base = session_->RepaintAll() ? FrameBase::ClearedToBlank : FrameBase::ClearedPlain;
    ForEachCellToSend(frame, shown_, base, [this](int column, int row, const FrameCell& cell) {
      session_->Put(column, row, cell);
    });
    session_->PlaceCursor(frame.cursorVisible, frame.cursorColumn, frame.cursorRow);
    session_->Refresh();
    tooSmall_ = frame.tooSmall;
    shownGraphics_ = graphics;
    repaint_ = false;
    shown_ = std::move(frame);
  }

  // Reads one piece of input, waiting up to milliseconds; false when none
  // came. Keys are held until the program takes them. While the terminal is
  // too small they are dropped, but for the keys that leave the program.
  bool Pump(const DisplaySource* source, int milliseconds) {
    if (TakeContinued()) Continued(source);
    TerminalSession::Input input = session_->Read(milliseconds);
    TerminalInput meaning;
    switch (input.kind) {
      case TerminalSession::Input::Kind::None:
        return false;
      case TerminalSession::Input::Kind::HangUp:
        throw ConsoleClosed{ExitStatusOfSignal(SIGHUP)};
      case TerminalSession::Input::Kind::Resize:
        Redraw(source);
        return true;
      case TerminalSession::Input::Kind::KeyCode:
        meaning = InputOfKeyCode(input.value);
        break;
      case TerminalSession::Input::Kind::Character:
        meaning = InputOfCharacter(static_cast<char32_t>(input.value));
        break;
    }
    switch (meaning.kind) {
      case TerminalInput::Kind::Break:
        throw ConsoleClosed{ExitStatusOfSignal(SIGINT)};
      case TerminalInput::Kind::Repaint:
        Redraw(source);
        break;
      case TerminalInput::Kind::Suspend:
        SuspendProgram();  // returns once the program is continued
        break;
      case TerminalInput::Kind::Key:
        if (!tooSmall_) {
          waiting_.push_back({meaning.key, NowMs()});
        } else if (LeavesFromSizeMessage(meaning.key)) {
          throw ConsoleClosed{0};
        }
        break;
      case TerminalInput::Kind::Ignored:
        break;
    }
    return true;
  }

  static bool LeavesFromSizeMessage(KeyPress key) {
    return key == KeyPress::Extended(key::kF3) || key == KeyPress::Plain('q') ||
           key == KeyPress::Plain('Q');
  }

  // The program was stopped and has been continued: the shell has had the
  // terminal meanwhile, so its modes and the whole screen are set again.
  void Continued(const DisplaySource* source) {
    session_->Resume();
    Redraw(source);
  }

  // The whole terminal drawn anew: at once while the program waits for a
  // key, else at the next present.
  void Redraw(const DisplaySource* source) {
    repaint_ = true;
    if (source) {
      Present(*source);
    } else {
      tooSmall_ = TooSmall();
    }
  }

  int colours_;
  bool utf8_;
  termios savedModes_;
  std::unique_ptr<TerminalSession> session_;
  Frame shown_;
  std::optional<DisplaySource> lastSource_;  // what the program showed last
  bool shownGraphics_ = false;
  bool repaint_ = false;
  bool tooSmall_ = false;
  // A key from the terminal and when it came.
  struct Arrived {
    KeyPress key;
    double ms;
  };
  std::deque<Arrived> waiting_;
  EscapeDigitPairs pairs_;
  bool digitsAreText_ = false;
};

}  // namespace

std::unique_ptr<Console> CreateTerminalConsole(std::string& error, TerminalOptions options) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) {
    error = "cannot read the terminal's modes";
    return nullptr;
  }
  bool utf8 = ChooseLocale();
  auto traits = ProbeTerminal(error);
  if (!traits) return nullptr;
  if (options.monochrome) traits->colours = 0;
  InstallTerminalSignals();
  return std::make_unique<TerminalConsole>(*traits, utf8, modes);
}

}  // namespace tessavar::platform
