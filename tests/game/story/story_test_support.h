/*
 * Lets the story tests play a script in two ways: inside the test process through the headless
 * runner, or as a separate tool process whose output is split into lines. Fixture runs keep the
 * caller's options and replace only the script's name and text. The event helpers then search the
 * recorded result by kind, frame or exact log text.
 */
#pragma once
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/story/headless_story.h"

namespace game::test {

// The story tool run as a person runs it: its exit status and its output lines.
struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
};

inline ToolRun runTool(const std::string& arguments, const std::string& environment = "") {
    ToolRun run;
    // The whole string passes through the shell: environment holds assignments placed before the
    // program, and callers must quote paths with spaces.
    std::string command = environment + " " + std::string(STORY_TOOL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    int status = pclose(pipe);
    // A tool killed by a signal gives -1, which no expected exit status equals.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

inline std::string fixtureText(const std::string& name) {
    // Binary mode keeps the bytes unchanged. A file that can't be opened yields an empty text.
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
