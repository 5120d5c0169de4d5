/*
 * Builds the pass lists for bloom and Gaussian blur and keeps them from frame to frame. Each draw
 * compares the clamped settings and the material pointer with those of the last build, and
 * rebuilds the program only if one differs. setBlurSizes then runs on every draw, so blurSpread
 * can change without a rebuild. It depends on the order in which addBlur lays down its steps, two
 * for each iteration.
 */
#include "game/camera/effects/blur_effects.h"

#include <algorithm>

namespace game {

HM_REGISTER(QivBloom, "QivBloom")
HM_REGISTER(GaussianPostEffect, "GaussianPostEffect")
HM_REGISTER(GaussianBlur, "GaussianBlur")

namespace {

using hm::render::EffectProgram;
using hm::render::EffectStep;

const std::string kBlurSize = "_BlurSize";
const std::string kBloom = "_Bloom";

// More would only cost time: a half-size image blurred eight times is already soft.
constexpr int kMaxIterations = 8;
constexpr int kMaxDownSample = 8;

// Created on first use and shared by the blur effects; being static, its address stays good for
// the programs that store it.
hm::render::Material& copyMaterial() {
    static hm::render::Material copy("effect/copy");
    return copy;
}

// Zero is allowed: no blur steps are added, and the steps around them still run.
int clampedIterations(int n) {
    return std::clamp(n, 0, kMaxIterations);
}
// At least 1, since the image size is divided by it.
int clampedDownSample(int n) {
    return std::clamp(n, 1, kMaxDownSample);
}

// Blurs buffer `a` through `b` and back, once per iteration, with the two given passes.
void addBlur(EffectProgram& p, const hm::render::Material* m, int a, int b, int iterations, int firstPass) {
    // Each round ends in `a`, so callers find the result there for any count, zero included. The
    // 0.0f only reserves a place that setBlurSizes fills before the program is returned.
    for (int i = 0; i < iterations; ++i) {
        p.addStep(m, firstPass, a, b).floats.emplace_back(kBlurSize, 0.0f);
        p.addStep(m, firstPass + 1, b, a).floats.emplace_back(kBlurSize, 0.0f);
    }
}

// The blur sizes of this frame into the steps that carry one.
void setBlurSizes(EffectProgram& p, float spread) {
    int i = 0;
    for (EffectStep& step : p.steps) {
        for (auto& [name, value] : step.floats) {
            // The integer division gives both directions of a round the same size: spread 0.6
            // yields 1, 1, 1.6, 1.6, 2.2, 2.2 over three rounds.
            if (name == kBlurSize) value = 1.0f + static_cast<float>(i / 2) * spread;
        }
        // Steps without floats, such as the copies, are not counted, so the first blur step is
        // number 0.
        if (!step.floats.empty()) ++i;
    }
}

}  // namespace

void QivBloom::reflect(hm::TypeBuilder<QivBloom>& t) {
    t.inherit<QivPostEffect>();
    t.field("iterations", &QivBloom::iterations)
        .field("blurSpread", &QivBloom::blurSpread)
        .field("downSample", &QivBloom::downSample)
        .field("luminanceThreshold", &QivBloom::luminanceThreshold);
}

void QivBloom::values(Values& v) {
    static const std::string threshold = "_LuminanceThreshold";
    v(threshold, luminanceThreshold);
}

const EffectProgram* QivBloom::draw(const hm::render::Camera&, glm::ivec2) {
    int n = clampedIterations(iterations), d = clampedDownSample(downSample);
    const hm::render::Material* m = material.get();
    // The stored -1 can never equal a clamped value, so the first draw builds. Since clamped
    // values are compared, going from 9 to 12 iterations rebuilds nothing.
    if (n != builtIterations_ || d != builtDownSample_ || m != builtMaterial_ || program_.steps.empty()) {
        program_.clear();
        int bright = program_.addBuffer("bloom-bright", d);
        int blur = program_.addBuffer("bloom-blur", d);
        program_.addStep(m, 0, EffectStep::kInput, bright);
        addBlur(program_, m, bright, blur, n, 1);
        program_.addStep(m, 3, EffectStep::kInput, EffectStep::kOutput).textures.emplace_back(kBloom, bright);
        builtIterations_ = n, builtDownSample_ = d, builtMaterial_ = m;
    }
    setBlurSizes(program_, blurSpread);
    return &program_;
}

void GaussianPostEffect::reflect(hm::TypeBuilder<GaussianPostEffect>& t) {
    t.inherit<QivPostEffect>();
    t.field("iterations", &GaussianPostEffect::iterations)
        .field("blurSpread", &GaussianPostEffect::blurSpread)
        .field("downSample", &GaussianPostEffect::downSample);
}

void GaussianBlur::reflect(hm::TypeBuilder<GaussianBlur>& t) {
    t.inherit<GaussianPostEffect>();
}

const EffectProgram* GaussianPostEffect::draw(const hm::render::Camera&, glm::ivec2) {
    int n = clampedIterations(iterations), d = clampedDownSample(downSample);
    const hm::render::Material* m = material.get();
    if (n != builtIterations_ || d != builtDownSample_ || m != builtMaterial_ || program_.steps.empty()) {
        program_.clear();
        int a = program_.addBuffer("blur-a", d);
        int b = program_.addBuffer("blur-b", d);
        program_.addStep(&copyMaterial(), 0, EffectStep::kInput, a);
        // The blur starts at pass 0 here because the copying is done by another material; in the
        // bloom, pass 0 is taken by the brightness step.
        addBlur(program_, m, a, b, n, 0);
        program_.addStep(&copyMaterial(), 0, a, EffectStep::kOutput);
        builtIterations_ = n, builtDownSample_ = d, builtMaterial_ = m;
    }
    setBlurSizes(program_, blurSpread);
    return &program_;
}

}  // namespace game
