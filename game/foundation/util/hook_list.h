#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// Callbacks that their subscribers take back when they go: `subscribe` answers a token, and the
// callback stays in the list exactly as long as the token lives. A behaviour keeps the token as a
// member, so a destroyed subscriber is never called. A callback may subscribe or unsubscribe while the
// list is being called: those added then wait for the next call, those taken away are not called.
template <class... Args>
class HookList {
    struct Entry {
        int id;
        std::function<void(Args...)> call;
    };
    struct State {
        int nextId = 1;
        std::vector<Entry> entries;
    };

  public:
    class Token {
      public:
        Token() = default;
        Token(Token&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
        Token& operator=(Token&& other) noexcept {
            if (this != &other) {
                reset();
                state_ = std::move(other.state_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { reset(); }

        // Unsubscribes now; the list may already be gone.
        void reset() {
            if (auto state = state_.lock())
                std::erase_if(state->entries, [this](const Entry& e) { return e.id == id_; });
            state_.reset();
            id_ = 0;
        }
        bool active() const { return id_ != 0 && !state_.expired(); }

      private:
        friend class HookList;
        Token(std::weak_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        int id_ = 0;
    };

    [[nodiscard]] Token subscribe(std::function<void(Args...)> call) {
        int id = state_->nextId++;
        state_->entries.push_back({id, std::move(call)});
        return Token(state_, id);
    }
    void operator()(Args... args) const {
        if (state_->entries.empty()) return;
        const std::shared_ptr<State> state = state_;  // the list's owner may go during a call
        const std::vector<Entry> snapshot = state->entries;
        for (const Entry& e : snapshot) {
            bool still = false;
            for (const Entry& now : state->entries) still |= now.id == e.id;
            if (still) e.call(args...);
        }
    }
    bool empty() const { return state_->entries.empty(); }
    size_t size() const { return state_->entries.size(); }

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
