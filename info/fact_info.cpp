/*
 * Turns the facts of a catalogue device into one or two plain lines for the information window,
 * and into an identity text for the window's lower edge. FactSentence fetches the text of a fact
 * and hands it to a small builder that adds label, full stop and, for some facts, a second line.
 * An empty text counts as unknown and ends as "Not Available.". FlagSentence and
 * AmplifiersSentence also serve ParameterSentence, so a change of their wording shows in both
 * places.
 */
#include "info/fact_info.h"

#include "database/lookups.h"
#include "screen/bars.h"

namespace tessavar::info {
namespace {

using database::Database;
using enum database::FactId;

// Brings its own full stop, so TextLines adds one to a real text alone.
constexpr std::string_view kNotAvailable = "Not Available.";

// "label: text." or "label: Not Available.".
InfoLines TextLines(std::string_view label, std::string_view text) {
  InfoLines lines{std::string(label), ""};
  // The conditional yields a string_view, because a string turns into one implicitly and not the
  // reverse. The string built here lives until the end of the statement, so the append has to stay
  // in the same expression.
  lines.first.append(": ").append(text.empty() ? kNotAvailable : std::string(text) + ".");
  return lines;
}

// A rail-to-rail flag, with what it means on the second line.
InfoLines RailLines(std::string_view label, std::string_view flag, std::string_view yes,
                    std::string_view no) {
  InfoLines lines = FlagSentence(label, flag);
  // Other flags, such as "NA" or an empty one, leave the second line blank.
  if (flag == "YES") lines.second = yes;
  if (flag == "NO") lines.second = no;
  return lines;
}

}  // namespace

InfoLines AmplifiersSentence(int count) {
  if (count <= 0) return {"Operational amplifiers per package: Not Available.", ""};
  return {"This device contains " + std::to_string(count) + " operational amplifier" +
              (count == 1 ? "." : "s."),
          ""};
}

InfoLines FlagSentence(std::string_view label, std::string_view text) {
  InfoLines lines{std::string(label), ""};
  bool known = text != "NA" && database::IsKnown(text);
  // Nothing is put between label and text, so the label must end with its own colon and blank:
  // "Latch Up Protection: " and "NO" give "Latch Up Protection: NO.".
  lines.first += known ? text : std::string_view("The information is Not Available");
  lines.first += ".";
  return lines;
}

InfoLines FactSentence(const Database& db, int device, database::FactId id) {
  if (!db.HasDevice(device)) return {};
  const std::string text = database::FactText(db, device, id);
  switch (id) {
    case PartNumber: {
      InfoLines lines = TextLines("Part number", text);
      std::string_view name = database::DeviceName(db, device);
      if (name != text) lines.second = "The data book pages show it as " + std::string(name) + ".";
      return lines;
    }
    case Maker:
      return TextLines("Maker", text);
    case Package:
      return TextLines("Package", text);
    case Amplifiers:
      return AmplifiersSentence(database::Facts(db, device).Amplifiers());
    case Technology:
      return TextLines("Process technology", text);
    case RailToRailInput:
      return RailLines("Rail-to-Rail Input: ", text,
                       "The common mode input voltage range reaches both supply rails.",
                       "The common mode input voltage range stops short of the supply rails.");
    case RailToRailOutput:
      return RailLines("Rail-to-Rail Output: ", text,
                       "The output voltage swings close to both supply rails.",
                       "The output voltage swing stops short of the supply rails.");
    case Noise1kHz: {
      InfoLines lines{"Equivalent Input Noise Voltage at 1 KHz: ", ""};
      if (text.empty()) return {lines.first + std::string(kNotAvailable), ""};
      lines.first.append(text).append(" ").append(database::Fact(id).unit).append(".");
      // The noise figures share one group of test conditions.
      lines.second = TestConditionsLine(db, device, database::ParameterId::Noise10Hz);
      return lines;
    }
    case Datasheet:
      // The link on a line of its own, so that it has the whole width.
      if (text.empty()) return TextLines("Datasheet link", text);
      return {"The datasheet of this device is found at:", text};
    case SourcePartNumber:
      return TextLines("Distributor's part number", text);
  }
  return {};
}

std::string DeviceIdentity(const Database& db, int device) {
  std::string identity;
  for (database::FactId id : {PartNumber, Maker, Package}) {
    std::string text = database::FactText(db, device, id);
    if (text.empty()) continue;
    if (!identity.empty()) identity += " \xFA ";
    identity += text;
  }
  return identity;
}

void ShowDeviceIdentity(screen::Screen& s, const Database& db, int device) {
  const screen::Rect& frame = kInformationFrame;
  const int width = frame.Width() - 6;  // a corner, an edge cell and a blank on either side
  s.Colours(s.scheme.menuFrameColour, s.scheme.menuBackground);
  // Drawn before the early return, so that a shorter identity, or none, leaves nothing of a longer
  // one behind. Width - 2 spares the two corners.
  s.WriteAt(frame.left + 1, frame.bottom, std::string(frame.Width() - 2, '\xCD'));
  std::string identity = db.HasDevice(device) ? DeviceIdentity(db, device) : std::string();
  if (identity.empty()) return;
  // In a frame of 80 columns width is 74: a text of 90 characters keeps its first 73, and the mark
  // takes the last cell.
  if (static_cast<int>(identity.size()) > width)
    identity = identity.substr(0, width - 1) + database::kCutMark;
  s.Colours(s.scheme.menuTitleColour, s.scheme.menuTitleBackground);
  s.WriteAt(frame.left + 2, frame.bottom, " " + identity + " ");
  s.Colours(s.scheme.menuItemColour, s.scheme.menuBackground);
}

}  // namespace tessavar::info
