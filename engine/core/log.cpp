/*
 * Sends each log line to up to three places: the console, an optional file and the registered
 * sinks. The on/off switch stops all of them, while the console level filters only the console.
 * Settings, the open file and the sink list live in one shared state that the functions here read
 * and change.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace hm::log {
namespace {

struct State {
    bool enabled = true;
    Level consoleLevel = Level::Info;
    std::ofstream file;
    std::vector<std::pair<int, Sink>> sinks;
    int nextSinkId = 1;
};

// Built on first use, so code that logs during static initialisation still finds a ready state.
State& state() {
    static State s;
    return s;
}

bool startsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

}  // namespace

std::string_view levelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

// Removes only complete tags: "a<color=red>b</color>" becomes "ab", while a "<color=" with no
// later ">" stays as plain text.
std::string stripColorTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (startsWith(text, i, "</color>")) {
                i += 8;
                continue;
            }
            if (startsWith(text, i, "<color=")) {
                size_t close = text.find('>', i);
                if (close != std::string_view::npos) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void write(Level level, std::string_view text) {
    State& s = state();
    if (!s.enabled) return;
    if (level >= s.consoleLevel) {
        std::string plain = stripColorTags(text);
        std::FILE* stream = level >= Level::Warning ? stderr : stdout;
        std::fprintf(stream, "[%.*s] %s\n", static_cast<int>(levelName(level).size()), levelName(level).data(),
                     plain.c_str());
    }
    if (s.file.is_open()) {
        // The file gets the original text, not the stripped copy. Flushing after each line keeps
        // it from waiting in the stream's buffer if the process dies.
        s.file << '[' << levelName(level) << "] " << text << '\n';
        s.file.flush();
    }
    // A sink may add or remove sinks while it runs, so iterate over a copy.
    auto sinks = s.sinks;
    // Because of the copy, a sink removed during this pass still gets the line, and one added gets
    // only later lines.
    for (auto& [id, sink] : sinks) sink(level, text);
}

void setEnabled(bool enabled) { state().enabled = enabled; }
bool enabled() { return state().enabled; }
void setConsoleLevel(Level level) { state().consoleLevel = level; }

bool setFile(const std::string& path) {
    State& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

int addSink(Sink sink) {
    State& s = state();
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace hm::log
