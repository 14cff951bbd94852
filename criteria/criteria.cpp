/*
 * Sets a selection back to slot 0 and turns chosen slots into text, joining the supply type,
 * minimum and maximum in that order with commas.
 */
#include "criteria/criteria.h"

namespace tessavar::criteria {

void ResetSelection(CriteriaSelection& selection) {
  selection.fill(0);
}

std::string_view ChosenText(const CriteriaSelection& selection, CriterionId criterion) {
  return Choice(criterion, selection[criterion]).text;
}

std::string SupplyLineText(const CriteriaSelection& selection) {
  std::string line(ChosenText(selection, CritSupply));
  line += ", ";
  line += ChosenText(selection, CritVccMin);
  line += ", ";
  line += ChosenText(selection, CritVccMax);
  return line;
}

}  // namespace tessavar::criteria
