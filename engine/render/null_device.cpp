#include "engine/render/null_device.h"

namespace hm::render {

void NullDevice::beginFrame(glm::ivec2 screenSize) {
    screen_ = screenSize;
    passes_.clear();
    stats_ = {};
}

void NullDevice::draw(const DrawPass& pass) {
    Pass p;
    p.name = pass.name;
    p.target = pass.target ? pass.target->id : 0;
    p.viewport = pass.viewport;
    p.clearFlags = pass.clearFlags;
    p.clearColor = pass.clearColor;
    p.owners = pass.owners;
    p.drawCalls = static_cast<int>(pass.batches.size());
    p.lightCount = pass.lightCount;
    for (const Material* effect : pass.effects) p.effects.push_back(effect->shader);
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
