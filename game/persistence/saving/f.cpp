/*
 * Gives typed access to the current preference store. The Save and Load functions go through the
 * ForeverBook specialisations and then count and log the call when DebugMode is on. All typed
 * writes meet in f::write, where InTimeSave decides whether a flush follows; with it off, changes
 * wait for HandSave or another flush of the store.
 */
#include "game/persistence/saving/f.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/persistence/saving/store_health.h"
#include "game/persistence/saving/value_text.h"

namespace game {
namespace {

// Null selects the game's main store. The pointer is not owned: whoever passes a store to useStore
// must keep it alive until another one, or null, is set.
hm::platform::PrefStore* gStore = nullptr;

using Value = hm::platform::PrefStore::Value;

void debugLine(std::string_view head, std::string_view name, std::string_view value) {
    std::string line(head);
    line += name;
    line += ">";
    line += value;
    hm::log::debug(line);
}

// The counter moves only while DebugMode is on, so it is not a total of all loads.
void countLoad(std::string_view name, std::string_view value) {
    if (!f::DebugMode) return;
    ++f::LoadCount;
    debugLine("Load>", name, value);
}

void countSave(std::string_view name, std::string_view value) {
    if (!f::DebugMode) return;
    ++f::SaveCount;
    debugLine("Save>", name, value);
}

// A boolean shows as 1 or 0 here because it is stored as an int, while LoadBool logs True or
// False.
std::string valueText(const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* x = std::get_if<float>(&value)) return floatText(*x);
    return std::get<std::string>(value);
}

}  // namespace

hm::platform::PrefStore& f::store() {
    if (gStore) return *gStore;
    // Must be asked before main() is called, since that call opens the store and the answer would
    // then be lost. storeOpened thus runs here only for the call that does the opening.
    bool opening = !hm::platform::PrefStore::mainIsOpen();
    hm::platform::PrefStore& main = hm::platform::PrefStore::main();
    if (opening) storeOpened(main);
    return main;
}

void f::useStore(hm::platform::PrefStore* store) {
    gStore = store;
    if (store) storeOpened(*store);
}

// The store's own auto flush is bypassed so that InTimeSave alone decides, whoever else shares the store.
void f::write(std::string_view Name, Value value) {
    auto& s = store();
    bool autoFlush = s.autoFlush();
    // Otherwise set could flush by itself even with InTimeSave off. The previous setting is
    // restored right after, as other users of the store may depend on it.
    s.setAutoFlush(false);
    s.set(Name, std::move(value));
    s.setAutoFlush(autoFlush);
    if (InTimeSave) s.flush();
}

template <>
bool f::ForeverBook<bool>::read(std::string_view key) {
    // Any value other than 0 reads as true, so a stored 2 does too.
    return store().getInt(key) != 0;
}
template <>
int32_t f::ForeverBook<int32_t>::read(std::string_view key) {
    return store().getInt(key);
}
template <>
float f::ForeverBook<float>::read(std::string_view key) {
    return store().getFloat(key);
}
template <>
std::string f::ForeverBook<std::string>::read(std::string_view key) {
    return store().getString(key);
}
template <>
void f::ForeverBook<bool>::write(std::string_view key, bool value) {
    f::write(key, Value(int32_t{value ? 1 : 0}));
}
template <>
void f::ForeverBook<int32_t>::write(std::string_view key, int32_t value) {
    f::write(key, Value(value));
}
template <>
void f::ForeverBook<float>::write(std::string_view key, float value) {
    f::write(key, Value(value));
}
template <>
void f::ForeverBook<std::string>::write(std::string_view key, std::string value) {
    f::write(key, Value(std::move(value)));
}

// A missing key and a stored empty string give the same log line; only the returned optional tells
// them apart.
std::optional<Value> f::LoadValue(std::string_view Name) {
    auto value = store().get(Name);
    countLoad(Name, value ? valueText(*value) : std::string());
    return value;
}

bool f::LoadBool(std::string_view Name) {
    bool value = boolBook.read(Name);
    countLoad(Name, value ? "True" : "False");
    return value;
}

int32_t f::LoadInt(std::string_view Name) {
    int32_t value = intBook.read(Name);
    countLoad(Name, std::to_string(value));
    return value;
}

float f::LoadFloat(std::string_view Name) {
    float value = floatBook.read(Name);
    countLoad(Name, floatText(value));
    return value;
}

std::string f::LoadString(std::string_view Name) {
    std::string value = stringBook.read(Name);
    countLoad(Name, value);
    return value;
}

void f::SaveBool(std::string_view Name, bool Value) {
    boolBook.write(Name, Value);
    countSave(Name, Value ? "True" : "False");
}

void f::SaveInt(std::string_view Name, int32_t Value) {
    intBook.write(Name, Value);
    countSave(Name, std::to_string(Value));
}

void f::SaveFloat(std::string_view Name, float Value) {
    floatBook.write(Name, Value);
    countSave(Name, floatText(Value));
}

void f::SaveString(std::string_view Name, std::string_view Value) {
    stringBook.write(Name, std::string(Value));
    countSave(Name, Value);
}

// Logs in debug mode but leaves LoadCount alone.
bool f::isExist(std::string_view Name) {
    bool present = store().hasKey(Name);
    if (DebugMode) hm::log::debug(std::string(Name) + (present ? "存在" : "不存在"));
    return present;
}

// Suspends the store's auto flush in the same way as write, so a run of deletions with InTimeSave
// off can go out in one flush, as SaveSystem::Clear needs.
void f::DeleteByName(std::string_view Name) {
    auto& s = store();
    bool autoFlush = s.autoFlush();
    s.setAutoFlush(false);
    s.deleteKey(Name);
    s.setAutoFlush(autoFlush);
    if (InTimeSave) s.flush();
    if (DebugMode) hm::log::debug("Delete>" + std::string(Name));
}

void f::DeleteAll() {
    auto& s = store();
    bool autoFlush = s.autoFlush();
    s.setAutoFlush(false);
    s.deleteAll();
    s.setAutoFlush(autoFlush);
    if (InTimeSave) s.flush();
    if (DebugMode) hm::log::debug("Delete All");
}

// Flushes whatever InTimeSave says; SaveSystem depends on this to commit a slot.
bool f::HandSave() {
    return store().flush();
}

void f::TransformAndRotation::From(const hm::GameObject& obj) {
    glm::vec3 p = obj.transform().position();
    glm::quat r = obj.transform().rotation();
    x = p.x, y = p.y, z = p.z;
    rx = r.x, ry = r.y, rz = r.z, rw = r.w;
    SceneObjectName = obj.name();
}

// Applies position and rotation only; SceneObjectName is not put on the object or compared with
// its name.
void f::TransformAndRotation::To(hm::GameObject& obj) const {
    obj.transform().setPosition({x, y, z});
    // glm's constructor takes w first, unlike the stored order rx, ry, rz, rw.
    obj.transform().setRotation(glm::quat(rw, rx, ry, rz));
}

}  // namespace game
