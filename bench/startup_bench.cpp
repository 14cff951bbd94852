// The start-up's own work in the process, without a terminal and without
// the title's pause: from the start-up check to the notice screen waiting
// for its key, on the headless console; and the one costly step of showing
// the title on a terminal, the picture turned into terminal cells.
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"
#include "platform/console/terminal_frame.h"
#include "shell/program.h"
#include "shell/title_screen.h"

namespace tessavar::bench {
namespace {

void BM_StartUpInProcess(benchmark::State& state) {
  for (auto _ : state) {
    platform::HeadlessConsole console;
    shell::Program program(console, platform::FileSystem(DemoFolder()));
    // No key is scripted: the run ends where the notice screen waits.
    int status = shell::RunProgram(program);
    if (status != platform::HeadlessConsole::kScriptEnded || program.database.DeviceCount() == 0) {
      state.SkipWithError("the start-up did not reach the notice screen");
      return;
    }
  }
}
BENCHMARK(BM_StartUpInProcess)->Unit(benchmark::kMicrosecond);

void BM_TitleAsTerminalCells(benchmark::State& state) {
  platform::HeadlessConsole console;
  shell::Program program(console, platform::FileSystem(DemoFolder()));
  shell::ShowTitleScreen(program);
  if (!program.graphicsTitle) {
    state.SkipWithError("the title was not drawn in graphics");
    return;
  }
  platform::DisplaySource source = program.platform.Source();
  for (auto _ : state) {
    platform::Frame frame = platform::ComposeFrame(source, 80, 25);
    benchmark::DoNotOptimize(frame.cells.data());
  }
}
BENCHMARK(BM_TitleAsTerminalCells)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessavar::bench
