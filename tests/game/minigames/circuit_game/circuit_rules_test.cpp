// The circuit's rules on plain data: turning columns, the shuffle, and reading its content.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/minigames/circuit_game/circuit_rules.h"

namespace game::circuit {
namespace {

// Three columns of five, tile k named by the letters given row by row.
Grid grid(const std::vector<std::string>& rowByRow) {
    // Tile numbers follow the list: the tile in column c, row r is c + 3 * r. Column 1 therefore
    // holds 1, 4, 7, 10 and 13 from row 0 upwards.
    return gridOf(3, 5, rowByRow);
}

std::vector<int> column(const Grid& g, int c) {
    std::vector<int> tiles;
    for (int r = 0; r < g.height; ++r) tiles.push_back(g.at(c, r));
    return tiles;
}

TEST(CircuitRules, TurnsRotateOneColumnAndEveryTileGoesWhereTheGridSays) {
    struct Case {
        const char* name;
        std::vector<bool> ups;  // true: up, false: down, all on column 1
        int rotation;           // net rows moved up
    } cases[] = {
        {"one down", {false}, -1},
        {"one up", {true}, 1},
        {"down then up", {false, true}, 0},
        {"five ups come round", {true, true, true, true, true}, 0},
        {"three downs", {false, false, false}, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The names are all alike because turning works on tile numbers alone.
        Grid g = gridOf(3, 5, std::vector<std::string>(15, "x"));
        const std::vector<int> before = column(g, 1);
        for (bool up : c.ups) {
            std::vector<TileMove> moves = up ? turnUp(g, 1) : turnDown(g, 1);
            ASSERT_EQ(moves.size(), 5u);
            EXPECT_EQ(std::count_if(moves.begin(), moves.end(), [](const TileMove& m) { return m.jump; }), 1)
                << "only the tile that wraps round jumps";
            for (const TileMove& m : moves)
                EXPECT_EQ(g.at(1, m.row), m.tile) << "a tile goes where the grid holds it";
        }
        // For three downs the rotation is -3: the tile from row 1 gives (1 - 3) % 5 = -2, then 3,
        // which matches its way through rows 0, 4 and 3.
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(g.at(1, ((r + c.rotation) % 5 + 5) % 5), before[static_cast<size_t>(r)]);
        EXPECT_EQ(column(g, 0), (std::vector<int>{0, 3, 6, 9, 12})) << "other columns stay";
    }
}

TEST(CircuitRules, TheShuffleNeverStartsSolved) {
    // The shipped board's columns, and a board whose answer fills all but one tile of one column.
    const std::vector<std::string> shipped{"2", "6", "9", "4", "3", "2", "1", "4",
                                           "7", "8", "7", "5", "9", "8", "6"};
    // Columns 0 and 1 are all 1s and all 3s, and column 2 has four 5s and a 9. The board is
    // unsolved only while the 9 lies in row 2, so a shuffle that left it to chance would often
    // fail here.
    const std::vector<std::string> nearlyAll{"1", "3", "5", "1", "3", "5", "1", "3",
                                             "5", "1", "3", "5", "1", "3", "9"};
    const std::vector<std::string> answer = letters("135");
    for (const auto* names : {&shipped, &nearlyAll}) {
        for (uint32_t seed = 0; seed < 10000; ++seed) {
            Grid g = grid(*names);
            std::mt19937 random(seed);
            ASSERT_TRUE(shuffle(g, random, 10, answer, 2)) << seed;
            ASSERT_FALSE(solved(g, answer, 2)) << "seed " << seed;
            for (int c = 0; c < 3; ++c) {
                std::vector<int> tiles = column(g, c);
                std::sort(tiles.begin(), tiles.end());
                ASSERT_EQ(tiles, (std::vector<int>{c, c + 3, c + 6, c + 9, c + 12}))
                    << "tiles stay in their column";
            }
        }
    }
    // With no swaps the shuffle cannot help; turning a column still leaves the board unsolved.
    Grid still = grid(
        std::vector<std::string>{"2", "6", "9", "4", "3", "2", "1", "3", "5", "8", "7", "5", "9", "8", "6"});
    // Row 2 reads 1, 3, 5, and each of these appears once in its column, so any single turn that
    // moves a column breaks the answer.
    ASSERT_TRUE(solved(still, answer, 2));
    std::mt19937 same(7);
    EXPECT_TRUE(shuffle(still, same, 0, answer, 2));
    EXPECT_FALSE(solved(still, answer, 2));
    Grid hopeless = grid(
        std::vector<std::string>{"1", "3", "5", "1", "3", "5", "1", "3", "5", "1", "3", "5", "1", "3", "5"});
    std::mt19937 random(1);
    // Each column repeats one name, so neither swaps nor turns can help; the shuffle has to give
    // up and answer false instead of trying forever.
    EXPECT_FALSE(shuffle(hopeless, random, 10, answer, 2)) << "every arrangement spells the answer";
}

TEST(CircuitRules, ReadingTheContent) {
    EXPECT_EQ(tileName("tile_1_c0r2"), "1");
    EXPECT_EQ(tileName("wire_5"), "5");
    // An underscore with nothing after it gives an empty name, which differs from having no
    // underscore and so no name at all.
    EXPECT_EQ(tileName("a__b"), "");
    EXPECT_FALSE(tileName("tile-1"));
    // Splitting goes by character, not by byte: 三 takes three bytes in UTF-8 and still counts as
    // one letter.
    EXPECT_EQ(letters("1三5"), (std::vector<std::string>{"1", "三", "5"}));
    std::vector<std::string> bad;
    // With 11 wires the valid indices are 0 to 10, so 11 itself is refused. The space before 5 is
    // accepted, and refused entries, the empty one included, are collected in their written order.
    EXPECT_EQ(wireIndices("1,3, 5,x,11,-1,,6", 11, &bad), (std::vector<int>{1, 3, 5, 6}));
    EXPECT_EQ(bad, (std::vector<std::string>{"x", "11", "-1", ""}));
    Grid g = grid(std::vector<std::string>(15, "1"));
    // Both given letters match the row of 1s, so only the missing third letter can make this
    // false.
    EXPECT_FALSE(solved(g, letters("11"), 2)) << "an answer shorter than the board is never met";
}

}  // namespace
}  // namespace game::circuit
