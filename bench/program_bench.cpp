// The real program on a pseudo-terminal (80x25, xterm-256color) on the demo
// database: the time from its start to the notice screen, with the title's
// pause and with the pause cut short by a key; the bytes the terminal backend
// writes for one bar move of the MAIN MENU beside a repaint of the whole
// screen; and the peak resident memory of a run through the main screens, in
// an 80x25 terminal and in a window of 3000x3000.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "bench/bench_data.h"
#include "bench/pty_program.h"

namespace tessavar::bench {
namespace {

using Milliseconds = PtyProgram::Milliseconds;

constexpr Milliseconds kQuiet{60};  // no output for this long: the screen is done
constexpr Milliseconds kTimeout{5000};
// What the notice screen writes last, on line 25.
constexpr std::string_view kNoticePrompt = "CONTINUE";

// Keys as xterm sends them with the keypad in application mode.
namespace keys {
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kRight = "\x1bOC";
constexpr std::string_view kLeft = "\x1bOD";
constexpr std::string_view kF2 = "\x1bOQ";
constexpr std::string_view kF3 = "\x1bOR";
constexpr std::string_view kF5 = "\x1b[15~";
constexpr std::string_view kPgDn = "\x1b[6~";
constexpr std::string_view kPgUp = "\x1b[5~";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kTab = "\t";
}  // namespace keys

PtyProgram Start(int columns = 80, int rows = 25, std::string_view term = "xterm-256color") {
  return PtyProgram(TESSAVAR_PROGRAM, DemoFolder(), term, columns, rows);
}

// The program on a generated catalogue database of that many devices (0:
// on the demo, as Start), with its model image or without.
PtyProgram StartOn(int64_t devices,
                   catalogue_file::ImageKept image = catalogue_file::ImageKept::Kept) {
  if (devices == 0) return Start();
  const auto& file = GeneratedCatalogueFile(static_cast<size_t>(devices), image);
  return PtyProgram(TESSAVAR_PROGRAM, file.parent_path(), "xterm-256color", 80, 25,
                    {"--db", file.string()});
}

double Seconds(PtyProgram::Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The program at its MAIN MENU, everything before drawn.
bool ToMainMenu(benchmark::State& state, PtyProgram& program) {
  if (!program.started() || !program.ReadUntil(kNoticePrompt, kTimeout)) {
    state.SkipWithError("the program did not show the notice screen");
    return false;
  }
  program.ReadUntilQuiet(kQuiet, kQuiet);
  program.Send(" ");
  program.ReadUntilQuiet(kQuiet, kTimeout);
  return true;
}

// A key, and everything the program writes for it.
std::string Press(PtyProgram& program, std::string_view key) {
  program.Send(key);
  return program.ReadUntilQuiet(kQuiet, kTimeout);
}

// The first page of DISPLAY ALL DEVICES in the data book.
bool ToDataBookPage(benchmark::State& state, PtyProgram& program) {
  if (!ToMainMenu(state, program)) return false;
  for (auto key : {keys::kDown, keys::kDown, keys::kEnter, keys::kEnter}) Press(program, key);
  return true;
}

// The keys in turn, one an iteration; the time from the key sent to the last
// byte back. bytes: the mean the terminal backend writes for a key,
// most_bytes the largest.
void TimeKeys(benchmark::State& state, PtyProgram& program,
              std::initializer_list<std::string_view> keys) {
  size_t bytes = 0, most = 0, next = 0;
  for (auto _ : state) {
    auto sent = PtyProgram::Clock::now();
    std::string out = Press(program, keys.begin()[next++ % keys.size()]);
    state.SetIterationTime(Seconds(program.lastArrival() - sent));
    bytes += out.size();
    most = std::max(most, out.size());
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["most_bytes"] = static_cast<double>(most);
}

// The screen on show repainted whole, as after a resize: the terminal is
// made one column and one row larger and then given back its size; the
// bytes of the repaint.
void TimeRepaint(benchmark::State& state, PtyProgram& program, int columns = 80, int rows = 25) {
  size_t bytes = 0;
  for (auto _ : state) {
    program.Resize(columns + 1, rows + 1);
    program.ReadUntilQuiet(kQuiet, kTimeout);
    auto sent = PtyProgram::Clock::now();
    program.Resize(columns, rows);
    std::string out = program.ReadUntilQuiet(kQuiet, kTimeout);
    state.SetIterationTime(Seconds(program.lastArrival() - sent));
    bytes += out.size();
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// Start to notice screen with the title's pause cut short: a key is sent as
// soon as the title shows, which ends the pause (the notice screen then
// discards it). What is left is the start-up's own work.
void StartUpWithoutPause(benchmark::State& state, int64_t devices,
                         catalogue_file::ImageKept image = catalogue_file::ImageKept::Kept) {
  double toTitle = 0, toNotice = 0;
  for (auto _ : state) {
    PtyProgram program = StartOn(devices, image);
    if (!program.started() || program.ReadUntilQuiet(Milliseconds{0}, kTimeout).empty()) {
      state.SkipWithError("the program did not start");
      return;
    }
    auto title = program.lastArrival();
    program.Send("x");
    auto sent = PtyProgram::Clock::now();
    if (!program.ReadUntil(kNoticePrompt, kTimeout)) {
      state.SkipWithError("the program did not show the notice screen");
      return;
    }
    state.SetIterationTime(Seconds(program.lastArrival() - program.startTime()));
    toTitle += Seconds(title - program.startTime()) * 1e3;
    toNotice += Seconds(program.lastArrival() - sent) * 1e3;
  }
  // Start to the first output (the title), and the key to the notice
  // screen (loading, display detection, the notice drawn and sent).
  state.counters["to_title_ms"] = benchmark::Counter(toTitle, benchmark::Counter::kAvgIterations);
  state.counters["key_to_notice_ms"] =
      benchmark::Counter(toNotice, benchmark::Counter::kAvgIterations);
}
void BM_StartUpWithoutPause(benchmark::State& state) {
  StartUpWithoutPause(state, 0);
}
BENCHMARK(BM_StartUpWithoutPause)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The same on a generated catalogue database (its devices the argument),
// against the demo above: the load of the catalogue is in it.
void BM_StartUpOnCatalogue(benchmark::State& state) {
  StartUpWithoutPause(state, state.range(0));
}
BENCHMARK(BM_StartUpOnCatalogue)
    ->Arg(6000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
// The same file written without its model image: its rows are read.
void BM_StartUpOnCatalogueByItsRows(benchmark::State& state) {
  StartUpWithoutPause(state, state.range(0), catalogue_file::ImageKept::LeftOut);
}
BENCHMARK(BM_StartUpOnCatalogueByItsRows)
    ->Arg(6000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Start to notice screen as the user sees it, the title's pause included.
void BM_StartUpWithPause(benchmark::State& state) {
  for (auto _ : state) {
    PtyProgram program = Start();
    if (!program.started() || !program.ReadUntil(kNoticePrompt, kTimeout)) {
      state.SkipWithError("the program did not show the notice screen");
      return;
    }
    state.SetIterationTime(Seconds(program.lastArrival() - program.startTime()));
  }
}
BENCHMARK(BM_StartUpWithPause)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Start to the first whole screen, its last byte: the title for the
// program, and the one screen of the least ncursesw program that shows one
// (bench/curses_baseline) as the baseline.
enum class FirstScreenOf { Program, CursesBaseline, Catalogue6000 };

void BM_FirstScreen(benchmark::State& state, FirstScreenOf of) {
  for (auto _ : state) {
    PtyProgram program =
        of == FirstScreenOf::Program ? Start()
        : of == FirstScreenOf::Catalogue6000
            ? StartOn(6000)
            : PtyProgram(TESSAVAR_CURSES_BASELINE, DemoFolder(), "xterm-256color", 80, 25);
    if (!program.started() || program.ReadUntilQuiet(kQuiet, kTimeout).empty()) {
      state.SkipWithError("the program did not start");
      return;
    }
    state.SetIterationTime(Seconds(program.lastArrival() - program.startTime()));
    // The baseline ends on a key. The program goes on from its title to the
    // notice screen, which waits for a key of its own: it is ended by the
    // SIGTERM of PtyProgram's destructor, not waited for.
    if (of == FirstScreenOf::CursesBaseline) {
      program.Send(" ");
      program.Wait(kTimeout);
    }
  }
}
BENCHMARK_CAPTURE(BM_FirstScreen, program, FirstScreenOf::Program)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstScreen, catalogue_6000, FirstScreenOf::Catalogue6000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstScreen, curses_baseline, FirstScreenOf::CursesBaseline)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Down in the MAIN MENU: the bar's cells recoloured, and only those sent.
// The time is from the key sent to the last byte back.
void BM_TerminalBarMove(benchmark::State& state) {
  PtyProgram program = Start();
  if (ToMainMenu(state, program)) TimeKeys(state, program, {keys::kDown});
}
BENCHMARK(BM_TerminalBarMove)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// The same MAIN MENU repainted whole, as after a resize: the terminal is
// made one column and one row larger and then given back its 80x25.
void BM_TerminalFullRepaint(benchmark::State& state) {
  PtyProgram program = Start();
  if (ToMainMenu(state, program)) TimeRepaint(state, program);
}
BENCHMARK(BM_TerminalFullRepaint)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// A run through the main screens: all devices browsed over the pages and a
// data sheet, a search from the standard selection screen, then F3. The peak
// resident memory is read just before the end.
// The keys of a run through the main screens, then the peak resident memory
// and F3; false (the benchmark told) when the run did not end with F3.
bool PeakOfRun(benchmark::State& state, PtyProgram& program,
               std::initializer_list<std::string_view> run) {
  for (std::string_view key : run) Press(program, key);
  long peak = program.PeakResidentKilobytes();
  Press(program, keys::kF3);
  int status = program.Wait(kTimeout);
  if (peak < 0 || status != 0) {
    state.SkipWithError("the run through the screens did not end with F3");
    return false;
  }
  state.SetIterationTime(Seconds(program.lastArrival() - program.startTime()));
  state.counters["peak_rss_kB"] = static_cast<double>(peak);
  return true;
}

void ResidentMemory(benchmark::State& state, int64_t devices,
                    catalogue_file::ImageKept image = catalogue_file::ImageKept::Kept) {
  for (auto _ : state) {
    PtyProgram program = StartOn(devices, image);
    if (!ToMainMenu(state, program)) return;
    state.counters["rss_at_menu_kB"] = static_cast<double>(program.PeakResidentKilobytes());
    if (!PeakOfRun(state, program,
                   {keys::kDown, keys::kDown, keys::kEnter, keys::kEnter, keys::kPgDn, keys::kPgDn,
                    keys::kTab, keys::kTab, keys::kRight, keys::kEnter, keys::kPgDn, keys::kEsc,
                    keys::kF2, keys::kEnter, keys::kF5, keys::kPgDn, keys::kEsc}))
      return;
  }
}
void BM_ResidentMemory(benchmark::State& state) {
  ResidentMemory(state, 0);
}
BENCHMARK(BM_ResidentMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same tour on generated catalogue databases of 6,000 and 100,000
// devices (limits 10 MB and 80 MB).
void BM_ResidentMemoryOnCatalogue(benchmark::State& state) {
  ResidentMemory(state, state.range(0));
}
BENCHMARK(BM_ResidentMemoryOnCatalogue)
    ->Arg(6000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The same files written without their model image: their rows are read.
void BM_ResidentMemoryOnCatalogueByItsRows(benchmark::State& state) {
  ResidentMemory(state, state.range(0), catalogue_file::ImageKept::LeftOut);
}
BENCHMARK(BM_ResidentMemoryOnCatalogueByItsRows)
    ->Arg(6000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same in a window of 3000x3000 from the start (the title too), made
// 80x25 and large again on the MAIN MENU: what the terminal backend holds
// must not grow with the window. With no_bce:1 the terminal (screen) cannot
// clear to a colour: the margins are left in the terminal's own colours.
void BM_ResidentMemoryInALargeWindow(benchmark::State& state) {
  constexpr int kSide = 3000;
  const char* term = state.range(0) != 0 ? "screen" : "xterm-256color";
  for (auto _ : state) {
    PtyProgram program = Start(kSide, kSide, term);
    if (!ToMainMenu(state, program)) return;
    program.Resize(80, 25);
    program.ReadUntilQuiet(kQuiet, kTimeout);
    program.Resize(kSide, kSide);
    program.ReadUntilQuiet(kQuiet, kTimeout);
    if (!PeakOfRun(state, program,
                   {keys::kDown, keys::kDown, keys::kEnter, keys::kEnter, keys::kPgDn, keys::kEsc,
                    keys::kF2}))
      return;
  }
}
BENCHMARK(BM_ResidentMemoryInALargeWindow)
    ->ArgName("no_bce")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The MAIN MENU repainted whole in a window of 3000x3000: with no_bce:1
// (screen) the clear cannot set the page's black, and the page is written
// cell by cell, blanks too; the margins are the clear's either way, so the
// bytes are the page's, not the window's.
void BM_TerminalLargeWindowRepaint(benchmark::State& state) {
  constexpr int kSide = 3000;
  PtyProgram program = Start(kSide, kSide, state.range(0) != 0 ? "screen" : "xterm-256color");
  if (ToMainMenu(state, program)) TimeRepaint(state, program, kSide, kSide);
}
BENCHMARK(BM_TerminalLargeWindowRepaint)
    ->ArgName("no_bce")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// A page change in the data book: PgDn and PgUp in turn, ten other devices
// in the same columns.
void BM_TerminalPageChange(benchmark::State& state) {
  PtyProgram program = Start();
  if (ToDataBookPage(state, program)) TimeKeys(state, program, {keys::kPgDn, keys::kPgUp});
}
BENCHMARK(BM_TerminalPageChange)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// The same data book page repainted whole, as the MAIN MENU above.
void BM_TerminalDataBookRepaint(benchmark::State& state) {
  PtyProgram program = Start();
  if (ToDataBookPage(state, program)) TimeRepaint(state, program);
}
BENCHMARK(BM_TerminalDataBookRepaint)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavar::bench
