/*
 * Keeps a current position in an array and steps it left or right, passing each shifted index
 * through wrap before Get reads the element there.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/foundation/util/vc.h"

namespace game {

// A ring index over a fixed, usually authored, array.
template <class T>
class Multiplexer {
  public:
    std::vector<T> arr;
    int32_t i = 0;

    T& Get() { return arr.at(static_cast<size_t>(i)); }
    void SetIndexZero() { i = 0; }
    // An empty array gives -1 here, which Get then turns into an out_of_range exception through
    // at().
    void SetIndexLast() { i = static_cast<int32_t>(arr.size()) - 1; }
    void RightShift(int32_t count) { i = wrap(i + count); }
    void LeftShift(int32_t count) { i = wrap(i - count); }

  private:
    int32_t wrap(int32_t v) const { return vc::Ring(v, 0, static_cast<int32_t>(arr.size()) - 1); }
};

using SceneObjectMultiplexer = Multiplexer<hm::Handle<hm::GameObject>>;

}  // namespace game
