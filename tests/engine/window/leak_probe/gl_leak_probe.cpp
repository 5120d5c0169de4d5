// Opens, draws in and closes an off-screen GL window twice, as the GL tests do: the GL driver is loaded
// and unloaded by SDL each time. Run under LeakSanitizer it must end quietly. With --leak it also loses
// a block of its own, which the leak check must still name: the suppressions hide only system libraries.
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "engine/window/window.h"

namespace {

void* volatile gKept = nullptr;

__attribute__((noinline)) void loseBlockOnPurpose() {
    gKept = std::malloc(64);
    gKept = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    for (int round = 0; round < 2; ++round) {
        hm::WindowConfig config;
        config.width = 64;
        config.height = 48;
        config.offscreen = true;
        config.vsync = false;
        auto window = hm::Window::open(config);
        if (!window) return 2;
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        if (pixel[2] < 100) return 3;
        window->swap();
    }
    if (argc > 1 && std::string_view(argv[1]) == "--leak") loseBlockOnPurpose();
    return 0;
}
