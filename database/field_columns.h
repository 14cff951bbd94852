#pragma once
// The figures the search tests, held a second time as one contiguous column
// of ranks per figure: each device's rank (16 bits) among the distinct keys
// (see ValueNumber) of the column's numbers, in unsigned key order, so that
// an interval of keys is a run of ranks and a test reads 2 bytes a device
// from memory it streams, not a cache line of every device's record.
// Columns are padded to whole blocks of kColumnBlock devices. Made once the
// records are read; a table they no longer match (a device added since) is
// not used.
#include <array>
#include <cstdint>
#include <vector>

#include "database/device_record.h"

namespace tessavar::database {

struct Database;

// The devices a scan takes at a time, one bit each of a 64-bit mask.
inline constexpr int kColumnBlock = 64;

// At most two runs of ranks, each low..low+span, and how many devices rank
// in them.
struct RankRuns {
  std::array<uint16_t, 2> low{};
  std::array<uint16_t, 2> span{};
  uint8_t count = 0;
  uint32_t devices = 0;
};

struct RankColumn {
  std::vector<uint16_t> ranks;  // by device number - 1; the padding is 0
  std::vector<uint64_t> keys;   // the distinct keys, ascending: keys[rank]
  // How many of the keys are numbers' (below the sign bit), not "999"'s or
  // no number's.
  size_t numbers = 0;
  // below[r]: how many devices rank below r (keys.size() + 1 of them), so
  // that the devices of a run of ranks are counted without a scan.
  std::vector<uint32_t> below;

  // The runs of ranks a search found for a run of keys, remembered by the
  // run's first and last key (the first's sign bit set where the run of
  // "999"s beside it is asked too): the screens offer a few choices a
  // criterion, asked again search after search. A few entries, each run of
  // keys at one place; a new run replaces what was there. Made empty with
  // the column (none where it is not made), copied and dropped with it;
  // one search at a time.
  struct Remembered {
    uint64_t first = 1;  // above last: no run
    uint64_t last = 0;
    RankRuns runs;
  };
  static constexpr size_t kRemembered = 16;
  mutable std::vector<Remembered> remembered;
};

// Of a pair's two numbers (a plain figure has its minimum only).
enum class PairEnd : uint8_t { Minimum, Maximum };

// A device's supply facts, one bit each: its process byte's supply kind
// (SupplyKindOfByte), and whether its record indexes a single range (the
// single supply's field) or a dual range (either of the dual's fields).
inline constexpr uint8_t kSingleKind = 1;
inline constexpr uint8_t kDualKind = 2;
inline constexpr uint8_t kUnknownKind = 4;
inline constexpr uint8_t kHasSingleRange = 8;
inline constexpr uint8_t kHasDualRange = 16;

class FieldColumns {
 public:
  // The ranks of the figure at offset (a dictionary's figure, or one end of
  // the single or the dual supply range); nullptr where the columns are not
  // made for the table as it stands or the offset is not scanned.
  const RankColumn* Ranks(const Database& db, int offset, PairEnd end = PairEnd::Minimum) const;
  // The same where the caller has found that the columns match (Matches)
  // and offset is within a record: no check but whether it is scanned.
  const RankColumn* MatchingRanks(int offset, PairEnd end = PairEnd::Minimum) const {
    const RankColumn& column = byOffset_[offset][static_cast<int>(end)];
    return column.keys.empty() ? nullptr : &column;
  }
  // The supply minimum or maximum of the range of the device's own supply
  // kind (single, dual; no number for neither).
  const RankColumn* OwnKindSupply(const Database& db, PairEnd end) const;
  // The supply facts above, a byte a device, padded as the ranks.
  const uint8_t* SupplyFacts(const Database& db) const;
  // How many devices have one of the supply facts of mask (below 32) at least.
  uint32_t DevicesWithSupplyFacts(uint8_t mask) const { return supplyCounts_[mask & 31]; }
  // Whether the columns are made for db's devices.
  bool Matches(const Database& db) const;
  // Made from db.deviceTable and its numbers; Clear() drops them (before
  // records change). A column of more distinct numbers than 16 bits rank
  // leaves them not made.
  void Build(const Database& db);
  void Clear();

 private:
  std::array<std::array<RankColumn, 2>, kRecordSize> byOffset_;  // by PairEnd
  std::array<RankColumn, 2> ownKind_;
  std::vector<uint8_t> supply_;
  std::array<uint32_t, 32> supplyCounts_{};
  int devices_ = -1;  // -1: not made
};

// Whether the search reads the figure at offset: every dictionary figure's
// index and the single and dual supply ranges.
bool IsScannedOffset(int offset);

}  // namespace tessavar::database
