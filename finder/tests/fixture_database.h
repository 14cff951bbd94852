#pragma once
// Small databases for the format and near-miss tests, built through the
// selection tests' fixture.
#include "selection/tests/database_fixture.h"

namespace tessavar::finder::testing {

using selection::DatabaseFixture;

struct Device {
  std::string_view name;
  std::string_view supply;
  std::string_view vio, gbw;
};

// Devices with a name, supply type, VIO and GBW; every other parameter empty.
inline DatabaseFixture Devices(std::initializer_list<Device> devices) {
  DatabaseFixture f;
  for (const Device& d : devices) {
    int n = f.AddDevice(d.name, d.supply);
    f.Set(n, database::ParameterId::VioMax25, d.vio);
    f.Set(n, database::ParameterId::Bandwidth25, d.gbw);
  }
  return f;
}

}  // namespace tessavar::finder::testing
