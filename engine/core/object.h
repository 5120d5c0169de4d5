#pragma once
#include <cstdint>

namespace hm {

// Base of everything a Handle can point at (scene objects and components). Each live object holds a
// slot in a process-wide table; a slot's generation changes when its object is deleted, so stale
// handles read as none. Liveness turns false as soon as a destroy is requested, before deletion.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool alive() const { return alive_; }
    uint64_t instanceId() const { return instanceId_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

protected:
    void markDead() { alive_ = false; }

private:
    friend class World;
    uint32_t slot_;
    uint32_t generation_;
    uint64_t instanceId_;
    bool alive_ = true;
};

// The object in a slot when its generation still matches, else none. Dead objects are returned too;
// Handle filters them.
Object* objectInSlot(uint32_t slot, uint32_t generation);

}  // namespace hm
