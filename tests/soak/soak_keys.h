#pragma once
// The keys of the soak: every key the terminal backend can hand the program
// (every typed character that code page 437 has, every key sequence it
// knows), drawn at random from a seed: the keys that move through the
// screens more often than the characters that only type, and now and then a
// key held down, repeated a few times, as a user does to page on.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/keys.h"

namespace tessavar::soak {

// Every distinct key the terminal can give, the ways out excepted: F3 (the
// soak ends with it) and the break key, which is not a key but a signal.
std::vector<platform::KeyPress> TerminalKeys();

std::string KeyName(platform::KeyPress key);

class KeyStream {
 public:
  explicit KeyStream(uint32_t seed);
  platform::KeyPress Next();
  const std::vector<platform::KeyPress>& keys() const { return keys_; }

 private:
  std::mt19937 random_;
  std::vector<platform::KeyPress> keys_;
  std::discrete_distribution<size_t> pick_;
  platform::KeyPress held_;
  int repeats_ = 0;  // how often held_ comes again
};

}  // namespace tessavar::soak
