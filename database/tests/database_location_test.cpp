/*
 * Checks how the database folder is chosen: an environment record becomes an ordered list of
 * folders, the first one holding a database file is picked, and the outcome becomes messages for
 * the user. The tests start from one fixed environment and change fields of it, so a different
 * result can be traced to those fields. Picking is tested mostly against a made-up set of folders,
 * and once against real temporary ones.
 */
#include "database/database_location.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "database/tests/temp_folder.h"

namespace tessavar::database {
namespace {

namespace fs = std::filesystem;

// A made-up file system: the folders that hold a database file.
struct Holding {
  // Compared as whole paths: "/s" and "/s/" would be two different entries.
  std::set<fs::path> folders;
  // The returned function keeps a pointer to this object, so the Holding must outlive every call
  // of it.
  HoldsFile Predicate() const {
    return [this](const fs::path& folder, std::string_view name) {
      // Answering yes to one name alone shows that a single file is enough for a folder to count.
      return folders.count(folder) > 0 && std::string_view(name) == "COPY";
    };
  }
};

LocationEnvironment Plain() {
  LocationEnvironment env;
  env.home = "/home/ada";
  env.currentFolder = "/work/here";
  env.programFile = "/opt/tessavar/bin/tessavar";
  return env;
}

TEST(DatabaseSearchPath, DefaultsFollowTheDataFolderConvention) {
  // The demo folder is derived from programFile: /opt/tessavar/bin/tessavar loses its last two
  // parts and gains share/tessavar/demo.
  std::vector<fs::path> expected = {"/work/here", "/home/ada/.local/share/tessavar",
                                    "/usr/local/share/tessavar", "/usr/share/tessavar",
                                    "/opt/tessavar/share/tessavar/demo"};
  EXPECT_EQ(DatabaseSearchPath(Plain()), expected);
}

TEST(DatabaseSearchPath, VariablesReplaceTheDefaults) {
  struct Case {
    const char* what;
    std::optional<std::string> dataHome, dataDirs, home;
    std::vector<fs::path> between;  // the folders between the current one and the demo
  };
  // In "rel:/abs::" the relative and the empty entries drop out; /abs remains, so the system
  // defaults stay out too. In the last row /s, /s and /s/ all lead to /s/tessavar, which is kept
  // once, at its first place.
  const Case cases[] = {
      {"set",
       "/data/home",
       "/a:/b/",
       "/home/ada",
       {"/data/home/tessavar", "/a/tessavar", "/b/tessavar"}},
      {"empty means unset",
       "",
       "",
       "/home/ada",
       {"/home/ada/.local/share/tessavar", "/usr/local/share/tessavar", "/usr/share/tessavar"}},
      {"relative entries are ignored",
       "data",
       "rel:/abs::",
       "/home/ada",
       {"/home/ada/.local/share/tessavar", "/abs/tessavar"}},
      {"no home, no user folder", std::nullopt, "/s", std::nullopt, {"/s/tessavar"}},
      {"relative home is ignored", std::nullopt, "/s", "home", {"/s/tessavar"}},
      {"a folder named twice is looked in once", "/s", "/s:/s/", "/home/ada", {"/s/tessavar"}},
  };
  for (const Case& c : cases) {
    LocationEnvironment env = Plain();
    // Assigned as optionals, so that a variable that is unset and one that is set but empty are
    // tested apart.
    env.xdgDataHome = c.dataHome;
    env.xdgDataDirs = c.dataDirs;
    env.home = c.home;
    std::vector<fs::path> expected = {"/work/here"};
    expected.insert(expected.end(), c.between.begin(), c.between.end());
    expected.push_back("/opt/tessavar/share/tessavar/demo");
    EXPECT_EQ(DatabaseSearchPath(env), expected) << c.what;
  }
}

TEST(DatabaseSearchPath, WithoutTheProgramsPlaceNoDemo) {
  LocationEnvironment env = Plain();
  env.programFile.clear();
  // With no program path there is nothing to derive the demo folder from, so the list ends with
  // the last system folder.
  EXPECT_EQ(DatabaseSearchPath(env).back(), fs::path("/usr/share/tessavar"));
}

TEST(LocateDatabase, TheFirstFolderHoldingAFileWins) {
  struct Case {
    std::set<fs::path> holding;
    fs::path expected;
  };
  // The order of the search decides, not that of the set: /opt/... sorts before
  // /usr/share/tessavar, yet the demo loses to it.
  const Case cases[] = {
      {{"/work/here", "/usr/share/tessavar"}, "/work/here"},
      {{"/usr/share/tessavar", "/home/ada/.local/share/tessavar"},
       "/home/ada/.local/share/tessavar"},
      {{"/usr/share/tessavar", "/opt/tessavar/share/tessavar/demo"}, "/usr/share/tessavar"},
      {{"/opt/tessavar/share/tessavar/demo"}, "/opt/tessavar/share/tessavar/demo"},
  };
  for (const Case& c : cases) {
    Holding fs{c.holding};
    DatabaseLocation found = LocateDatabase(std::nullopt, Plain(), fs.Predicate());
    EXPECT_EQ(found.folder, c.expected);
    EXPECT_EQ(found.source, LocationSource::Found);
    // The whole search path is reported, even when its first folder already wins.
    EXPECT_EQ(found.lookedIn.size(), 5u);
  }
}

TEST(LocateDatabase, ANamedFolderIsUsedEvenWithoutFiles) {
  // Neither named folder below is in this set, so a choice that asked the predicate about them
  // would go to /work/here instead.
  Holding everywhere{{"/work/here"}};
  LocationEnvironment env = Plain();
  env.tessavarDb = "/from/variable";
  // The variable is set as well, so this also shows that the command line goes before it. The
  // relative path comes back as given.
  DatabaseLocation named = LocateDatabase(fs::path("mine"), env, everywhere.Predicate());
  EXPECT_EQ(named.folder, fs::path("mine"));
  EXPECT_EQ(named.source, LocationSource::CommandLine);
  DatabaseLocation variable = LocateDatabase(std::nullopt, env, everywhere.Predicate());
  EXPECT_EQ(variable.folder, fs::path("/from/variable"));
  EXPECT_EQ(variable.source, LocationSource::Environment);
  // An empty variable counts as unset, and the ordinary search takes over.
  env.tessavarDb = "";
  EXPECT_EQ(LocateDatabase(std::nullopt, env, everywhere.Predicate()).folder,
            fs::path("/work/here"));
}

TEST(LocateDatabase, NothingFoundFallsBackToTheCurrentFolderAndSaysWhere) {
  Holding nowhere;
  DatabaseLocation location = LocateDatabase(std::nullopt, Plain(), nowhere.Predicate());
  EXPECT_EQ(location.folder, fs::path("/work/here"));
  // The folder alone can't tell this fallback from a database found in the current folder; the
  // source does.
  EXPECT_EQ(location.source, LocationSource::NotFound);
  EXPECT_EQ(LocationMessages(location, "tessavar"),
            std::vector<std::string>{
                "tessavar: no database found; looked in: /work/here, "
                "/home/ada/.local/share/tessavar, /usr/local/share/tessavar, /usr/share/tessavar, "
                "/opt/tessavar/share/tessavar/demo; name its folder with --db DIR or "
                "TESSAVAR_DB=DIR"});
}

TEST(LocateDatabase, OnTheRealFileSystemAnyOfTheFilesInAnyCaseCounts) {
  testing::TempFolder current("locate");
  testing::TempFolder data("locate-data");
  fs::create_directories(data.dir / "tessavar");
  LocationEnvironment env = Plain();
  env.currentFolder = current.dir;
  // The search adds tessavar to this path itself, which is why the files go into that subfolder.
  env.xdgDataHome = data.dir.string();
  HoldsFile holds = FolderHoldsFile;
  EXPECT_EQ(LocateDatabase(std::nullopt, env, holds).source, LocationSource::NotFound);
  // A folder, not a file, of a database name does not count.
  fs::create_directories(data.dir / "tessavar" / "COPY");
  EXPECT_EQ(LocateDatabase(std::nullopt, env, holds).source, LocationSource::NotFound);
  // Creates an empty file and closes it at once: the name alone counts, in lower case too, and not
  // the content.
  std::ofstream(data.dir / "tessavar" / "ghv.bin");
  EXPECT_EQ(LocateDatabase(std::nullopt, env, holds).folder, data.dir / "tessavar");
  // The current folder is searched before the data folder, so it now wins although the other still
  // holds its file.
  current.Write("veldrin.q", "");
  EXPECT_EQ(LocateDatabase(std::nullopt, env, holds).folder, current.dir);
}

TEST(LocationMessages, ANamedFolderThatIsMissingIsSaid) {
  testing::TempFolder existing("named");
  // An existing folder without any database file gives no message here; only a missing one does.
  EXPECT_TRUE(
      LocationMessages({existing.dir, LocationSource::CommandLine, {}, {}}, "tessavar").empty());
  EXPECT_EQ(
      LocationMessages({existing.dir / "nope", LocationSource::CommandLine, {}, {}}, "tessavar"),
      std::vector<std::string>{"tessavar: no database folder " + (existing.dir / "nope").string() +
                               " (named by --db)"});
  EXPECT_EQ(
      LocationMessages({"/no/such", LocationSource::Environment, {}, {}}, "tessavar"),
      std::vector<std::string>{"tessavar: no database folder /no/such (named by TESSAVAR_DB)"});
  // /x is not reported as missing, because the message is for folders the user named, not for
  // those found by searching.
  EXPECT_TRUE(LocationMessages({"/x", LocationSource::Found, {"/x"}, {}}, "tessavar").empty());
}

}  // namespace
}  // namespace tessavar::database
