// The benchmark program: Google Benchmark's run and report, then the
// figures that matter set beside their baselines and targets.
#include <benchmark/benchmark.h>
#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Collects the benchmarks' results while they run and closes with a table that sets them beside
// baselines and targets. KeepingReporter stores one Result per benchmark name as Google Benchmark
// reports its runs; once the run is over, main passes the reporter to PrintFigures, which looks
// the names up through Figures and prints a row where the results it needs are there. Times are
// kept in seconds whatever unit a benchmark reports in, so rows can divide one by another. Byte
// counts, memory and allocations travel in the counters.
struct Result {
  double seconds = 0;  // real time of one iteration
  std::map<std::string, double> counters;
};

// The console report as usual, with every result kept for the figures.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  // Google Benchmark calls this with groups of runs, and one name can come more than once: as
  // single runs, then as aggregates. The base class is called at the end, so the usual console
  // output stays.
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions, the median of a benchmark's runs stands for it.
    for (const Run& run : runs) {
      // A stopped run has no usable time, so its message alone is kept. TimeAgainst prints it in
      // place of the baseline's time when that baseline has no result.
      if (run.error_occurred) {
        errors[run.run_name.str()] = run.error_message;
        continue;
      }
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // The other aggregates, such as the mean and the standard deviation, are dropped; they share
      // the run name and would overwrite the median.
      if (run.run_type != Run::RT_Iteration && !median) continue;
      std::string name = run.run_name.str();
      // Once a median is stored, a single run of the same name may not replace it. Without a
      // median, as with one repetition, the last single run stands.
      if (!median && medians_.count(name)) continue;
      if (median) medians_.insert(name);
      Result& r = results[name];
      // GetAdjustedRealTime() gives the time in the benchmark's own unit, and the division turns
      // it into seconds: 250 in a microsecond benchmark becomes 250 / 1e6 = 0.00025.
      r.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // The entry may hold an earlier run's counters; without clearing, one that the new run lacks
      // would stay beside the new time.
      r.counters.clear();
      for (const auto& [counter, value] : run.counters) r.counters[counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Keyed by the run name with its arguments and suffixes but without the aggregate's, for example
  // "BM_LoadDatabase/demo" and not "BM_LoadDatabase/demo_median".
  std::map<std::string, Result> results;
  std::map<std::string, std::string> errors;  // why a benchmark gave no figure

 private:
  std::set<std::string> medians_;
};

// Reads the first "model name" entry of Linux's /proc/cpuinfo and returns the text after the colon
// and its blanks. Where the file or the entry does not exist the result is "unknown".
std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    size_t colon = line.find(':');
    return colon == std::string::npos ? line
                                      : line.substr(line.find_first_not_of(" \t", colon + 1));
  }
  return "unknown";
}

// A time with a unit that suits it.
std::string Time(double seconds) {
  // The unit is chosen before rounding: 0.0025 gives "2.50 ms" and 3e-8 gives "30.0 ns", while
  // 0.000999999 is still below the first bound and prints as "1000.00 us". There is no unit above
  // ms, so 1.5 seconds reads "1500.00 ms".
  char text[32];
  if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  }
  return text;
}

// The figures of the run, each beside its baseline: value/baseline below 1
// means the figure costs that fraction of its baseline.
class Figures {
 public:
  // Both maps are held by reference, so the reporter that owns them has to outlive this object.
  Figures(const std::map<std::string, Result>& results,
          const std::map<std::string, std::string>& errors)
      : results_(results), errors_(errors) {}

  // Returns null for a benchmark that gave no result, for instance one left out by a filter. The
  // pointer goes into the map itself and stays good as long as the entry is there.
  const Result* Find(const std::string& name) const {
    auto found = results_.find(name);
    return found == results_.end() ? nullptr : &found->second;
  }
  // A counter that is not there reads as 0, the same as one that was counted as 0; TimeAgainst
  // therefore looks for "allocs" itself before it judges allocations.
  double Counter(const Result& r, const std::string& name) const {
    auto found = r.counters.find(name);
    return found == r.counters.end() ? 0 : found->second;
  }

  // The column widths are those of the format in Line(); change both together or the heading no
  // longer stands over its columns.
  static void Heading() {
    std::printf("%-42s %-22s %-32s %-9s %s\n", "figure", "value", "baseline", "ratio", "target");
  }

  // ratio is value/baseline; 0 prints none. An empty target is no target.
  static void Line(const std::string& what, const std::string& value, const std::string& baseline,
                   double ratio, const std::string& target = "", bool met = true) {
    // The text stays empty for a ratio of 0, which keeps the column blank. The widths are
    // minimums, so a long label pushes the later columns right and is not cut.
    char ratioText[32] = "";
    if (ratio > 0) std::snprintf(ratioText, sizeof ratioText, "%.3g", ratio);
    std::printf("%-42s %-22s %-32s %-9s %s%s\n", what.c_str(), value.c_str(), baseline.c_str(),
                ratioText, target.c_str(), target.empty() ? "" : (met ? "  met" : "  MISSED"));
  }

  // A time beside the time of a baseline benchmark (none when baseName is
  // empty); with limitSeconds, met when below it and, if the benchmark
  // counts allocations, when it made none.
  void TimeAgainst(const std::string& what, const std::string& name, const std::string& baseLabel,
                   const std::string& baseName, const std::string& target = "",
                   double limitSeconds = 0) const {
    // The value and its baseline are looked up first, because a missing value ends the call
    // without a row. A missing baseline also ends it, unless an error message was kept for that
    // name.
    const Result* r = Find(name);
    const Result* b = baseName.empty() ? nullptr : Find(baseName);
    if (!r) return;
    // A baseline that stopped (it found other devices, say) is named with why.
    if (!baseName.empty() && !b) {
      auto why = errors_.find(baseName);
      if (why != errors_.end()) Line(what, Time(r->seconds), baseLabel + ": " + why->second, 0);
      return;
    }
    std::string value = Time(r->seconds);
    bool counted = r->counters.count("allocs") > 0;
    if (counted) {
      char text[32];
      std::snprintf(text, sizeof text, ", %g allocs", Counter(*r, "allocs"));
      value += text;
    }
    // A limit of 0 counts as met, but Line() shows the verdict only beside a target text. The text
    // and limitSeconds are separate arguments: "< 50 ms" is only printed, and 0.05 is what
    // decides, so they must be changed together.
    bool met = limitSeconds <= 0 || r->seconds < limitSeconds;
    // Allocations decide only where there is a time limit as well; elsewhere their number is shown
    // with the value and not judged.
    if (counted && limitSeconds > 0) met = met && Counter(*r, "allocs") == 0;
    Line(what, value, b ? baseLabel + " " + Time(b->seconds) : "", b ? r->seconds / b->seconds : 0,
         target, met);
  }

 private:
  const std::map<std::string, Result>& results_;
  const std::map<std::string, std::string>& errors_;
};

// Takes the first "cpu MHz" entry, so this is one CPU's clock as read when the table is printed,
// after the benchmarks have ended. The + 2 steps over the colon and the blank after it. Empty when
// there is no such entry.
std::string CpuMegahertz() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line))
    if (line.rfind("cpu MHz", 0) == 0) return line.substr(line.find(':') + 2) + " MHz";
  return "";
}

// The web page's figures, as bench/web_page_figures.mjs writes them to its
// figures file: a line a figure, what, the page's milliseconds and the
// trivial page's, tab-separated. Nothing when no file was named; a line
// that says why when it cannot be read.
void PrintPageFigures(const std::string& path) {
  if (path.empty()) return;
  // A file that cannot be opened makes the first getline fail, so the loop is skipped and the row
  // after it says that nothing was measured.
  std::ifstream in(path);
  std::string line;
  bool any = false;
  while (std::getline(in, line)) {
    // With no tab in the line, tab + 1 wraps round to 0 and the second search finds nothing
    // either; the check below then skips the line.
    size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
    if (tab == std::string::npos || second == std::string::npos) continue;
    // atof stops at the next tab, so each call reads just its own field. A line
    // "Load<tab>12.5<tab>5" gives 12.5 and 5: it prints 12.50 ms beside 5.00 ms, with a ratio of
    // 2.5.
    double value = std::atof(line.c_str() + tab + 1),
           trivial = std::atof(line.c_str() + second + 1);
    // atof gives 0 for text that is no number, so such lines are dropped here, and the ratio below
    // never divides by 0.
    if (value <= 0 || trivial <= 0) continue;
    Figures::Line("Page: " + line.substr(0, tab), Time(value / 1e3),
                  "trivial page " + Time(trivial / 1e3), value / trivial);
    any = true;
  }
  if (!any) Figures::Line("Page: not measured (its script says why)", "", "", 0);
}

// Finds its figures by full benchmark name, including argument names and suffixes such as
// "/iterations:12/manual_time". Changing a registered name, an argument or an iteration count
// without changing it here makes the row disappear with no message. The same happens to rows whose
// benchmarks a filter left out, so a partial run prints a shorter table.
void PrintFigures(const KeepingReporter& reporter, const std::string& pageFigures) {
  Figures f(reporter.results, reporter.errors);
  std::printf("\nFigures of this run: %s, %s, %u CPUs; build %s\n", CpuModel().c_str(),
              CpuMegahertz().c_str(), std::thread::hardware_concurrency(), TESSAVAR_BUILD_TYPE);
  std::printf("(ratio: value/baseline; times are medians of the repetitions)\n\n");
  Figures::Heading();
  // Each pair is the ending of the benchmark names and the label shown for it.
  const char* queries[][2] = {
      {"sixteen", "16 criteria"}, {"six", "6 criteria"}, {"any", "all ANY"}};
  for (auto [query, label] : queries) {
    std::string what = std::string("SearchDevices, 1000 devices, ") + label;
    bool sixteen = std::string(query) == "sixteen";
    // Sixteen criteria: at most 1/40 of either baseline, with no allocation.
    bool firstLine = true;
    for (auto [baseLabel, baseName] :
         {std::pair{"converting each time", "BM_StraightforwardSearch/"},
          std::pair{"SQLite", "BM_SqliteSearch/"}}) {
      // The baseline is fetched before the call because the limit is worked out from it: a
      // baseline of 80 us gives 80 / 40 = 2 us. Without it there is no target and the limit is 0.
      const Result* base = f.Find(std::string(baseName) + query);
      bool target = sixteen && base;
      f.TimeAgainst(firstLine ? what : "  the same", std::string("BM_SearchDevices/") + query,
                    baseLabel, std::string(baseName) + query, target ? "< 1/40, no allocation" : "",
                    target ? base->seconds / 40 : 0);
      firstLine = false;
    }
  }
  // The six counts of an open choice list: within a frame's 2 ms and under
  // 1/10 of SQLite's six queries.
  for (const char* devices : {"1000", "6000"})
    if (const Result* sqliteCounts = f.Find(std::string("BM_ChoiceCountsSqlite/") + devices))
      f.TimeAgainst(std::string("Choice list counts, ") + devices + " devices, 6 counts",
                    std::string("BM_ChoiceCounts/") + devices, "SQLite",
                    std::string("BM_ChoiceCountsSqlite/") + devices, "< 2 ms, < 1/10",
                    std::min(0.002, sqliteCounts->seconds / 10));
  // The pass by the number of criteria and devices, beside the rank filter
  // (target: within 2 times), converting each time and SQLite.
  for (const char* devices : {"1000", "5755", "100000"})
    for (const char* criteria : {"1", "4", "8", "16"}) {
      // Has to match the argument names and their order in the registered benchmarks, for example
      // "/criteria:16/devices:5755".
      std::string arg = std::string("/criteria:") + criteria + "/devices:" + devices;
      const Result* pass = f.Find("BM_PassOverDevices" + arg);
      const Result* rank = f.Find("BM_RankFilter" + arg);
      // Both are needed before the ratio and the limit can be worked out. With the rank filter at
      // 30 us, the pass meets its target below 60 us.
      if (pass && rank)
        f.Line(std::string("Pass, ") + devices + " devices, " + criteria + " criteria",
               Time(pass->seconds), "rank filter " + Time(rank->seconds),
               pass->seconds / rank->seconds, "< 2 times", pass->seconds < 2 * rank->seconds);
      f.TimeAgainst("  the same", "BM_PassOverDevices" + arg, "rank filter, vector packing",
                    "BM_RankFilterVectors" + arg);
      // Sixteen criteria over a real distributor's range: under 50 us.
      if (pass && std::string(devices) == "5755" && std::string(criteria) == "16")
        f.Line("  the same, at most", Time(pass->seconds), "", 0, "< 50 us", pass->seconds < 50e-6);
      f.TimeAgainst("  the same", "BM_PassOverDevices" + arg, "converting each time",
                    "BM_StraightforwardPass" + arg);
      // Sixteen criteria over 100,000 devices: at most 1/40 of SQLite.
      const Result* sqlite = f.Find("BM_SqlitePass" + arg);
      // One of the twelve combinations has this target; the others show their ratio to SQLite
      // without a verdict. Testing sqlite first also keeps the division below from using a null
      // pointer.
      const bool fortieth =
          sqlite && std::string(devices) == "100000" && std::string(criteria) == "16";
      f.TimeAgainst("  the same", "BM_PassOverDevices" + arg, "SQLite", "BM_SqlitePass" + arg,
                    fortieth ? "< 1/40" : "", fortieth ? sqlite->seconds / 40 : 0);
    }
  // The finder's own work: at most 1.2 times the load and the screens' pass.
  for (const char* criteria : {"16", "6", "4", "1"}) {
    std::string arg = std::string("/criteria:") + criteria;
    const Result* finder = f.Find("BM_FinderInProcess" + arg);
    const Result* base = f.Find("BM_LoadAndSearch" + arg);
    if (finder && base)
      f.Line(std::string("tessavar find's own work, ") + criteria + " criteria",
             Time(finder->seconds), "load and pass " + Time(base->seconds),
             finder->seconds / base->seconds, "< 1.2 times", finder->seconds < 1.2 * base->seconds);
  }
  PrintPageFigures(pageFigures);
  for (auto [criteria, label] : {std::pair{"16", "16 criteria"}, std::pair{"6", "6 criteria"}}) {
    std::string arg = std::string("criteria:") + criteria + "/real_time";
    f.TimeAgainst(std::string("tessavar find process, ") + label, "BM_FinderProcess/" + arg,
                  "sqlite3 program", "BM_SqliteProcess/" + arg);
  }
  // The ratio here is the part of a whole 16-criteria find that goes into starting the process.
  f.TimeAgainst("  its process start (find --help)", "BM_FinderProcessStart/real_time",
                "the 16-criteria find", "BM_FinderProcess/criteria:16/real_time");
  f.TimeAgainst("ReadNumber", "BM_ReadNumber", "strtod", "BM_Strtod");
  f.TimeAgainst("LoadDatabase, demo catalogue", "BM_LoadDatabase/demo", "the file reads alone",
                "BM_ReadDatabaseFiles/demo");
  f.TimeAgainst("LoadDatabase, 1000 devices", "BM_LoadDatabase/thousand", "the file reads alone",
                "BM_ReadDatabaseFiles/thousand");
  f.TimeAgainst("tessavar plot, 6000 devices to SVG", "BM_PlotSvg/6000", "the markers alone",
                "BM_PlotMarkersAlone/6000", "< 50 ms", 0.05);
  f.TimeAgainst("FindDamage, demo catalogue", "BM_FindDamage/demo", "LoadDatabase",
                "BM_LoadDatabase/demo");
  f.TimeAgainst("FindDamage, 1000 devices", "BM_FindDamage/thousand", "LoadDatabase",
                "BM_LoadDatabase/thousand");
  for (const char* devices : {"6000", "100000"})
    f.TimeAgainst(std::string("OpenCatalogueFile, ") + devices + " devices",
                  std::string("BM_OpenCatalogueFile/") + devices, "reading the file alone",
                  std::string("BM_ReadCatalogueFileBytes/") + devices);
  // The empty target and the limit of 0 leave the 6000-device row without a verdict; the row for
  // 100000 devices is met below 0.150 seconds.
  for (auto [devices, target, limit] :
       {std::tuple{"6000", "", 0.0}, std::tuple{"100000", "< 150 ms", 0.150}})
    f.TimeAgainst(std::string("Catalogue opened to the model, ") + devices,
                  std::string("BM_LoadCatalogueDatabase/") + devices, "its checks alone",
                  std::string("BM_CheckCatalogueFile/") + devices, target, limit);
  for (const char* devices : {"6000", "100000"})
    f.TimeAgainst(std::string("  the same by its model image, ") + devices,
                  std::string("BM_LoadCatalogueDatabase/") + devices, "by its rows",
                  std::string("BM_LoadCatalogueDatabaseByItsRows/") + devices);
  // The baseline is the parallel load, so a ratio above 1 tells how many times longer one thread
  // takes.
  for (const char* devices : {"6000", "100000"})
    f.TimeAgainst(std::string("  the same, its rows on one thread, ") + devices,
                  std::string("BM_LoadCatalogueDatabaseOnOneThread/") + devices,
                  "in ranges at once", std::string("BM_LoadCatalogueDatabaseByItsRows/") + devices);
  for (const char* devices : {"6000", "100000"})
    f.TimeAgainst(std::string("  its checks alone, ") + devices + " devices",
                  std::string("BM_CheckCatalogueFile/") + devices, "reading the file alone",
                  std::string("BM_ReadCatalogueFileBytes/") + devices);
  f.TimeAgainst("CatalogueFileBytes, 6000 devices", "BM_CatalogueFileBytes/6000",
                "without the model image", "BM_CatalogueFileBytesWithoutImage/6000");
  f.TimeAgainst("tessavar-db import, 6000 rows to 1000 devices", "BM_Import/6000",
                "reading the CSV alone", "BM_ReadCsv/6000", "< 1 s", 1.0);
  f.TimeAgainst("tessavar-db import, 6000 rows to the catalogue database",
                "BM_ImportCatalogue/6000", "reading the CSV alone", "BM_ReadCsv/6000", "< 200 ms",
                0.2);
  f.TimeAgainst("  the same, its model image kept", "BM_ImportCatalogue/6000", "without the image",
                "BM_ImportCatalogueWithoutImage/6000");
  f.TimeAgainst("Keystroke: MAIN MENU bar move", "BM_MenuBarMove", "menu drawn", "BM_MenuDrawn");
  // An empty baseline name prints the time alone, with no ratio. The next row then uses this same
  // benchmark as its baseline.
  f.TimeAgainst("Keystroke: browser cell move", "BM_BrowserCellMove", "", "");
  f.TimeAgainst("Keystroke: browser Right over page edge", "BM_BrowserPageEdge", "cell move",
                "BM_BrowserCellMove");
  // BM_DrawDataBookPage is registered up to databook::kPageCount, while this bound is written out;
  // pages above 6 would be timed but not listed until it is raised.
  for (int page = 1; page <= 6; ++page)
    f.TimeAgainst("DrawDataBookPage " + std::to_string(page),
                  "BM_DrawDataBookPage/" + std::to_string(page), "whole screen restored",
                  "BM_RestoreWholeScreen");

  // Sets the bytes sent for a key beside those of a full repaint. The sizes come from the
  // benchmarks' counters, not from their times, and both benchmarks must have run.
  auto bytesAgainstRepaint = [&](const std::string& what, const char* name, const char* full,
                                 double limit) {
    const Result* keys = f.Find(std::string(name) + "/iterations:12/manual_time");
    const Result* repaint = f.Find(std::string(full) + "/iterations:4/manual_time");
    if (!keys || !repaint) return;
    double bytes = f.Counter(*keys, "bytes"), most = f.Counter(*keys, "most_bytes");
    double whole = f.Counter(*repaint, "bytes");
    char value[48], base[48], target[48];
    std::snprintf(value, sizeof value, "%.0f bytes (most %.0f)", bytes, most);
    std::snprintf(base, sizeof base, "full repaint %.0f bytes", whole);
    // A limit below 1 is a part of the repaint, above it a count of bytes.
    std::snprintf(target, sizeof target, limit < 1 ? "< %.2g of the repaint" : "< %.0f bytes",
                  limit);
    // The ratio is taken from "bytes" but the verdict from "most_bytes". With a repaint of 4000
    // bytes and a limit of 0.5, the most must stay below 2000.
    f.Line(what, value, base, bytes / whole, target,
           limit < 1 ? most < limit * whole : most < limit);
  };
  bytesAgainstRepaint("Terminal output of a MAIN MENU bar move", "BM_TerminalBarMove",
                      "BM_TerminalFullRepaint", 150);
  bytesAgainstRepaint("  of a data book page change", "BM_TerminalPageChange",
                      "BM_TerminalDataBookRepaint", 0.5);
  // A full repaint in a 3000x3000 window costs what the page costs, with or
  // without bce: at most twice the 80x25 repaint.
  const Result* small = f.Find("BM_TerminalFullRepaint/iterations:4/manual_time");
  // The second of each pair is the value of the no_bce argument in the benchmark's name.
  for (auto [what, arg] : {std::pair{"  in a 3000x3000 window", "0"},
                           std::pair{"  the same, a terminal without bce", "1"}}) {
    const Result* large = f.Find(std::string("BM_TerminalLargeWindowRepaint/no_bce:") + arg +
                                 "/iterations:4/manual_time");
    if (!small || !large) continue;
    double bytes = f.Counter(*large, "bytes"), base = f.Counter(*small, "bytes");
    char value[48], baseline[48];
    std::snprintf(value, sizeof value, "full repaint %.0f bytes", bytes);
    std::snprintf(baseline, sizeof baseline, "80x25 repaint %.0f bytes", base);
    f.Line(what, value, baseline, bytes / base, "< 2 times", bytes < 2 * base);
  }
  // These results serve again further down: first is the baseline for the start on a catalogue
  // database, as quick is for the start-up on one.
  const Result* first = f.Find("BM_FirstScreen/program/iterations:20/manual_time");
  const Result* curses = f.Find("BM_FirstScreen/curses_baseline/iterations:20/manual_time");
  if (first && curses) {
    f.Line("Start to the title's first screen", Time(first->seconds),
           "ncursesw, one screen " + Time(curses->seconds), first->seconds / curses->seconds,
           "< 1.5 times", first->seconds < 1.5 * curses->seconds);
  }
  const Result* onCatalogue = f.Find("BM_FirstScreen/catalogue_6000/iterations:20/manual_time");
  if (first && onCatalogue)
    f.Line("  on a 6000-device catalogue database", Time(onCatalogue->seconds),
           "on the demo " + Time(first->seconds), onCatalogue->seconds / first->seconds,
           "< 1.5 times", onCatalogue->seconds < 1.5 * first->seconds);
  const Result* quick = f.Find("BM_StartUpWithoutPause/iterations:20/manual_time");
  const Result* paused = f.Find("BM_StartUpWithPause/iterations:3/manual_time");
  if (quick && paused) {
    // The verdict depends on the fixed 10 ms alone; the ratio to the start with its pause is there
    // for information.
    f.Line("Start-up to notice screen, pause cut short", Time(quick->seconds),
           "with the pause " + Time(paused->seconds), quick->seconds / paused->seconds, "< 10 ms",
           quick->seconds < 10e-3);
    char parts[96];
    std::snprintf(parts, sizeof parts, "%.2f ms to the title, %.2f ms key to notice",
                  f.Counter(*quick, "to_title_ms"), f.Counter(*quick, "key_to_notice_ms"));
    f.Line("  of which", parts, "", 0);
  }
  const Result* quickOnCatalogue = f.Find("BM_StartUpOnCatalogue/6000/iterations:20/manual_time");
  if (quick && quickOnCatalogue)
    f.Line("  the same on 6000 catalogue devices", Time(quickOnCatalogue->seconds),
           "on the demo " + Time(quick->seconds), quickOnCatalogue->seconds / quick->seconds,
           "< 1.5 times", quickOnCatalogue->seconds < 1.5 * quick->seconds);
  f.TimeAgainst("    the same by its model image",
                "BM_StartUpOnCatalogue/6000/iterations:20/manual_time", "by its rows",
                "BM_StartUpOnCatalogueByItsRows/6000/iterations:20/manual_time");
  f.TimeAgainst("  in the process, no terminal", "BM_StartUpInProcess", "", "");
  f.TimeAgainst("  the title turned into cells", "BM_TitleAsTerminalCells", "", "");
  for (auto [what, name] :
       {std::pair{"Peak resident memory (VmHWM)", "BM_ResidentMemory/iterations:1/manual_time"},
        std::pair{"  in a 3000x3000 window",
                  "BM_ResidentMemoryInALargeWindow/no_bce:0/iterations:1/manual_time"},
        std::pair{"  the same, a terminal without bce",
                  "BM_ResidentMemoryInALargeWindow/no_bce:1/iterations:1/manual_time"}}) {
    // Here the figure is the "peak_rss_kB" counter and the benchmark's time is not used. The limit
    // takes the baseline's place: 4096 kB prints "4.00 MB" with a ratio of 4096 / 5120 = 0.8.
    // Exactly 5120 kB still counts as met.
    const Result* memory = f.Find(name);
    if (!memory) continue;
    double kB = f.Counter(*memory, "peak_rss_kB");
    char value[32];
    std::snprintf(value, sizeof value, "%.2f MB", kB / 1024);
    f.Line(what, value, "limit 5 MB", kB / (5 * 1024), "at most 5 MB", kB <= 5 * 1024);
  }
  for (auto [devices, limitMB] : {std::pair{"6000", 10.0}, std::pair{"100000", 80.0}}) {
    const Result* memory = f.Find(std::string("BM_ResidentMemoryOnCatalogue/") + devices +
                                  "/iterations:1/manual_time");
    if (!memory) continue;
    double kB = f.Counter(*memory, "peak_rss_kB");
    char value[32], limit[32];
    std::snprintf(value, sizeof value, "%.2f MB", kB / 1024);
    std::snprintf(limit, sizeof limit, "limit %.0f MB", limitMB);
    // limit + 6 skips the six characters of "limit ", so "limit 10 MB" also yields the target "at
    // most 10 MB". Rewording the format above means changing this offset.
    f.Line(std::string("  on ") + devices + " catalogue devices", value, limit,
           kB / (limitMB * 1024), std::string("at most ") + (limit + 6), kB <= limitMB * 1024);
    // Looked up only after the catalogue figure was found. The row compares the two ways of
    // loading by their memory and has no target.
    if (const Result* rows = f.Find(std::string("BM_ResidentMemoryOnCatalogueByItsRows/") +
                                    devices + "/iterations:1/manual_time")) {
      const double rowsKB = f.Counter(*rows, "peak_rss_kB");
      char byRows[48];
      std::snprintf(byRows, sizeof byRows, "by its rows %.2f MB", rowsKB / 1024);
      f.Line("    the same by its model image", value, byRows, kB / rowsKB, "");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Three runs of each benchmark and their median, unless the command line
  // says otherwise (its flags come later and win).
  std::string repetitions = "--benchmark_repetitions=3";
  std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
  // The entries point into the two strings above and into argv, so those strings must stay alive
  // and unchanged until Initialize has read them.
  std::vector<char*> args = {argv[0], repetitions.data(), aggregatesOnly.data()};
  // --page_figures=FILE: the web page's figures for the closing table.
  const std::string pageFlag = "--page_figures=";
  std::string pageFigures;
  for (int i = 1; i < argc; ++i) {
    // This flag is taken out here because the library does not know it and would report it as
    // unrecognized. "--page_figures=out.txt" leaves "out.txt"; if it is given more than once, the
    // last one counts.
    if (std::string(argv[i]).rfind(pageFlag, 0) == 0)
      pageFigures = argv[i] + pageFlag.size();
    else
      args.push_back(argv[i]);
  }
  // Counted before the closing null is added, as argc does not include the null pointer that ends
  // argv.
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  // Initialize removes the flags it knows and lowers count. What is left after the program name is
  // unknown, and the check below ends the program with 1 before any benchmark has run.
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // The context is printed ahead of the results, so it has to be added before the benchmarks run.
  benchmark::AddCustomContext("cpu_model", CpuModel());
  benchmark::AddCustomContext("build_type", TESSAVAR_BUILD_TYPE);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The figures need the filled reporter, so this comes after the run. A missed target shows in
  // the table only; the program still returns 0, so a script has to read the output to notice it.
  PrintFigures(reporter, pageFigures);
  return 0;
}
