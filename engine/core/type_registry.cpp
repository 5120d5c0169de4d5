/*
 * Keeps one table of component types by name, plus the lookups that loading a scene file needs.
 * Types enter through add(), which stores the pointer and not a copy, and find() and all() read
 * the same table. readHexColor and resolveRef turn pieces of scene JSON into values; resolveRef
 * tells a deliberate null apart from a failed lookup.
 */
#include "engine/core/type_registry.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/log.h"

namespace hm {
namespace {

// The function-local static is built on first use, so registrations that run during static
// initialisation of other source files find it ready.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}

bool hexByte(std::string_view text, float& out) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + 2, value, 16);
    if (ec != std::errc() || ptr != text.data() + 2) return false;
    // "80" reads as 128, which gives 128 / 255, about 0.502.
    out = static_cast<float>(value) / 255.0f;
    return true;
}

}  // namespace

bool readHexColor(std::string_view text, glm::vec4& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha starts at 1, so "#RRGGBB" comes out opaque. The result goes to out after the last pair
    // has parsed, so a failure leaves out unchanged.
    glm::vec4 c(1.0f);
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        if (!hexByte(text.substr(1 + i * 2, 2), c[static_cast<int>(i)])) return false;
    }
    out = c;
    return true;
}

Object* resolveRef(const Json& j, const RefResolver& refs, std::string& error, bool& isNull) {
    isNull = j.is_null();
    if (isNull) return nullptr;
    if (!j.is_object() || !j.contains("ref")) {
        error = "expected a reference {\"ref\": id} or null";
        return nullptr;
    }
    Object* target = refs.find(j["ref"]);
    if (!target) error = "no object or component with id " + j["ref"].dump();
    return target;
}

// Unlike method(), the first entry of a name wins.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
    // The last registration wins, so a derived type's method hides an inherited one of the same name.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->name == methodName) return &*it;
    }
    return nullptr;
}

bool TypeRegistry::add(const TypeInfo* type) {
    // emplace keeps the first type registered under a name; a different second one is logged and
    // stays out of the table.
    auto [it, inserted] = registry().emplace(type->name, type);
    if (!inserted && it->second != type) {
        log::error("Two component types are registered as '" + type->name + "'");
    }
    return inserted;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& types = registry();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : registry()) out.push_back(type);
    return out;
}

}  // namespace hm
