#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace game {

// A callable with identity, so that it can be unsubscribed again: copies of one Action compare equal,
// two Actions made from the same lambda do not.
template <class... Args>
class Action {
  public:
    Action() = default;
    template <class F>
    requires std::is_invocable_v<F&, Args...> &&(!std::is_same_v<std::decay_t<F>, Action>)Action(F&& f)
        : fn_(std::make_shared<std::function<void(Args...)>>(std::forward<F>(f))) {}

    void operator()(Args... args) const {
        if (fn_) (*fn_)(args...);
    }
    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(const Action& other) const { return fn_ == other.fn_; }

  private:
    std::shared_ptr<std::function<void(Args...)>> fn_;
};

}  // namespace game
