/*
 * Translates both ways between a column reference and a position in the catalogue's list of
 * columns. One predicate, Holds, decides whether a column matches a reference: the forward lookup
 * tabulates its first match for each reference, the reverse lookup tries references against one
 * column. A position equal to the number of columns means no match, so test for it before
 * indexing.
 */
#include "importer/catalogue_ref.h"

#include <vector>

#include "database/catalogue.h"

namespace tessavar::importer {
namespace {

using database::CatalogueColumn;
using database::ColumnKind;
using database::ValueSource;

// Whether a catalogue column holds the end of the range of parameter p.
bool HoldsEnd(const CatalogueColumn& c, const database::ParameterInfo& p, RangeEnd end) {
  bool minimum = end == RangeEnd::Minimum;
  switch (p.source) {
    case ValueSource::Pair:
      return c.kind == (minimum ? ColumnKind::PairMinimum : ColumnKind::PairMaximum) &&
             c.section == p.section;
    // Both ends have the kind Value, so only record offset and section tell them apart.
    case ValueSource::DualSupply:
      // The two ends are two plain sections.
      return c.kind == ColumnKind::Value &&
             c.recordOffset ==
                 (minimum ? database::kDualMinimumOffset : database::kDualMaximumOffset) &&
             c.section == (minimum ? database::kDualMinimumSection : database::kDualMaximumSection);
    default:
      return false;
  }
}

// A range parameter matches only by an end, never as Whole; other parameters match only as Whole,
// by name.
bool Holds(const CatalogueColumn& c, ColumnRef ref) {
  if (ref.deviceName) return c.kind == ColumnKind::Name;
  const database::ParameterInfo& p = database::Parameter(ref.parameter);
  if (ref.end != RangeEnd::Whole) return HoldsEnd(c, p, ref.end);
  bool single = p.source != ValueSource::Pair && p.source != ValueSource::DualSupply;
  return single && c.kind != ColumnKind::Conditions && c.name == p.name;
}

// The place of a reference found by searching the columns.
size_t SearchedIndex(ColumnRef column) {
  const auto& columns = database::CatalogueColumns();
  for (size_t i = 0; i < columns.size(); ++i)
    if (Holds(columns[i], column)) return i;
  return columns.size();
}

}  // namespace

// Every import asks this for every figure: the places are looked up once.
size_t CatalogueIndex(ColumnRef column) {
  // Must equal the number of RangeEnd values, or the slots of neighbouring parameters overlap.
  constexpr size_t kEnds = 3;
  // Three slots per parameter, then one for the device name: parameter 2 with Maximum (2) is slot
  // 2 * 3 + 2 = 8.
  static const std::vector<size_t> places = [] {
    std::vector<size_t> t(database::kParameterCount * kEnds + 1);
    for (size_t p = 0; p < static_cast<size_t>(database::kParameterCount); ++p)
      for (size_t e = 0; e < kEnds; ++e)
        t[p * kEnds + e] = SearchedIndex(
            {.parameter = static_cast<database::ParameterId>(p), .end = static_cast<RangeEnd>(e)});
    t.back() = SearchedIndex(kNameColumn);
    return t;
  }();
  // Tested first, because kNameColumn still carries the default parameter and would read that
  // one's slot.
  if (column.deviceName) return places.back();
  return places[static_cast<size_t>(column.parameter) * kEnds + static_cast<size_t>(column.end)];
}

std::optional<ColumnRef> ColumnRefAt(size_t index) {
  const auto& columns = database::CatalogueColumns();
  if (index >= columns.size()) return std::nullopt;
  const CatalogueColumn& c = columns[index];
  if (Holds(c, kNameColumn)) return kNameColumn;
  // The first match in parameter order wins.
  for (const database::ParameterInfo& p : database::ParameterCatalogue())
    for (RangeEnd end : {RangeEnd::Whole, RangeEnd::Minimum, RangeEnd::Maximum})
      if (ColumnRef ref{.parameter = p.id, .end = end}; Holds(c, ref)) return ref;
  return std::nullopt;
}

// Gives an empty string for a reference without a column.
std::string ColumnName(ColumnRef column) {
  const auto& columns = database::CatalogueColumns();
  size_t i = CatalogueIndex(column);
  return i < columns.size() ? std::string(columns[i].name) : std::string();
}

}  // namespace tessavar::importer
