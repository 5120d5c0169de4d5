#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A map from text to V that remembers insertion order, so a table written into a save slot comes out
// in the same order every time. Keys are compared exactly (case-sensitive, byte for byte).
template <class V>
class OrderedTable {
  public:
    using Entry = std::pair<std::string, V>;

    bool contains(std::string_view key) const { return index_.contains(std::string(key)); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // None when the key is missing.
    V* find(std::string_view key) {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* find(std::string_view key) const { return const_cast<OrderedTable*>(this)->find(key); }

    // The map's key-not-found failure for a missing key.
    V& at(std::string_view key) {
        V* v = find(key);
        if (!v) throw std::out_of_range("key not found: " + std::string(key));
        return *v;
    }
    const V& at(std::string_view key) const { return const_cast<OrderedTable*>(this)->at(key); }

    // Adds a missing key; a duplicate add is refused like a dictionary's Add.
    void add(std::string key, V value) {
        if (contains(key)) throw std::invalid_argument("key already present: " + key);
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }
    // Replaces the value, or adds the key at the end.
    void set(std::string_view key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return;
        }
        add(std::string(key), std::move(value));
    }
    // The value, added with `fallback` first when missing.
    V& getOrAdd(std::string_view key, V fallback) {
        if (V* v = find(key)) return *v;
        add(std::string(key), std::move(fallback));
        return entries_.back().second;
    }
    bool erase(std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it == index_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        return true;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace game
