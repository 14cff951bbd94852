/*
 * Runs a child process on a pseudo-terminal and records when its output arrives. The constructor
 * forks the child and keeps its id and the master descriptor; writing, resizing and reading then
 * go through that descriptor. ReadUntil, ReadUntilQuiet and Wait take bytes in through ReadSome,
 * which stamps the arrival time. A Wait that reaps the child clears its id, so the peak memory has
 * to be read before that.
 */
#include "bench/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace tessavar::bench {

PtyProgram::PtyProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                       std::string_view term, int columns, int rows,
                       const std::vector<std::string>& arguments) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  std::string termName(term);
  std::string programName = program.string();
  std::vector<char*> argv = {programName.data()};
  std::vector<std::string> held = arguments;
  // argv points into these copies, so held must not change before execv.
  for (std::string& a : held) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Taken before the fork, so times measured from it include the fork and the exec.
  start_ = Clock::now();
  pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) return;
  if (pid == 0) {
    // The child: the program with the terminal's type and a UTF-8 locale,
    // and no size from the environment, so that the terminal's size counts.
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", termName.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("COLUMNS");
    unsetenv("LINES");
    execv(programName.c_str(), argv.data());
    // Reached only when execv failed; _exit skips the exit handlers and stdio buffers copied from
    // the parent. The parent still sees a started child, which ends with status 127.
    _exit(127);
  }
  child_ = pid;
}

PtyProgram::~PtyProgram() {
  if (child_ > 0) {
    // SIGTERM ends the program (restoring the terminal); one that does not
    // end within two seconds is killed.
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == 0) {
      kill(child_, SIGTERM);
      // Wait gives -1 on a timeout and also for a child ended by a signal. Only after a timeout is
      // child_ still set, and only then is there a process left to kill.
      if (Wait(Milliseconds{2000}) < 0 && child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, &status, 0);
      }
    }
  }
  if (master_ >= 0) close(master_);
}

void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void PtyProgram::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyProgram::ReadSome(std::string& into, int milliseconds) {
  pollfd input{master_, POLLIN, 0};
  int ready = poll(&input, 1, milliseconds);
  // A hang-up with no data left counts as nothing read; with data still waiting POLLIN is set too,
  // and it is read.
  if (ready <= 0 || !(input.revents & POLLIN)) return false;
  char buffer[65536];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  into.append(buffer, static_cast<size_t>(got));
  lastArrival_ = Clock::now();
  return true;
}

std::string PtyProgram::ReadUntilQuiet(Milliseconds quiet, Milliseconds timeout) {
  std::string read;
  if (!ReadSome(read, static_cast<int>(timeout.count()))) return read;
  // The closing silence is not in lastArrival_: with quiet at 60 ms and the last bytes at 12 ms,
  // this returns at about 72 ms but lastArrival_ stays at 12.
  while (ReadSome(read, static_cast<int>(quiet.count()))) {
  }
  return read;
}

bool PtyProgram::ReadUntil(std::string_view text, Milliseconds timeout, std::string* read) {
  std::string got;
  auto deadline = Clock::now() + timeout;
  // The whole of got is searched after each read, so a text split over two reads is still found.
  while (got.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || !ReadSome(got, static_cast<int>(left))) {
      if (read) *read = std::move(got);
      return false;
    }
  }
  if (read) *read = std::move(got);
  return true;
}

long PtyProgram::PeakResidentKilobytes() const {
  std::ifstream status("/proc/" + std::to_string(child_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

int PtyProgram::Wait(Milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  std::string ignored;
  while (Clock::now() < deadline) {
    int status = 0;
    pid_t done = waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      // Cleared so that the destructor neither waits for nor signals an id the system may have
      // given to another process.
      child_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Keep the terminal drained, so that the program's last writes finish.
    ReadSome(ignored, 10);
    ignored.clear();
  }
  return -1;
}

}  // namespace tessavar::bench
