#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/core/handle.h"
#include "game/foundation/containers/container_errors.h"

namespace game {

// Keys hash as the standard library hashes them; handles to scene objects and components by their slot
// and generation, so a map can be keyed by the objects themselves.
template <class K>
struct KeyHash : std::hash<K> {};

template <class T>
struct KeyHash<hm::Handle<T>> {
    size_t operator()(const hm::Handle<T>& h) const {
        return std::hash<uint64_t>()((uint64_t(h.slot()) << 32) | h.generation());
    }
};

// A hash map that iterates in insertion order (removals keep the order of the rest), with forgiving
// set and get and reverse lookup by value. Reading a missing key through the indexer throws; EasyGet
// answers the empty value instead.
template <class Key, class Val, class Hash = KeyHash<Key>>
class EasyDictionary {
  public:
    using Entry = std::pair<const Key, Val>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    EasyDictionary() = default;
    EasyDictionary(const EasyDictionary& other) { *this = other; }
    EasyDictionary& operator=(const EasyDictionary& other) {
        if (this == &other) return *this;
        Clear();
        for (const Entry& e : other.entries_) Add(e.first, e.second);
        return *this;
    }
    EasyDictionary(EasyDictionary&&) noexcept = default;
    EasyDictionary& operator=(EasyDictionary&&) noexcept = default;

    // --- the ordinary map ---
    void Add(const Key& key, Val val) {
        if (ContainsKey(key)) throw DuplicateKey();
        entries_.emplace_back(key, std::move(val));
        index_.emplace(key, std::prev(entries_.end()));
    }
    bool ContainsKey(const Key& key) const { return index_.contains(key); }
    bool Remove(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void Clear() {
        index_.clear();
        entries_.clear();
    }
    size_t Count() const { return entries_.size(); }
    bool TryGetValue(const Key& key, Val& out) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        out = it->second->second;
        return true;
    }
    Val& operator[](const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw KeyNotFound();
        return it->second->second;
    }
    const Val& operator[](const Key& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw KeyNotFound();
        return it->second->second;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // --- the forgiving extras ---
    void EasySet(const Key& key, Val val) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            it->second->second = std::move(val);
        } else {
            Add(key, std::move(val));
        }
    }
    Val EasyGet(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? Val{} : it->second->second;
    }
    Key GetKeyByValue(const Val& val) const {
        bool find = false;
        return GetKeyByValue(val, find);
    }
    Key GetKeyByValue(const Val& val, bool& Find) const {
        for (const Entry& e : entries_) {
            if (e.second == val) {
                Find = true;
                return e.first;
            }
        }
        Find = false;
        return Key{};
    }
    void RemoveByValue(const Val& val) {
        bool find = false;
        Key key = GetKeyByValue(val, find);
        if (find) Remove(key);
    }

  private:
    std::list<Entry> entries_;
    std::unordered_map<Key, iterator, Hash> index_;
};

}  // namespace game
