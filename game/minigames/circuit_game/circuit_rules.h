#pragma once
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace game::circuit {

// The rules of the circuit puzzle on plain data: a grid of tiles, each with a one-letter name, in
// columns that turn up or down by one row (the tile leaving one end comes back at the other). The puzzle
// is solved when the middle row spells the answer, one letter per column. Rows grow upwards.

// The outcome codes written to "SmallGame1_ConnectedCircuit.result".
enum class Result { Win = 1, SafeLoss = 2, InterruptByHurt = 3, InterruptByPlayer = 4 };

// Tiles by [column][row]: cells[c * height + r] is the tile (an index into names) shown there.
struct Grid {
    int width = 3;
    int height = 5;
    std::vector<int> cells;
    std::vector<std::string> names;  // per tile

    int at(int column, int row) const { return cells[static_cast<size_t>(column * height + row)]; }
    int& at(int column, int row) { return cells[static_cast<size_t>(column * height + row)]; }
    const std::string& nameAt(int column, int row) const {
        return names[static_cast<size_t>(at(column, row))];
    }
};

// A grid of width x height whose tile k (row r, column c, k = r x width + c) has names[k].
Grid gridOf(int width, int height, std::vector<std::string> names);

// The text after the first "_" of a sprite's name, up to the next "_" if there is one; none without one.
std::optional<std::string> tileName(std::string_view spriteName);
// The answer's letters (code points), one per column.
std::vector<std::string> letters(std::string_view answer);
// "1,3,5": the wire indices; an entry that is not a whole number in 0 .. count - 1 goes to `bad`.
std::vector<int> wireIndices(std::string_view text, int count, std::vector<std::string>* bad = nullptr);

bool solved(const Grid& grid, const std::vector<std::string>& answer, int middleY);

// One tile's move in a turn: to `row`, sliding there or (the tile wrapping round) placed there at once.
struct TileMove {
    int tile;
    int row;
    bool jump;
};
// Turns a column: down, each tile to the row below and the bottom one to the top; up, the mirror.
std::vector<TileMove> turnDown(Grid& grid, int column);
std::vector<TileMove> turnUp(Grid& grid, int column);

// Shuffles: per column, `strength` swaps of two rows drawn uniformly (possibly the same row). A result
// that already spells the answer is shuffled again, at most kShuffleTries times; after that a column is
// turned until the grid is unsolved. Answers false only when no arrangement of the columns is unsolved.
constexpr int kShuffleTries = 64;
bool shuffle(Grid& grid, std::mt19937& random, int strength, const std::vector<std::string>& answer,
             int middleY);

// Tiles and the arrow slide straight to their targets at a fixed speed.
glm::vec2 slide(glm::vec2 at, glm::vec2 target, float maxStep);
bool arrived(glm::vec2 at, glm::vec2 target);

}  // namespace game::circuit
