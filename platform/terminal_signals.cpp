#include "platform/terminal_signals.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace tessavar::platform {
namespace {

// Signal handlers can reach only process-wide state; this is all of it.
volatile std::sig_atomic_t g_endSignal = 0;
volatile std::sig_atomic_t g_armed = 0;
char g_restore[512];
size_t g_restoreLength = 0;
int g_outputFd = -1;
int g_modesFd = -1;
termios g_modes{};

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Async-signal-safe: write() and tcsetattr() only.
void RestoreTerminal() {
  if (!g_armed) return;
  g_armed = 0;
  size_t done = 0;
  while (done < g_restoreLength) {
    ssize_t n = write(g_outputFd, g_restore + done, g_restoreLength - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  tcsetattr(g_modesFd, TCSAFLUSH, &g_modes);
}

void OnEndSignal(int signal) {
  if (g_endSignal == 0) g_endSignal = signal;
}

// Installed with SA_RESETHAND: after the restore, the signal raised again
// takes its default action (a core dump for most) once the handler returns.
void OnCrashSignal(int signal) {
  RestoreTerminal();
  raise(signal);
}

void RestoreAtExit() {
  RestoreTerminal();
}

}  // namespace

void InstallTerminalSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;

  struct sigaction end {};
  end.sa_handler = OnEndSignal;
  sigemptyset(&end.sa_mask);
  for (int s : kEndSignals) sigaction(s, &end, nullptr);

  struct sigaction crash {};
  crash.sa_handler = OnCrashSignal;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (int s : kCrashSignals) sigaction(s, &crash, nullptr);

  std::atexit(RestoreAtExit);
}

int PendingEndSignal() {
  return g_endSignal;
}

void ArmTerminalRestore(const std::string& restore, int outputFd, int modesFd,
                        const termios& modes) {
  g_armed = 0;
  g_restoreLength = restore.size() < sizeof g_restore ? restore.size() : sizeof g_restore;
  std::memcpy(g_restore, restore.data(), g_restoreLength);
  g_outputFd = outputFd;
  g_modesFd = modesFd;
  g_modes = modes;
  g_armed = 1;
}

void DisarmTerminalRestore() {
  g_armed = 0;
}

}  // namespace tessavar::platform
