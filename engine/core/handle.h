#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace hm {

// A weak, generation-checked reference to a scene object or component. It reads as none once its
// target is destroyed (from the moment of the destroy call). Keep these, never raw pointers, across
// frames.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            slot_ = target->slot();
            generation_ = target->generation();
        }
    }
    template <class U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : slot_(other.slot()), generation_(other.generation()) {}

    T* get() const {
        Object* o = objectInSlot(slot_, generation_);
        return o && o->alive() ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity, not liveness: two handles to the same (possibly dead) target are equal.
    bool operator==(const Handle& other) const = default;
    bool isNone() const { return generation_ == 0; }
    void reset() { *this = Handle(); }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace hm
