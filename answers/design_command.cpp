/*
 * Runs the design command: it reads the application, derives its bounds, has the finder parse them
 * as criteria, then either explains one named device or lists the matching devices by worst
 * margin. The derivation must outlive the judged bounds, and those must outlive the worst margins,
 * because each points into the one before. Wrong options and an impossible application return
 * before any search. Errors go back to the caller in the Outcome instead of being printed here.
 */
#include "answers/design_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "answers/application.h"
#include "answers/derivation_text.h"
#include "answers/design_bounds.h"
#include "answers/design_margin.h"
#include "answers/named_device.h"
#include "database/lookups.h"
#include "finder/device_cells.h"
#include "platform/text/cp437.h"

namespace tessavar::answers {
namespace {

using platform::ExitStatus;

// The same criteria are held twice: beside their derived bounds for the margins, and as a plain
// list for the finder. Both keep the order of the derivation, so an index into one fits the other.
struct Judged {
  std::vector<JudgedBound> bounds;
  std::vector<finder::Criterion> criteria;
  std::string error;
};

// Stops at the first criterion the finder rejects. The bounds keep pointers into d.bounds, which
// must not grow or move afterwards.
Judged Judge(const Derivation& d) {
  Judged j;
  for (const DerivedBound& b : d.bounds) {
    finder::CriterionReading r = finder::ReadCriterion(b.criterion);
    if (!r.criterion) {
      j.error = r.error;
      return j;
    }
    j.bounds.push_back({&b, *r.criterion});
    // The move has to follow the copy above, or that copy would be made from an emptied criterion.
    j.criteria.push_back(std::move(*r.criterion));
  }
  return j;
}

// The number is left out for an infinite margin, so the cell then carries only the text ∞.
finder::Cell MarginCell(const WorstMargin& w) {
  if (!w.margin) return {};
  return {RatioText(*w.margin).substr(2), std::isinf(*w.margin) ? std::nullopt : w.margin};
}

finder::Cell TightestCell(const WorstMargin& w) {
  if (!w.bound) return {};
  return {std::string(w.bound->criterion.field->name), std::nullopt};
}

// Checks one device against every bound without stopping at the first failure, so that the reader
// sees them all. Success requires that none fails.
finder::Outcome Explain(std::ostream& out, database::Database& db, const std::string& name,
                        const Judged& judged) {
  NamedDevice named = DeviceNamed(db, name);
  if (!named.device) return {ExitStatus::Failure, named.error};
  out << '\n'
      << platform::Cp437ToUtf8(database::DeviceName(db, named.device)) << " against the bounds:\n";
  size_t width = 0;
  for (const JudgedBound& b : judged.bounds)
    width = std::max(width, platform::Utf8Characters(b.derived->criterion));
  bool meetsAll = true;
  for (const JudgedBound& b : judged.bounds) {
    finder::Cell cell = finder::CellOf(db, named.device, *b.criterion.field);
    std::string unit = finder::UnitText(*b.criterion.field);
    std::string figure = cell.available() ? cell.text + (unit.empty() ? "" : " " + unit)
                                          : std::string("not available");
    out << "  " << PaddedText(b.derived->criterion, width) << "  " << PaddedText(figure, 16)
        << "  ";
    if (!finder::Meets(db, named.device, b.criterion)) {
      meetsAll = false;
      out << "fails: " << finder::FailureOf(db, named.device, b.criterion).description << '\n';
      continue;
    }
    // A margin is shown here for bounds that do not scale, too: a highest supply of 30 V against 5
    // V shows ×6. The worst margin below leaves such bounds out.
    std::optional<double> m = MarginOf(db, named.device, b);
    out << "meets" << (m ? ", margin " + RatioText(*m) : std::string()) << '\n';
  }
  WorstMargin worst = WorstMarginOf(db, named.device, judged.bounds);
  if (meetsAll && worst.margin)
    out << "  worst margin " << RatioText(*worst.margin) << " on "
        << worst.bound->criterion.field->name << '\n';
  return {meetsAll ? ExitStatus::Success : ExitStatus::Failure, {}};
}

}  // namespace

finder::Outcome RunDesign(const AnswerOptions& options, database::Database& db,
                          finder::Format format, std::ostream& out, std::ostream& err) {
  if (!options.words.empty())
    return {ExitStatus::Usage, "design takes options only, not '" + options.words.front() +
                                   "'; see tessavar design --help"};
  ApplicationReading read = ReadApplication(options.inputs);
  if (!read.error.empty()) return {ExitStatus::Usage, read.error};
  const Application& a = read.application;
  Derivation d = DeriveBounds(a);
  Judged judged = Judge(d);
  if (!judged.error.empty()) return {ExitStatus::Usage, judged.error};
  // The arithmetic goes with a table; beside CSV and JSON it goes to the
  // messages, so that the data stays data.
  bool text = format == finder::Format::Table || options.explain;
  std::ostream& derivation = text ? out : err;
  // The lines are written before the test for an impossible application, so the user still sees
  // the arithmetic that led to the refusal.
  for (const std::string& line : DerivationLines(a, d)) derivation << line << '\n';
  if (!d.impossible.empty()) return {ExitStatus::Failure, d.impossible};
  if (d.bounds.empty())
    return {ExitStatus::Usage, "no bound follows from what was given; see tessavar design --help"};
  // The explanation is always text, whatever the format, and needs neither columns nor a search.
  if (options.explain) return Explain(out, db, *options.explain, judged);

  finder::Options listed;
  listed.columns = options.columns;
  finder::Columns columns = finder::ChooseColumns(listed, judged.criteria, format);
  if (!columns.error.empty()) return {ExitStatus::Usage, columns.error};
  int near = options.near.value_or(0);
  finder::Search search = finder::SearchDevices(db, judged.criteria, near);
  // The most headroom first; equal margins keep database order.
  std::vector<std::pair<int, WorstMargin>> matches;
  for (int device : search.matches)
    matches.emplace_back(device, WorstMarginOf(db, device, judged.bounds));
  std::stable_sort(matches.begin(), matches.end(), [](const auto& x, const auto& y) {
    // Devices without a margin, such as all of them when no bound scales, go last. Two of them
    // compare as equal, which keeps the ordering consistent and makes the dereference below valid.
    if (x.second.margin.has_value() != y.second.margin.has_value())
      return x.second.margin.has_value();
    return x.second.margin && *x.second.margin > *y.second.margin;
  });
  std::vector<finder::Found>& misses = search.misses;
  finder::Listing listing;
  listing.command = "design";
  // The totals are those of the whole answer, whatever --limit shows.
  listing.total = matches.size();
  listing.nearTotal = misses.size();
  if (options.limit) {
    // The size test matters: resize would otherwise fill a shorter list up to the limit with empty
    // entries.
    if (matches.size() > *options.limit) matches.resize(*options.limit);
    if (misses.size() > *options.limit) misses.resize(*options.limit);
  }

  for (const finder::Field* f : columns.fields) listing.columns.push_back(finder::ColumnOf(*f));
  // These two columns are not catalogue fields, so they are added after the chosen ones, and every
  // row must append its two cells in the same order.
  listing.columns.push_back({"margin", true, false, "margin"});
  listing.columns.push_back({"tightest", false, false, "tightest"});
  for (const auto& [device, worst] : matches) {
    finder::Row row = finder::RowOf(db, device, columns.fields);
    row.cells.push_back(MarginCell(worst));
    row.cells.push_back(TightestCell(worst));
    listing.rows.push_back(std::move(row));
  }
  // Tests whether the option was given, not its value, so that a near of 0 still differs from
  // none.
  listing.withNear = options.near.has_value();
  for (const finder::Found& m : misses) {
    finder::Row row = finder::RowOf(db, m.device, columns.fields);
    // A near miss has no worst margin; the empty cells keep its row as long as the column list.
    row.cells.push_back({});
    row.cells.push_back({});
    // The failed entries are indices into the criteria passed to the search, so that list must
    // stay unchanged until here.
    for (size_t i : m.failed)
      row.fails.push_back(finder::FailureOf(db, m.device, judged.criteria[i]));
    listing.nearRows.push_back(std::move(row));
  }
  listing.nearHeading = "Near misses, failing at most " + std::to_string(near) +
                        (near == 1 ? " bound: " : " bounds: ") + std::to_string(misses.size());
  if (text) out << '\n';
  finder::WriteListing(out, listing, format);
  if (format == finder::Format::Table) {
    err << matches.size() << (matches.size() == 1 ? " device" : " devices");
    if (listing.withNear) err << ", " << misses.size() << " near";
    err << '\n';
  }
  return {matches.empty() ? ExitStatus::Failure : ExitStatus::Success, {}};
}

}  // namespace tessavar::answers
