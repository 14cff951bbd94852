#include "databook/alternatives_list.h"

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
  const auto list = db.matchList;
  const auto count = db.matchCount;
  using Entry = std::decay_t<decltype(db.matchList[0])>;
  for (size_t i = 0; i < devices.size(); ++i) db.matchList[i + 1] = static_cast<Entry>(devices[i]);
  db.matchCount = static_cast<decltype(db.matchCount)>(devices.size());
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::Outcome end = BrowseResults(s, db, alternatives);
  db.matchList = list;
  db.matchCount = count;
  if (screen::EndsCaller(end)) return end;
  s.FullWindow();
  screen::RestoreScreen(s, image);
  return std::nullopt;
}

const std::vector<std::string>& SheetAdditionsHelp() {
  static const std::vector<std::string> kLines = {
      "",
      "     You are on one of the two datasheet ",
      "     screens: ",
      "",
      "     You have on these screens, all the",
      "     parameters of your selected device.",
      "",
      "     Moving your cursor on each parameter,",
      "     you can get further information in",
      "     the information window.",
      "",
      "     A: the devices at least as good as this",
      "     one on every figure it has, with as many",
      "     amplifiers, closest first (as tessavar",
      "     alternatives NAME lists them), in the",
      "     browser; Esc there gives this sheet back.",
      "     N on a selection screen or --classic",
      "     switches this key off.",
  };
  return kLines;
}

}  // namespace tessavar::databook
