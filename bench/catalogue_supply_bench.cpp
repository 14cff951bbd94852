// The search's supply rule on a catalogue database of 100,000 generated
// devices with single, dual, both or no supply ranges: the supply type with
// both voltages and the offset, by each supply type and by none, beside the
// same criteria without the supply.
#include <benchmark/benchmark.h>

#include <numeric>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "criteria/narrow_matches.h"

namespace tessavar::bench {
namespace {

constexpr int kDevices = 100000;

const database::Database& SupplyCatalogue() {
  static const database::Database db = [] {
    catalogue_file::Catalogue c;
    uint64_t state = 12345;
    auto next = [&](int n) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    };
    const size_t columns = catalogue_file::CatalogueColumns().size();
    auto place = [](std::string_view name) {
      return static_cast<size_t>(catalogue_file::ColumnIndex(name));
    };
    for (int d = 0; d < kDevices; ++d) {
      catalogue_file::CatalogueRecord row(columns);
      row[place("PartNumber")] = "PART-" + std::to_string(d);
      int ranges = next(5);  // single, dual, both measured single, both measured dual, none
      if (ranges == 0 || ranges == 2 || ranges == 3) {
        row[place("VccSingleMin")] = 1.5 + next(40) / 10.0;
        row[place("VccSingleMax")] = 5.0 + next(40);
      }
      if (ranges == 1 || ranges == 2 || ranges == 3) {
        row[place("VccDualMin")] = 1.0 + next(40) / 10.0;
        row[place("VccDualMax")] = 3.0 + next(20);
      }
      if (ranges == 3) row[place("MeasuredSupply")] = std::string("DUAL");
      row[place("VioMax25")] = 1.0 + next(10000);
      c.devices.push_back(std::move(row));
    }
    database::Database loaded;
    std::string error;
    catalogue_file::FillDatabase(c, loaded, error);
    return loaded;
  }();
  return db;
}

void BM_CatalogueSupply(benchmark::State& state) {
  const database::Database& db = SupplyCatalogue();
  if (db.DeviceCount() != kDevices) {
    state.SkipWithError("the generated catalogue did not load");
    return;
  }
  std::vector<criteria::ChosenCriterion> chosen = {
      {criteria::CritVccMin, {"", 0, 3}},
      {criteria::CritVccMax, {"", 10, 999}},
      {criteria::CritVio, {"", 0, 5000}},
  };
  if (state.range(0) == 1) chosen.push_back({criteria::CritSupply, {"SINGLE", 0, 0}});
  if (state.range(0) == 2) chosen.push_back({criteria::CritSupply, {"DUAL", 0, 0}});
  const criteria::SupplyRange range = criteria::SupplyRangeOf(chosen);
  // The pass against the judge, device by device.
  std::vector<int32_t> list(kDevices);
  std::iota(list.begin(), list.end(), 1);
  int count = criteria::NarrowMatches(db, chosen, list.data(), kDevices);
  int judged = 0;
  bool same = true;
  for (int d = 1; d <= kDevices && same; ++d) {
    bool all = true;
    for (const auto& c : chosen)
      all = all && criteria::MeetsCriterion(db, d, c.criterion, c.choice, range);
    if (all) same = judged < count && list[judged++] == d;
  }
  if (!same || judged != count) {
    state.SkipWithError("the pass finds other devices than the judge");
    return;
  }
  for (auto _ : state) {
    std::iota(list.begin(), list.end(), 1);
    benchmark::DoNotOptimize(criteria::NarrowMatches(db, chosen, list.data(), kDevices));
    benchmark::ClobberMemory();
  }
  state.counters["matches"] = count;
}
BENCHMARK(BM_CatalogueSupply)
    ->ArgName("type")  // 0 none, 1 SINGLE, 2 DUAL
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessavar::bench
