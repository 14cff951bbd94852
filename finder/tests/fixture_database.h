#pragma once
// Small databases for the format and near-miss tests, built through the
// tests' shared fixture.
#include "testing/device_fixture.h"

namespace tessavar::finder::testing {

struct Device {
  std::string_view name;
  std::string_view supply;
  std::string_view vio, gbw;
};

// Devices with a name, supply type, VIO and GBW; every other parameter empty.
inline ::tessavar::testing::DeviceFixture Devices(std::initializer_list<Device> devices) {
  ::tessavar::testing::DeviceFixture f;
  for (const Device& d : devices) {
    int n = f.AddDevice(d.name, d.supply);
    f.Set(n, database::ParameterId::VioMax25, d.vio);
    f.Set(n, database::ParameterId::Bandwidth25, d.gbw);
  }
  return f;
}

}  // namespace tessavar::finder::testing
