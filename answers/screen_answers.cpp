/*
 * Turns an application form's inputs into criteria the screen can set, and a device into the
 * numbers of those that can replace it. Inputs become settings, settings an application, and the
 * application yields bounds as criterion text. That text is read back through the finder to learn
 * its field, and a bound with no field, or with a choice that isn't offered, is handed over as
 * text in elsewhere.
 */
#include "answers/screen_answers.h"

#include "answers/alternatives.h"
#include "answers/application.h"
#include "answers/derivation_text.h"
#include "answers/design_bounds.h"
#include "finder/criterion_text.h"

namespace tessavar::answers {
namespace {

// The slot of the criterion's choice, 0 when none has its text.
uint8_t SlotOf(criteria::CriterionId id, const criteria::CriterionChoice& choice) {
  // The search starts at 1 because 0 is the answer for no match.
  for (uint8_t slot = 1; slot < criteria::OfferedChoices(id); ++slot)
    if (criteria::Choice(id, slot).text == choice.text) return slot;
  return 0;
}

}  // namespace

selection::ApplicationDerivation DeriveForScreens(std::span<const selection::ApplicationInput> in) {
  selection::ApplicationDerivation out;
  std::vector<Setting> settings;
  for (const selection::ApplicationInput& input : in)
    if (!input.value.empty()) settings.push_back({input.name, input.value});
  ApplicationReading read = ReadApplication(settings);
  // Nothing is derived from a failed reading: the caller gets the error with every other member
  // still at its default.
  if (!read.error.empty()) {
    out.error = read.error;
    return out;
  }
  Derivation d = DeriveBounds(read.application);
  out.arithmetic = DerivationLines(read.application, d);
  out.impossible = d.impossible;
  for (const DerivedBound& b : d.bounds) {
    finder::CriterionReading r = finder::ReadCriterion(b.criterion);
    const finder::Field* field = r.criterion ? r.criterion->field : nullptr;
    if (!field || !field->criterion) {
      out.elsewhere.push_back(b.criterion);
      continue;
    }
    criteria::CriterionId id = *field->criterion;
    const criteria::CriterionChoice& choice = r.criterion->choice;
    if (field->numeric) {
      out.bounds.push_back({id, std::nullopt, choice.low, choice.high});
    } else if (uint8_t slot = SlotOf(id, choice); slot != 0) {
      out.bounds.push_back({id, slot, 0, 0});
    } else {
      out.elsewhere.push_back(b.criterion);
    }
  }
  return out;
}

std::vector<int> AlternativesForScreens(const database::Database& db, int device) {
  ComparisonsReading compared = ComparisonsOf(db, device, std::nullopt);
  // With nothing to compare the answer is an empty list, and no search is made.
  if (compared.comparisons.empty()) return {};
  std::vector<int> devices;
  for (const Alternative& a : FindAlternatives(db, device, compared.comparisons, 0).matches)
    devices.push_back(a.device);
  return devices;
}

}  // namespace tessavar::answers
