/*
 * Answers the alternatives command: it finds the named device, builds the comparisons, searches,
 * and hands the rows to the finder's listing writer. Wrong usage, an unknown name and a device
 * with nothing to compare each return before anything is written to out. One comparisons vector
 * serves the search and the rows, because the rows look up their failures in it by index. The
 * order of the columns is shared between RunAlternatives, which declares them, and RowOf, which
 * fills them.
 */
#include "answers/alternatives_command.h"

#include <cstdio>

#include "answers/alternatives.h"
#include "answers/named_device.h"
#include "database/lookups.h"
#include "platform/text/cp437.h"

namespace tessavar::answers {
namespace {

using platform::ExitStatus;

// Three significant digits: 0.6931 becomes "0.693", and 1234 becomes "1.23e+03".
std::string Figure(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3g", v);
  return buffer;
}

// The listed fields: --columns; else the name, the amplifiers and the usual
// figures (the compared ones with --only).
finder::Columns ListedFields(const AnswerOptions& options,
                             const std::vector<Comparison>& comparisons, bool withPackage) {
  finder::Columns columns;
  if (options.columns) {
    finder::Options listing;
    listing.columns = options.columns;
    // The finder's own choice of columns reads the list, so its errors come back in columns.error,
    // which the caller checks before searching.
    return finder::ChooseColumns(listing, {}, finder::Format::Table);
  }
  columns.fields = {finder::FindField("name"), finder::FindField("amps")};
  if (withPackage) columns.fields.push_back(finder::FindField("package"));
  if (options.only) {
    // The columns come from the comparisons and not from the names typed, so a field of --only for
    // which the reference has no figure gets no column.
    for (const Comparison& c : comparisons) columns.fields.push_back(c.criterion.field);
  } else {
    for (std::string_view key : {"vio", "iib", "gbw", "sr", "icc"})
      columns.fields.push_back(finder::FindField(key));
  }
  return columns;
}

finder::Row RowOf(const database::Database& db, const Alternative& a,
                  const std::vector<Comparison>& comparisons,
                  const std::vector<const finder::Field*>& fields) {
  finder::Row row = finder::RowOf(db, a.device, fields);
  // The distance goes after the cells of the fields, matching the column that RunAlternatives adds
  // last. The cell carries the rounded text together with the full number.
  row.cells.push_back({Figure(a.distance), a.distance});
  // For a match this list is empty and the row gets no failures.
  for (size_t i : a.worse) {
    const Comparison& c = comparisons[i];
    // The finder's wording is replaced in two cases: when the device has no figure, and for a
    // signed minimum. A device starting at 0 against a reference of -40 reads as "0 > -40" with
    // the field's name and unit, where magnitudes would suggest that 0 is the lower one.
    finder::Failure f = finder::FailureOf(db, a.device, c.criterion);
    if (!ComparedFigure(db, a.device, *c.criterion.field))
      f.description = std::string(c.criterion.field->name) + " not available";
    // A signed minimum: the magnitudes say nothing.
    else if (c.signedMinimum && f.number)
      f.description = std::string(c.criterion.field->name) + " " + Figure(*f.number) + " > " +
                      Figure(c.reference) + " " + finder::UnitText(*c.criterion.field);
    row.fails.push_back(std::move(f));
  }
  return row;
}

}  // namespace

finder::Outcome RunAlternatives(const AnswerOptions& options, database::Database& db,
                                finder::Format format, std::ostream& out, std::ostream& err) {
  if (options.words.size() != 1)
    return {ExitStatus::Usage,
            "alternatives takes one device name; see tessavar alternatives --help"};
  NamedDevice named = DeviceNamed(db, options.words.front());
  // A device number of 0 means that the name was not resolved; named.error then says why.
  if (!named.device) return {ExitStatus::Failure, named.error};
  ComparisonsReading compared = ComparisonsOf(db, named.device, options.only);
  if (!compared.error.empty()) return {ExitStatus::Usage, compared.error};
  const std::vector<Comparison>& comparisons = compared.comparisons;
  // Checked here because with no comparisons every device with the right amplifiers and package
  // would pass as a match at distance 0.
  if (comparisons.empty())
    return {ExitStatus::Failure, "'" + options.words.front() + "' has no figure to compare" +
                                     (options.only ? " among those of --only" : "")};
  finder::Columns columns = ListedFields(options, comparisons, db.HasFacts());
  if (!columns.error.empty()) return {ExitStatus::Usage, columns.error};

  // Without --near no failure is allowed, so found.near stays empty.
  int near = options.near.value_or(0);
  Alternatives found = FindAlternatives(db, named.device, comparisons, near,
                                        options.anyPackage ? PackageRule::Any : PackageRule::Same);
  finder::Listing listing;
  listing.command = "alternatives";
  // The totals are those of the whole answer, whatever --limit shows.
  listing.total = found.matches.size();
  listing.nearTotal = found.near.size();
  if (options.limit) {
    // The lists are already sorted, so cutting the tail keeps the best ones.
    if (found.matches.size() > *options.limit) found.matches.resize(*options.limit);
    if (found.near.size() > *options.limit) found.near.resize(*options.limit);
  }

  for (const finder::Field* f : columns.fields) listing.columns.push_back(finder::ColumnOf(*f));
  // Has to stay last, as RowOf appends the distance after the cells of the fields.
  listing.columns.push_back({"distance", true, false, "distance"});
  for (const Alternative& a : found.matches)
    listing.rows.push_back(RowOf(db, a, comparisons, columns.fields));
  // Follows whether --near was given and not its value, so --near 0 differs from leaving it out.
  listing.withNear = options.near.has_value();
  for (const Alternative& a : found.near)
    listing.nearRows.push_back(RowOf(db, a, comparisons, columns.fields));
  listing.nearHeading = "Near alternatives, worse on at most " + std::to_string(near) +
                        (near == 1 ? " figure: " : " figures: ") +
                        std::to_string(found.near.size());
  finder::WriteListing(out, listing, format);
  // The summary goes to err and is written for tables alone, so that csv and json output holds
  // nothing but data. The device name is stored in code page 437 and is converted to UTF-8 for
  // display.
  if (format == finder::Format::Table) {
    std::string name = platform::Cp437ToUtf8(database::DeviceName(db, named.device));
    err << found.matches.size() << (found.matches.size() == 1 ? " alternative" : " alternatives")
        << " to " << name << " on " << comparisons.size()
        << (comparisons.size() == 1 ? " figure" : " figures");
    if (listing.withNear) err << ", " << found.near.size() << " near";
    err << '\n';
  }
  return {found.matches.empty() ? ExitStatus::Failure : ExitStatus::Success, {}};
}

}  // namespace tessavar::answers
