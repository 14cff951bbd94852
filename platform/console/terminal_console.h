#pragma once
// The console on a real terminal, through ncursesw.
#include <memory>
#include <string>

#include "platform/pc/console.h"

namespace tessavar::platform {

struct TerminalOptions {
  // Fits the monochrome adapter whatever colours the terminal has.
  bool monochrome = false;
};

// Standard input and output must be a terminal; otherwise nullptr and error
// says why in one line. The full-screen mode starts only when the program
// first waits for a key, so a program that ends before that (a failed
// start-up check) leaves only its text.
std::unique_ptr<Console> CreateTerminalConsole(std::string& error, TerminalOptions options = {});

}  // namespace tessavar::platform
