#pragma once

/// The bubble lengths every in-game measure is built from, in design points of the 640-wide layout.
/// The values are fixed as written: fields, stored tracks and replays depend on their exact floats.
/// Kept apart from the bubble node so the field geometry needs no node; Bubble re-exports them as its statics.
namespace BubbleConstants {

/// Diameter of a bubble in the artwork.
inline constexpr float RES_DIAMETER = 56.0f;
/// Eleven bubbles fill the 640-point width.
inline constexpr float BUBBLE_DIAMETER = 58.181820f;
/// Half the diameter.
inline constexpr float BUBBLE_RADIO = 29.090910f;
/// A quarter of the radius: a flying bubble's radius in collision tests.
inline constexpr float COLLISON_RADIO = 7.2727275f;
/// Vertical distance between two rows: diameter times sqrt(3) / 2, as rounded in the table the rules fix
/// (50.386909, not the exact 50.3869324).
inline constexpr float LINE_HEIGHT = 50.386909f;
/// Scale of all bubble artwork: BUBBLE_DIAMETER / RES_DIAMETER.
inline constexpr float RES_SCALE = 1.0389611f;

} // namespace BubbleConstants
