#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"

namespace hm::render {
namespace {

std::vector<glm::ivec4> changesSince(const Texture& t, uint64_t since, bool& partial) {
    std::vector<glm::ivec4> rects;
    partial = t.changesSince(since, [&](glm::ivec4 r) { rects.push_back(r); });
    return rects;
}

// A device at an older revision uploads only the rectangles changed since, unless the texture was
// rebuilt, a revision was bumped by hand, or more changes came than are kept.
TEST(TextureChanges, DevicesLearnWhatChangedSinceTheirUpload) {
    Texture atlas;
    atlas.markRebuilt();                    // 1: made
    atlas.markChanged({1, 1, 10, 12});      // 2
    atlas.markChanged({12, 1, 9, 12});      // 3: next on the shelf, merged with 2
    atlas.markChanged({1, 1000, 10, 12});    // 4: far away, its own rectangle
    bool partial = false;
    EXPECT_TRUE(changesSince(atlas, 4, partial).empty());
    EXPECT_TRUE(partial);
    EXPECT_EQ(changesSince(atlas, 3, partial), (std::vector<glm::ivec4>{{1, 1000, 10, 12}}));
    EXPECT_TRUE(partial);
    // Revision 2 sits inside the merged rectangle, so a device there gets all of it: a superset.
    EXPECT_EQ(changesSince(atlas, 2, partial), (std::vector<glm::ivec4>{{1, 1000, 10, 12}, {1, 1, 20, 12}}));
    EXPECT_TRUE(partial);
    EXPECT_EQ(changesSince(atlas, 1, partial).size(), 2u);
    changesSince(atlas, 0, partial);
    EXPECT_FALSE(partial) << "before the rebuild";

    atlas.markRebuilt();                    // 5: grew
    atlas.markChanged({1, 300, 5, 5});      // 6
    EXPECT_FALSE((changesSince(atlas, 4, partial), partial));
    EXPECT_EQ(changesSince(atlas, 5, partial).size(), 1u);
    ++atlas.revision;                       // 7: changed without saying where
    EXPECT_FALSE((changesSince(atlas, 6, partial), partial));

    Texture busy;
    busy.markRebuilt();
    for (int i = 0; i < 200; ++i) busy.markChanged({1, (i % 2) * 3000, 4, 4});  // none merge
    EXPECT_FALSE((changesSince(busy, 1, partial), partial)) << "older than what is kept";
    EXPECT_EQ(changesSince(busy, busy.revision - 10, partial).size(), 10u);
    EXPECT_TRUE(partial);
}

}  // namespace
}  // namespace hm::render
