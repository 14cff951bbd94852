/*
 * Runs one search from options to listing: rows go to out, notes and counts to err. RunFind reads
 * the criteria, columns and sort keys first and returns a usage status at the first error, before
 * a device is tested or anything is written. SearchDevices then divides the devices into matches
 * and near misses, which are sorted, counted and only then cut to the limit. Prepared tests point
 * at the criteria and each near miss holds indices into them, so the vector of criteria must stay
 * unchanged from the search until the last row is made.
 */
#include "finder/find_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

#include "criteria/narrow_matches.h"
#include "finder/criterion_text.h"
#include "finder/device_cells.h"
#include "finder/match_listing.h"
#include "finder/suggestion.h"
#include "platform/text/shown_text.h"

namespace tessavar::finder {
namespace {

using platform::ExitStatus;

// Four significant digits, without trailing zeros: 3.14159 gives "3.142", and 20000 gives "2e+04",
// because the exponent reaches the precision.
std::string Figure(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

}  // namespace

// Describes one criterion that the device is already known to fail. The shown text comes from the
// device's cell, the figure, bound and distance from MissOf. For a text field only the value and
// the description are filled, and number, bound and ratio stay unset.
Failure FailureOf(const database::Database& db, int device, const Criterion& c,
                  criteria::SupplyRange range) {
  Failure f;
  f.criterion = c.typed;
  const Field& field = *c.field;
  f.field = field.name;
  Cell cell = CellOf(db, device, field, range);
  f.value = cell.text;
  std::string name(field.name);
  if (!field.numeric) {
    f.description = name + " is " + (cell.available() ? cell.text : std::string("not available"));
    return f;
  }
  // The range must be the one the device was tested with, or the description could name another
  // supply voltage than the one that failed.
  Miss m = MissOf(db, device, c, range);
  // Without a figure there is nothing to set against a bound, so this returns before the values
  // are dereferenced below.
  if (!m.value) {
    f.description = name + " not available";
    return f;
  }
  f.number = m.value;
  f.bound = m.bound;
  f.ratio = m.ratio;
  std::string unit = UnitText(field);
  // Bounds apply to the magnitude, so the sign is dropped in the sentence while number keeps it. A
  // vio of -750 against an upper bound of 500 reads "vio 750 > 500 µV", and the factor of 1.5 is
  // added after it.
  f.description = name + " " + Figure(std::fabs(*m.value)) + (m.above ? " > " : " < ") +
                  Figure(*m.bound) + (unit.empty() ? "" : " " + unit);
  f.kelvin = m.kelvin;
  if (m.ratio) f.description += " (\xC3\x97" + Figure(*m.ratio) + ")";  // ×
  if (m.kelvin) f.description += " (" + Figure(*m.kelvin) + " K)";
  return f;
}

// A list given by the user replaces the default columns altogether, so the name is shown only if
// the list asks for it. On an error the fields found so far stay in the result, and the caller
// must look at error first.
Columns ChooseColumns(const Options& options, const std::vector<Criterion>& criteria,
                      Format format) {
  Columns c;
  // Fields are compared by address, which works because they all point into the one table. A
  // repeated field keeps its first place: "vio,gbw,vio" gives two columns, and an alias of vio
  // would add none.
  auto add = [&](const Field* f) {
    if (std::find(c.fields.begin(), c.fields.end(), f) == c.fields.end()) c.fields.push_back(f);
  };
  if (options.columns) {
    std::string_view list = *options.columns;
    // The loop ends at the last name and not at the end of the text, so a trailing comma yields
    // one more, empty name, which is refused as unknown.
    for (size_t start = 0;;) {
      size_t comma = list.find(',', start);
      // After the last comma the search gives npos, and the length becomes a huge number that
      // substr cuts down to the rest of the list.
      std::string_view name = list.substr(start, comma - start);
      const Field* f = FindField(name);
      if (!f) {
        std::string hint = DidYouMeanField(name);
        c.error = "--columns: unknown column '" + std::string(name) + "'" +
                  (hint.empty() ? "; see tessavar find --help" : hint);
        return c;
      }
      add(f);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return c;
  }
  add(FindField("name"));
  // In JSON the criteria add no columns of their own; that format gets the name and its default
  // fields.
  if (format != Format::Json)
    for (const Criterion& criterion : criteria) add(criterion.field);
  for (const Field* f : DefaultFields(format)) add(f);
  return c;
}

namespace {

struct SortKey {
  const Field* field = nullptr;
  bool descending = false;
};

// No keys and no error means that no sort was asked for, and the database order stands.
struct SortKeys {
  std::vector<SortKey> keys;
  std::string error;
};

// "gbw:desc,icc": keys by priority, each ascending unless ":desc".
SortKeys ReadSort(const std::optional<std::string>& sort) {
  SortKeys r;
  if (!sort) return r;
  std::string_view list = *sort;
  for (size_t start = 0;;) {
    size_t comma = list.find(',', start);
    std::string_view text = list.substr(start, comma - start);
    SortKey k;
    // Only these two endings, in lower case, are taken off. Anything else stays part of the name,
    // so "gbw:down" is reported as an unknown column.
    if (text.ends_with(":desc")) {
      k.descending = true;
      text.remove_suffix(5);
    } else if (text.ends_with(":asc")) {
      text.remove_suffix(4);
    }
    k.field = FindField(text);
    if (!k.field) {
      std::string hint = DidYouMeanField(text);
      r.error = "--sort: unknown column '" + std::string(text) + "'" +
                (hint.empty() ? "; see tessavar find --help" : hint);
      return r;
    }
    r.keys.push_back(k);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return r;
}

// The order of two devices by the keys: negative, 0 or positive. Figures by
// their number, texts by their text; what is not available last whichever
// the direction.
int Compare(const database::Database& db, int a, int b, const std::vector<SortKey>& keys) {
  for (const SortKey& key : keys) {
    Cell ca = CellOf(db, a, *key.field), cb = CellOf(db, b, *key.field);
    // Decided before the direction is applied: if this result were negated too, a descending sort
    // would put the devices without a value first.
    if (ca.available() != cb.available()) return ca.available() ? -1 : 1;
    if (!ca.available()) continue;
    int order = 0;
    // Numeric fields compare by number alone, so "10" and "10.0" tie and the next key decides.
    // Texts compare byte by byte, which puts capitals before small letters.
    if (key.field->numeric && ca.number && cb.number && *ca.number != *cb.number)
      order = *ca.number < *cb.number ? -1 : 1;
    else if (!key.field->numeric && ca.text != cb.text)
      order = ca.text < cb.text ? -1 : 1;
    if (order != 0) return key.descending ? -order : order;
  }
  return 0;
}

// Equal keys keep database order.
void SortRows(std::vector<int>& devices, const database::Database& db,
              const std::vector<SortKey>& keys) {
  if (keys.empty()) return;
  std::stable_sort(devices.begin(), devices.end(),
                   [&](int a, int b) { return Compare(db, a, b, keys) < 0; });
}

// "54", or "5 of 54" where --limit shows fewer.
std::string Count(size_t shown, size_t total) {
  return (shown != total ? std::to_string(shown) + " of " : std::string()) + std::to_string(total);
}

// The devices that meet every criterion, in device order: the sixteen
// criteria through the screens' pass, the other fields on its survivors.
std::vector<int> Passing(const database::Database& db, const std::vector<Criterion>& criteria,
                         int last) {
  std::vector<criteria::ChosenCriterion> screens;
  std::vector<CriterionTest> others;
  for (const Criterion& c : criteria) {
    // A field with a criterion id goes to the screens' pass, the supply type included. The rest
    // are tested without a supply range, which is enough because only the fields of criteria read
    // one.
    if (c.field->criterion)
      screens.push_back({*c.field->criterion, c.choice});
    else
      others.emplace_back(c);
  }
  // Device numbers start at 1, so for five devices the list begins as 1, 2, 3, 4, 5. NarrowMatches
  // works in this buffer and returns how many entries at its front are left; what lies behind them
  // must not be read.
  std::vector<int32_t> list(static_cast<size_t>(last));
  std::iota(list.begin(), list.end(), int32_t{1});
  int count = criteria::NarrowMatches(db, screens, list.data(), last);
  std::vector<int> passing;
  for (int i = 0; i < count; ++i) {
    int d = list[i];
    // With no other criteria this holds for each survivor, so the result of the screens' pass is
    // taken over whole.
    if (std::all_of(others.begin(), others.end(),
                    [&](const CriterionTest& t) { return t.Passes(db, d); }))
      passing.push_back(d);
  }
  return passing;
}

// For a text criterion that no device meets: the values the database knows
// for it (the nearest ones for names, of which there are too many to list).
std::string UnmetTextHints(const database::Database& db, const std::vector<Criterion>& criteria,
                           int last) {
  constexpr size_t kMostListed = 24;
  std::string hints;
  const bool classic = db.format == database::DatabaseFormat::Classic;
  for (const Criterion& c : criteria) {
    // Catalogue facts asked of classic files are left to ClassicFactNotes, which gives the reason;
    // a list of values would be empty there.
    if (c.field->numeric || (classic && IsCatalogueFact(c.field->reading))) continue;
    bool met = false;
    std::vector<std::string> values;
    // Stops at the first device that meets the criterion. The collected values are then
    // incomplete, but they are used only when no device met it.
    for (int d = 1; d <= last && !met; ++d) {
      met = Meets(db, d, c);
      std::string value = CellOf(db, d, *c.field).text;
      if (!value.empty() && std::find(values.begin(), values.end(), value) == values.end())
        values.push_back(value);
    }
    // Each criterion is tried on its own. A search can thus come up empty with no hint at all,
    // when every criterion has devices but no device meets them together.
    if (met) continue;
    hints += "tessavar: '" + c.typed + "' matches no device";
    if (c.field->reading == Reading::Name) {
      // The name begins after the first separator. If the text has none, npos + 1 wraps round to 0
      // and the whole text is compared.
      size_t colon = c.typed.find_first_of(":=");
      hints += DidYouMean(Nearest(c.typed.substr(colon + 1), values)) + "\n";
      continue;
    }
    // Sorted before the cut, so that the 24 values listed are the first in order and not those
    // that happen to come first in the database.
    std::sort(values.begin(), values.end());
    hints += "; the values of " + std::string(c.field->name) + ": ";
    for (size_t i = 0; i < values.size() && i < kMostListed; ++i)
      hints += (i > 0 ? ", " : "") + values[i];
    if (values.size() > kMostListed) hints += ", ...";
    hints += "\n";
  }
  return hints;
}

// For a criterion on a fact that only a catalogue database holds, asked of
// the classic files: why nothing can meet it.
std::string ClassicFactNotes(const database::Database& db, const std::vector<Criterion>& criteria) {
  if (db.format != database::DatabaseFormat::Classic) return {};
  std::string notes;
  // Numeric facts get a note as well, so noise1k is explained here although UnmetTextHints passes
  // over numeric fields.
  for (const Criterion& c : criteria)
    if (IsCatalogueFact(c.field->reading))
      notes += "tessavar: '" + c.typed + "': the classic database files hold no " +
               std::string(c.field->name) +
               "; only a catalogue database does (tessavar-db import)\n";
  return notes;
}

}  // namespace

// Takes one of two ways: with near at 0 or below only the matches are found, by the faster pass,
// and misses stays empty; otherwise each device is tested against the criteria and its failures
// are noted.
Search SearchDevices(const database::Database& db, const std::vector<Criterion>& criteria,
                     int near) {
  Search s;
  std::vector<int>& matches = s.matches;
  std::vector<Found>& misses = s.misses;
  int last = db.DeviceCount();
  // The criteria a device fails, kept from device to device so that the
  // pass allocates only for the devices it lists.
  std::vector<size_t> failed;
  const criteria::SupplyRange range = SupplyRangeOf(criteria);
  std::vector<CriterionTest> tests;
  for (const Criterion& c : criteria) tests.emplace_back(c, range);
  // Without near misses the failures need not be known: the screens' pass.
  if (near <= 0) matches = Passing(db, criteria, last);
  // The test on near keeps this loop from running after the pass above, which would list the
  // matches twice.
  for (int d = 1; near > 0 && d <= last; ++d) {
    failed.clear();
    for (size_t i = 0; i < criteria.size(); ++i) {
      if (tests[i].Passes(db, d)) continue;
      failed.push_back(i);
      // One failure beyond the allowance settles the device: with near at 2 the third failure ends
      // the tests, and the device then falls into neither list.
      if (static_cast<int>(failed.size()) > near) break;
    }
    if (failed.empty()) {
      matches.push_back(d);
    } else if (static_cast<int>(failed.size()) <= near) {
      // The failures are copied because the shared buffer is cleared for the next device.
      Found found{d, failed};
      // A device ranks by its largest single miss, not by the sum, so one criterion missed by far
      // outweighs several missed narrowly.
      for (size_t i : found.failed)
        found.worstMiss = std::max(found.worstMiss, MissDecades(MissOf(db, d, criteria[i], range)));
      misses.push_back(std::move(found));
    }
  }
  // The fewest criteria failed first, then the smallest miss; then database order.
  std::stable_sort(misses.begin(), misses.end(), [](const Found& a, const Found& b) {
    if (a.failed.size() != b.failed.size()) return a.failed.size() < b.failed.size();
    return a.worstMiss < b.worstMiss;
  });
  return s;
}

Outcome RunFind(const Options& options, const database::Database& db, Format format,
                std::ostream& out, std::ostream& err, size_t width) {
  std::vector<Criterion> criteria;
  // The order of reading counts: selection, then choices, then words. SupplyRangeOf goes by the
  // first supply type in the list, so one from the selection prevails over one typed as a word.
  if (options.selection) {
    SelectionReading s = ReadSelection(*options.selection);
    if (!s.error.empty()) return {ExitStatus::Usage, "--selection " + s.error};
    criteria = std::move(s.criteria);
  }
  for (const std::string& choice : options.choices) {
    CriterionReading r = ReadChoice(choice);
    if (!r.error.empty()) return {ExitStatus::Usage, "--choice " + r.error};
    // A choice of "ANY" gives neither an error nor a criterion, hence the test; a word read
    // without error holds a criterion and is moved without one.
    if (r.criterion) criteria.push_back(std::move(*r.criterion));
  }
  for (const std::string& word : options.words) {
    CriterionReading r = ReadCriterion(word);
    if (!r.error.empty()) return {ExitStatus::Usage, r.error};
    criteria.push_back(std::move(*r.criterion));
  }
  Columns columns = ChooseColumns(options, criteria, format);
  if (!columns.error.empty()) return {ExitStatus::Usage, columns.error};
  SortKeys sort = ReadSort(options.sort);
  if (!sort.error.empty()) return {ExitStatus::Usage, sort.error};

  int near = options.near.value_or(0);
  int last = db.DeviceCount();
  Search search = SearchDevices(db, criteria, near);
  std::vector<int>& matches = search.matches;
  std::vector<Found>& misses = search.misses;
  SortRows(matches, db, sort.keys);
  // The fewest criteria failed first, then by the sort keys, then the
  // smallest miss; then database order.
  std::stable_sort(misses.begin(), misses.end(), [&](const Found& a, const Found& b) {
    if (a.failed.size() != b.failed.size()) return a.failed.size() < b.failed.size();
    // Without sort keys Compare gives 0, and the order stays as SearchDevices left it.
    if (int order = Compare(db, a.device, b.device, sort.keys); order != 0) return order < 0;
    return a.worstMiss < b.worstMiss;
  });
  // The status and the totals are those of the whole answer, whatever --limit shows.
  Listing listing;
  // Taken before the lists are cut, so that 54 matches under a limit of 5 are still reported as "5
  // of 54".
  listing.total = matches.size();
  listing.nearTotal = misses.size();
  // Near misses do not count as success: a search that finds only those ends with the failure
  // status.
  ExitStatus status = matches.empty() ? ExitStatus::Failure : ExitStatus::Success;
  if (options.limit) {
    // The limit holds for each list by itself, so up to twice as many rows can appear.
    if (matches.size() > *options.limit) matches.resize(*options.limit);
    if (misses.size() > *options.limit) misses.resize(*options.limit);
  }

  // The name, the criteria's fields and the columns asked for stay when a
  // table is narrowed; the key figures of the default go first.
  for (const Field* f : columns.fields) {
    bool criterion = std::any_of(criteria.begin(), criteria.end(),
                                 [&](const Criterion& c) { return c.field == f; });
    bool keep = options.columns || f->reading == Reading::Name || criterion;
    Column column = ColumnOf(*f);
    column.keep = keep;
    listing.columns.push_back(std::move(column));
  }
  listing.width = width;
  // The same range as in SearchDevices, so that cells and failures show the figures that were
  // judged.
  const criteria::SupplyRange range = SupplyRangeOf(criteria);
  // Asking for near misses with 0 still counts as asking: the heading is there, with no rows under
  // it.
  listing.withNear = options.near.has_value();
  listing.nearHeading = "Near misses, failing at most " + std::to_string(near) +
                        (near == 1 ? " criterion: " : " criteria: ") +
                        Count(misses.size(), listing.nearTotal);
  // Each row in turn to take(row, near): the matches, then the near misses.
  auto makeRows = [&](auto take) {
    // One row serves for all devices, and the receiver may read it or move from it. FillRow
    // therefore has to start each row afresh, its fails included, before failures are appended.
    Row row;
    for (int d : matches) {
      FillRow(row, db, d, columns.fields, range);
      take(row, false);
    }
    for (const Found& m : misses) {
      FillRow(row, db, m.device, columns.fields, range);
      for (size_t i : m.failed) row.fails.push_back(FailureOf(db, m.device, criteria[i], range));
      take(row, true);
    }
  };
  std::vector<std::string> dropped;
  // This way fills no rows in the listing and leaves out no columns, so dropped stays empty and
  // the note below is not written.
  if (format == Format::Csv) {
    // CSV needs no row twice: each is written as it is made, in one row's room.
    CsvWriter csv(out, listing);
    makeRows([&](const Row& row, bool) { csv.Write(row); });
  } else {
    listing.rows.reserve(matches.size());
    makeRows([&](Row& row, bool nearMiss) {
      (nearMiss ? listing.nearRows : listing.rows).push_back(std::move(row));
    });
    dropped = WriteListing(out, listing, format);
  }
  // Notes and counts go to err, so that out carries the listing alone and can be piped.
  if (!dropped.empty()) {
    err << "tessavar: left out to fit " << width << " columns:";
    for (const std::string& header : dropped) err << ' ' << header;
    err << " (--columns chooses; a pipe gets them all)\n";
  }
  if (format == Format::Table) {
    // Singular or plural follows the total and not the rows shown: "1 of 54 devices".
    err << Count(matches.size(), listing.total) << (listing.total == 1 ? " device" : " devices");
    if (listing.withNear) err << ", " << Count(misses.size(), listing.nearTotal) << " near";
    err << '\n';
  }
  // The hints go through the whole database once more, a cost paid only when nothing matched.
  if (status == ExitStatus::Failure) {
    err << platform::ShownText(ClassicFactNotes(db, criteria));
    err << platform::ShownText(UnmetTextHints(db, criteria, last));
  }
  return {status, {}};
}

}  // namespace tessavar::finder
