// Installs: under a prefix of the user's (as make install PREFIX=~/.local),
// and the Debian package made by CPack from this build, unpacked with
// dpkg-deb into a temporary folder. Each holds the programs, the demo, the
// manual pages and the documentation; the package depends on no test
// package; and the installed program prints its version and starts on the
// installed demo from another folder, found from its own place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "testing/tmux_runtime.h"
#include "testing/tmux_session.h"

namespace tessavar::testing::e2e {
namespace {

namespace fs = std::filesystem;

// The installed program prints its version, and started from folder, which
// holds no database, it finds the demo installed beside it.
void ExpectStartsOnItsDemo(const std::string& program, RuntimeFolder& folder) {
  auto [version, printed] = RunShell(ShellQuote(program) + " --version");
  EXPECT_EQ(version, 0);
  EXPECT_EQ(printed, std::string("tessavar ") + TESSAVAR_VERSION + "\n");
  for (const char* name : RuntimeFolder::kFileNames) fs::remove(fs::path(folder.path()) / name);
  TmuxOptions options = WithoutDatabaseElsewhere(ProgramOptions(folder.path(), "xterm-256color"));
  options.command = WrappedCommand(ShellQuote(program));
  TmuxSession tmux(options);
  ExpectDemoStartsAndEnds(tmux);
}

// What every install holds, under root and its prefix.
void ExpectInstalledFiles(const fs::path& prefix) {
  for (const char* file : {"bin/tessavar", "bin/tessavar-db", "share/man/man1/tessavar.1.gz",
                           "share/man/man1/tessavar-db.1.gz", "share/doc/tessavar/README.md",
                           "share/doc/tessavar/copyright", "share/doc/tessavar/changelog.gz",
                           "share/tessavar/demo/VELDRIN.Q", "share/tessavar/demo/VELDRIN.ARR",
                           "share/tessavar/demo/VELDRIN.DAT", "share/tessavar/demo/COPY",
                           "share/tessavar/demo/GHV.BIN"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  auto [unpacked, manual] =
      RunShell("gzip -dc " + ShellQuote((prefix / "share/man/man1/tessavar.1.gz").string()));
  EXPECT_EQ(unpacked, 0);
  EXPECT_EQ(manual.rfind(std::string(".TH TESSAVAR 1 \"2026\" \"tessavar ") + TESSAVAR_VERSION, 0),
            0u)
      << manual.substr(0, 80);
}

TEST(Install, UnderAnyPrefixTheProgramFindsItsDemo) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  RuntimeFolder work{"", ""};
  ASSERT_TRUE(work.ok()) << work.error();
  fs::path prefix = fs::path(work.path()) / "home" / ".local";
  auto [status, log] = RunShell("cmake --install " + ShellQuote(TESSAVAR_BUILD_DIR) + " --prefix " +
                                ShellQuote(prefix.string()) + " 2>&1");
  ASSERT_EQ(status, 0) << log;
  ExpectInstalledFiles(prefix);
  ExpectStartsOnItsDemo((prefix / "bin/tessavar").string(), work);
  // make uninstall takes away every file the install put there, and the
  // program's own folders; a file of the user's in a shared folder stays.
  std::ofstream(prefix / "bin/mine") << "mine\n";
  auto [removed, said] =
      RunShell(ShellQuote(std::string(TESSAVAR_SOURCE_DIR) + "/scripts/uninstall.sh") + " " +
               ShellQuote(std::string(TESSAVAR_BUILD_DIR) + "/install_manifest.txt") + " 2>&1");
  EXPECT_EQ(removed, 0) << said;
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(prefix))
    if (!entry.is_directory()) left.push_back(fs::relative(entry.path(), prefix).string());
  EXPECT_EQ(left, std::vector<std::string>{"bin/mine"});
  EXPECT_FALSE(fs::exists(prefix / "share/tessavar"));
  EXPECT_FALSE(fs::exists(prefix / "share/doc/tessavar"));
}

TEST(Package, InstallsAProgramThatFindsItsDemo) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (RunShell("command -v cpack dpkg-deb >/dev/null 2>&1").first != 0)
    GTEST_SKIP() << "cpack or dpkg-deb is not installed";
  RuntimeFolder work{"", ""};
  ASSERT_TRUE(work.ok()) << work.error();
  fs::path root = fs::path(work.path()) / "root";
  fs::path packages = fs::path(work.path()) / "packages";
  auto [made, log] = RunShell("cpack --config " + ShellQuote(TESSAVAR_BUILD_DIR) +
                              "/CPackConfig.cmake -B " + ShellQuote(packages.string()) + " 2>&1");
  ASSERT_EQ(made, 0) << log;
  auto [found, deb] = RunShell("ls " + ShellQuote(packages.string()) + "/tessavar_*.deb");
  ASSERT_EQ(found, 0) << deb;
  while (!deb.empty() && deb.back() == '\n') deb.pop_back();

  auto [fields, depends] = RunShell("dpkg-deb -f " + ShellQuote(deb) + " Depends");
  ASSERT_EQ(fields, 0);
  EXPECT_NE(depends.find("libncursesw6"), std::string::npos) << depends;
  // The database tool writes and reads the catalogue database.
  EXPECT_NE(depends.find("libsqlite3-0"), std::string::npos) << depends;
  // PNG output loads librsvg when it draws, which no link tells.
  EXPECT_NE(depends.find("librsvg2-2 (>= 2.52)"), std::string::npos) << depends;
  for (const char* test : {"gtest", "gmock", "benchmark", "tmux"})
    EXPECT_EQ(depends.find(test), std::string::npos) << depends;

  ASSERT_EQ(RunShell("dpkg-deb -x " + ShellQuote(deb) + " " + ShellQuote(root.string())).first, 0);
  ExpectInstalledFiles(root / "usr");

  std::string program = (root / "usr/bin/tessavar").string();
  ExpectStartsOnItsDemo(program, work);

  // What a Debian maintainer checks: no error and no warning of lintian.
  if (RunShell("command -v lintian >/dev/null 2>&1").first == 0) {
    auto [checked, tags] =
        RunShell("lintian --tag-display-limit 0 " + ShellQuote(deb) + " 2>&1 | grep -E '^[EW]: '");
    EXPECT_NE(checked, 0) << "lintian:\n" << tags;
  }
}

}  // namespace
}  // namespace tessavar::testing::e2e
