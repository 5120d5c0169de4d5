#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/pref_store.h"

namespace game {

// The slot entry that holds the checksum of the slot's records.
inline constexpr const char* kChecksumEntry = "checksum";

// A fingerprint (64-bit FNV-1a) of a slot's records: the entries a load reads, each with its name, kind
// and exact stored value, in the order a load reads them. SQLite sees a flipped bit inside a stored
// text as a valid value; this does not, so such a slot is refused instead of loading a renamed switch.
// It guards against damage, not against a player editing the file on purpose.
class SlotChecksum {
  public:
    void add(std::string_view entry, const hm::platform::PrefStore::Value& value);
    // 16 lowercase hexadecimal digits.
    std::string text() const;

  private:
    void bytes(const void* data, size_t size);
    void number(uint64_t value, int byteCount);
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace game
