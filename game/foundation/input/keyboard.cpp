/*
 * Answers key questions by name through three sensors, for press, hold and release, which share
 * one proxy table that can rename a key before the input is asked. Without a current input the
 * answer is false.
 */
#include "game/foundation/input/keyboard.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace game {
namespace {

template <bool (hm::input::Input::*Query)(std::string_view) const>
bool ask(const std::string& key) {
    hm::input::Input* input = hm::input::Input::current();
    return input && (input->*Query)(key);
}

}  // namespace

std::map<std::string, std::string> keyboard::Proxy::Converter;

keyboard::KeySensor keyboard::DownMoment{ask<&hm::input::Input::getKeyDown>};
keyboard::KeySensor keyboard::Pressing{ask<&hm::input::Input::getKey>};
keyboard::KeySensor keyboard::UpMoment{ask<&hm::input::Input::getKeyUp>};

// The result refers either to the argument or to a table entry, so it must not be kept beyond a
// temporary name or a call to ResetAll.
const std::string& keyboard::Proxy::GetRealKey(const std::string& name) {
    if (Converter.empty()) return name;
    auto it = Converter.find(name);
    return it == Converter.end() ? name : it->second;
}

void keyboard::Proxy::AddConvertKey(const std::string& proxy, const std::string& real) {
    auto it = Converter.find(proxy);
    if (it != Converter.end()) {
        it->second = real;
        hm::log::info("keyboard:[" + proxy + "]已經代理，將會去除舊的更換成新的[" + real + "]");
        return;
    }
    Converter.emplace(proxy, real);
    hm::log::info("keyboard:[" + proxy + "]代理[" + real + "]");
}

void keyboard::Proxy::ResetAll() {
    Converter.clear();
    hm::log::info("keyboard:清除所有代理按鍵");
}

}  // namespace game
