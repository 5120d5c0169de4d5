#pragma once
#include <stdexcept>
#include <string>

namespace game {

// Raised by the keyed containers where callers rely on a loud failure: reading a missing key through
// an indexer, adding a key that is already present.
class KeyNotFound : public std::out_of_range {
  public:
    KeyNotFound() : std::out_of_range("the given key was not present in the dictionary") {}
};

class DuplicateKey : public std::invalid_argument {
  public:
    DuplicateKey() : std::invalid_argument("an item with the same key has already been added") {}
};

}  // namespace game
