/*
 * Builds the list of draws that turns a camera's image into an effect's result, along with the
 * temporary images they use. Steps refer to a buffer by the index addBuffer returns, while
 * negative constants stand for input and output.
 */
#include "engine/render/effect_program.h"

#include <algorithm>

namespace hm::render {

int EffectProgram::addBuffer(std::string name, int downSample) {
    buffers.push_back({std::move(name), std::max(1, downSample)});
    return static_cast<int>(buffers.size()) - 1;
}

// The reference points into steps, so fill in its textures and floats before the next addStep,
// which may move the storage.
EffectStep& EffectProgram::addStep(const Material* material, int shaderPass, int source, int target) {
    EffectStep& step = steps.emplace_back();
    step.material = material;
    step.shaderPass = shaderPass;
    step.source = source;
    step.target = target;
    return step;
}

void EffectProgram::clear() {
    buffers.clear();
    steps.clear();
}

void EffectProgram::makeSinglePass(const Material* material) {
    if (buffers.empty() && steps.size() == 1 && steps[0].material == material && steps[0].shaderPass == 0 &&
        steps[0].textures.empty() && steps[0].floats.empty())
        return;
    clear();
    addStep(material, 0, EffectStep::kInput, EffectStep::kOutput);
}

glm::ivec2 EffectProgram::bufferSize(int buffer, glm::ivec2 size) const {
    // Input and output have negative indices and get the full size. With downSample 4, 1920 x 1080
    // gives 480 x 270, while 3 x 3 divides to 0 and is raised to 1 x 1.
    int d = buffer >= 0 && buffer < static_cast<int>(buffers.size()) ? buffers[buffer].downSample : 1;
    return glm::max(size / d, glm::ivec2(1));
}

const std::string& EffectProgram::nameOf(int index) const {
    static const std::string input = "input", output = "output", unknown = "?";
    if (index == EffectStep::kInput) return input;
    if (index == EffectStep::kOutput) return output;
    return index >= 0 && index < static_cast<int>(buffers.size()) ? buffers[index].name : unknown;
}

}  // namespace hm::render
