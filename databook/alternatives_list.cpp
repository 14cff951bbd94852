/*
 * Shows a data sheet's alternatives by lending the result browser a match list of its own. The
 * finder is asked first; if it returns nothing, a message is all that happens. Otherwise the
 * screen is saved, list and count are exchanged, the browser runs, and both are put back before
 * its outcome is looked at. The help text for the key is built separately, out of the classic
 * page.
 */
#include "databook/alternatives_list.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "database/lookups.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/windows.h"

namespace tessavar::databook {

std::optional<screen::Outcome> ListAlternatives(screen::Screen& s, database::Database& db,
                                                int device,
                                                const AlternativesFinder& alternatives) {
  const std::vector<int> devices = alternatives(db, device);
  if (devices.empty()) {
    screen::ShowStatusLine(s, "No device is as good as " +
                                  std::string(database::DeviceName(db, device)) +
                                  " on every figure it has");
    return std::nullopt;
  }
  screen::ScreenImage image{};
  screen::SaveScreen(s, image);
  // The match list holds the alternatives meanwhile, with its room for
  // every device kept; what it held comes back afterwards.
  std::vector<int32_t> listed(std::max(db.matchList.size(), devices.size() + 1), 0);
  // Entries start at index 1 and slot 0 stays 0, hence the + 1 in the size: devices 7 and 3 give
  // {0, 7, 3, ...} with a count of 2.
  std::copy(devices.begin(), devices.end(), listed.begin() + 1);
  std::swap(db.matchList, listed);
  const int count = std::exchange(db.matchCount, static_cast<int>(devices.size()));
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::Outcome end = BrowseResults(s, db, {.alternatives = &alternatives});
  // This swap undoes the first. It comes before the test of the outcome, so that both ways out
  // leave the database with its own matches.
  std::swap(db.matchList, listed);
  db.matchCount = count;
  if (screen::EndsCaller(end)) return end;
  s.FullWindow();
  screen::RestoreScreen(s, image);
  return std::nullopt;
}

// Built at the first call and kept until the program ends, so the reference stays valid.
const std::vector<std::string>& SheetAdditionsHelp() {
  static const std::vector<std::string> kLines = [] {
    // The classic page up to its word on the information window, its runs of
    // blank lines made one, then the key.
    constexpr size_t kClassicLines = 13;
    const screen::HelpPage& classic = screen::HelpPageText(screen::HelpTopic::DataSheets);
    std::vector<std::string> lines;
    // A blank line is dropped only when the line kept last is blank too: three in a row leave one.
    for (size_t n = 0; n < kClassicLines; ++n)
      if (!classic[n].empty() || lines.empty() || !lines.back().empty())
        lines.emplace_back(classic[n]);
    lines.insert(lines.end(), {
                                  "     A: the devices at least as good as this",
                                  "     one on every figure it has, with as many",
                                  "     amplifiers, closest first (as tessavar",
                                  "     alternatives NAME lists them), in the",
                                  "     browser; Esc there gives this sheet back.",
                                  "     N on a selection screen or --classic",
                                  "     switches this key off.",
                              });
    return lines;
  }();
  return kLines;
}

}  // namespace tessavar::databook
