#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "game/story/headless_story.h"

namespace game::test {

inline std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(HM_FIXTURES) + "/story/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline HeadlessStoryResult runFixture(const std::string& name, HeadlessStoryOptions options = {}) {
    options.scriptName = name;
    options.text = fixtureText(name);
    return runStoryHeadless(options);
}

inline std::vector<int> framesOf(const HeadlessStoryResult& result, HeadlessStoryEvent::Kind kind) {
    std::vector<int> out;
    for (const auto& e : result.events) {
        if (e.kind == kind) out.push_back(e.frame);
    }
    return out;
}

inline bool loggedLine(const HeadlessStoryResult& result, const std::string& text) {
    for (const auto& e : result.events) {
        if (e.kind == HeadlessStoryEvent::Kind::Log && e.text == text) return true;
    }
    return false;
}

}  // namespace game::test
