/*
 * Keeps a table from condition names to factories and builds predicates from it on request; one
 * shared instance, created on first use, serves the whole program.
 */
#include "engine/input/script_conditions.h"

namespace hm::input {

ScriptConditions& ScriptConditions::global() {
    static ScriptConditions conditions;
    return conditions;
}

std::optional<ScriptPredicate> ScriptConditions::make(std::string_view name, const std::vector<std::string>& args,
                                                      std::string& error) const {
    auto it = factories_.find(name);
    // An unregistered name never reaches a factory.
    if (it == factories_.end()) {
        error = "unknown condition";
        return std::nullopt;
    }
    return it->second(args, error);
}

void ScriptConditions::clear() {
    factories_.clear();
    readingPause = {};
}

}  // namespace hm::input
