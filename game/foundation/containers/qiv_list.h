#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/foundation/util/text.h"

namespace game {

// A growable list with queue and stack ends: Enqueue puts at the front, Pop takes the front (last in,
// first out), Dequeue takes the back (first in, first out).
template <class T>
class qivList : public std::vector<T> {
  public:
    using std::vector<T>::vector;

    int FirstIndex() const { return 0; }
    int LastIndex() const { return static_cast<int>(this->size()) - 1; }

    T GetAndRemove(int i) {
        T value = this->at(static_cast<size_t>(i));
        this->erase(this->begin() + i);
        return value;
    }
    void Enqueue(T t) { this->insert(this->begin(), std::move(t)); }
    T Pop() { return GetAndRemove(FirstIndex()); }
    T Dequeue() { return GetAndRemove(LastIndex()); }

    std::string ToString() const {
        std::string out;
        for (size_t i = 0; i < this->size(); ++i) {
            out += std::to_string(i) + ":" + toText((*this)[i]) + "\n";
        }
        return out;
    }
    void print() const { hm::log::info(ToString()); }
};

}  // namespace game
