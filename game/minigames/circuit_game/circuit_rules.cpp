/*
 * Holds the puzzle's logic without any scene objects. gridOf numbers the tiles, shuffle mixes them
 * within their columns, turnDown and turnUp rotate one column, and solved compares the middle row
 * with the answer. The turns change the grid at once and return the moves, which the caller uses
 * to animate its pictures with slide and arrived. Tiles never leave their column.
 */
#include "game/minigames/circuit_game/circuit_rules.h"

#include <charconv>
#include <glm/geometric.hpp>

#include "engine/core/utf8.h"

namespace game::circuit {

Grid gridOf(int width, int height, std::vector<std::string> names) {
    Grid grid;
    grid.width = width;
    grid.height = height;
    grid.names = std::move(names);
    grid.cells.resize(static_cast<size_t>(width * height));
    for (int r = 0; r < height; ++r) {
        // Tiles are numbered row by row but stored column by column: in a 3 x 5 grid the tile at
        // column 2, row 1 is number 5 and sits in cells[11].
        for (int c = 0; c < width; ++c) grid.at(c, r) = r * width + c;
    }
    return grid;
}

// "a_B_c" and "a_B" both give "B"; when there is no second "_", find returns npos and substr takes
// the rest.
std::optional<std::string> tileName(std::string_view spriteName) {
    size_t first = spriteName.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = spriteName.substr(first + 1);
    return std::string(rest.substr(0, rest.find('_')));
}

std::vector<std::string> letters(std::string_view answer) {
    std::vector<std::string> out;
    for (char32_t cp : hm::utf8::decode(answer)) {
        std::string letter;
        hm::utf8::append(letter, cp);
        out.push_back(std::move(letter));
    }
    return out;
}

// With count 5, "1, x,7" returns 1 and puts "x" and "7" in bad. An empty entry between commas is
// bad as well, while a comma at the very end adds nothing.
std::vector<int> wireIndices(std::string_view text, int count, std::vector<std::string>* bad) {
    std::vector<int> out;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int value = -1;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses entries that only begin with a number, such as "3a".
        if (ec == std::errc() && end == part.data() + part.size() && value >= 0 && value < count) {
            out.push_back(value);
        } else if (bad) {
            bad->emplace_back(part);
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

bool solved(const Grid& grid, const std::vector<std::string>& answer, int middleY) {
    // An answer of another length can never match, and the check keeps the index below within the
    // answer.
    if (static_cast<int>(answer.size()) != grid.width) return false;
    for (int c = 0; c < grid.width; ++c) {
        if (grid.nameAt(c, middleY) != answer[static_cast<size_t>(c)]) return false;
    }
    return true;
}

std::vector<TileMove> turnDown(Grid& grid, int column) {
    // The moves are read off before the column is overwritten. With height 3, a column 1, 4, 7
    // from the bottom becomes 4, 7, 1: tile 1 jumps to row 2, 4 slides to row 0 and 7 to row 1.
    std::vector<TileMove> moves;
    const int bottom = grid.at(column, 0);
    moves.push_back({bottom, grid.height - 1, true});
    for (int r = 1; r < grid.height; ++r) moves.push_back({grid.at(column, r), r - 1, false});
    for (int r = 0; r + 1 < grid.height; ++r) grid.at(column, r) = grid.at(column, r + 1);
    grid.at(column, grid.height - 1) = bottom;
    return moves;
}

std::vector<TileMove> turnUp(Grid& grid, int column) {
    std::vector<TileMove> moves;
    const int top = grid.at(column, grid.height - 1);
    moves.push_back({top, 0, true});
    for (int r = 0; r + 1 < grid.height; ++r) moves.push_back({grid.at(column, r), r + 1, false});
    // Runs from the top down so each row is read before it is overwritten: 1, 4, 7 becomes 7, 1,
    // 4.
    for (int r = grid.height - 1; r > 0; --r) grid.at(column, r) = grid.at(column, r - 1);
    grid.at(column, 0) = top;
    return moves;
}

bool shuffle(Grid& grid, std::mt19937& random, int strength, const std::vector<std::string>& answer,
             int middleY) {
    // Both bounds are inclusive, so height must be at least 1.
    std::uniform_int_distribution<int> row(0, grid.height - 1);
    for (int tries = 0; tries < kShuffleTries; ++tries) {
        for (int c = 0; c < grid.width; ++c) {
            for (int k = 0; k < strength; ++k) {
                const int a = row(random);
                const int b = row(random);
                std::swap(grid.at(c, a), grid.at(c, b));
            }
        }
        if (!solved(grid, answer, middleY)) return true;
    }
    // Still solved: one column turned far enough shows another letter in the middle, unless every tile
    // of every column carries its column's answer.
    for (int c = 0; c < grid.width; ++c) {
        for (int turn = 1; turn < grid.height; ++turn) {
            turnDown(grid, c);
            if (!solved(grid, answer, middleY)) return true;
        }
        // Completes the circle: with height 5, four turns in the loop and this one restore the
        // column, so the next column starts from the same solved grid.
        turnDown(grid, c);
    }
    return false;
}

glm::vec2 slide(glm::vec2 at, glm::vec2 target, float maxStep) {
    glm::vec2 d = target - at;
    float length = glm::length(d);
    // Within one step the target itself is returned, so nothing overshoots and a zero length is
    // never divided by. From (0, 0) to (10, 0) with step 4 the points are 4, 8, 10.
    if (length <= maxStep || length == 0) return target;
    return at + d / length * maxStep;
}

bool arrived(glm::vec2 at, glm::vec2 target) {
    glm::vec2 d = target - at;
    // Compares squared lengths, which saves the root: closer than 0.00001 counts as there.
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace game::circuit
