#pragma once
// The devices at least as good as one device on every figure it has, in the
// direction the parameter catalogue gives for each (lower offset, higher
// gain-bandwidth, a temperature and supply range that covers its own), with
// the same number of amplifiers (and package, where the catalogue has
// packages); and the closest that are worse on a few.
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "finder/criterion_text.h"
#include "finder/fields.h"

namespace tessavar::answers {

// The fields that can be compared: every figure whose parameter is better
// one way, under its short name where it has one ("vio", "gbw"), else its
// catalogue name; the ranges by their two ends.
std::vector<const finder::Field*> ComparableFields();

// A device's figure in a comparable field; none where it has none. A
// supply range given as 999 is no range: no figure (the finder's bounds
// read it as the number 999).
std::optional<double> ComparedFigure(const database::Database& db, int device,
                                     const finder::Field& field);

// One figure of the reference as a criterion on the others: "vio<=60"
// (lower is better), "gbw>=0.4" (higher is better), judged on the magnitude
// of the figures as the finder judges. The temperature minimum is signed
// (-40 °C is lower than 0 °C): it is judged on its sign and number, and its
// criterion serves to list and describe it.
struct Comparison {
  finder::Criterion criterion;
  double reference = 0;  // the reference's figure
  bool signedMinimum = false;
};

struct ComparisonsReading {
  std::vector<Comparison> comparisons;
  std::string error;
};

// The comparisons of the reference device: one per comparable field it has a
// figure for, or per field of only (names separated by commas; an unknown
// or incomparable name is an error).
ComparisonsReading ComparisonsOf(const database::Database& db, int reference,
                                 const std::optional<std::string>& only);

// How a device stands to the reference.
struct Alternative {
  int device = 0;
  std::vector<size_t> worse;  // the comparisons it fails (none: an alternative)
  double distance = 0;        // how far its figures lie from the reference's
  double worstRatio = 0;      // the largest miss of the worse ones
};

struct Alternatives {
  std::vector<Alternative> matches;  // closest first
  std::vector<Alternative> near;     // worse on 1..near figures: fewest, then least worse
};

// Whether an alternative must come in the reference's package (where the
// catalogue gives it) or may come in any.
enum class PackageRule : uint8_t { Same, Any };

// The devices other than the reference with its number of amplifiers (any
// number when it has none given) and, under PackageRule::Same, its package
// (any when it has none given; letter case and blanks aside), judged by the
// comparisons.
Alternatives FindAlternatives(const database::Database& db, int reference,
                              const std::vector<Comparison>& comparisons, int near,
                              PackageRule packages = PackageRule::Same);

}  // namespace tessavar::answers
