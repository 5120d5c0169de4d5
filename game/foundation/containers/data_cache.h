#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "game/foundation/containers/easy_dictionary.h"

namespace game::data {

template <class T>
struct Cache {
    bool Unlimit = false;
    int32_t Max = 100;
};

// A recycling pool: Get hands out the oldest held value, or a fresh one from the factory.
template <class T>
class CycleCache : public Cache<T> {
  public:
    explicit CycleCache(std::function<T()> createData) : CreateData(std::move(createData)) {}

    T Get() {
        if (buffer.empty()) return CreateData();
        T value = std::move(buffer.front());
        buffer.pop_front();
        return value;
    }
    void Recycle(T data) {
        if (!this->Unlimit && static_cast<int32_t>(buffer.size()) >= this->Max) return;
        buffer.push_back(std::move(data));
    }
    void Clear() { buffer.clear(); }

    std::function<T()> CreateData;
    std::deque<T> buffer;
};

// A bounded name-to-value cache. Eviction follows storing order of values, not of names: when too many
// names are stored, the oldest stored value is dropped together with the first name still holding it.
template <class T>
class ResourceCache : public Cache<T> {
  public:
    void Storage(const std::string& name, T data) {
        StorageFinder.EasySet(name, data);
        queue.push_back(std::move(data));
        if (static_cast<int64_t>(StorageFinder.Count()) > this->Max && !queue.empty()) {
            T oldest = std::move(queue.front());
            queue.pop_front();
            StorageFinder.RemoveByValue(oldest);
        }
    }
    bool Contain(const std::string& name) const { return StorageFinder.ContainsKey(name); }
    const T& Get(const std::string& name) const { return StorageFinder[name]; }
    const T& operator[](const std::string& name) const { return Get(name); }

    EasyDictionary<std::string, T> StorageFinder;
    std::deque<T> queue;
};

}  // namespace game::data
