#pragma once
// The device database held in memory: section counts, dictionaries, device
// table and the shared match list.
#include <array>
#include <cstdint>

namespace tessavar::database {

struct Database {
  int16_t DeviceCount = 0;
  std::array<int16_t, 1001> MatchList{};  // entries 1..MatchCount
  int16_t MatchCount = 0;
};

}  // namespace tessavar::database
