#pragma once

/// The bubble lengths every in-game measure is built from, in design points of the 640-wide layout.
/// Kept apart from the bubble node so the field geometry needs no node; Bubble re-exports them as its statics.
namespace BubbleConstants {

/// Diameter of a bubble in the artwork.
inline constexpr float RES_DIAMETER = 56.0f;
/// Eleven bubbles fill the 640-point width.
inline constexpr float BUBBLE_DIAMETER = static_cast<float>(640.0 / 11.0);
/// Half the diameter.
inline constexpr float BUBBLE_RADIO = static_cast<float>(640.0 / 11.0 / 2.0);
/// A quarter of the radius: a flying bubble's radius in collision tests.
inline constexpr float COLLISON_RADIO = static_cast<float>(640.0 / 11.0 / 8.0);
/// Vertical distance between two rows: diameter times sqrt(3) / 2.
inline constexpr float LINE_HEIGHT = static_cast<float>(640.0 / 11.0 * 0.86602540378443865);
/// Scale of all bubble artwork: BUBBLE_DIAMETER / RES_DIAMETER.
inline constexpr float RES_SCALE = static_cast<float>(640.0 / 11.0 / 56.0);

} // namespace BubbleConstants
