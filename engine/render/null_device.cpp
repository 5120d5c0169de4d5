/*
 * Implements the render device by writing down each pass instead of drawing it. beginFrame
 * recycles the previous frame's records and zeroes the statistics, then each draw call fills one
 * record, adds to the totals and appends it. The records stay readable until the next beginFrame.
 */
#include "engine/render/null_device.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/gl_shaders.h"

namespace hm::render {

void NullDevice::beginFrame(glm::ivec2 screenSize) {
    // Moved in reverse because draw takes from the back: the first pass gets back the first
    // record, whose buffers likely already fit.
    screen_ = screenSize;
    // Last frame's records are kept for their buffers, so a steady scene records without allocating.
    for (auto p = passes_.rbegin(); p != passes_.rend(); ++p) spare_.push_back(std::move(*p));
    passes_.clear();
    stats_ = {};
}

void NullDevice::draw(const DrawPass& pass) {
    // A recycled record still holds its old contents, so every field of Pass must be overwritten
    // below; a new field needs the same.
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
    p.time = pass.time;
    p.maskQuads = 0;
    for (const DrawBatch& b : pass.maskBatches) p.maskQuads += static_cast<int>(b.quadCount);
    p.effects.resize(pass.effects.size());
    // Counted first so the draw list is sized once: effects of 1 and 3 steps need 4 records.
    size_t draws = 0;
    for (const EffectProgram* e : pass.effects) draws += e->steps.size();
    p.effectDraws.resize(draws);
    size_t d = 0;
    glm::ivec2 size(pass.viewport.z, pass.viewport.w);
    for (size_t i = 0; i < pass.effects.size(); ++i) {
        const EffectProgram& e = *pass.effects[i];
        p.effects[i].clear();
        // An effect with no steps or no first material keeps an empty name, so indices still match
        // pass.effects.
        if (!e.steps.empty() && e.steps[0].material) p.effects[i] = e.steps[0].material->shader;
        for (const EffectStep& step : e.steps) {
            Pass::EffectDraw& r = p.effectDraws[d++];
            r.shader.assign(step.material ? step.material->shader : std::string());
            r.shaderPass = step.shaderPass;
            r.source.assign(e.nameOf(step.source));
            r.target.assign(e.nameOf(step.target));
            // A negative target is not one of the program's buffers and takes the viewport's size.
            r.targetSize = step.target >= 0 ? e.bufferSize(step.target, size) : size;
        }
    }
    // The total also counts mask batches and effect steps, unlike the pass's own drawCalls: 5
    // batches, 2 mask batches and 4 steps add 11.
    stats_.drawCalls += p.drawCalls + static_cast<int>(pass.maskBatches.size()) + static_cast<int>(draws);
    stats_.quads += static_cast<int>(pass.quadCount());
    ++stats_.passes;
    passes_.push_back(std::move(p));
}

bool NullDevice::supportsEffectShader(const std::string& name) {
    // Checked first, so listing a name here turns off even a built-in shader.
    if (std::find(unsupported.begin(), unsupported.end(), name) != unsupported.end()) return false;
    return !shaders::builtinFragment(name).empty() || Assets::main().exists("shaders/" + name + ".frag");
}

// Returns the first pass of that name; the pointer holds only until the next draw or beginFrame.
const NullDevice::Pass* NullDevice::pass(const std::string& name) const {
    for (const Pass& p : passes_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace hm::render
