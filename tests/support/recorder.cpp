/*
 * Turns engine callbacks into text lines in one shared list, so tests can assert which calls came
 * and in what order. Recorder's callbacks go through record(), which puts the label in front, and
 * the two filters return copies of matching lines. LogCapture separately collects log text through
 * a sink.
 */
#include "tests/support/recorder.h"

#include "engine/core/log.h"

namespace hm::test {

HM_REGISTER(Recorder, "Recorder")
HM_REGISTER(Idle, "Idle")

std::vector<std::string>& calls() {
    // Lines outlive the recorder that wrote them, and nothing here clears them; a caller can,
    // through the returned reference.
    static std::vector<std::string> all;
    return all;
}

std::vector<std::string> callsOf(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& c : calls()) {
        // The dot ends the label: "r" matches "r.update" but not "r2.update".
        if (c.rfind(label + ".", 0) == 0) out.push_back(c);
    }
    return out;
}

std::vector<std::string> callsWith(const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& c : calls()) {
        if (c.find(fragment) != std::string::npos) out.push_back(c);
    }
    return out;
}

void Recorder::reflect(TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label)
        .field("other", &Recorder::other)
        .field("partner", &Recorder::partner)
        .field("number", &Recorder::number)
        .field("numbers", &Recorder::numbers)
        .method("Ping", &Recorder::Ping)
        .method("Hit", &Recorder::Hit)
        .method("Say", &Recorder::Say);
}

void Recorder::record(const std::string& call) { calls().push_back(label + "." + call); }
void Recorder::awake() {
    record("awake");
    // Runs after recording, so calls the hook triggers are listed after "awake".
    if (onAwake) onAwake(*this);
}
void Recorder::onEnable() { record("onEnable"); }
void Recorder::start() { record("start"); }
void Recorder::fixedUpdate() { record("fixedUpdate"); }
void Recorder::update() {
    record("update");
    if (onUpdate) onUpdate(*this);
}
void Recorder::lateUpdate() { record("lateUpdate"); }
void Recorder::onDisable() { record("onDisable"); }
void Recorder::onDestroy() { record("onDestroy"); }
void Recorder::onApplicationPause(bool paused) { record(paused ? "pause" : "resume"); }
void Recorder::Ping() { record("Ping"); }
// The cast drops the fraction: 2.75 is recorded as "Hit 2".
void Recorder::Hit(float amount) { record("Hit " + std::to_string(static_cast<int>(amount))); }
void Recorder::Say(std::string text) { record("Say " + text); }

LogCapture::LogCapture() {
    sink_ = log::addSink([this](log::Level, std::string_view text) { lines_.emplace_back(text); });
}
// The sink holds this object's address, so it must be removed before lines_ is destroyed.
LogCapture::~LogCapture() { log::removeSink(sink_); }

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace hm::test
