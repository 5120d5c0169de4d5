#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace hm {
class World;
}

namespace game {

// A few lines of text over everything else, each for some real seconds: how the game tells the player
// about a failure that would otherwise reach only the log (a save that was not written, a store that
// cannot be written, a scene or a script that cannot be loaded). It sits on an object that survives
// scene changes, made in the current world on first use; it runs on real time, so a stopped game clock
// or a fade never hides it.
class ScreenNotice : public hm::Behaviour {
    HM_TYPE(ScreenNotice)
    static void reflect(hm::TypeBuilder<ScreenNotice>&) {}

    static constexpr float kSeconds = 8;     // real seconds a line stays
    static constexpr size_t kMaxLines = 4;   // the oldest goes first when more come
    static constexpr int kSortOrder = 1000;  // over every canvas of the game

    // Shows the text in the current world; with no world (a command-line tool) there is no screen, and
    // the caller's log line is all there is.
    static void post(std::string text, float seconds = kSeconds);
    // The world's notice, made when missing.
    static ScreenNotice& install(hm::World& world);

    // What is on screen now, oldest first.
    std::vector<std::string> lines() const;
    // The text widget the lines are drawn into.
    hm::ui::UIText* textWidget() const { return text_.get(); }

    void update() override;

  private:
    struct Line {
        std::string text;
        float secondsLeft;
    };
    void add(Line line);
    void refresh();

    std::vector<Line> lines_;
    hm::Handle<hm::GameObject> canvas_;
    hm::Handle<hm::ui::UIRect> band_;
    hm::Handle<hm::ui::UIText> text_;
};

}  // namespace game
