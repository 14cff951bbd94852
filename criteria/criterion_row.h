#pragma once
// What a criterion is: the fields of its row in the criterion table
// (criterion_table.h).
#include <array>
#include <cstdint>
#include <string_view>

#include "database/parameters.h"

namespace tessavar::criteria {

// A criterion: its place in the criterion table (criterion_table.h names
// them), which is also that of the selection bytes.
enum CriterionId : uint8_t;

inline constexpr int kChoiceSlots = 6;

// One choice: its text, and the closed interval [low, high] it stands for.
// The bounds are kept beside the text, never read from it.
struct CriterionChoice {
  std::string_view text;
  double low = 0;
  double high = 0;
};

// Slot 0 is "ANY"; only the first `offered` slots are ever shown or chosen.
struct ChoiceTable {
  std::string_view menuTitle;
  uint8_t offered = 0;
  std::array<CriterionChoice, kChoiceSlots> slots;
};

// What a criterion reads off a device.
enum class CriterionReads : uint8_t {
  SupplyType,     // the device's supply kind, against the choice's text
  SupplyMinimum,  // the lowest voltage of the supply range of the device's kind
  SupplyMaximum,  // the highest one
  Value,          // the tested parameter's value
};

// What "999" (not available) is for a value: a failure of every bound, or,
// for the supply voltages, the number 999.
enum class NotAvailableRule : uint8_t { Fails, IsNumber };

// A criterion's place on one of the criteria screens: its screen row (0 when
// the screen does not offer it) and the label written there. Criteria that
// share a row (the three supply criteria) are edited one after the other;
// the first of them carries the label.
struct ScreenPlace {
  uint8_t row = 0;
  std::string_view label = {};
};

enum class CriteriaScreen : uint8_t { Standard, Customer };

struct CriterionRow {
  CriterionId id;
  // The parameter tested; the supply voltages read the single or the dual
  // range by the device's kind, and name the single one here.
  database::ParameterId parameter;
  CriterionReads reads;
  NotAvailableRule notAvailable;
  ScreenPlace standard, customer;  // texts in code page 437
  ChoiceTable choices;             // texts in code page 437
  // The finder's name, other names it also takes, and what the criterion
  // tests, for its help (UTF-8). The unit is the tested parameter's.
  std::string_view finderName;
  std::array<std::string_view, 2> aliases;
  std::string_view description;

  constexpr const ScreenPlace& PlaceOn(CriteriaScreen screen) const {
    return screen == CriteriaScreen::Standard ? standard : customer;
  }
};

}  // namespace tessavar::criteria
