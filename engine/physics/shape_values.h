#pragma once
#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace hm {

// The values a collider's fixtures were built from, compared every physics step to notice edits. The
// first few live inline: a box or circle is checked without reading memory beyond the collider, which
// matters with hundreds of colliders per step. Outlines with many points go on into a list.
class ShapeValues {
  public:
    void clear() {
        size_ = 0;
        spill_.clear();
    }
    void add(float v) {
        if (size_ < kInline) {
            inline_[size_] = v;
        } else {
            spill_.push_back(v);
        }
        ++size_;
    }
    void add(glm::vec2 v) {
        add(v.x);
        add(v.y);
    }
    // Compared as values: a NaN never equals itself, so a shape holding one is rebuilt each step.
    bool operator==(const ShapeValues& other) const {
        if (size_ != other.size_) return false;
        size_t n = std::min(size_, kInline);
        for (size_t i = 0; i < n; ++i) {
            if (inline_[i] != other.inline_[i]) return false;
        }
        return spill_ == other.spill_;
    }

  private:
    static constexpr size_t kInline = 8;
    float inline_[kInline] = {};
    size_t size_ = 0;
    std::vector<float> spill_;
};

}  // namespace hm
