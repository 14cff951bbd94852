#include "criteria/criteria.h"

namespace tessavar::criteria {

void ResetSelection(CriteriaSelection& selection) {
  selection.fill(0);
}

std::string_view ChosenText(const CriteriaSelection& selection, CriterionId criterion) {
  return Choice(criterion, selection[criterion]).text;
}

std::string SupplyLineText(const CriteriaSelection& selection) {
  return SupplyLineText(ChosenText(selection, CritSupply), ChosenText(selection, CritVccMin),
                        ChosenText(selection, CritVccMax));
}

std::string SupplyLineText(std::string_view supply, std::string_view vccMin,
                           std::string_view vccMax) {
  std::string line(supply);
  line += ", ";
  line += vccMin;
  line += ", ";
  line += vccMax;
  return line;
}

}  // namespace tessavar::criteria
