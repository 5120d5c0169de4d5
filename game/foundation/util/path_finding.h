#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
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
// there is no path within the allowed number of steps, or a node is missing.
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
        if (!start || !end) return std::nullopt;
        if (start == end) return Path{start};
        const StepsToEnd steps(start, end);
        const int32_t total = steps.of(start);
        if (total < 0 || total > smallestDistance) return std::nullopt;
        // Walking greedily along the last neighbour that stays on a shortest path gives the path that
        // the exhaustive walk meets last among the shortest ones.
        Node* n = start;
        perfactPath.push_back(n);
        for (int32_t left = total; left > 0; --left) {
            for (auto it = n->neighbors.rbegin(); it != n->neighbors.rend(); ++it) {
                if (steps.of(*it) == left - 1) {
                    n = *it;
                    break;
                }
            }
            perfactPath.push_back(n);
        }
        smallestDistance = total;
        return perfactPath;
    }

    std::optional<Path> getPathByDeepFirstExhaustive(Node* start, Node* end, int32_t smallest = INT32_MAX) {
        begin(smallest);
        if (!start || !end) return std::nullopt;
        if (start == end) return Path{start};
        visit(start, end);
        if (perfactPath.empty()) return std::nullopt;
        return perfactPath;
    }

    // Each node is queued once, when it is first reached, so every node keeps its first parent.
    std::optional<Path> getPathBreadthFirst(Node* start, Node* end, int32_t smallest = INT32_MAX) {
        if (!start || !end) return std::nullopt;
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

    // Steps to end from every node reachable from start (-1 where end cannot be reached), by a walk
    // over the reachable part and a breadth-first pass back from end along reversed edges.
    class StepsToEnd {
      public:
        StepsToEnd(Node* start, Node* end) {
            index_.reserve(64);
            indexOf(start);
            std::vector<std::pair<int32_t, int32_t>> edges;  // (to, from)
            for (size_t at = 0; at < nodes_.size(); ++at) {
                Node* n = nodes_[at];
                if (n == end) continue;  // a walk stops at end, so edges out of it never count
                for (Node* m : n->neighbors) edges.emplace_back(indexOf(m), static_cast<int32_t>(at));
            }
            auto found = index_.find(end);
            steps_.assign(nodes_.size(), -1);
            if (found == index_.end()) return;
            // Reversed edges grouped by their target, then a breadth-first pass from end.
            std::vector<int32_t> first(nodes_.size() + 1, 0), from(edges.size());
            for (auto [to, f] : edges) ++first[size_t(to) + 1];
            for (size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
            std::vector<int32_t> fill(first.begin(), first.end() - 1);
            for (auto [to, f] : edges) from[size_t(fill[size_t(to)]++)] = f;
            std::vector<int32_t> queue{found->second};
            steps_[size_t(found->second)] = 0;
            for (size_t head = 0; head < queue.size(); ++head) {
                const int32_t n = queue[head];
                for (int32_t e = first[size_t(n)]; e < first[size_t(n) + 1]; ++e) {
                    const int32_t p = from[size_t(e)];
                    if (steps_[size_t(p)] >= 0) continue;
                    steps_[size_t(p)] = steps_[size_t(n)] + 1;
                    queue.push_back(p);
                }
            }
        }
        int32_t of(Node* n) const {
            auto it = index_.find(n);
            return it == index_.end() ? -1 : steps_[size_t(it->second)];
        }

      private:
        int32_t indexOf(Node* n) {
            auto [it, added] = index_.emplace(n, static_cast<int32_t>(nodes_.size()));
            if (added) nodes_.push_back(n);
            return it->second;
        }
        std::unordered_map<Node*, int32_t> index_;
        std::vector<Node*> nodes_;
        std::vector<int32_t> steps_;
    };

    bool contains(const Path& list, Node* n) const {
        return std::find(list.begin(), list.end(), n) != list.end();
    }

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
