/*
 * Judges the other devices against one reference device. ComparisonsOf turns each comparable
 * figure of the reference into a finder criterion, and FindAlternatives runs the device list past
 * those criteria, splitting it into matches and near misses before sorting both.
 * Alternative::worse holds indices into the comparisons vector that was passed in, so a caller has
 * to keep that vector in the same order to read them. Fields are handled as pointers and told
 * apart by address.
 */
#include "answers/alternatives.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "database/parameters.h"
#include "finder/text_compare.h"

namespace tessavar::answers {
namespace {

using database::Better;
using finder::Field;
using finder::Reading;

// Which way a field is better: a range's minimum lower, its maximum higher.
Better DirectionOf(const Field& field) {
  Better b = database::Parameter(field.parameter).better;
  // Wider is the one direction that depends on which end is read. A reading other than PairMinimum
  // counts as the upper end.
  if (b != Better::Wider) return b;
  return field.reading == Reading::PairMinimum ? Better::Lower : Better::Higher;
}

bool IsTemperatureMinimum(const Field& field) {
  return field.parameter == database::ParameterId::TemperatureRange &&
         field.reading == Reading::PairMinimum;
}

// The shortest decimal that reads back as v, without an exponent (the
// criteria read plain decimals).
std::string Shortest(double v) {
  // Fixed notation of a double can run past 300 characters: 1e300 has 301 digits and 5e-324 has
  // 324 decimals. 400 leaves room for both, so a smaller buffer would turn extreme figures into
  // "0".
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<Comparison> ComparisonOf(const database::Database& db, int reference,
                                       const Field& field) {
  std::optional<double> v = ComparedFigure(db, reference, field);
  if (!v) return std::nullopt;
  Comparison c;
  c.reference = *v;
  c.signedMinimum = IsTemperatureMinimum(field);
  // The finder compares magnitudes, so a minimum below zero turns the bound round: for -40 the
  // text ends in ":40..", which -55 meets with its 55. A minimum of 0 or more keeps the ":.."
  // form.
  bool atMost = DirectionOf(field) == Better::Lower && !(c.signedMinimum && *v < 0);
  std::string figure = Shortest(std::fabs(*v));
  std::string typed = std::string(field.name) + (atMost ? ":.." + figure : ":" + figure + "..");
  // The figure goes through the same reader as a criterion typed by a user, so the result can be
  // listed and described like one. A field whose text does not read is dropped, as is one without
  // a figure.
  finder::CriterionReading r = finder::ReadCriterion(typed);
  if (!r.criterion) return std::nullopt;
  c.criterion = std::move(*r.criterion);
  return c;
}

std::vector<std::string_view> Names(std::string_view list) {
  std::vector<std::string_view> names;
  for (size_t start = 0;;) {
    size_t comma = list.find(',', start);
    // With no comma left the count is huge and substr stops at the end of the list. "a,,b" yields
    // an empty middle name, and an empty list yields one empty name.
    names.push_back(list.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return names;
}

// |ln(a/b)| on the magnitudes; a figure of 0 against another counts as one
// step of e.
double Distance(double a, double b) {
  a = std::fabs(a);
  b = std::fabs(b);
  // Tested before the zero case, so that 0 against 0 is 0 apart and not 1.
  if (a == b) return 0;
  if (a == 0 || b == 0) return 1;
  // The logarithm makes the distance the same both ways: twice the reference and half of it are
  // each about 0.69 away.
  return std::fabs(std::log(a / b));
}

}  // namespace

std::optional<double> ComparedFigure(const database::Database& db, int device, const Field& field) {
  return finder::FieldNumber(finder::FieldText(db, device, field));
}

std::vector<const Field*> ComparableFields() {
  std::vector<const Field*> fields;
  std::vector<database::ParameterId> named;
  for (const Field& f : finder::Fields()) {
    if (!f.numeric || f.reading == Reading::Amplifiers) continue;
    if (DirectionOf(f) == Better::Neither) continue;
    // The short names read the supply by the device's kind; the ranges'
    // ends are compared instead.
    if (f.reading == Reading::Criterion &&
        database::Parameter(f.parameter).source != database::ValueSource::Dictionary)
      continue;
    // A catalogue name is left out when a short name for its parameter has already been taken, so
    // this relies on the short names coming first in Fields(). Otherwise one figure would count
    // twice in the distance and against near.
    if (f.reading == Reading::Dictionary &&
        std::find(named.begin(), named.end(), f.parameter) != named.end())
      continue;
    if (f.reading == Reading::Criterion) named.push_back(f.parameter);
    fields.push_back(&f);
  }
  return fields;
}

ComparisonsReading ComparisonsOf(const database::Database& db, int reference,
                                 const std::optional<std::string>& only) {
  ComparisonsReading r;
  std::vector<const Field*> comparable = ComparableFields();
  std::vector<const Field*> fields;
  if (!only) {
    fields = comparable;
  } else {
    for (std::string_view name : Names(*only)) {
      const Field* f = finder::FindField(name);
      if (!f) {
        r.error = "--only: unknown parameter '" + std::string(name) +
                  "'; see tessavar alternatives --help";
        return r;
      }
      // Membership is tested by address, so FindField has to return pointers into the same table
      // that ComparableFields walks.
      if (std::find(comparable.begin(), comparable.end(), f) == comparable.end()) {
        r.error = "--only: '" + std::string(name) +
                  "' is no figure that is better one way; see tessavar alternatives --help";
        return r;
      }
      // A field named twice is kept once, so "vio,vio" does not weigh double.
      if (std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    }
  }
  // Fields without a figure drop out here without an error, so the result can be shorter than the
  // list of names, or empty.
  for (const Field* f : fields)
    if (std::optional<Comparison> c = ComparisonOf(db, reference, *f))
      r.comparisons.push_back(std::move(*c));
  return r;
}

namespace {

bool AtLeastAsGood(const database::Database& db, int device, const Comparison& c) {
  std::optional<double> v = ComparedFigure(db, device, *c.criterion.field);
  // A figure that is not given counts as worse, since nothing shows that it is as good.
  if (!v) return false;
  // Meets would judge by magnitude: against a minimum of 0 a device reaching -40 would fail with
  // its 40. The signed test accepts it, as -40 <= 0.
  if (c.signedMinimum) return *v <= c.reference;
  return finder::Meets(db, device, c.criterion);
}

}  // namespace

Alternatives FindAlternatives(const database::Database& db, int reference,
                              const std::vector<Comparison>& comparisons, int near,
                              PackageRule packages) {
  // The same count of amplifiers is no figure to trade: it is required; so
  // is the package, unless any will do.
  const Field& amps = *finder::FindField("amps");
  std::string_view referenceAmps = finder::FieldText(db, reference, amps);
  const Field& package = *finder::FindField("package");
  std::string_view referencePackage =
      packages == PackageRule::Same ? finder::FieldText(db, reference, package) : "";
  Alternatives result;
  int last = db.DeviceCount();
  for (int d = 1; d <= last; ++d) {
    if (d == reference) continue;
    // The amplifier counts are compared as text, and an empty text for the reference switches the
    // test off. An empty referencePackage does the same for the package below.
    if (!referenceAmps.empty() && finder::FieldText(db, d, amps) != referenceAmps) continue;
    if (!referencePackage.empty() &&
        !finder::SameWords(finder::FieldText(db, d, package), referencePackage))
      continue;
    Alternative a{d, {}};
    // Stops as soon as near + 1 failures are known. The list of failures is then cut short, but
    // the next check drops that device, so each device kept has its full list.
    for (size_t i = 0; i < comparisons.size() && static_cast<int>(a.worse.size()) <= near; ++i)
      if (!AtLeastAsGood(db, d, comparisons[i])) a.worse.push_back(i);
    if (static_cast<int>(a.worse.size()) > near) continue;
    // The distance takes in every comparison, the ones passed as well as the failed ones, so a
    // much better device also lies further away. A missing figure adds 1, like a zero.
    for (const Comparison& c : comparisons) {
      std::optional<double> v = ComparedFigure(db, d, *c.criterion.field);
      a.distance += v ? Distance(*v, c.reference) : 1;
    }
    for (size_t i : a.worse) {
      // A miss without a ratio counts as infinitely large, which puts the device behind the others
      // with the same number of failures.
      std::optional<double> ratio = finder::MissOf(db, d, comparisons[i].criterion).ratio;
      a.worstRatio = std::max(a.worstRatio, ratio.value_or(HUGE_VAL));
    }
    (a.worse.empty() ? result.matches : result.near).push_back(std::move(a));
  }
  // Devices at equal distance stay in the order of their numbers, because the sort is stable and
  // the loop went upwards.
  std::stable_sort(
      result.matches.begin(), result.matches.end(),
      [](const Alternative& a, const Alternative& b) { return a.distance < b.distance; });
  // The number of failures outranks their size: one figure missed by far comes before two missed
  // narrowly.
  std::stable_sort(result.near.begin(), result.near.end(),
                   [](const Alternative& a, const Alternative& b) {
                     if (a.worse.size() != b.worse.size()) return a.worse.size() < b.worse.size();
                     if (a.worstRatio != b.worstRatio) return a.worstRatio < b.worstRatio;
                     return a.distance < b.distance;
                   });
  return result;
}

}  // namespace tessavar::answers
