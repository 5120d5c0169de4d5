#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/material.h"

namespace hm::render {

// What a screen effect does to a camera's image: draws through passes of its materials' shaders,
// between the image it receives, temporary images of its own and its result.
//
// A shader file holds every pass of an effect; the device compiles it once per pass with
// `#define PASS n` after its version line. The temporary images are named, sized as the camera's
// viewport divided by their downSample, sampled bilinearly, and live for one effect of one frame.
struct EffectStep {
    static constexpr int kInput = -1;   // the image the effect receives
    static constexpr int kOutput = -2;  // the effect's result

    const Material* material = nullptr;
    int shaderPass = 0;
    int source = kInput;  // read as _MainTex
    int target = kOutput;
    // Temporary images bound as textures for this draw: (uniform name, buffer index).
    std::vector<std::pair<std::string, int>> textures;
    // Values set after the material's, for this draw only (the blur size of one iteration).
    std::vector<std::pair<std::string, float>> floats;
};

struct EffectBuffer {
    std::string name;
    int downSample = 1;
};

struct EffectProgram {
    std::vector<EffectBuffer> buffers;
    std::vector<EffectStep> steps;

    // Adds a temporary image and answers its index.
    int addBuffer(std::string name, int downSample);
    EffectStep& addStep(const Material* material, int shaderPass, int source, int target);
    // Empties both lists, keeping their storage.
    void clear();
    // The single draw of a one-pass effect: pass 0 of the material from the input to the output.
    void makeSinglePass(const Material* material);
    // A buffer's size for a viewport of `size` (at least one pixel each way).
    glm::ivec2 bufferSize(int buffer, glm::ivec2 size) const;
    // The index's name for records: "input", "output" or the buffer's name.
    const std::string& nameOf(int index) const;
};

}  // namespace hm::render
