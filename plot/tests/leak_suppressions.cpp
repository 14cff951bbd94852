// The PNG tests draw text through librsvg, pango and fontconfig in this
// process; fontconfig keeps its font caches to the end of the process on
// purpose, which LeakSanitizer would report as leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
