#include "finder/find_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "finder/criterion_text.h"
#include "finder/device_cells.h"

namespace tessavar::finder {
namespace {

using platform::ExitStatus;

std::string Figure(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

}  // namespace

Failure FailureOf(const database::Database& db, int device, const Criterion& c) {
  Failure f;
  f.criterion = c.typed;
  const Field& field = *c.field;
  Cell cell = CellOf(db, device, field);
  f.value = cell.text;
  std::string name(field.name);
  if (!field.numeric) {
    f.description = name + " is " + (cell.available() ? cell.text : std::string("not available"));
    return f;
  }
  Miss m = MissOf(db, device, c);
  if (!m.value) {
    f.description = name + " not available";
    return f;
  }
  f.number = m.value;
  f.bound = m.bound;
  f.ratio = m.ratio;
  std::string unit = UnitText(field);
  f.description = name + " " + Figure(std::fabs(*m.value)) + (m.above ? " > " : " < ") +
                  Figure(*m.bound) + (unit.empty() ? "" : " " + unit);
  if (m.ratio) f.description += " (\xC3\x97" + Figure(*m.ratio) + ")";  // ×
  return f;
}

Columns ChooseColumns(const Options& options, const std::vector<Criterion>& criteria) {
  Columns c;
  auto add = [&](const Field* f) {
    if (std::find(c.fields.begin(), c.fields.end(), f) == c.fields.end()) c.fields.push_back(f);
  };
  if (options.columns) {
    std::string_view list = *options.columns;
    for (size_t start = 0;;) {
      size_t comma = list.find(',', start);
      std::string_view name = list.substr(start, comma - start);
      const Field* f = FindField(name);
      if (!f) {
        c.error = "--columns: unknown column '" + std::string(name) + "'; see tessavar find --help";
        return c;
      }
      add(f);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return c;
  }
  add(FindField("name"));
  for (const Criterion& criterion : criteria) add(criterion.field);
  for (std::string_view key : {"vccmin", "vccmax", "vio", "iib", "gbw", "sr"}) add(FindField(key));
  return c;
}

namespace {

struct SortKey {
  const Field* field = nullptr;
  bool descending = false;
  std::string error;
};

SortKey ReadSort(const std::optional<std::string>& sort) {
  SortKey k;
  if (!sort) return k;
  std::string_view text = *sort;
  if (text.ends_with(":desc")) {
    k.descending = true;
    text.remove_suffix(5);
  } else if (text.ends_with(":asc")) {
    text.remove_suffix(4);
  }
  k.field = FindField(text);
  if (!k.field) k.error = "--sort: unknown column '" + std::string(text) + "'";
  return k;
}

// Figures by their number, texts by their text; what is not available last
// whichever the direction. Equal keys keep database order.
void SortRows(std::vector<int>& devices, const database::Database& db, const SortKey& key) {
  if (!key.field) return;
  auto less = [&](int a, int b) {
    Cell ca = CellOf(db, a, *key.field), cb = CellOf(db, b, *key.field);
    if (ca.available() != cb.available()) return ca.available();
    if (!ca.available()) return false;
    if (key.field->numeric && ca.number && cb.number && *ca.number != *cb.number)
      return key.descending ? *ca.number > *cb.number : *ca.number < *cb.number;
    if (!key.field->numeric && ca.text != cb.text)
      return key.descending ? ca.text > cb.text : ca.text < cb.text;
    return false;
  };
  std::stable_sort(devices.begin(), devices.end(), less);
}

}  // namespace

Row RowOf(const database::Database& db, int device, const std::vector<const Field*>& fields) {
  Row row;
  for (const Field* f : fields) row.cells.push_back(CellOf(db, device, *f));
  return row;
}

Search SearchDevices(const database::Database& db, const std::vector<Criterion>& criteria,
                     int near) {
  Search s;
  int last = std::min(db.DeviceCount(), database::kMaxDevices);
  for (int d = 1; d <= last; ++d) {
    Found found{d, {}};
    for (size_t i = 0; i < criteria.size(); ++i) {
      if (Meets(db, d, criteria[i])) continue;
      found.failed.push_back(i);
      if (static_cast<int>(found.failed.size()) > near) break;
    }
    if (found.failed.empty()) {
      s.matches.push_back(d);
    } else if (static_cast<int>(found.failed.size()) <= near) {
      for (size_t i : found.failed) {
        std::optional<double> ratio = MissOf(db, d, criteria[i]).ratio;
        found.worstRatio =
            std::max(found.worstRatio, ratio.value_or(std::numeric_limits<double>::infinity()));
      }
      s.misses.push_back(std::move(found));
    }
  }
  // The fewest criteria failed first, then the smallest miss; then database order.
  std::stable_sort(s.misses.begin(), s.misses.end(), [](const Found& a, const Found& b) {
    if (a.failed.size() != b.failed.size()) return a.failed.size() < b.failed.size();
    return a.worstRatio < b.worstRatio;
  });
  return s;
}

Outcome RunFind(const Options& options, const database::Database& db, Format format,
                std::ostream& out, std::ostream& err) {
  std::vector<Criterion> criteria;
  if (options.selection) {
    SelectionReading s = ReadSelection(*options.selection);
    if (!s.error.empty()) return {ExitStatus::Usage, "--selection " + s.error};
    criteria = std::move(s.criteria);
  }
  for (const std::string& choice : options.choices) {
    CriterionReading r = ReadChoice(choice);
    if (!r.error.empty()) return {ExitStatus::Usage, "--choice " + r.error};
    if (r.criterion) criteria.push_back(std::move(*r.criterion));
  }
  for (const std::string& word : options.words) {
    CriterionReading r = ReadCriterion(word);
    if (!r.error.empty()) return {ExitStatus::Usage, r.error};
    criteria.push_back(std::move(*r.criterion));
  }
  Columns columns = ChooseColumns(options, criteria);
  if (!columns.error.empty()) return {ExitStatus::Usage, columns.error};
  SortKey sort = ReadSort(options.sort);
  if (!sort.error.empty()) return {ExitStatus::Usage, sort.error};

  int near = options.near.value_or(0);
  Search search = SearchDevices(db, criteria, near);
  std::vector<int>& matches = search.matches;
  std::vector<Found>& misses = search.misses;
  SortRows(matches, db, sort);
  if (options.limit) {
    if (matches.size() > *options.limit) matches.resize(*options.limit);
    if (misses.size() > *options.limit) misses.resize(*options.limit);
  }

  Listing listing;
  for (const Field* f : columns.fields) listing.columns.push_back({Header(*f), f->numeric});
  for (int d : matches) listing.rows.push_back(RowOf(db, d, columns.fields));
  listing.withNear = options.near.has_value();
  for (const Found& m : misses) {
    Row row = RowOf(db, m.device, columns.fields);
    for (size_t i : m.failed) row.fails.push_back(FailureOf(db, m.device, criteria[i]));
    listing.nearRows.push_back(std::move(row));
  }
  listing.nearHeading = "Near misses, failing at most " + std::to_string(near) +
                        (near == 1 ? " criterion: " : " criteria: ") +
                        std::to_string(misses.size());
  WriteListing(out, listing, format);
  if (format == Format::Table) {
    err << matches.size() << (matches.size() == 1 ? " device" : " devices");
    if (listing.withNear) err << ", " << misses.size() << " near";
    err << '\n';
  }
  return {matches.empty() ? ExitStatus::Failure : ExitStatus::Success, {}};
}

}  // namespace tessavar::finder
