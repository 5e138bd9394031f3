/*
 * Draws the daily bonus cards and the frames laid over the current one, and appends them to the
 * asset list. AddDailyTiles only stores callbacks; the painting happens later, when an asset's
 * draw function is called with a canvas. Cards and frames both take their geometry from CardShape,
 * which is what makes a frame line up with the card beneath it. The design scale keeps its default
 * of 1, so all measures are pixels.
 */
#include <cmath>
#include <numbers>

#include "catalogue.h"
#include "style.h"

namespace bakeui {

namespace {

using namespace style;
constexpr float PI = std::numbers::pi_v<float>;
constexpr int CARD_W = 200;
constexpr int BIG_W = 420;
constexpr int CARD_H = 250;
constexpr float M = 10;       // shadow margin
constexpr float HEADER = 56;  // band for the run-time "DAY1" text
constexpr float RADIUS = 28;

Paint Vertical(float y0, Color top, float y1, Color bottom) {
  return LinearGradient({0, y0}, top, {0, y1}, bottom);
}

// Alternates outer and inner corners around the centre, starting straight up because y grows
// downwards. Five points give ten corners, 36 degrees apart.
Shape Star(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    float a = -PI / 2 + PI * static_cast<float>(i) / static_cast<float>(points);
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(pts);
}

// The card spans y = 8 to 234 of the 250 pixels. The extra room below is for the shadow, which is
// moved down by 6 and fades over 6 more, ending at 246.
Shape CardShape(int width) {
  return RoundRect(M, M - 2, static_cast<float>(width) - 2 * M, CARD_H - 2 * M - 4, RADIUS);
}

// Day cards: a coloured header for the day's title, a cream body for its rewards, and as many
// pips along the foot as the day's number, so each day reads apart at a glance.
void DayCard(Canvas& c, int day, Color header, Color headerDark) {
  bool big = day == 7;
  int width = big ? BIG_W : CARD_W;
  Shape card = CardShape(width);
  const Box& b = card.bounds;
  c.Soft(Translate(card, {0, 6}), WithAlpha(INK, 0.25f), 6);
  c.Fill(Dilate(card, 4), INK);
  c.Fill(card, Vertical(b.y0, WHITE, b.y1, big ? Color::FromBytes(255, 240, 214) : CREAM));
  // The rectangle overshoots the card by one pixel at the top and sides, and the intersection
  // trims it, so the band follows the card's rounded top corners.
  Shape band = Intersect(card, RoundRect(b.x0 - 1, b.y0 - 1, b.x1 - b.x0 + 2, HEADER, 1));
  c.Fill(band, Vertical(b.y0, header, b.y0 + HEADER, headerDark));
  c.Fill(Intersect(card, RoundRect(b.x0, b.y0 + HEADER - 1, b.x1 - b.x0, 4, 1)), WithAlpha(INK, 0.35f));
  c.Fill(RoundRect(b.x0 + 22, b.y0 + 8, b.x1 - b.x0 - 44, 8, 4), WithAlpha(WHITE, 0.45f));
  // The reward well: a faint inset so the icons sit on something.
  c.Fill(RoundRect(b.x0 + 14, b.y0 + HEADER + 12, b.x1 - b.x0 - 28, 128, 20), WithAlpha(headerDark, 0.16f));
  float pipY = b.y1 - 18;
  float spacing = 18;
  // Half the total span is taken off the middle so the row stays centred. For day 6 the first pip
  // is 45 left of the centre and the last 45 right of it.
  float start = (b.x0 + b.x1) / 2 - spacing * static_cast<float>(day - 1) / 2;
  for (int i = 0; i < day; ++i) {
    Vec2 p{start + spacing * static_cast<float>(i), pipY};
    c.Fill(Circle(p, 6.5f), INK);
    c.Fill(Circle(p, 4.5f), headerDark);
  }
  if (big) {
    // The positions are fixed for the wide card and mirror around x = 210, so a change of BIG_W
    // means moving them. The upper pair is larger, 16 against 11.
    for (Vec2 p : {Vec2{44, 98}, Vec2{376, 98}, Vec2{36, 176}, Vec2{384, 176}}) {
      float r = (p.y < 120) ? 16.0f : 11.0f;
      c.Fill(Dilate(Star(p, r, r * 0.45f, 5), 3.5f), INK);
      c.Fill(Dilate(Star(p, r, r * 0.45f, 5), 1), Vertical(p.y - r, LEMON, p.y + r, GOLD));
    }
  }
}

// The marker laid over the current day: a coral frame with one sparkle.
void CurrentFrame(Canvas& c, int width) {
  // Only the ring and the sparkle are painted, so the card underneath stays visible through the
  // middle.
  Shape frame = Outline(Dilate(CardShape(width), 2), 3.5f);
  c.Soft(frame, WithAlpha(LEMON, 0.9f), 2.5f);
  c.Fill(frame, CORAL);
  Vec2 p{CardShape(width).bounds.x1 - 14, CardShape(width).bounds.y0 + 14};
  c.Fill(Dilate(Star(p, 14, 4.5f, 4), 3), INK);
  c.Fill(Dilate(Star(p, 14, 4.5f, 4), 0.5f), LEMON);
}

UiAsset Card(std::string name, int width, std::function<void(Canvas&)> draw, std::string use) {
  UiAsset a;
  a.name = std::move(name);
  a.group = "daily";
  a.width = width;
  a.height = CARD_H;
  a.draw = std::move(draw);
  a.use = std::move(use);
  float inner = static_cast<float>(width) - 2 * M;
  // These rectangles repeat numbers used in DayCard and must change with them. For a 200-wide card
  // the rewards area is 24, 76, 152, 128, exactly the well drawn there.
  a.areas = {
      {"title",
       {static_cast<int>(M), static_cast<int>(M - 2), static_cast<int>(inner), static_cast<int>(HEADER)}},
      {"rewards",
       {static_cast<int>(M + 14), static_cast<int>(M - 2 + HEADER + 12), static_cast<int>(inner - 28), 128}}};
  return a;
}

}  // namespace

void AddDailyTiles(std::vector<UiAsset>& out, const std::string&) {
  struct Tone {
    Color light, dark;
  };
  const Tone tones[6] = {{MINT, MINT_DARK},    {SKY, SKY_DARK},   {LAVENDER, LAVENDER_DARK},
                         {PEACH, CORAL_LIGHT}, {PINK, PINK_DARK}, {LEMON, GOLD}};
  for (int day = 1; day <= 6; ++day) {
    Tone t = tones[day - 1];
    // Captures by value, because the callback runs after this loop's day and tone are gone.
    out.push_back(Card(
        "daily_day" + std::to_string(day), CARD_W, [=](Canvas& c) { DayCard(c, day, t.light, t.dark); },
        "daily bonus card of day " + std::to_string(day)));
  }
  out.push_back(Card(
      "daily_day7", BIG_W, [](Canvas& c) { DayCard(c, 7, GOLD, CORAL); },
      "daily bonus card of day 7, the big one"));
  out.push_back(Card(
      "daily_current", CARD_W, [](Canvas& c) { CurrentFrame(c, CARD_W); },
      "marker over the current day (days 1 to 6)"));
  out.push_back(Card(
      "daily_current_big", BIG_W, [](Canvas& c) { CurrentFrame(c, BIG_W); },
      "marker over the current day when it is day 7"));
}

}  // namespace bakeui
