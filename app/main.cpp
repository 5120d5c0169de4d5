#include "engine/core/world.h"

int main() {
    hm::World world;
    world.tick();
    return 0;
}
