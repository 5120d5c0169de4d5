#pragma once

namespace game::camera_tuning {

// The screen shape the views are framed for (16:9), width over height.
constexpr float kFramedAspect = 1.7777778f;
// The empty band below and above the split views, as a share of the screen: aspect × slope + offset
// (about 0 at 16:9, 0.126 at 4:3).
constexpr double kBandSlope = -0.2842;
constexpr double kBandOffset = 0.50526;
// The story camera's dead zone half-widths, units.
constexpr float kAgentDeadZone = 3.0f;
// A perspective player camera's vertical field of view on a 16:9 screen, degrees.
constexpr float kPlayerFieldOfView = 8.0f;
// Where a glued (car mode) camera stands behind its offset, units.
constexpr float kCarModeDistance = 10.0f;

}  // namespace game::camera_tuning
