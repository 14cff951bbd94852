/*
 * Builds the --help text of each command. Those of show and compare are fixed, while that of find
 * is joined from two fixed halves with the criteria's names between them, followed by a table of
 * names. The names, units and aliases are read from the field and criteria tables at each call, so
 * a field added there turns up here by itself. The syntax, defaults and exit statuses stand in the
 * literals and have to be kept in step by hand.
 */
#include "finder/help_text.h"

#include <algorithm>

#include "finder/fields.h"

namespace tessavar::finder {
namespace {

// Ends in an open bracket: CriterionOrder fills it and kFindUsageRest begins with the closing one,
// so HelpText must join the three in that order with nothing between. The \x escapes are the UTF-8
// bytes of ≤ and ≥. A hex escape takes in every hex digit that follows, so a digit or a letter
// from a to f must not come straight after one.
constexpr std::string_view kFindUsage =
    "Usage: tessavar find [CRITERION...] [OPTIONS]\n"
    "\n"
    "Lists the devices that pass every criterion, in database order, as the\n"
    "criteria screens' search finds them.\n"
    "\n"
    "Criteria (no quotes needed in any shell):\n"
    "  NAME:LOW..HIGH  NAME:LOW..  NAME:..HIGH  NAME:X\n"
    "    a range, open at either end, or one value; LOW and HIGH in the unit\n"
    "    of the data book, or with an SI prefix (f p n u m k M G T) and unit:\n"
    "    vio:..500u, vio:..0.5mV, gbw:1M.., gbw:1..3MHz, sr:2.5.., cmrr:80..\n"
    "    Bounds are closed and on the magnitude of the figure. A device whose\n"
    "    figure is empty, no number or 999 (not available) fails every bound,\n"
    "    except that 999 is the number 999 for the supply voltages.\n"
    "  NAME:TEXT for texts: the devices whose text holds those words (tech:jfet\n"
    "    finds JFET and JFET ENHAN), or a pattern with * and ? (name:HVN72*);\n"
    "    supply:single, supply:dual (letter case and repeated blanks do not matter).\n"
    "    maker:REGEX, package:REGEX: a regular expression found anywhere in the\n"
    "    text, letter case ignored (maker:texas, package:'^soic-?8$'); rri:yes,\n"
    "    rro:no. On a catalogue database supply:single passes the devices with a\n"
    "    single supply range and tests vccmin and vccmax against it (supply:dual\n"
    "    likewise); without it they test the range the device was measured with.\n"
    "  @FILE: the criteria in FILE, one a line, # comments; -: standard input.\n"
    "  Also NAME=..., NAME<=X and NAME>=X (\xE2\x89\xA4, \xE2\x89\xA5), quoted in a shell.\n"
    "\n"
    "Options:\n"
    "  --choice CRITERION:SLOT   a choice of the criteria screens, by its slot\n"
    "                            number or its text: --choice vio:1,\n"
    "                            --choice \"vio:\xE2\x89\xA4 500\"\n"
    "  --selection S0,S1,...     one slot number per criterion, in their order\n"
    "                            (";
// ... the criteria's names in order, then:
constexpr std::string_view kFindUsageRest =
    "), 0 for ANY\n"
    "  --near N                  also the devices that fail at most N criteria,\n"
    "                            with what they fail and by how much, those\n"
    "                            missing least first\n"
    "  --format table|csv|json   table on a terminal, csv otherwise; json is one\n"
    "                            object, \"schema\": 1, keys without units, the\n"
    "                            units in \"fields\" (see man tessavar)\n"
    "  --columns A,B,...         the columns (names as below; default: name,\n"
    "                            the criteria's fields, vccmin, vccmax, vio,\n"
    "                            iib, gbw, sr)\n"
    "  --sort KEY[:desc],...     order of the matches, and of the near misses\n"
    "                            that fail as many criteria: --sort gbw:desc,icc\n"
    "  --limit N                 at most N matches (and N near misses); the\n"
    "                            totals and the exit status stay the whole answer's\n"
    "  --names                   every name below, one a line, and nothing else\n"
    "  --db DIR                  the database folder (default: as the full screen finds\n"
    "                            it: TESSAVAR_DB, this folder, the data folders)\n"
    "\n"
    "Exit status: 0 when a device passes, 1 when none does, 2 on wrong usage\n"
    "or a database that cannot be read.\n"
    "\n";

// Returned as it stands, with no table of names after it, so the last line carries its own line
// break.
constexpr std::string_view kShowUsage =
    "Usage: tessavar show NAME... [--format table|csv|json] [--db DIR]\n"
    "\n"
    "Writes each named device's two data sheets as text: every parameter with\n"
    "its label, value and unit, and the information window's sentence for it\n"
    "(with its test conditions), in the order of the data sheets. A name is\n"
    "matched as the data book's device reference search matches it.\n"
    "--format csv writes one record per parameter (device, sheet, key, label,\n"
    "value, unit, information); json one object, \"schema\": 1 (man tessavar).\n"
    "\n"
    "Exit status: 0 when every name was found, 1 when one was not, 2 on wrong\n"
    "usage or a database that cannot be read.\n";

// Which figures have a best, and whether the low or the high one wins, is written out by hand here
// and not read from the field table.
constexpr std::string_view kCompareUsage =
    "Usage: tessavar compare NAME... [--format table|csv|json] [--db DIR]\n"
    "\n"
    "Writes the named devices side by side: one row per parameter of the data\n"
    "sheets, one column per device. The best figure of a row is marked with *\n"
    "and named in the column best (the lowest offsets, currents, noise and\n"
    "supply current; the highest gain, rejection, band width, slew rate,\n"
    "common-mode range, output current and input resistance).\n"
    "\n"
    "Exit status: 0 when every name was found, 1 when one was not, 2 on wrong\n"
    "usage or a database that cannot be read.\n";

// "supply, vccmin, ..., vn10khz": the order of the slots of --selection.
std::string CriterionOrder() {
  // Takes the first two rows and the last without a check, so the table must hold at least two.
  // The first name is made a std::string so that + can join the rest to it.
  const auto& rows = criteria::Criteria();
  return std::string(rows[0].finderName) + ", " + std::string(rows[1].finderName) + ", ..., " +
         std::string(rows.back().finderName);
}

// ", also ib" for a criterion that the finder knows under other names too.
std::string AliasesText(const Field& f) {
  // A field that is no criterion has no row to look up. Empty aliases are skipped, and the
  // separator depends on whether one was added yet: aliases A, B and an empty one give ", also A,
  // B".
  if (!f.criterion) return {};
  std::string text;
  for (std::string_view alias : criteria::RowOf(*f.criterion).aliases)
    if (!alias.empty()) text += (text.empty() ? ", also " : ", ") + std::string(alias);
  return text;
}

// The fields with a description, of a catalogue database's facts or not,
// aligned under one another.
bool InFactsTable(const Field& f) {
  // The part number is let in beside the catalogue facts because NamesTable's heading counts it
  // among them. DescribedFields compares this answer with its flag, so a described field lands in
  // exactly one of the two tables.
  return IsCatalogueFact(f.reading) || f.reading == Reading::PartNumber;
}

std::string DescribedFields(bool facts) {
  std::string text;
  size_t width = 0;
  // The first pass finds the longest name among the fields that the second one prints. Both must
  // select the same fields: a longer name let in by the second could make the unsigned padding
  // below wrap round to a huge count. With a longest name of 7, a name of 3 gets 7 + 2 - 3 = 6
  // blanks.
  for (const Field& f : Fields())
    if (!f.description.empty() && InFactsTable(f) == facts) width = std::max(width, f.name.size());
  for (const Field& f : Fields()) {
    if (f.description.empty() || InFactsTable(f) != facts) continue;
    std::string unit = UnitText(f);
    text += "  " + std::string(f.name) + std::string(width + 2 - f.name.size(), ' ') +
            std::string(f.description) + (unit.empty() ? "" : " (" + unit + ")") + AliasesText(f) +
            "\n";
  }
  return text;
}

// Lists each field once: those with a description in one of two aligned tables, the others run
// together in wrapped lines at the end.
std::string NamesTable() {
  std::string text = "Names (letter case ignored):\n" + DescribedFields(false);
  text +=
      "the facts of a catalogue database (the classic files hold none but the\n"
      "part number, their name: a criterion on the others finds nothing there,\n"
      "with a note why):\n" +
      DescribedFields(true);
  text += "and the catalogue's columns:\n ";
  // Counts the bytes since the last break without the blank that opens the line, so a wrapped line
  // is at most 77 bytes long. That blank and the one that begins each entry make the indent of
  // two.
  size_t line = 0;
  for (const Field& f : Fields()) {
    if (!f.description.empty()) continue;
    std::string entry = " " + std::string(f.name);
    std::string unit = UnitText(f);
    if (!unit.empty()) entry += " (" + unit + ")";
    // Breaks before the entry is added, so a name is not parted from its unit. At 70, the 10 bytes
    // of " gbw (MHz)" would make 80, so the entry opens a new line and the count goes on from 10.
    // A µ counts as two bytes, which can only break a line early.
    if (line + entry.size() > 76) {
      text += "\n ";
      line = 0;
    }
    text += entry;
    line += entry.size();
  }
  return text + "\n";
}

}  // namespace

std::string HelpText(Command command) {
  switch (command) {
    case Command::Find:
      return std::string(kFindUsage) + CriterionOrder() + std::string(kFindUsageRest) +
             NamesTable();
    case Command::Show:
      return std::string(kShowUsage);
    case Command::Compare:
      return std::string(kCompareUsage);
  }
  // Reached only by a value that is none of the enumerators. Without a default above, compilers
  // can warn when a new command has no case.
  return {};
}

}  // namespace tessavar::finder
