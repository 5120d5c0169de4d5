/*
 * Turns contact callbacks into lines of text that tests can count. The probes share one static
 * list, so lines from different objects appear in call order, and the list must be cleared before
 * a fresh count.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace hm::test {

// Writes each contact call it gets as "<object>.<call>:<other object>".
class ContactProbe : public Behaviour {
    HM_TYPE(ContactProbe)
    static std::vector<std::string>& log();
    static int count(const std::string& line);

    void onTriggerEnter(Collider& other) override { write("triggerEnter", other); }
    void onTriggerStay(Collider& other) override { write("triggerStay", other); }
    void onTriggerExit(Collider& other) override { write("triggerExit", other); }
    void onCollisionEnter(const Collision& c) override {
        // Only an enter updates the normal; stays and exits leave the last one in place.
        lastNormal = c.normal;
        write("collisionEnter", *c.collider);
    }
    void onCollisionStay(const Collision& c) override { write("collisionStay", *c.collider); }
    void onCollisionExit(const Collision& c) override { write("collisionExit", *c.collider); }

    glm::vec2 lastNormal{0.0f};

  private:
    void write(const char* call, Collider& other) {
        log().push_back(name() + "." + call + ":" + other.name());
    }
};

}  // namespace hm::test
