#pragma once
#include <glm/glm.hpp>

namespace game {

// The mouse by edge and level, the pointer in the coordinate systems the game's menus use, and the wheel.
// Buttons: Left is 0, Right 1, Middle 2.
struct mouse {
    struct button {
        struct DownMoment {
            static bool Left();
            static bool Middle();
            static bool Right();
        };
        struct pressing {
            static bool Left();
            static bool Middle();
            static bool Right();
        };
        struct UpMoment {
            static bool Left();
            static bool Middle();
            static bool Right();
        };
    };

    struct position {
        // Pixels, origin bottom left.
        static glm::vec2 ScreenPixel();
        // Pixels, origin top left.
        static glm::vec2 GUIPixel();
        // GUIPixel over the screen size: 0..1 on both axes.
        static glm::vec2 GUIMultiply();
        // GUIPixel on the 20 x 20 layout grid.
        static glm::vec2 GUIMax();
        // The pointer's point on the world's z = 0 plane seen by the main camera; (0, 0) without one.
        static glm::vec2 World();
    };

    struct wheel {
        static float Delta();
        static bool Rolling() { return Delta() != 0; }
    };
};

}  // namespace game
