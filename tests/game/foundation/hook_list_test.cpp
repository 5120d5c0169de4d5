// Callbacks that go with their subscribers: a subscriber that is gone is never called, also when it
// goes in the middle of a call.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/foundation/util/hook_list.h"

namespace game {
namespace {

TEST(HookList, ACallbackLivesExactlyAsLongAsItsToken) {
    HookList<int> hooks;
    std::vector<int> heard;
    std::optional<HookList<int>::Token> first = hooks.subscribe([&](int v) { heard.push_back(v); });
    HookList<int>::Token second = hooks.subscribe([&](int v) { heard.push_back(v * 10); });
    hooks(1);
    first.reset();  // the subscriber is destroyed
    hooks(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 20}));

    // One callback takes a later one away mid-call: the one taken away is not called.
    HookList<int> list;
    std::vector<int> calls;
    HookList<int>::Token victim;
    HookList<int>::Token killer = list.subscribe([&](int) { victim.reset(); });
    victim = list.subscribe([&](int v) { calls.push_back(v); });
    list(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(list.size(), 1u);

    // A token that outlives its list is harmless.
    HookList<int>::Token late;
    {
        HookList<int> shortLived;
        late = shortLived.subscribe([](int) {});
        EXPECT_TRUE(late.active());
    }
    EXPECT_FALSE(late.active());
    late.reset();
}

}  // namespace
}  // namespace game
