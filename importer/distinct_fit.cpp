#include "importer/distinct_fit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <tuple>

#include "database/number_text.h"

namespace tessavar::importer {

using database::FitDecimal;
using database::FittedDecimal;
using database::OnSafeSide;
using database::PlainDecimal;
namespace {

// How far apart two figures are: the ratio of the larger magnitude to the
// smaller as a logarithm; figures of opposite sign or zero against a
// figure are further than any ratio.
double Distance(double a, double b) {
  if (a == b) return 0;
  if (a == 0 || b == 0 || (a < 0) != (b < 0)) return 1e9 + std::fabs(a - b);
  return std::fabs(std::log(std::fabs(a)) - std::log(std::fabs(b)));
}

double Number(const std::string& text) {
  return database::ParseNumber(text).value_or(0);
}

struct Value {
  DistinctKey key;
  std::vector<double> numbers;
  int count = 0;
  int into = -1;  // the value it was merged into
};

double KeyDistance(const Value& a, const Value& b) {
  double d = 0;
  for (size_t i = 0; i < a.numbers.size() && i < b.numbers.size(); ++i)
    d = std::max(d, Distance(a.numbers[i], b.numbers[i]));
  return d;
}

double RelativeChange(double from, double to) {
  if (from == to) return 0;
  return from == 0 ? 1 : std::fabs(to - from) / std::fabs(from);
}

}  // namespace

DistinctFit FitDistinct(std::vector<DistinctKey>& keys, size_t limit,
                        const std::vector<SafeSide>& sides) {
  DistinctFit fit;
  std::map<DistinctKey, int> index;
  std::vector<Value> values;
  for (const DistinctKey& k : keys) {
    if (std::all_of(k.begin(), k.end(), [](const std::string& t) { return t.empty(); })) continue;
    auto [it, added] = index.emplace(k, static_cast<int>(values.size()));
    if (added) {
      Value v{k, {}, 0, -1};
      for (const std::string& t : k) v.numbers.push_back(Number(t));
      values.push_back(std::move(v));
    }
    ++values[it->second].count;
  }
  if (values.size() <= limit) return fit;

  // Every pair, nearest first; pairs with a merged value are skipped.
  struct Pair {
    double distance;
    int a, b;
    bool operator>(const Pair& o) const {
      return distance != o.distance ? distance > o.distance : std::tie(a, b) > std::tie(o.a, o.b);
    }
  };
  std::vector<Pair> pairs;
  const int n = static_cast<int>(values.size());
  pairs.reserve(static_cast<size_t>(n) * (n - 1) / 2);
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) pairs.push_back({KeyDistance(values[a], values[b]), a, b});
  std::priority_queue<Pair, std::vector<Pair>, std::greater<Pair>> nearest(std::greater<Pair>(),
                                                                           std::move(pairs));
  size_t remaining = values.size();
  while (remaining > limit && !nearest.empty()) {
    Pair p = nearest.top();
    nearest.pop();
    if (values[p.a].into >= 0 || values[p.b].into >= 0) continue;
    // The rarer value goes; of two as frequent, the later one; but only
    // into a value on the safe side of it.
    auto safeInto = [&](int from, int to) {
      for (size_t i = 0; i < sides.size() && i < values[from].numbers.size(); ++i)
        if (!OnSafeSide(values[from].numbers[i], values[to].numbers[i], sides[i])) return false;
      return true;
    };
    int keep = values[p.a].count >= values[p.b].count ? p.a : p.b;
    int drop = keep == p.a ? p.b : p.a;
    if (!safeInto(drop, keep)) std::swap(keep, drop);
    if (!safeInto(drop, keep)) continue;
    values[drop].into = keep;
    values[keep].count += values[drop].count;
    --remaining;
    ++fit.merged;
  }
  // Past the limit still (ranges that are wider at one end and narrower at
  // the other merge into nothing): the rarest values are left out.
  std::vector<int> left;
  for (int v = 0; v < n; ++v)
    if (values[v].into < 0) left.push_back(v);
  std::stable_sort(left.begin(), left.end(),
                   [&](int a, int b) { return values[a].count < values[b].count; });
  std::vector<bool> cleared(values.size(), false);
  for (size_t i = 0; remaining > limit && i < left.size(); ++i, --remaining)
    cleared[static_cast<size_t>(left[i])] = true;
  // Each merged value ends at the value that survived its chain.
  auto survivor = [&](int v) {
    while (values[v].into >= 0) v = values[v].into;
    return v;
  };
  for (DistinctKey& k : keys) {
    auto it = index.find(k);
    if (it == index.end()) continue;
    int from = it->second, to = survivor(from);
    if (cleared[static_cast<size_t>(to)]) {
      ++fit.devicesCleared;
      for (std::string& t : k) t.clear();
      continue;
    }
    if (from == to) continue;
    ++fit.devicesChanged;
    for (size_t i = 0; i < k.size(); ++i) {
      double change = RelativeChange(values[from].numbers[i], values[to].numbers[i]);
      if (change > fit.largestChange) {
        fit.largestChange = change;
        fit.largestFrom = values[from].key[i];
        fit.largestTo = values[to].key[i];
      }
    }
    k = values[to].key;
  }
  return fit;
}

}  // namespace tessavar::importer
