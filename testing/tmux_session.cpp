/*
 * Drives a command inside a detached tmux server on a socket of its own. The constructor writes a
 * configuration, wraps the command in a shell script and starts the session; later operations each
 * run a short-lived tmux client through Tmux(), which reaches the server by socket_. The screen is
 * polled through Capture(), but the command's end is learned from a status file, because the
 * pane's shell outlives the command. The destructor stops the server before it removes the folder
 * with the configuration, the error log and the status file.
 */
#include "testing/tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tessavar::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kPollInterval{20};

// Reads to the end of the stream instead of asking for a size, since files in /proc report 0. A
// file that cannot be opened gives an empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string MakeFolder() {
  std::string pattern = (fs::temp_directory_path() / "tessavar-tmux-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The tmux configuration of the test server: no status line (the pane is the
// whole window), the pane kept when its command ends. (window-size manual is
// left out: it crashes tmux 3.3a on a detached start; resize-window sets it.)
constexpr const char* kConfig =
    "set -g status off\n"
    "set -g remain-on-exit on\n"
    "set -g history-limit 200\n"
    "set -sg escape-time 0\n";

// The cast keeps bytes from 0x80 up at two digits; a negative char would be widened and print as
// ffffff80.
std::string Hex(std::string_view bytes) {
  std::string out;
  char buffer[4];
  for (char c : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(c));
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

// (pid, parent pid, command name) of every process.
struct ProcessEntry {
  pid_t pid;
  pid_t parent;
  std::string name;
};

std::vector<ProcessEntry> Processes() {
  std::vector<ProcessEntry> all;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
    std::string base = entry.path().filename().string();
    if (base.empty() || base.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process may end between the listing and this read; its text is then empty and the check
    // below drops it.
    std::string stat = ReadFile(entry.path() / "stat");
    // The name may itself hold spaces or parentheses, so it runs from the first '(' to the last
    // ')': "12 (a) b) S 7" gives the name "a) b" and the parent 7.
    size_t open = stat.find('(');
    size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > stat.size())
      continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    all.push_back(
        {static_cast<pid_t>(std::stol(base)), parent, stat.substr(open + 1, close - open - 1)});
  }
  return all;
}

}  // namespace

// Within single quotes sh takes everything literally except the quote itself, so each one closes
// the quoting, adds an escaped quote and opens it again. An empty text still gives one argument.
std::string ShellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::pair<int, std::string> RunShell(const std::string& commandLine) {
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // The output is drained before this wait; the other way round, a command that fills the pipe
  // would block for ever.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

bool TmuxSession::Available() {
  return RunShell("tmux -V >/dev/null 2>&1").first == 0;
}

// On failure started_ stays false and error_ holds the reason.
TmuxSession::TmuxSession(const TmuxOptions& options) {
  folder_ = MakeFolder();
  if (folder_.empty()) {
    error_ = "cannot make a temporary folder";
    return;
  }
  // The script writes the status under another name and renames it, so WaitForExit does not find a
  // file that exists but is still empty.
  statusFile_ = folder_ + "/exit-status";
  {
    // The inner scope closes the stream, so the configuration is written out before tmux reads it.
    std::ofstream config(folder_ + "/tmux.conf");
    config << kConfig;
  }
  // TERM is set inside the script because tmux gives its panes a TERM of its own. The command runs
  // in a subshell, so an "exit" in it does not end the script before the status is recorded.
  std::string script = "TERM=" + ShellQuote(options.term) + "; export TERM; ";
  if (!options.locale.empty())
    script += "LC_ALL=" + ShellQuote(options.locale) + "; export LC_ALL; ";
  for (const auto& [name, value] : options.environment)
    script += name + "=" + ShellQuote(value) + "; export " + name + "; ";
  // The shell stays after the command so that its screen stays as it was.
  script += "(" + options.command + "); echo $? > " + ShellQuote(statusFile_ + ".part") +
            " && mv " + ShellQuote(statusFile_ + ".part") + " " + ShellQuote(statusFile_) +
            "; exec sleep 100000";
  // A relative folder is resolved here, against this process's directory.
  std::string folder = fs::absolute(options.workingDirectory).string();
  // A tmux 3.3 server now and then dies while it starts a detached session;
  // another server (on a new socket) is then tried.
  static std::atomic<int> counter{0};
  Result result;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The process id keeps test programs that run at once apart, and the counter keeps sessions
    // and attempts within one program apart, so a retry does not meet the server of the failed
    // attempt.
    socket_ = "tessavar-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    result = Tmux({"new-session", "-d", "-s", "t", "-x", std::to_string(options.columns), "-y",
                   std::to_string(options.rows), "-c", folder, "sh", "-c", script});
    if (result.status == 0) break;
  }
  if (result.status != 0) {
    error_ = "tmux new-session failed: " + ReadFile(folder_ + "/tmux.err");
    return;
  }
  started_ = true;
  // Asked for now because the destructor needs the path after the server is gone.
  socketPath_ = PaneFormat("#{socket_path}");
  // The pane must have the size asked for (no status line takes a row).
  std::string size = PaneFormat("#{pane_width}x#{pane_height}");
  std::string wanted = std::to_string(options.columns) + "x" + std::to_string(options.rows);
  if (size != wanted) Resize(options.columns, options.rows);
}

TmuxSession::~TmuxSession() {
  if (started_) {
    Tmux({"kill-server"});
    // The server leaves its socket behind.
    std::error_code ignored;
    if (!socketPath_.empty()) fs::remove(socketPath_, ignored);
  }
  // Also reached after a failed start, since the folder is made before the session.
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

// Runs one tmux client and waits for it. The arguments go straight to execvp, so they need no
// shell quoting. Status -1 means that the pipe or fork failed or a signal ended the client, and
// 127 that tmux could not be executed.
TmuxSession::Result TmuxSession::Tmux(std::vector<std::string> arguments) const {
  std::vector<std::string> argv = {"tmux", "-f", folder_ + "/tmux.conf", "-L", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return {};
  }
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    // Opened for appending, so after several failed starts the error text holds the messages of
    // all attempts.
    int err = open((folder_ + "/tmux.err").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) dup2(err, STDERR_FILENO);
    int none = open("/dev/null", O_RDONLY);
    if (none >= 0) dup2(none, STDIN_FILENO);
    close(out[0]);
    close(out[1]);
    // TMUX is set when the tests themselves run inside a tmux pane; the client must not take that
    // session for its own.
    unsetenv("TMUX");
    if (std::getenv("TERM") == nullptr) setenv("TERM", "xterm-256color", 1);
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    execvp("tmux", pointers.data());
    // Unlike exit, this does not flush stream buffers or run exit handlers copied from the parent.
    _exit(127);
  }
  // While the parent holds its own write end open, the read below would never see the end of the
  // output.
  close(out[1]);
  Result result;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void TmuxSession::SendKeys(std::initializer_list<std::string_view> names) {
  std::vector<std::string> arguments = {"send-keys", "-t", "t"};
  for (std::string_view name : names) arguments.emplace_back(name);
  Tmux(arguments);
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", "t", "-l", std::string(text)});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", "t", "-H"};
  // The -H option wants each byte as a separate argument: "\x1bOR" becomes 1b, 4f and 52.
  std::istringstream hex(Hex(bytes));
  std::string one;
  while (hex >> one) arguments.push_back(one);
  Tmux(arguments);
}

std::string TmuxSession::Capture() const {
  return Tmux({"capture-pane", "-p", "-t", "t"}).output;
}

std::vector<std::string> TmuxSession::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(Capture());
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The -N option keeps trailing spaces, so coloured blanks at the end of a row are not lost.
std::string TmuxSession::CaptureWithColours() const {
  return Tmux({"capture-pane", "-p", "-e", "-N", "-t", "t"}).output;
}

bool TmuxSession::WaitForScreen(const std::function<bool(const std::string&)>& done,
                                Duration limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The screen is tested before the clock, so done is called at least once, even with a limit of
    // zero.
    if (done(Capture())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitForText(std::string_view text, Duration limit) const {
  return WaitForScreen(
      [text](const std::string& screen) { return screen.find(text) != std::string::npos; }, limit);
}

std::optional<int> TmuxSession::WaitForExit(Duration limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::error_code ignored;
    if (fs::exists(statusFile_, ignored)) {
      std::string text = ReadFile(statusFile_);
      // A status text that is not a number ends the wait at once with nullopt.
      try {
        return std::stoi(text);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// The line end is trimmed so that callers can compare the value exactly, as with "80x25" or "1".
std::string TmuxSession::PaneFormat(std::string_view format) const {
  std::string out = Tmux({"display-message", "-p", "-t", "t", std::string(format)}).output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Searches one snapshot of the processes level by level, first the children of the pane's shell,
// then theirs, so a nearer match wins. The shell itself is not tested. Linux cuts the names in
// stat to 15 characters, so a longer name finds nothing.
std::optional<pid_t> TmuxSession::ProcessNamed(std::string_view name) const {
  std::string panePid = PaneFormat("#{pane_pid}");
  // A failed query gives an empty text; this check leaves only digits for stol.
  if (panePid.empty() || panePid.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  std::vector<ProcessEntry> all = Processes();
  std::vector<pid_t> frontier = {static_cast<pid_t>(std::stol(panePid))};
  while (!frontier.empty()) {
    std::vector<pid_t> next;
    for (const ProcessEntry& p : all) {
      for (pid_t parent : frontier) {
        if (p.parent != parent) continue;
        if (p.name == name) return p.pid;
        next.push_back(p.pid);
      }
    }
    frontier = std::move(next);
  }
  return std::nullopt;
}

}  // namespace tessavar::testing
