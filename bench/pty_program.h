#pragma once
// The real program on a pseudo-terminal: started in a folder with a TERM,
// keys written to the master side, and every byte the program writes to its
// terminal read back and counted there.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::bench {

class PtyProgram {
 public:
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::milliseconds;

  // Starts program in folder on a terminal of columns x rows, with the
  // arguments given.
  PtyProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
             std::string_view term, int columns, int rows,
             const std::vector<std::string>& arguments = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool started() const { return child_ > 0; }
  Clock::time_point startTime() const { return start_; }

  void Send(std::string_view bytes);
  // Changes the terminal's size; the program gets SIGWINCH.
  void Resize(int columns, int rows);

  // Reads until the first byte arrives (or timeout) and then until nothing
  // more came for quiet. Returns what was read.
  std::string ReadUntilQuiet(Milliseconds quiet, Milliseconds timeout);
  // Reads until text has appeared in what was read since the call; false
  // when timeout passed first. The time of the read that completed it is
  // kept in lastArrival.
  bool ReadUntil(std::string_view text, Milliseconds timeout, std::string* read = nullptr);
  Clock::time_point lastArrival() const { return lastArrival_; }

  // The peak resident set of the program so far (VmHWM), in kB; -1 when it
  // cannot be read.
  long PeakResidentKilobytes() const;

  // Waits for the program to end; its exit status, or -1.
  int Wait(Milliseconds timeout);

 private:
  // Reads what is there within milliseconds; false when nothing came.
  bool ReadSome(std::string& into, int milliseconds);

  pid_t child_ = -1;
  int master_ = -1;
  Clock::time_point start_;
  Clock::time_point lastArrival_;
};

}  // namespace tessavar::bench
