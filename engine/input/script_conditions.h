#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::input {

// A state of the game a script can wait on, asked once per frame.
using ScriptPredicate = std::function<bool()>;
// Builds a condition's predicate for the arguments of one script line; none, with `error` set, when the
// arguments do not fit.
using ScriptConditionFactory =
    std::function<std::optional<ScriptPredicate>(const std::vector<std::string>& args, std::string& error)>;

// The named conditions of `wait` lines. The engine knows none itself: the game registers its own.
class ScriptConditions {
  public:
    static ScriptConditions& global();

    // A second add of a name replaces the first.
    void add(std::string name, ScriptConditionFactory factory) { factories_[std::move(name)] = std::move(factory); }
    bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    std::optional<ScriptPredicate> make(std::string_view name, const std::vector<std::string>& args,
                                        std::string& error) const;
    void clear();

    // True in a frame where the game only waits for the reader to finish reading a shown text; such
    // frames do not count towards a wait's `within`, so a slow reading speed never times a bot out.
    std::function<bool()> readingPause;

  private:
    std::map<std::string, ScriptConditionFactory, std::less<>> factories_;
};

}  // namespace hm::input
