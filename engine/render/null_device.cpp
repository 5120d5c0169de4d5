#include "engine/render/null_device.h"

namespace hm::render {

void NullDevice::beginFrame(glm::ivec2 screenSize) {
    screen_ = screenSize;
    // Last frame's records are kept for their buffers, so a steady scene records without allocating.
    for (auto p = passes_.rbegin(); p != passes_.rend(); ++p) spare_.push_back(std::move(*p));
    passes_.clear();
    stats_ = {};
}

void NullDevice::draw(const DrawPass& pass) {
    Pass p;
    if (!spare_.empty()) {
        p = std::move(spare_.back());
        spare_.pop_back();
    }
    p.name = pass.name;
    p.target = pass.target ? pass.target->id : 0;
    p.viewport = pass.viewport;
    p.clearFlags = pass.clearFlags;
    p.clearColor = pass.clearColor;
    p.owners = pass.owners;
    p.drawCalls = static_cast<int>(pass.batches.size());
    p.lightCount = pass.lightCount;
    p.effects.resize(pass.effects.size());
    for (size_t i = 0; i < pass.effects.size(); ++i) p.effects[i] = pass.effects[i]->shader;
    stats_.drawCalls += p.drawCalls + static_cast<int>(p.effects.size());
    stats_.quads += static_cast<int>(pass.quadCount());
    ++stats_.passes;
    passes_.push_back(std::move(p));
}

const NullDevice::Pass* NullDevice::pass(const std::string& name) const {
    for (const Pass& p : passes_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace hm::render
