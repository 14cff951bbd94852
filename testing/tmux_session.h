#pragma once
// The real program in a real terminal for end-to-end tests: a detached tmux
// session on a private server (never the user's), at a given size and TERM,
// in a given folder. Keys go in by tmux key names, literal text or raw bytes;
// the screen comes back as text or with its colours.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavar::testing {

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";  // LC_ALL of the command; empty leaves it unset
  std::string workingDirectory = ".";
  // A shell command (sh -c); its exit status is recorded.
  std::string command;
  // More environment for the command.
  std::vector<std::pair<std::string, std::string>> environment;
};

class TmuxSession {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration kDefaultWait{5000};

  // Whether tmux can be run here at all.
  static bool Available();

  explicit TmuxSession(const TmuxOptions& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  const std::string& error() const { return error_; }

  // tmux key names: "Down", "F3", "Enter", "Escape", "C-c", "BTab", "Space".
  void SendKeys(std::initializer_list<std::string_view> names);
  void SendKey(std::string_view name) { SendKeys({name}); }
  // Typed as it is, without key name lookup.
  void SendText(std::string_view text);
  // Raw bytes, as a terminal would send them (escape sequences).
  void SendBytes(std::string_view bytes);

  // The screen: one line per row, trailing blanks dropped.
  std::string Capture() const;
  std::vector<std::string> Lines() const;
  // With SGR escape sequences for the colours (see tmux_screen.h).
  std::string CaptureWithColours() const;

  // Polls the screen until text appears or the time is up.
  bool WaitForText(std::string_view text, Duration limit = kDefaultWait) const;
  // Polls until the screen satisfies done; returns whether it did in time.
  bool WaitForScreen(const std::function<bool(const std::string& screen)>& done,
                     Duration limit = kDefaultWait) const;
  // The command's exit status once it has ended, nullopt if it did not end in time.
  std::optional<int> WaitForExit(Duration limit = kDefaultWait) const;

  void Resize(int columns, int rows);
  // A tmux format of the pane, e.g. "#{alternate_on}", "#{cursor_x}".
  std::string PaneFormat(std::string_view format) const;
  bool AlternateScreen() const { return PaneFormat("#{alternate_on}") == "1"; }
  // The first process below the pane's shell whose command name is name.
  std::optional<pid_t> ProcessNamed(std::string_view name) const;

 private:
  struct Result {
    int status = -1;
    std::string output;
  };
  Result Tmux(std::vector<std::string> arguments) const;

  std::string socket_;
  std::string socketPath_;
  std::string folder_;  // the session's own temporary folder
  std::string statusFile_;
  bool started_ = false;
  std::string error_;
};

// A text quoted for sh: 'it'\''s'.
std::string ShellQuote(std::string_view text);

// Runs a command line through sh -c and gives its exit status (or -1) and
// its standard output.
std::pair<int, std::string> RunShell(const std::string& commandLine);

}  // namespace tessavar::testing
