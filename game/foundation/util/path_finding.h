#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace game {

// A node of a directed graph (an edge runs both ways only when both ends list each other). Nodes are
// owned by the caller and compared by identity.
template <class T>
struct mapNode {
    T data{};
    std::vector<mapNode*> neighbors;
};

// Path search between two nodes. A path is the list of nodes from start to end; none (nullopt) when
// there is no path within the allowed number of steps.
//
// The depth-first search answers, among the shortest paths, the last one that an exhaustive walk of
// simple paths in neighbour-list order would meet. getPathByDeepFirst computes that same path in time
// linear in the graph's size; getPathByDeepFirstExhaustive is the literal walk, kept as its reference.
template <class T>
class mapNodePathFinding {
public:
    using Node = mapNode<T>;
    using Path = std::vector<Node*>;

    Path path;
    Path perfactPath;
    Path blockWay;
    int32_t smallestDistance = INT32_MAX;

    std::optional<Path> getPathByDeepFirst(Node* start, Node* end, int32_t smallest = INT32_MAX) {
        begin(smallest);
        if (start == end) return Path{start};
        const std::unordered_map<Node*, int32_t> toEnd = stepsToEnd(start, end);
        auto at = toEnd.find(start);
        if (at == toEnd.end() || at->second > smallestDistance) return std::nullopt;
        // Walking greedily along the last neighbour that stays on a shortest path gives the path that
        // the exhaustive walk meets last among the shortest ones.
        Node* n = start;
        perfactPath.push_back(n);
        while (n != end) {
            const int32_t want = toEnd.at(n) - 1;
            Node* next = nullptr;
            for (auto it = n->neighbors.rbegin(); it != n->neighbors.rend(); ++it) {
                auto d = toEnd.find(*it);
                if (d != toEnd.end() && d->second == want) {
                    next = *it;
                    break;
                }
            }
            n = next;
            perfactPath.push_back(n);
        }
        smallestDistance = at->second;
        return perfactPath;
    }

    std::optional<Path> getPathByDeepFirstExhaustive(Node* start, Node* end, int32_t smallest = INT32_MAX) {
        begin(smallest);
        if (start == end) return Path{start};
        visit(start, end);
        if (perfactPath.empty()) return std::nullopt;
        return perfactPath;
    }

    // Each node is queued once, when it is first reached, so every node keeps its first parent.
    std::optional<Path> getPathBreadthFirst(Node* start, Node* end, int32_t smallest = INT32_MAX) {
        std::unordered_map<Node*, Node*> parent{{start, nullptr}};
        std::unordered_map<Node*, int32_t> distance{{start, 0}};
        std::deque<Node*> queue{start};
        while (!queue.empty()) {
            Node* n = queue.front();
            queue.pop_front();
            if (distance[n] > smallest) continue;
            if (n == end) {
                Path out;
                for (Node* p = end; p; p = parent[p]) out.push_back(p);
                std::reverse(out.begin(), out.end());
                return out;
            }
            for (Node* m : n->neighbors) {
                if (parent.contains(m)) continue;
                parent[m] = n;
                distance[m] = distance[n] + 1;
                queue.push_back(m);
            }
        }
        return std::nullopt;
    }

private:
    void begin(int32_t smallest) {
        smallestDistance = smallest;
        blockWay.clear();
        path.clear();
        perfactPath.clear();
    }

    // Steps from every node reachable from start to end, for the nodes that can reach end.
    static std::unordered_map<Node*, int32_t> stepsToEnd(Node* start, Node* end) {
        std::unordered_map<Node*, std::vector<Node*>> into;
        std::unordered_set<Node*> seen{start};
        std::vector<Node*> stack{start};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (n == end) continue;  // a walk stops at end, so edges out of it never count
            for (Node* m : n->neighbors) {
                into[m].push_back(n);
                if (seen.insert(m).second) stack.push_back(m);
            }
        }
        std::unordered_map<Node*, int32_t> steps;
        if (!seen.contains(end)) return steps;
        steps[end] = 0;
        std::deque<Node*> queue{end};
        while (!queue.empty()) {
            Node* n = queue.front();
            queue.pop_front();
            auto from = into.find(n);
            if (from == into.end()) continue;
            for (Node* p : from->second) {
                if (steps.emplace(p, steps[n] + 1).second) queue.push_back(p);
            }
        }
        return steps;
    }

    bool contains(const Path& list, Node* n) const { return std::find(list.begin(), list.end(), n) != list.end(); }

    void visit(Node* n, Node* end) {
        if (contains(path, n) || contains(blockWay, n)) return;
        path.push_back(n);
        const int32_t steps = static_cast<int32_t>(path.size()) - 1;
        if (steps <= smallestDistance) {
            if (n == end) {
                smallestDistance = steps;
                perfactPath = path;
            } else if (!n->neighbors.empty()) {
                for (Node* m : n->neighbors) visit(m, end);
            } else {
                blockWay.push_back(n);
            }
        }
        path.pop_back();
    }
};

}  // namespace game
