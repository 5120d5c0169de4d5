#pragma once
#include <functional>
#include <string>
#include <string_view>

// The engine's log. Lines are UTF-8; rich-text colour tags ("<color=red>", "</color>") are kept in the
// file log and in sinks, and stripped on the console.
namespace hm::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view text);
inline void debug(std::string_view text) { write(Level::Debug, text); }
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

// The platform's on/off switch: when off, nothing is written anywhere.
void setEnabled(bool enabled);
bool enabled();

// Lines below this level are dropped from the console (the file and sinks still get them).
void setConsoleLevel(Level level);

// Appends every line, colour tags kept, to this file; an empty path closes it.
bool setFile(const std::string& path);

// Extra receivers of every line, for tests and the story tools. Returns an id for removeSink.
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);

std::string stripColorTags(std::string_view text);
std::string_view levelName(Level level);

}  // namespace hm::log
