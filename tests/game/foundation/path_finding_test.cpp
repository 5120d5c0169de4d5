/*
 * Checks the path searches on a small fixed graph and then on thousands of random ones. The fixed
 * graph has two equally short routes, which shows how each search settles a tie. The random part
 * runs the fast depth-first search beside the exhaustive one and demands the same path, so the
 * slow version serves as the reference.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "game/foundation/util/path_finding.h"

namespace game {
namespace {

using Node = mapNode<std::string>;
using Finder = mapNodePathFinding<std::string>;

// Turns a path into one string in walking order, so that paths and misses can be compared and
// printed alike.
std::string names(const std::optional<Finder::Path>& path) {
    if (!path) return "none";
    std::string out;
    for (Node* n : *path) out += n->data;
    return out;
}

// A, B, C, D with A-B, A-C, B-D, C-D both ways, B listed before C.
struct Diamond {
    std::deque<Node> nodes{{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}};
    // Declared after nodes because members are initialised in that order. A copied Diamond would
    // still refer to the nodes of the original, so it should not be copied.
    Node &a = nodes[0], &b = nodes[1], &c = nodes[2], &d = nodes[3];
    Diamond() {
        a.neighbors = {&b, &c};
        b.neighbors = {&a, &d};
        c.neighbors = {&a, &d};
        d.neighbors = {&b, &c};
    }
};

TEST(PathFinding, DepthFirstTakesTheLastOfTheEquallyShortPaths) {
    Diamond g;
    Finder f;
    // ABD and ACD are equally long. Depth-first lets a later path of equal length replace the
    // earlier one, so C, listed after B, wins.
    EXPECT_EQ(names(f.getPathByDeepFirst(&g.a, &g.d)), "ACD");
    EXPECT_EQ(names(f.getPathByDeepFirstExhaustive(&g.a, &g.d)), "ACD");
    // Distance counts edges, not nodes: A to C to D is 2. That is why a limit of 1 finds nothing.
    EXPECT_EQ(f.smallestDistance, 2);
    EXPECT_EQ(names(f.getPathByDeepFirst(&g.a, &g.a)), "A");
    EXPECT_EQ(names(f.getPathByDeepFirst(&g.a, &g.d, 1)), "none");  // longer than allowed
    EXPECT_EQ(names(f.getPathByDeepFirst(&g.a, nullptr)), "none");   // a room outside the graph

    // Edges are one-way. D still lists B and C, but nothing leads into D any more.
    g.b.neighbors = {&g.a};
    g.c.neighbors = {&g.a};
    EXPECT_EQ(names(f.getPathByDeepFirst(&g.a, &g.d)), "none");
    EXPECT_EQ(names(f.getPathByDeepFirstExhaustive(&g.a, &g.d)), "none");
}

TEST(PathFinding, BreadthFirstKeepsTheFirstParentAndQueuesEachNodeOnce) {
    Diamond g;
    Finder f;
    // B is expanded before C and reaches D first, and D keeps that parent.
    EXPECT_EQ(names(f.getPathBreadthFirst(&g.a, &g.d)), "ABD");
    EXPECT_EQ(names(f.getPathBreadthFirst(&g.a, &g.d, 1)), "none");
    g.a.neighbors.push_back(&g.a);  // a loop back to the start must not become its parent
    EXPECT_EQ(names(f.getPathBreadthFirst(&g.a, &g.d)), "ABD");
    g.d.neighbors.clear();
    g.b.neighbors = {};
    g.c.neighbors = {};
    EXPECT_EQ(names(f.getPathBreadthFirst(&g.d, &g.a)), "none");
}

// Random directed graphs with loops, repeated edges and dead ends: the linear search must give the
// very path the exhaustive walk gives, and the same best distance.
TEST(PathFinding, LinearDepthFirstMatchesTheExhaustiveWalkOnRandomGraphs) {
    // The fixed seed repeats the same graphs on each run, though the standard leaves the
    // distributions' results to the library, so a graph number may mean another graph elsewhere.
    std::mt19937 rng(20261222);
    int compared = 0, found = 0;
    for (int graph = 0; graph < 3000; ++graph) {
        const int size = std::uniform_int_distribution<int>(1, 16)(rng);
        const double degree = std::uniform_real_distribution<double>(0.5, 3.5)(rng);
        // Each node gets about degree edges on average. The cap matters for tiny graphs: 3.5 over
        // one node would be 3.5, not a valid probability.
        const double density = std::min(1.0, degree / size);
        std::deque<Node> nodes;
        for (int i = 0; i < size; ++i) nodes.push_back({std::string(1, static_cast<char>('a' + i)), {}});
        for (Node& from : nodes) {
            for (Node& to : nodes) {
                if (std::bernoulli_distribution(density)(rng)) from.neighbors.push_back(&to);
            }
            if (std::bernoulli_distribution(0.1)(rng) && !from.neighbors.empty()) {
                from.neighbors.push_back(from.neighbors.front());
            }
            // Neighbour order decides which of several equal paths wins, so it has to vary as
            // well.
            std::shuffle(from.neighbors.begin(), from.neighbors.end(), rng);
        }
        Node* start = &nodes[static_cast<size_t>(std::uniform_int_distribution<int>(0, size - 1)(rng))];
        Node* end = &nodes[static_cast<size_t>(std::uniform_int_distribution<int>(0, size - 1)(rng))];
        // One graph in five gets a tight limit, from -1, below even a path of no edges, up to 4.
        const int32_t bound = std::bernoulli_distribution(0.2)(rng)
                                  ? std::uniform_int_distribution<int>(-1, 4)(rng)
                                  : INT32_MAX;
        // Separate finders, because smallestDistance is a member that a search leaves behind.
        Finder linear, literal;
        auto expected = literal.getPathByDeepFirstExhaustive(start, end, bound);
        auto actual = linear.getPathByDeepFirst(start, end, bound);
        ASSERT_EQ(names(actual), names(expected)) << "graph " << graph;
        if (expected && start != end) {
            ASSERT_EQ(linear.smallestDistance, literal.smallestDistance) << "graph " << graph;
            ++found;
        }
        ++compared;
    }
    EXPECT_EQ(compared, 3000);
    EXPECT_GT(found, 1000);  // the sample must exercise real paths, not only misses
}

}  // namespace
}  // namespace game
