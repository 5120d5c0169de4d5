#pragma once
#include "game/foundation/containers/easy_dictionary.h"

namespace game {

// A two-level map: the first key selects an inner map, which the indexer creates on demand.
template <class T1, class T2, class T3>
class MultiKeyDictionary {
  public:
    using Inner = EasyDictionary<T2, T3>;

    Inner& operator[](const T1& key) {
        if (!maps.ContainsKey(key)) maps.Add(key, Inner{});
        return maps[key];
    }
    bool ContainsKey(const T1& key1, const T2& key2) const {
        return maps.ContainsKey(key1) && maps[key1].ContainsKey(key2);
    }
    size_t Count() const { return maps.Count(); }

    EasyDictionary<T1, Inner> maps;
};

}  // namespace game
