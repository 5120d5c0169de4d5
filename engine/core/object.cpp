/*
 * Keeps the process-wide table that turns a slot and generation back into an object. Construction
 * claims a slot, reusing a freed one first, and destruction empties it and raises its generation.
 * For example, after the first object in slot 1 is deleted, the slot moves to generation 2, so a
 * handle holding 1 no longer matches.
 */
#include "engine/core/object.h"

#include <vector>

namespace hm {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is none
    std::vector<uint32_t> free;
    uint64_t nextInstanceId = 1;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    ObjectTable& t = table();
    if (t.free.empty()) {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    instanceId_ = t.nextInstanceId++;
}

Object::~Object() {
    ObjectTable& t = table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    // On wrap-around, 0 is skipped because a handle with generation 0 means none.
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(slot_);
}

Object* objectInSlot(uint32_t slot, uint32_t generation) {
    const ObjectTable& t = table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace hm
