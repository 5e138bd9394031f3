#pragma once

#include "engine/math/vec.h"

namespace bakeui::style {

using engine::Color;

// One friendly family: soft pastels, one warm coral accent, a deep plum ink for outlines.
inline constexpr Color INK = Color::FromBytes(75, 63, 114);
inline constexpr Color INK_SOFT = Color::FromBytes(124, 110, 160);
inline constexpr Color WHITE = Color::FromBytes(255, 255, 255);
inline constexpr Color CREAM = Color::FromBytes(255, 248, 236);
inline constexpr Color CREAM_DARK = Color::FromBytes(241, 226, 208);
inline constexpr Color LAVENDER = Color::FromBytes(197, 182, 245);
inline constexpr Color LAVENDER_DARK = Color::FromBytes(160, 140, 224);
inline constexpr Color MINT = Color::FromBytes(161, 228, 200);
inline constexpr Color MINT_DARK = Color::FromBytes(102, 196, 160);
inline constexpr Color SKY = Color::FromBytes(164, 214, 246);
inline constexpr Color SKY_DARK = Color::FromBytes(110, 178, 228);
inline constexpr Color PEACH = Color::FromBytes(255, 210, 180);
inline constexpr Color PINK = Color::FromBytes(255, 182, 200);
inline constexpr Color PINK_DARK = Color::FromBytes(240, 136, 164);
inline constexpr Color LEMON = Color::FromBytes(255, 226, 140);
inline constexpr Color GOLD = Color::FromBytes(255, 196, 74);
inline constexpr Color GOLD_DARK = Color::FromBytes(232, 150, 40);
inline constexpr Color CORAL = Color::FromBytes(255, 128, 96);
inline constexpr Color CORAL_DARK = Color::FromBytes(232, 92, 70);
inline constexpr Color CORAL_LIGHT = Color::FromBytes(255, 170, 140);
inline constexpr Color SLATE = Color::FromBytes(150, 150, 178);
inline constexpr Color SLATE_LIGHT = Color::FromBytes(204, 204, 222);

// Icons are drawn in a 160-unit square; strokes and shadows are fixed in those units so
// every icon carries the same line weight at the same size.
inline constexpr float ICON_UNITS = 160;
inline constexpr float OUTLINE = 6;
inline constexpr float SHADOW_DY = 5;
inline constexpr float SHADOW_BLUR = 5;
inline constexpr Color SHADOW = Color{75 / 255.0f, 63 / 255.0f, 114 / 255.0f, 0.30f};

}  // namespace bakeui::style
