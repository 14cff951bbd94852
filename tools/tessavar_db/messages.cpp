/*
 * Prints diagnostics and plain messages on standard error, their text passed through ShownText
 * first, and closes standard output with a check that its data got out. SayDiagnostic and Say
 * write the lines; CloseStandardOutput reports its own failure through Say.
 */
#include "tools/tessavar_db/messages.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/text/shown_text.h"

namespace tessavar::tools {
namespace {

constexpr size_t kMessagesShown = 100;

void SayDiagnostic(const database::Diagnostic& d, std::string_view severity) {
  std::string line = platform::ShownText(database::FormatDiagnostic(d, severity));
  if (d.file.empty()) line = std::string(kToolName) + ": " + line;
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

// Warnings come first and share one count with the errors: 70 warnings and 50 errors print as 70
// and 30, then a line tells of 20 more.
void ReportDiagnostics(const database::Diagnostics& d) {
  size_t shown = 0;
  for (const auto& w : d.warnings)
    if (shown++ < kMessagesShown) SayDiagnostic(w, "warning");
  for (const auto& e : d.errors)
    if (shown++ < kMessagesShown) SayDiagnostic(e, "error");
  if (shown > kMessagesShown)
    std::fprintf(stderr, "%s: ... and %zu more messages\n", kToolName, shown - kMessagesShown);
}

void Say(std::string_view text) {
  std::string shown = platform::ShownText(text);
  std::fprintf(stderr, "%s: %s\n", kToolName, shown.c_str());
}

bool CloseStandardOutput() {
  errno = 0;
  // The flag tells that an earlier write failed but not why, so error stays 0 then and the message
  // falls back on fixed words.
  bool ok = std::ferror(stdout) == 0;
  int error = errno;
  if (std::fflush(stdout) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (std::fclose(stdout) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok)
    Say("standard output: " + (error != 0
                                   ? std::error_code(error, std::generic_category()).message()
                                   : std::string("cannot be written")));
  return ok;
}

}  // namespace tessavar::tools
