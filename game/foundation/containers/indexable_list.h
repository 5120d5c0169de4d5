#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/foundation/containers/easy_dictionary.h"

namespace game {

// A key-to-value map and an ordered sequence of the values kept side by side. The sequence holds
// values, not keys, so the same value may stand in it more than once and EasySet of a present key
// leaves the sequence alone.
template <class T, class V>
class IndexableList {
  public:
    EasyDictionary<T, V> dic;
    std::vector<V> list;

    void Add(const T& key, V v) {
        dic.Add(key, v);  // throws on a duplicate key before the sequence is touched
        list.push_back(std::move(v));
    }
    void InsertAt(size_t i, const T& key, V v) {
        if (i > list.size()) throw std::out_of_range("insert position outside the list");
        dic.Add(key, v);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::move(v));
    }
    void RemoveByKey(const T& k) {
        V value = dic[k];
        eraseFirst(value);
        dic.Remove(k);
    }
    void RemoveByValue(const V& v) {
        eraseFirst(v);
        dic.RemoveByValue(v);
    }
    void RemoveAt(size_t Index) {
        V value = list.at(Index);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(Index));
        dic.RemoveByValue(value);
    }
    void Clear() {
        dic.Clear();
        list.clear();
    }
    V& operator[](const T& t) { return dic[t]; }
    const V& operator[](const T& t) const { return dic[t]; }
    void EasySet(const T& key, V value) {
        if (dic.ContainsKey(key)) {
            dic[key] = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }
    V& EasyGet(const T& key) {
        if (!dic.ContainsKey(key)) Add(key, V{});
        return dic[key];
    }
    int Length() const { return static_cast<int>(list.size()); }
    int IndexOf(const V& v) const {
        auto it = std::find(list.begin(), list.end(), v);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    bool Contains(const V& v) const { return IndexOf(v) >= 0; }

  private:
    void eraseFirst(const V& v) {
        auto it = std::find(list.begin(), list.end(), v);
        if (it != list.end()) list.erase(it);
    }
};

}  // namespace game
