// tessavar find as a whole process on the 1000 generated devices, 16 and 6
// criteria, beside the same query through the sqlite3 command-line program
// on a table of the same devices (its figures converted once when the table
// is made), and beside the finder's process start alone (find --help). Both
// programs write CSV into a pipe that is read to its end; before timing, the
// two must list the same devices.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/search_baselines.h"
#include "database/lookups.h"
#include "platform/text/cp437.h"

extern char** environ;

namespace tessavar::bench {
namespace {

namespace fs = std::filesystem;
using criteria::kCriterionCount;

struct ProcessRun {
  int status = -1;
  std::string out;
};

// Runs the program with its output in a pipe read to the end, and its input
// from a file when one is given.
ProcessRun RunProcess(const std::vector<std::string>& args, const std::string& input = "") {
  ProcessRun r;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (!input.empty())
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  char buffer[65536];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    r.out.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    r.status = WEXITSTATUS(status);
  return r;
}

std::string SelectionArgument(const criteria::CriteriaSelection& s) {
  std::string text;
  for (int c = 0; c < kCriterionCount; ++c) text += (c ? "," : "") + std::to_string(s[c]);
  return text;
}

std::string SqlNumber(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The devices as a table in a file, made once by the sqlite3 program itself.
const fs::path& SqliteFile() {
  static const fs::path file = [] {
    const database::Database& db = ThousandDatabase();
    fs::path script = ThousandFolder() / "devices.sql", file = ThousandFolder() / "devices.db";
    std::ofstream sql(script);
    sql << "CREATE TABLE device (id INTEGER PRIMARY KEY, name TEXT, kind TEXT";
    for (int c = 1; c < kCriterionCount; ++c) sql << ", c" << c << " REAL";
    sql << ");\nBEGIN;\n";
    for (int d = 1; d <= db.DeviceCount(); ++d) {
      Figures f = FiguresOf(db, d);
      sql << "INSERT INTO device VALUES (" << d << ", '"
          << platform::Cp437ToUtf8(database::DeviceName(db, d)) << "', "
          << (f.kind.empty() ? "NULL" : "'" + std::string(f.kind) + "'");
      for (int c = 1; c < kCriterionCount; ++c)
        sql << ", " << (f.value[c] ? SqlNumber(*f.value[c]) : "NULL");
      sql << ");\n";
    }
    sql << "COMMIT;\n";
    sql.close();
    RunProcess({TESSAVAR_SQLITE3_PROGRAM, file.string()}, script.string());
    return file;
  }();
  return file;
}

// The query of the selection, as the search applies it.
std::string SqlQuery(const criteria::CriteriaSelection& s) {
  std::string query = "SELECT name FROM device WHERE 1";
  for (int c = 0; c < kCriterionCount; ++c) {
    if (s[c] == 0) continue;
    const auto& choice = criteria::Choice(static_cast<criteria::CriterionId>(c), s[c]);
    if (c == criteria::CritSupply)
      query += " AND kind = '" + std::string(choice.text) + "'";
    else
      query += " AND abs(c" + std::to_string(c) + ") BETWEEN " + SqlNumber(choice.low) + " AND " +
               SqlNumber(choice.high);
  }
  return query + " ORDER BY id;";
}

std::vector<std::string> FinderArgs(const criteria::CriteriaSelection& s) {
  return {TESSAVAR_PROGRAM, "find",
          "--db",           ThousandFolder().string(),
          "--selection",    SelectionArgument(s),
          "--columns",      "name",
          "--format",       "csv"};
}

std::vector<std::string> SqliteArgs(const criteria::CriteriaSelection& s) {
  return {TESSAVAR_SQLITE3_PROGRAM, "-csv", "-header", SqliteFile().string(), SqlQuery(s)};
}

criteria::CriteriaSelection SelectionOf(int query) {
  return query == 16 ? SixteenCriteria(ThousandDatabase()) : SixCriteria(ThousandDatabase());
}

// The names of either program's CSV, line ends aside.
std::string Normalised(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

bool SameLists(benchmark::State& state, const criteria::CriteriaSelection& s) {
  ProcessRun finder = RunProcess(FinderArgs(s));
  ProcessRun sqlite = RunProcess(SqliteArgs(s));
  if (finder.status > 1 || sqlite.status != 0) {
    state.SkipWithError("a program failed");
    return false;
  }
  // sqlite3 writes no header for an empty result.
  std::string expected = Normalised(sqlite.out);
  if (expected.empty()) expected = "name\n";
  if (Normalised(finder.out) != expected) {
    state.SkipWithError("tessavar find and sqlite3 list other devices");
    return false;
  }
  state.counters["found"] =
      static_cast<double>(std::count(expected.begin(), expected.end(), '\n') - 1);
  return true;
}

// One program's process, given the arguments of a selection, over the
// selection of the benchmark's argument (16 or 6 criteria).
template <std::vector<std::string> (*ArgsOf)(const criteria::CriteriaSelection&)>
void TimeProcess(benchmark::State& state) {
  criteria::CriteriaSelection s = SelectionOf(static_cast<int>(state.range(0)));
  if (!SameLists(state, s)) return;
  std::vector<std::string> args = ArgsOf(s);
  for (auto _ : state) benchmark::DoNotOptimize(RunProcess(args));
}

void BM_FinderProcess(benchmark::State& state) {
  TimeProcess<FinderArgs>(state);
}
void BM_SqliteProcess(benchmark::State& state) {
  TimeProcess<SqliteArgs>(state);
}
BENCHMARK(BM_FinderProcess)
    ->ArgName("criteria")
    ->Arg(16)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SqliteProcess)
    ->ArgName("criteria")
    ->Arg(16)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The process start alone: no database read, the help written.
void BM_FinderProcessStart(benchmark::State& state) {
  std::vector<std::string> args = {TESSAVAR_PROGRAM, "find", "--help"};
  for (auto _ : state) benchmark::DoNotOptimize(RunProcess(args));
}
BENCHMARK(BM_FinderProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tessavar::bench
