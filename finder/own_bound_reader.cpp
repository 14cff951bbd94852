/*
 * Reads a typed bound with the finder's own criterion reader and passes on its limits, or its
 * error text unchanged.
 */
#include "finder/own_bound_reader.h"

#include "finder/criterion_text.h"

namespace tessavar::finder {

selection::BoundReading ReadOwnBound(std::string_view typed) {
  CriterionReading reading = ReadCriterion(typed);
  if (!reading.criterion) return {std::nullopt, 0, 0, reading.error};
  const Criterion& c = *reading.criterion;
  // Both are needed: the result names a criterion and carries two figures.
  if (!c.field->criterion || !c.field->numeric)
    return {std::nullopt, 0, 0,
            "'" + std::string(typed) + "': a bound of " + std::string(c.field->name) +
                " cannot be typed on this screen"};
  return {*c.field->criterion, c.choice.low, c.choice.high, {}};
}

}  // namespace tessavar::finder
