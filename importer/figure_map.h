#pragma once
// The figures of one device by their catalogue column names: a dozen or so,
// kept in one vector in the order they were read, each name once (a map
// would hold a node for each).
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavar::importer {

class FigureMap {
 public:
  using value_type = std::pair<std::string, double>;
  using const_iterator = std::vector<value_type>::const_iterator;

  // Adds a figure unless the column has one already (as map::emplace).
  bool emplace(std::string_view column, double value) {
    if (find(column) != end()) return false;
    if (entries_.empty()) entries_.reserve(kUsual);
    entries_.emplace_back(std::string(column), value);
    return true;
  }
  const_iterator find(std::string_view column) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const value_type& e) { return e.first == column; });
  }
  size_t count(std::string_view column) const { return find(column) == end() ? 0 : 1; }
  double at(std::string_view column) const {
    auto found = find(column);
    if (found == end()) throw std::out_of_range("no figure of " + std::string(column));
    return found->second;
  }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  static constexpr size_t kUsual = 16;
  std::vector<value_type> entries_;
};

}  // namespace tessavar::importer
