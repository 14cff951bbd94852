#pragma once
// Signals while the program runs on a terminal. A break (SIGINT), SIGTERM and
// SIGHUP only note that they came; the key wait asks for them and ends the
// program. A crash signal, and every other signal whose default action ends
// the process (SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, ...), puts the terminal
// back with a prepared escape string and the saved terminal modes, then
// takes its default action. A stop (SIGTSTP, SIGTTIN, SIGTTOU) does the same and stops; after
// any stop the key wait is told to set the full screen up again. Handlers
// never call ncurses.
#include <termios.h>

#include <string>

namespace tessavar::platform {

// Installs the handlers (once per process) and an exit-time restore.
void InstallTerminalSignals();

// The signal that asks the program to end (SIGINT, SIGTERM, SIGHUP), or 0.
int PendingEndSignal();

// Ctrl-Z: stops the program's process group as the terminal's own suspend
// key would; the terminal is given back first.
void SuspendProgram();

// Whether the program was continued after a stop (Ctrl-Z, SIGTSTP, SIGSTOP)
// since the last call; the shell has had the terminal meanwhile.
bool TakeContinued();

// The exit status of a program ended by a signal: 128 + its number.
inline int ExitStatusOfSignal(int signal) {
  return 128 + signal;
}

// While armed, a crash or an exit without Close writes restore (the escape
// string that leaves the full screen) to the terminal and sets modes back.
// restore is cut to a fixed size that any real string fits.
void ArmTerminalRestore(const std::string& restore, int outputFd, int modesFd,
                        const termios& modes);
void DisarmTerminalRestore();

}  // namespace tessavar::platform
