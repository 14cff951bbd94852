// The PNG tests draw text through librsvg, pango and fontconfig in this
// process; fontconfig keeps its font caches to the end of the process on
// purpose, which LeakSanitizer would report as leaks.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks it up by this name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
