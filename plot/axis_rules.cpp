/*
 * Derives a field's axis properties from its unit, its reading and the parameter table. FieldUnit
 * comes first: both the default scale and the title take their dimension from it, so they agree on
 * what the figures measure.
 */
#include "plot/axis_rules.h"

#include "plot/si_text.h"

namespace tessavar::plot {

using database::Dimension;
using database::ParameterId;

// The Amplifiers reading is tested first because its figures are a count, whatever unit the
// field's parameter has.
database::Unit FieldUnit(const finder::Field& field) {
  if (field.reading == finder::Reading::Amplifiers) return {};
  return database::UnitOf(field.parameter);
}

Scale DefaultScale(const finder::Field& field) {
  switch (FieldUnit(field).dimension) {
    case Dimension::None:
    case Dimension::Temperature:
    case Dimension::Decibels:
      return Scale::Linear;
    case Dimension::Voltage:
      // The supplies and the common-mode range are a few volts either way;
      // offsets span decades.
      return field.parameter == ParameterId::VioMax25 || field.parameter == ParameterId::VioMaxTemp
                 ? Scale::Log
                 : Scale::Linear;
    // Any dimension not named above gets a log axis, including one added later.
    default:
      return Scale::Log;
  }
}

// Three table directions map straight across. Wider says nothing about a single end of a range, so
// it leaves the switch and is settled by which end the field reads.
Direction BetterDirection(const finder::Field& field) {
  switch (database::Parameter(field.parameter).better) {
    case database::Better::Neither:
      return Direction::Neither;
    case database::Better::Lower:
      return Direction::Lower;
    case database::Better::Higher:
      return Direction::Higher;
    case database::Better::Wider:
      break;
  }
  using criteria::CriterionId;
  // An end is recognised by the pair reading or by the supply-voltage criterion; the criterion is
  // optional and is tested before it is dereferenced.
  bool minimum = field.reading == finder::Reading::PairMinimum ||
                 (field.criterion && *field.criterion == CriterionId::CritVccMin);
  bool maximum = field.reading == finder::Reading::PairMaximum ||
                 (field.criterion && *field.criterion == CriterionId::CritVccMax);
  // A wider-is-better field that is neither end has no direction, which keeps ParetoEdge from
  // drawing an edge for it.
  return minimum ? Direction::Lower : maximum ? Direction::Higher : Direction::Neither;
}

// An empty description or unit symbol is left out along with its punctuation, so a field with
// neither is titled by its name alone.
std::string AxisTitle(const finder::Field& field) {
  std::string title(field.name);
  if (!field.description.empty()) title += ": " + std::string(field.description);
  std::string_view symbol = UnitSymbol(FieldUnit(field).dimension);
  if (!symbol.empty()) title += " (" + std::string(symbol) + ")";
  return title;
}

}  // namespace tessavar::plot
