#pragma once
// Random searches of any database judged device by device: the one pass
// over the devices (the screens' search and the finder's bounds) against
// the judge. A test program that uses it links tessavar_selection.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "criteria/criterion_judge.h"
#include "criteria/criterion_table.h"
#include "criteria/narrow_matches.h"
#include "selection/search.h"

namespace tessavar::testing {

// Random selections of the screens' choices, from one criterion to all
// sixteen, each at any of its slots (every 50th selection now and then at a
// slot beyond the table): what FindMatches finds is what DevicePasses
// admits, device by device.
inline void ExpectChoicesFoundAsJudged(database::Database& db, unsigned seed, int selections) {
  std::mt19937 random(seed);
  for (int n = 0; n < selections; ++n) {
    criteria::CriteriaSelection selection{};
    int chosen = 1 + static_cast<int>(random() % criteria::kCriterionCount);
    for (int k = 0; k < chosen; ++k) {
      auto c = static_cast<criteria::CriterionId>(random() % criteria::kCriterionCount);
      selection[c] =
          static_cast<uint8_t>(random() % (criteria::OfferedChoices(c) + (n % 50 == 0 ? 2 : 0)));
    }
    selection::FindMatches(db, selection);
    std::vector<int> expected;
    for (int d = 1; d <= db.DeviceCount(); ++d)
      if (selection::DevicePasses(db, d, selection)) expected.push_back(d);
    std::vector<int> found(db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount);
    ASSERT_EQ(found, expected) << "selection " << n;
  }
}

// Random bounds as the finder gives them: one to four criteria, each
// between the magnitudes of two random devices' numbers (or open on one
// side, or "999" and beyond), the supply type by its texts. Each is narrowed
// by NarrowMatches over every device and over a random part of them, and
// what it keeps is what MeetsCriterion admits (with the range the chosen
// supply type picks), device by device.
inline void ExpectBoundsNarrowedAsJudged(const database::Database& db, unsigned seed,
                                         int searches) {
  std::mt19937 random(seed);
  const int devices = db.DeviceCount();
  if (devices == 0) return;
  auto magnitudeOfSome = [&](criteria::CriterionId c) {
    const int d = 1 + static_cast<int>(random() % static_cast<unsigned>(devices));
    database::ValueNumber v = criteria::CriterionNumber(db, d, c);
    return v.IsNumber() ? v.Magnitude() : 0.0;
  };
  constexpr std::array<std::string_view, 3> kSupplyTexts = {"SINGLE", "DUAL", "ANY"};
  for (int n = 0; n < searches; ++n) {
    std::vector<criteria::ChosenCriterion> chosen;
    const int count = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < count; ++k) {
      auto c = static_cast<criteria::CriterionId>(random() % criteria::kCriterionCount);
      criteria::CriterionChoice choice;
      if (criteria::RowOf(c).reads == criteria::CriterionReads::SupplyType) {
        choice.text = kSupplyTexts[random() % kSupplyTexts.size()];
      } else {
        double a = magnitudeOfSome(c), b = magnitudeOfSome(c);
        choice.low = std::min(a, b);
        choice.high = std::max(a, b);
        switch (random() % 4) {
          case 0:
            choice.low = 0;
            break;
          case 1:
            choice.high = std::numeric_limits<double>::infinity();
            break;
          case 2:
            choice.high = std::max(choice.high, 999.0);
            break;
          default:
            break;
        }
      }
      chosen.push_back({c, choice});
    }
    const criteria::SupplyRange range = criteria::SupplyRangeOf(chosen);
    for (bool every : {true, false}) {
      std::vector<int32_t> list;
      for (int d = 1; d <= devices; ++d)
        if (every || random() % 3 == 0) list.push_back(d);
      std::vector<int32_t> expected;
      for (int32_t d : list) {
        bool all = true;
        for (const criteria::ChosenCriterion& c : chosen)
          all = all && criteria::MeetsCriterion(db, d, c.criterion, c.choice, range);
        if (all) expected.push_back(d);
      }
      const int kept =
          criteria::NarrowMatches(db, chosen, list.data(), static_cast<int>(list.size()));
      list.resize(static_cast<size_t>(kept));
      ASSERT_EQ(list, expected) << "bounds " << n << (every ? " over every device" : " over some");
    }
  }
}

}  // namespace tessavar::testing
