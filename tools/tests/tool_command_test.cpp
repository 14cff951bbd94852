// tessavar-db on the command line: exit status, messages, and that a failed
// build leaves the output folder as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/tool_test.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;
using ToolCommand = testing::ToolTest;

// The complete set of names a successful build leaves in its folder. Tests compare it with the
// whole folder listing, so a file added to or dropped from the build has to change here too.
const char* const kOutputs[] = {"VELDRIN.Q", "VELDRIN.ARR", "VELDRIN.DAT", "COPY", "GHV.BIN"};

TEST_F(ToolCommand, Help) {
  ToolRun r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("tessavar-db build [--lenient] SRC_DIR OUT_DIR"), std::string::npos);
  EXPECT_NE(r.out.find("tessavar-db dump DB_DIR"), std::string::npos);
  ToolRun wrong = Run({"compile", "data"});
  // Exit status 2 is kept for a wrong command line; a build or dump that was understood but failed
  // ends with 1.
  EXPECT_EQ(wrong.status, 2);
  // A find result of 0 means the text opens the stream, so nothing may be printed ahead of the
  // message.
  EXPECT_EQ(wrong.err.find("tessavar-db: unknown command \"compile\"\nUsage:"), 0u) << wrong.err;
}

// The round trip runs demo sources to first, first to sources, sources to second. Equal bytes at
// both ends show that a dump loses nothing a build needs and that the same sources give the same
// files.
TEST_F(ToolCommand, BuildDumpBuildGivesTheSameFiles) {
  const fs::path first = scratch.dir / "first", sources = scratch.dir / "sources",
                 second = scratch.dir / "second";
  ToolRun build = Run({"build", kDemoSources.string(), first.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.err, "");
  EXPECT_EQ(Entries(first), (std::set<std::string>(std::begin(kOutputs), std::end(kOutputs))));
  // Two sizes are fixed, while VELDRIN.DAT only has to be a multiple of 198, so this check does
  // not depend on how many devices the demo catalogue lists.
  EXPECT_EQ(fs::file_size(first / "VELDRIN.Q"), 39u);
  EXPECT_EQ(fs::file_size(first / "GHV.BIN"), 3360u);
  EXPECT_EQ(fs::file_size(first / "VELDRIN.DAT") % 198, 0u);

  ToolRun dump = Run({"dump", first.string(), sources.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  EXPECT_EQ(Entries(sources), (std::set<std::string>{"catalogue.tsv", "notice.txt", "logo.txt"}));
  // Byte equality also binds the demo sources: they have to be kept in exactly the form a dump
  // writes, down to blanks and line ends.
  for (const char* name : {"catalogue.tsv", "notice.txt", "logo.txt"})
    EXPECT_EQ(FileText(sources / name), FileText(kDemoSources / name)) << name;

  ToolRun again = Run({"build", sources.string(), second.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  for (const char* name : kOutputs)
    EXPECT_EQ(FileText(second / name), FileText(first / name)) << name;

  // Without OUT_DIR the catalogue goes to standard output, byte for byte what the file would hold.
  ToolRun toStdout = Run({"dump", first.string()});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, FileText(kDemoSources / "catalogue.tsv"));
}

TEST_F(ToolCommand, ABadCatalogueWritesNothing) {
  const fs::path source = CopyOfDemoSources(), output = scratch.dir / "output";
  // Row 3 gets a VIO of six characters.
  std::string catalogue = FileText(source / "catalogue.tsv");
  size_t row3 = catalogue.find('\n', catalogue.find('\n') + 1) + 1;
  size_t cell = row3;
  // Fourteen hops, each to just past the next tab, lead from column 1 to column 15.
  for (int c = 1; c < 15; ++c) cell = catalogue.find('\t', cell) + 1;
  catalogue.replace(cell, catalogue.find('\t', cell) - cell, "123456");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool reads it.
  std::ofstream(source / "catalogue.tsv", std::ios::binary) << catalogue;
  // What the folder held before must survive the failed build.
  fs::create_directories(output);
  // VELDRIN.DAT is one of the build's own names, so the folder itself is acceptable and only the
  // bad cell can stop this build.
  std::ofstream(output / "VELDRIN.DAT", std::ios::binary) << "old records";
  ToolRun r = Run({"build", source.string(), output.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find((source / "catalogue.tsv").string() + ":3:"), 0u) << r.err;
  EXPECT_NE(r.err.find(": error: column 15 (VioMax25): value \"123456\" has 6 characters"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("nothing written"), std::string::npos);
  EXPECT_EQ(Entries(output), std::set<std::string>{"VELDRIN.DAT"});
  EXPECT_EQ(FileText(output / "VELDRIN.DAT"), "old records");

  // The catalogue still has its bad cell here, so this run has two faulty sources; the message
  // about the logo is therefore looked for anywhere in the error text, not at its start.
  fs::remove(source / "logo.txt");
  ToolRun missing = Run({"build", source.string(), (scratch.dir / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find((source / "logo.txt").string() +
                             ": error: cannot be read: No such file or directory"),
            std::string::npos)
      << missing.err;
  // A failed build must not even create the output folder when there was none.
  EXPECT_FALSE(fs::exists(scratch.dir / "none"));
}

// Other spellings of the database's own names are the old database and are
// replaced; anything else in the folder stops the build, and stays.
TEST_F(ToolCommand, ABuildReplacesOtherSpellingsOfItsFilesAndNothingElse) {
  const fs::path output = scratch.dir / "output";
  fs::create_directories(output);
  std::ofstream(output / "copy") << "an old notice";
  std::ofstream(output / "veldrin.q") << "old counts";
  std::ofstream(output / "README") << "kept";
  ToolRun refused = Run({"build", kDemoSources.string(), output.string()});
  EXPECT_EQ(refused.status, 1);
  // The whole error text is compared, so README must be the only name complained of; "copy" and
  // "veldrin.q" may not appear as strangers.
  EXPECT_EQ(refused.err, "tessavar-db: " + output.string() +
                             ": holds \"README\" besides the files written here; move it away "
                             "or name another folder (nothing of it is moved or deleted); "
                             "nothing written\n");
  EXPECT_EQ(Entries(output), (std::set<std::string>{"README", "copy", "veldrin.q"}));
  EXPECT_EQ(FileText(output / "README"), "kept");

  fs::remove(output / "README");
  ToolRun r = Run({"build", kDemoSources.string(), output.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // Where letter case tells files apart, old spellings left behind would make seven entries
  // instead of five, so this also proves that "copy" and "veldrin.q" are gone.
  EXPECT_EQ(Entries(output), (std::set<std::string>(std::begin(kOutputs), std::end(kOutputs))));
}

TEST_F(ToolCommand, AnOutputThatIsNoFolder) {
  std::ofstream(scratch.dir / "plain") << "a file";
  ToolRun r = Run({"build", kDemoSources.string(), (scratch.dir / "plain").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("plain: is not a folder"), std::string::npos) << r.err;
  EXPECT_EQ(FileText(scratch.dir / "plain"), "a file");
}

TEST_F(ToolCommand, DumpOfAFolderWithoutTheFiles) {
  const fs::path db = scratch.dir / "db";
  fs::create_directories(db);
  // The file has the 39 bytes a built VELDRIN.Q has; the string is made with a count, so its zero
  // bytes are all written.
  std::ofstream(db / "VELDRIN.Q") << std::string(39, '\0');
  ToolRun r = Run({"dump", db.string()});
  EXPECT_EQ(r.status, 1);
  // Both absent files have to be named in one run, so the dump may not stop at the first one it
  // misses.
  EXPECT_NE(r.err.find((db / "VELDRIN.ARR").string() + ": error: missing"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find((db / "GHV.BIN").string() + ": error: missing"), std::string::npos);
  // With no OUT_DIR the catalogue would go to standard output, so a failed dump must not have
  // started printing it.
  EXPECT_EQ(r.out, "");
}

// The cell of the catalogue at (row, column), both counted from 1.
void SetCell(const fs::path& catalogue, int row, int column, const std::string& text) {
  std::string all = ToolCommand::FileText(catalogue);
  size_t at = 0;
  // Row 3 takes two steps, row 1 none. The row and column must exist: a failed find returns npos,
  // and adding 1 wraps it to 0, the start of the file.
  for (int r = 1; r < row; ++r) at = all.find('\n', at) + 1;
  for (int c = 1; c < column; ++c) at = all.find('\t', at) + 1;
  // The cell ends at a tab or a newline, so the last column of a row can be set without running
  // into the next row.
  all.replace(at, all.find_first_of("\t\n", at) - at, text);
  std::ofstream(catalogue, std::ios::binary) << all;
}

TEST_F(ToolCommand, AUsageErrorSaysWhatWasWrong) {
  // Each case pairs the arguments with the exact reason expected. The counts in the reasons leave
  // out the command word: "build a b c" has 3 given.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no command given"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"build", "data"}, "build takes SRC_DIR and OUT_DIR; 1 given"},
      {{"build", "a", "b", "c"}, "build takes SRC_DIR and OUT_DIR; 3 given"},
      {{"dump"}, "dump takes DB_DIR and an optional OUT_DIR; 0 given"},
      {{"dump", "--lenient", "db"}, "--lenient belongs to build"},
      {{"compile"}, "unknown command \"compile\""},
  };
  for (const auto& [args, what] : cases) {
    SCOPED_TRACE(what);
    ToolRun r = Run(args);
    EXPECT_EQ(r.status, 2);
    // The usage text that follows an error belongs on standard error, so a pipe reading the tool's
    // output gets nothing.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("tessavar-db: " + what + "\nUsage: tessavar-db build"), 0u) << r.err;
  }
  ToolRun version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.find("tessavar-db "), 0u);
  EXPECT_EQ(version.out.back(), '\n');
}

// What cannot be written to standard output is a failure, never a success.
TEST_F(ToolCommand, StandardOutputErrorsAreFailures) {
  const fs::path db = scratch.dir / "db";
  // The dump case below needs a real database; otherwise it would fail with status 1 for another
  // reason than the full device.
  ASSERT_EQ(Run({"build", kDemoSources.string(), db.string()}).status, 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", db.string()}, std::vector<std::string>{"--help"},
        std::vector<std::string>{"--version"}}) {
    SCOPED_TRACE(args[0]);
    // Every write to /dev/full fails with ENOSPC. Buffered output as short as the version line may
    // fail only when it is flushed, so the tool has to check the flush as well as the printing.
    ToolRun r = Run(args, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("tessavar-db: standard output: No space left on device\n"),
              std::string::npos)
        << r.err;
  }
}

// Sources that are no regular files, or far too large, are refused at once.
TEST_F(ToolCommand, SourcesAreRegularFilesOfSensibleSize) {
  const fs::path source = CopyOfDemoSources(), output = scratch.dir / "output";
  struct Case {
    const char* name;
    // Puts the unsuitable source at the given path. An ASSERT inside such a lambda leaves only the
    // lambda, not the test.
    std::function<void(const fs::path&)> make;
    std::string message;
  };
  // Opening a FIFO without a writer can block and /dev/zero never ends, so the kind of file has to
  // be known before it is read. The link is judged by its target, a device. The size case is one
  // byte over the limit: 16 << 20 is 16777216, plus 1 is 16777217.
  const Case cases[] = {
      {"catalogue.tsv", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is a FIFO, not a text file"},
      {"notice.txt", [](const fs::path& p) { fs::create_directory(p); },
       "is a folder, not a text file"},
      {"logo.txt", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "is a device, not a text file"},
      {"catalogue.tsv", [](const fs::path& p) { fs::resize_file(p, (16u << 20) + 1); },
       "has 16777217 bytes; a source holds at most 16777216"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const fs::path path = source / c.name;
    fs::copy_file(path, scratch.dir / "saved", fs::copy_options::overwrite_existing);
    fs::remove(path);
    // The FIFO, folder and link need the name to be free, but resize_file needs an existing file.
    // The size case is recognised by its message starting with "has", so rewording that message
    // must keep this test in step.
    if (std::string(c.message).starts_with("has")) fs::copy_file(scratch.dir / "saved", path);
    c.make(path);
    ToolRun r = Run({"build", source.string(), output.string()});
    EXPECT_EQ(r.status, 1);
    // The exact text with "1 error" shows that the other two sources, restored after earlier
    // rounds, raise no complaint.
    EXPECT_EQ(r.err, path.string() + ": error: " + c.message +
                         "\ntessavar-db: 1 error; nothing written\n");
    EXPECT_FALSE(fs::exists(output));
    // remove_all deletes the folder case as well, and for the link it removes the link itself, not
    // what it points to.
    fs::remove_all(path);
    fs::copy_file(scratch.dir / "saved", path);
  }
  // An empty notice is an empty COPY, a file like the others.
  std::ofstream(source / "notice.txt", std::ios::trunc);
  ToolRun empty = Run({"build", source.string(), output.string()});
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_EQ(fs::file_size(output / "COPY"), 0u);
}

// A numeric column holds numbers: anything else is a device no search finds.
TEST_F(ToolCommand, NumericColumnsHoldNumbers) {
  const fs::path source = CopyOfDemoSources(), output = scratch.dir / "output";
  const fs::path catalogue = source / "catalogue.tsv";
  // Three characters, well below the six that this column refuses for length, so the only thing
  // wrong with the cell is that it is no number.
  SetCell(catalogue, 3, 15, "abc");     // VioMax25
  SetCell(catalogue, 4, 17, "1.2.3");   // AlphaVio
  SetCell(catalogue, 5, 9, "x");        // TemperatureMin
  SetCell(catalogue, 6, 15, " 12");     // blanks before a number are read
  SetCell(catalogue, 6, 16, "-35e2");   // VioMaxTemp
  SetCell(catalogue, 6, 45, "page x");  // DataBookPage is a reference, not a number
  ToolRun strict = Run({"build", source.string(), output.string()});
  EXPECT_EQ(strict.status, 1);
  const std::string hint =
      ", so no search can find this device by it (--lenient takes it as it is)";
  // The total of 3 errors is what proves row 6 was accepted: its leading blank, its exponent form
  // and its DataBookPage text add none to those of rows 3, 4 and 5.
  for (const std::string& expected :
       {std::string(":3:"), ": error: column 15 (VioMax25): \"abc\" is not a number" + hint,
        ": error: column 17 (AlphaVio): \"1.2.3\" is not a number" + hint,
        ": error: column 9 (TemperatureMin): \"x\" is not a number" + hint,
        std::string("tessavar-db: 3 errors; nothing written")})
    EXPECT_NE(strict.err.find(expected), std::string::npos) << expected << "\n" << strict.err;
  EXPECT_FALSE(fs::exists(output));

  ToolRun lenient = Run({"build", "--lenient", source.string(), output.string()});
  ASSERT_EQ(lenient.status, 0) << lenient.err;
  EXPECT_NE(lenient.err.find(": warning: column 15 (VioMax25): \"abc\" is not a number"),
            std::string::npos)
      << lenient.err;

  // The dump of such a database says where its text is no number; built
  // again, it needs --lenient as before.
  const fs::path dumped = scratch.dir / "dumped";
  // Text that is no number does not make the dump fail: status 0 with a remark on standard error,
  // which points at the row in the newly written catalogue.
  ToolRun dump = Run({"dump", output.string(), dumped.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.err.find((dumped / "catalogue.tsv").string() + ":3:"), std::string::npos)
      << dump.err;
  EXPECT_NE(dump.err.find("\"abc\" is not a number, so no search can find this device by it (a "
                          "build takes it only with --lenient)"),
            std::string::npos)
      << dump.err;
  // The strict build must fail here, which shows that the dump kept the odd text as it was instead
  // of dropping or repairing it.
  EXPECT_EQ(Run({"build", dumped.string(), (scratch.dir / "again").string()}).status, 1);
  EXPECT_EQ(Run({"build", "--lenient", dumped.string(), (scratch.dir / "again").string()}).status,
            0);
}

// A dump never replaces a user's own spelling of a source's name.
TEST_F(ToolCommand, ADumpKeepsAFileOfAnotherCase) {
  const fs::path db = scratch.dir / "db", out = scratch.dir / "out";
  ASSERT_EQ(Run({"build", kDemoSources.string(), db.string()}).status, 0);
  fs::create_directories(out);
  std::ofstream(out / "NOTICE.TXT") << "mine";
  ToolRun r = Run({"dump", db.string(), out.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tessavar-db: " + out.string() +
                       ": \"NOTICE.TXT\" would be replaced by a file of the same name in other "
                       "letter case; rename it or name another folder; nothing written\n"),
            std::string::npos)
      << r.err;
  // The other two sources are absent as well, so the clash of names is found before the first file
  // is written.
  EXPECT_EQ(Entries(out), std::set<std::string>{"NOTICE.TXT"});
  EXPECT_EQ(FileText(out / "NOTICE.TXT"), "mine");
}

// The tool itself, stopped at any moment of a build over an old database by
// Ctrl-C, SIGTERM or SIGKILL: the folder always holds one whole database,
// and the tool either finished or ended by the signal.
TEST_F(ToolCommand, ABuildStoppedAtAnyMomentLeavesOneWholeDatabase) {
  // The target gets a parent folder of its own, so that anything a stopped build leaves beside it
  // shows up in the listing; the references and the error log stay outside.
  const fs::path oldSource = CopyOfDemoSources(), parent = scratch.dir / "parent",
                 target = parent / "db", reference = scratch.dir / "reference";
  std::string catalogue = FileText(oldSource / "catalogue.tsv");
  // The cut falls just after the first newline past the middle, so the last row stays whole and
  // the shorter catalogue still builds. The two databases have to differ, or old and new could not
  // be told apart below.
  catalogue.resize(catalogue.find('\n', catalogue.size() / 2) + 1);  // half the devices
  std::ofstream(oldSource / "catalogue.tsv", std::ios::binary) << catalogue;
  ASSERT_EQ(Run({"build", oldSource.string(), (reference / "old").string()}).status, 0);
  ASSERT_EQ(Run({"build", kDemoSources.string(), (reference / "new").string()}).status, 0);
  // Maps each file name to its bytes, so one comparison catches a missing file, an extra one and a
  // mix of old and new.
  auto contents = [](const fs::path& folder) {
    std::map<std::string, std::string> c;
    for (const auto& e : fs::directory_iterator(folder))
      c[e.path().filename().string()] = FileText(e.path());
    return c;
  };
  const auto oldFiles = contents(reference / "old"), newFiles = contents(reference / "new");
  std::map<std::string, int> outcomes;
  for (int run = 0; run < 60; ++run) {
    // Each signal gets 20 of the 60 runs. The wait before it is run * 7919 modulo 40000
    // microseconds: run 0 sends SIGINT at once, run 5 SIGKILL after 39595, run 6 SIGINT again
    // after 7514.
    const int signal = run % 3 == 0 ? SIGINT : run % 3 == 1 ? SIGTERM : SIGKILL;
    // Every run starts from a fresh old database, since the one before may have installed the new
    // files or, after SIGKILL, left something behind.
    fs::remove_all(parent);
    fs::create_directories(parent);
    fs::copy(reference / "old", target);
    const fs::path errors = scratch.dir / "stderr.txt";
    pid_t pid = ::fork();
    // The child leaves through _exit, so it does not flush buffers copied from the test or run its
    // exit handlers. Codes 120 and 121 tell a failed redirection from a failed exec.
    if (pid == 0) {
      if (!std::freopen(errors.c_str(), "w", stderr)) ::_exit(120);
      ::execl(TESSAVAR_DB_TOOL, TESSAVAR_DB_TOOL, "build", kDemoSources.c_str(), target.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(121);
    }
    ::usleep(static_cast<useconds_t>((run * 7919) % 40000));  // 0 to 40 ms, spread
    ::kill(pid, signal);
    // A child that has already finished keeps its process id until it is waited for, so the signal
    // sent before this point cannot reach an unrelated process.
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    const std::string err = FileText(errors);
    SCOPED_TRACE("run " + std::to_string(run) + ": " + err);
    const auto now = contents(target);
    // This holds for SIGKILL too, which no program can catch, so the swap itself has to be whole;
    // cleaning up in a signal handler would not be enough.
    EXPECT_TRUE(now == oldFiles || now == newFiles);
    // A normal exit is accepted only with status 0 and the new files in place. A tool that caught
    // the signal and then exited with 1 would fail here; it has to die by the signal.
    if (WIFEXITED(raw)) {
      EXPECT_EQ(WEXITSTATUS(raw), 0);
      EXPECT_EQ(now, newFiles);
      EXPECT_EQ(err, "");
      ++outcomes["finished"];
    } else {
      ASSERT_TRUE(WIFSIGNALED(raw));
      EXPECT_EQ(WTERMSIG(raw), signal);
      // After SIGKILL the tool has no chance to tidy up, so leftovers beside the folder are
      // tolerated for that signal alone.
      if (signal != SIGKILL) {
        // Nothing of the write is left beside the folder, and what the
        // tool said is what happened.
        EXPECT_EQ(Entries(parent), std::set<std::string>{"db"});
        // Neither message is required, but one that is printed must agree with the files found.
        if (err.find("nothing written") != std::string::npos) {
          EXPECT_EQ(now, oldFiles);
        }
        if (err.find("after the new files were in place") != std::string::npos) {
          EXPECT_EQ(now, newFiles);
        }
      }
      // Only "stopped, old" must occur at least once; how many runs finish or stop late depends on
      // the speed of the machine.
      ++outcomes[now == oldFiles ? "stopped, old" : "stopped, new"];
    }
  }
  // The runs stop the tool early and late, not only after it is done.
  EXPECT_GT(outcomes["stopped, old"], 0);
}

// The database keeps the order of the catalogue it is built from: a user's
// own order stays theirs (the demo catalogue is written in name order).
TEST_F(ToolCommand, BuildKeepsTheOrderOfTheCatalogue) {
  const fs::path sources = scratch.dir / "sources", db = scratch.dir / "db";
  fs::create_directories(sources);
  std::string demo = FileText(kDemoSources / "catalogue.tsv");
  size_t header = demo.find('\n') + 1;
  std::vector<std::string> rows;
  // Each row is stored with its own newline, so the rows can be joined in any order. This relies
  // on the catalogue ending in a newline.
  for (size_t at = header; at < demo.size();) {
    size_t end = demo.find('\n', at) + 1;
    rows.push_back(demo.substr(at, end - at));
    at = end;
  }
  // With fewer than two rows the reversed catalogue would equal the demo and the test would prove
  // nothing.
  ASSERT_GT(rows.size(), 2u);
  std::string reversed = demo.substr(0, header);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) reversed += *row;
  std::ofstream(sources / "catalogue.tsv", std::ios::binary) << reversed;
  // All three sources are needed, since a build without one of them fails before the order of rows
  // matters.
  for (const char* name : {"notice.txt", "logo.txt"})
    std::ofstream(sources / name, std::ios::binary) << FileText(kDemoSources / name);

  ToolRun build = Run({"build", sources.string(), db.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  ToolRun dump = Run({"dump", db.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // A build or dump that sorted by name would give back the demo's order and fail this comparison.
  EXPECT_EQ(dump.out, reversed);
}

}  // namespace
}  // namespace tessavar::tools
