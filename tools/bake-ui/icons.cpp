/*
 * Draws the interface icons from geometric shapes and lists them as assets. Each drawing routine
 * collects its parts in a local Sticker, back to front, and then draws them onto the canvas it is
 * given, so the order of the calls decides what covers what. AddIcons only stores these routines
 * with a name and a use; nothing is painted until an asset's draw function is called. Coordinates
 * are design units with y pointing down, which makes growing angles turn clockwise on screen.
 */
#include <cmath>
#include <numbers>

#include "catalogue.h"
#include "sticker.h"
#include "style.h"

namespace bakeui {

namespace {

using namespace style;
constexpr float PI = std::numbers::pi_v<float>;

// Walks round the centre, switching between the two radii: five points give ten corners, 36
// degrees apart. The default rotation puts the first tip straight up, because y points down. A
// four-pointed star has its tips on the axes with a rotation of 0 as well.
Shape Star(Vec2 c, float outer, float inner, int points, float rotation = -PI / 2) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    float a = rotation + PI * static_cast<float>(i) / static_cast<float>(points);
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(pts);
}

// A soft round-cornered polygon: the outline grown by r around a slightly smaller core.
Shape Rounded(std::vector<Vec2> pts, float r) {
  // The result reaches r beyond the given points, so leave room for it: the pail's top edge at y =
  // 62 with r = 6 comes out at 56.
  return Dilate(Polygon(std::move(pts)), r);
}

// Both ends share the same x, so the colour changes with y only. Callers mostly pass the top and
// bottom of the shape being filled.
Paint Vertical(float y0, Color top, float y1, Color bottom) {
  return LinearGradient({0, y0}, top, {0, y1}, bottom);
}

Color Glint() {
  return WithAlpha(WHITE, 0.75f);
}

void Bucket(Canvas& c) {
  Sticker s;
  // The handle sits behind the pail.
  s.Add(Arc({80, 64}, 42, PI * 1.08f, PI * 1.92f, 3.5f), SLATE_LIGHT);
  // With the rounding of 6 the pail ends at y = 138, where its gradient ends too.
  Shape body = Rounded({{42, 62}, {118, 62}, {108, 132}, {52, 132}}, 6);
  s.Add(body, Vertical(60, SKY, 138, SKY_DARK));
  // Paint spilling over the rim and running down the side in drips of different lengths.
  Shape spill = Intersect(Dilate(body, 0.5f),
                          Union({RoundRect(30, 56, 100, 18, 2), Capsule({60, 64}, {60, 88}, 7),
                                 Capsule({88, 64}, {88, 104}, 7.5f), Capsule({108, 64}, {108, 80}, 6)}));
  s.Detail(spill, Vertical(60, CORAL_LIGHT, 104, CORAL));
  s.Detail(Capsule({52, 92}, {58, 124}, 4), Glint());
  s.Detail(Circle({85, 98}, 2.5f), Glint());
  // The rim goes on after the spill and hides its straight upper edge. The smaller ellipse in it
  // is the paint surface, leaving a ring 9 units wide at the sides.
  s.Add(Ellipse({80, 60}, {44, 13}), SKY);
  s.Detail(Ellipse({80, 61}, {35, 8}), CORAL);
  s.Draw(c, OUTLINE);
}

void Bomb(Canvas& c) {
  Sticker s;
  // The fuse starts under the cap and the cap's lower part lies under the ball, so fuse, cap and
  // ball must be added in this order.
  s.Add(Polyline(SmoothCurve({{98, 50}, {106, 40}, {118, 38}, {124, 32}}, 8), 4), INK_SOFT);
  // The pivot is the rectangle's own centre (84 + 14, 40 + 12), so the cap tilts without moving.
  s.Add(Rotate(RoundRect(84, 40, 28, 24, 6), {98, 52}, PI / 4), LAVENDER_DARK);
  s.Add(Circle({74, 94}, 46), RadialGradient({58, 76}, 70, LAVENDER, INK_SOFT));
  s.Detail(Arc({74, 94}, 32, PI * 1.08f, PI * 1.42f, 5), Glint());
  s.Detail(Circle({52, 90}, 4), Glint());
  s.Add(Star({128, 30}, 16, 7, 5), Vertical(14, LEMON, 46, CORAL));
  s.Draw(c, OUTLINE);
}

void Help(Canvas& c) {
  Sticker s;
  // The handle starts about 45 units from the lens centre, and its round end of radius 11 reaches
  // under the lens of radius 44, so the join leaves no gap.
  s.Add(Capsule({100, 100}, {134, 134}, 11), Vertical(96, CORAL_LIGHT, 140, CORAL));
  s.Add(Circle({68, 68}, 44), LAVENDER);
  s.Detail(Circle({68, 68}, 32), RadialGradient({56, 54}, 46, WHITE, SKY));
  s.Detail(Arc({68, 68}, 22, PI * 1.1f, PI * 1.45f, 4.5f), WHITE);
  s.Draw(c, OUTLINE);
}

// Every measure except the outline is a share of r, so one routine serves all coin sizes. The
// darker disc, shifted down by a tenth of r, shows below the face as the coin's thickness. Up to r
// = 40 the outline is drawn at 0.8 of its width, which applies to the two coins of 38 in the pile
// but not to the one of 42.
void Coin(Canvas& c, Vec2 centre, float r, bool shadow) {
  Sticker s;
  s.Add(Circle(centre + Vec2{0, r * 0.1f}, r), GOLD_DARK);
  s.Add(Circle(centre, r), RadialGradient(centre - Vec2{r * 0.3f, r * 0.35f}, r * 1.5f, LEMON, GOLD));
  s.Detail(Outline(Circle(centre, r * 0.74f), r * 0.05f), WithAlpha(GOLD_DARK, 0.8f));
  s.Detail(Star(centre + Vec2{0, r * 0.03f}, r * 0.46f, r * 0.2f, 5), GOLD_DARK);
  s.Detail(Arc(centre, r * 0.86f, PI * 1.1f, PI * 1.4f, r * 0.06f), Glint());
  s.Draw(c, OUTLINE * (r > 40 ? 1.0f : 0.8f), shadow);
}

void GoldCoin(Canvas& c) {
  Coin(c, {80, 76}, 58, true);
}

// Each coin is a sticker of its own, drawn at once, so the last one overlaps the two before it.
void CoinPile(Canvas& c) {
  Coin(c, {52, 92}, 38, true);
  Coin(c, {108, 92}, 38, true);
  Coin(c, {80, 62}, 42, true);
}

void Lock(Canvas& c) {
  Sticker s;
  // The arc is the upper half of a ring. Two straight legs carry it down to y = 80, past the
  // body's top at 74, so the body drawn next covers their ends.
  s.Add(Union(Arc({80, 70}, 28, PI, 2 * PI, 9),
              Union(Capsule({52, 70}, {52, 80}, 9), Capsule({108, 70}, {108, 80}, 9))),
        SLATE_LIGHT);
  s.Add(RoundRect(30, 74, 100, 66, 18), Vertical(74, LEMON, 140, GOLD));
  s.Detail(Union(Circle({80, 100}, 10), Capsule({80, 102}, {80, 120}, 5)), INK);
  s.Detail(Capsule({42, 86}, {42, 126}, 4), Glint());
  s.Draw(c, OUTLINE);
}

void Video(Canvas& c) {
  Sticker s;
  // The stand begins at y = 118, two units above the lower edge of the screen's case, which then
  // covers the seam.
  s.Add(RoundRect(58, 118, 44, 22, 8), LAVENDER_DARK);
  s.Add(RoundRect(18, 30, 124, 90, 20), LAVENDER);
  s.Detail(RoundRect(30, 42, 100, 66, 12), Vertical(42, SKY, 108, SKY_DARK));
  s.Add(Rounded({{70, 60}, {98, 75}, {70, 90}}, 5), WHITE);
  s.Detail(Capsule({38, 52}, {54, 52}, 3.5f), Glint());
  s.Draw(c, OUTLINE);
}

void Finished(Canvas& c) {
  Sticker s;
  s.Add(Rotate(Rounded({{50, 100}, {70, 100}, {62, 148}, {52, 138}, {40, 142}}, 4), {60, 100}, 0.12f), CORAL);
  s.Add(Rotate(Rounded({{90, 100}, {110, 100}, {120, 142}, {108, 138}, {98, 148}}, 4), {100, 100}, -0.12f),
        CORAL);
  // Twelve small discs sit on the rim of the large one, 30 degrees apart, and the union makes them
  // one scalloped shape reaching 60 units from the centre. The ribbon tails were added earlier and
  // so hang behind it.
  std::vector<Shape> petals{Circle({80, 70}, 48)};
  for (int i = 0; i < 12; ++i) {
    float a = 2 * PI * static_cast<float>(i) / 12;
    petals.push_back(Circle({80 + std::cos(a) * 48, 70 + std::sin(a) * 48}, 12));
  }
  s.Add(Union(petals), MINT);
  s.Detail(Circle({80, 70}, 40), Vertical(30, WHITE, 110, Color::FromBytes(226, 247, 238)));
  s.Add(Polyline({{60, 72}, {74, 86}, {102, 56}}, 7), MINT_DARK);
  s.Draw(c, OUTLINE);
}

void Back(Canvas& c) {
  Sticker s;
  // Shaft and both arrow strokes start at the same point (40, 80), so their round ends merge into
  // one tip.
  s.Add(Union({Capsule({40, 80}, {124, 80}, 14), Capsule({40, 80}, {80, 40}, 14),
               Capsule({40, 80}, {80, 120}, 14)}),
        Vertical(26, LAVENDER, 134, LAVENDER_DARK));
  s.Detail(Capsule({60, 77}, {116, 77}, 3.5f), Glint());
  s.Draw(c, OUTLINE);
}

void Settings(Canvas& c) {
  Sticker s;
  std::vector<Shape> gear{Circle({80, 80}, 44)};
  for (int i = 0; i < 8; ++i) {
    float a = 2 * PI * static_cast<float>(i) / 8;
    // Each tooth is the same block at the top of the wheel, turned about the wheel's centre by a
    // multiple of 45 degrees. It reaches down to y = 48, inside the disc that starts at 36, so the
    // union has no gaps.
    gear.push_back(Rotate(RoundRect(68, 18, 24, 30, 7), {80, 80}, a));
  }
  Shape wheel = Subtract(Union(gear), Circle({80, 80}, 18));
  s.Add(wheel, RadialGradient({64, 60}, 90, SLATE_LIGHT, SLATE));
  s.Detail(Arc({80, 80}, 32, PI * 1.1f, PI * 1.45f, 4), Glint());
  s.Draw(c, OUTLINE);
}

void Map(Canvas& c) {
  Sticker s;
  // The three panels share their fold edges at x = 60 and x = 100. Move a corner in both
  // neighbours or a gap opens.
  s.Add(Polygon({{22, 42}, {60, 28}, {60, 122}, {22, 136}}), Vertical(28, MINT, 136, MINT_DARK));
  s.Add(Polygon({{60, 28}, {100, 42}, {100, 136}, {60, 122}}),
        Vertical(28, Color::FromBytes(206, 242, 224), 136, MINT));
  s.Add(Polygon({{100, 42}, {138, 28}, {138, 122}, {100, 136}}), Vertical(28, MINT, 136, MINT_DARK));
  std::vector<Vec2> trail = SmoothCurve({{32, 118}, {52, 92}, {78, 104}, {96, 78}, {116, 70}}, 10);
  // Dashes the trail: a stroke over three curve steps, then a gap of three. With 13 points the
  // strokes run 0 to 3 and 6 to 9. The test adds to i instead of subtracting from the size, which
  // would wrap round for a trail under three points.
  for (std::size_t i = 0; i + 3 < trail.size(); i += 6) {
    s.Detail(Capsule(trail[i], trail[i + 3], 3.2f), CORAL);
  }
  s.Add(Union(Circle({118, 56}, 14), Rounded({{109, 62}, {127, 62}, {118, 80}}, 2)), CORAL);
  s.Detail(Circle({118, 56}, 5.5f), WHITE);
  s.Draw(c, OUTLINE);
}

void TabLibrary(Canvas& c) {
  Sticker s;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      float x = 22 + static_cast<float>(col) * 62;
      float y = 22 + static_cast<float>(row) * 62;
      Color tones[4] = {SKY, PINK, MINT, LEMON};
      s.Add(RoundRect(x, y, 54, 54, 12), WHITE);
      // The index reads the tones row by row: row 1, column 0 takes tones[2], MINT. Cards are 54
      // wide on a step of 62, leaving gaps of 8.
      s.Detail(RoundRect(x + 8, y + 8, 38, 38, 6), tones[row * 2 + col]);
      s.Detail(
          Polygon({{x + 8, y + 46}, {x + 22, y + 26}, {x + 32, y + 36}, {x + 38, y + 30}, {x + 46, y + 46}}),
          WithAlpha(INK_SOFT, 0.55f));
      s.Detail(Circle({x + 36, y + 18}, 4.5f), WHITE);
    }
  }
  s.Draw(c, OUTLINE);
}

void TabWorks(Canvas& c) {
  Sticker s;
  // The thumb hole is cut out of the shape rather than painted on, so whatever lies behind the
  // icon shows through.
  Shape palette = Subtract(Ellipse({78, 82}, {62, 50}), Circle({56, 110}, 11));
  s.Add(palette, Vertical(32, CREAM, 132, PEACH));
  s.Add(Circle({44, 80}, 10), CORAL);
  s.Add(Circle({66, 56}, 10), SKY);
  s.Add(Circle({96, 52}, 10), MINT);
  s.Add(Circle({82, 96}, 10), LEMON);
  // The brush lies across the palette.
  s.Add(Capsule({96, 140}, {128, 42}, 6), LAVENDER_DARK);
  // The tip is drawn upright and turned to match the handle, which leans 32 units over a height of
  // 98, about 0.32 radians. Changing the handle's ends means changing this angle.
  s.Add(Rotate(Rounded({{120, 44}, {136, 44}, {134, 26}, {128, 18}, {122, 26}}, 3), {128, 40}, 0.31f), CORAL);
  s.Draw(c, OUTLINE);
}

void TabCreate(Canvas& c) {
  Sticker s;
  s.Add(RoundRect(50, 34, 40, 24, 8), LAVENDER_DARK);
  s.Add(RoundRect(18, 48, 124, 86, 22), Vertical(48, LAVENDER, 134, LAVENDER_DARK));
  s.Add(Circle({80, 92}, 30), SLATE_LIGHT);
  s.Detail(Circle({80, 92}, 20), RadialGradient({72, 84}, 28, SKY, INK_SOFT));
  s.Detail(Circle({73, 85}, 5.5f), WHITE);
  s.Detail(Circle({120, 64}, 6), LEMON);
  s.Add(Circle({128, 126}, 22), CORAL);
  s.Detail(Union(Capsule({117, 126}, {139, 126}, 4.5f), Capsule({128, 115}, {128, 137}, 4.5f)), WHITE);
  s.Draw(c, OUTLINE);
}

void Close(Canvas& c) {
  Sticker s;
  s.Add(Circle({80, 78}, 58), Vertical(20, CORAL_LIGHT, 136, CORAL));
  s.Add(Union(Capsule({58, 56}, {102, 100}, 9), Capsule({102, 56}, {58, 100}, 9)), WHITE);
  s.Draw(c, OUTLINE);
}

void Share(Canvas& c) {
  Sticker s;
  // The links come first so that the three discs cover their ends.
  s.Line(Union(Capsule({112, 42}, {48, 80}, 5), Capsule({48, 80}, {112, 118}, 5)));
  s.Add(Circle({112, 40}, 20), SKY);
  s.Add(Circle({46, 80}, 20), MINT);
  s.Add(Circle({112, 120}, 20), PINK);
  for (Vec2 p : {Vec2{106, 33}, Vec2{40, 73}, Vec2{106, 113}}) s.Detail(Circle(p, 5), Glint());
  s.Draw(c, OUTLINE);
}

// The time-lapse: a stopwatch whose face holds a play sign.
void TimeLapse(Canvas& c) {
  Sticker s;
  s.Add(RoundRect(68, 14, 24, 18, 6), CORAL_DARK);
  s.Add(Rotate(RoundRect(114, 34, 20, 14, 5), {124, 41}, 0.7f), CORAL_DARK);
  s.Add(Circle({80, 88}, 56), Vertical(32, CORAL_LIGHT, 144, CORAL));
  s.Detail(Circle({80, 88}, 44), Vertical(44, WHITE, 132, Color::FromBytes(255, 236, 228)));
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * PI * static_cast<float>(i) / 12;
    const Vec2 dir{std::cos(a), std::sin(a)};
    // The marks start at three o'clock and go round in steps of 30 degrees, so every third one
    // falls on an axis and is drawn larger.
    s.Detail(Circle(Vec2{80, 88} + dir * 37.0f, i % 3 == 0 ? 3.5f : 2), WithAlpha(INK, 0.45f));
  }
  s.Add(Rounded({{70, 70}, {98, 88}, {70, 106}}, 5), Vertical(70, MINT, 106, MINT_DARK));
  s.Detail(Capsule({44, 64}, {52, 54}, 4), Glint());
  s.Draw(c, OUTLINE);
}

// Export: an arrow down into an open tray.
void Export(Canvas& c) {
  Sticker s;
  // The cut-out starts at y = 70, above the tray's top at 88, and so opens it upwards. It leaves
  // walls 22 wide and a floor 18 thick, from 122 to 140.
  Shape tray = Subtract(RoundRect(18, 88, 124, 52, 18), RoundRect(40, 70, 80, 52, 12));
  s.Add(tray, Vertical(88, LAVENDER, 140, LAVENDER_DARK));
  Shape arrow = Union(RoundRect(66, 14, 28, 54, 8), Rounded({{46, 62}, {114, 62}, {80, 102}}, 6));
  s.Add(arrow, Vertical(14, MINT, 102, MINT_DARK));
  s.Detail(Capsule({74, 24}, {74, 52}, 3.5f), Glint());
  s.Draw(c, OUTLINE);
}

void Restart(Canvas& c) {
  Sticker s;
  // Nearly a full turn clockwise from just right of the top to just left of it, with the head
  // on the far end pointing on round.
  Vec2 centre{80, 84};
  float r = 44;
  float from = PI * 1.5f + 0.5f;
  // The extra full turn keeps `to` above `from`. The sweep is 2 * PI - 1.25, roughly 288 degrees.
  float to = PI * 3.5f - 0.75f;
  Vec2 end{centre.x + std::cos(to) * r, centre.y + std::sin(to) * r};
  // This is the direction of travel at the arc's end, at right angles to `out`, the direction away
  // from the centre. The head's tip goes along the first and its base spreads along the second, so
  // it follows if the end angle changes.
  Vec2 along{-std::sin(to), std::cos(to)};
  Vec2 out{std::cos(to), std::sin(to)};
  Shape head = Rounded({end + along * 26.0f, end + out * 22.0f, end - out * 22.0f}, 4);
  // The arc stops 0.05 radians short, about 2 units, so its end stays under the head.
  s.Add(Union(Arc(centre, r, from, to - 0.05f, 11), head), Vertical(28, MINT, 140, MINT_DARK));
  s.Draw(c, OUTLINE);
}

void Gift(Canvas& c) {
  Sticker s;
  // The loops mirror each other about x = 80: centres, pivots and angles must be changed in pairs.
  s.Add(Rotate(Ellipse({58, 40}, {24, 14}), {72, 48}, 0.5f), CORAL_DARK);
  s.Add(Rotate(Ellipse({102, 40}, {24, 14}), {88, 48}, -0.5f), CORAL_DARK);
  s.Add(RoundRect(30, 74, 100, 66, 10), Vertical(74, CORAL_LIGHT, 140, CORAL));
  s.Add(RoundRect(22, 52, 116, 30, 10), CORAL_LIGHT);
  // The ribbon runs from the lid's top to the bottom of the box, so it must follow both. The strip
  // after it lies right under the lid, at 52 + 30.
  s.Detail(RoundRect(70, 52, 20, 88, 2), Vertical(52, Color::FromBytes(255, 240, 190), 140, LEMON));
  s.Detail(RoundRect(30, 82, 100, 5, 1), WithAlpha(CORAL_DARK, 0.5f));
  s.Add(Circle({80, 50}, 12), LEMON);
  s.Draw(c, OUTLINE);
}

// An armed booster: the same icon on a glowing coral disc.
std::function<void(Canvas&)> Armed(void (*icon)(Canvas&)) {
  return [icon](Canvas& c) {
    c.Soft(Circle({80, 82}, 70), WithAlpha(LEMON, 0.8f), 10);
    c.Fill(Outline(Circle({80, 82}, 70), 4), CORAL);
    icon(c);
  };
}

void Music(Canvas& c) {
  Sticker s;
  s.Add(Polygon({{62, 44}, {124, 28}, {124, 50}, {62, 66}}), LAVENDER_DARK);
  s.Add(Union(Capsule({62, 48}, {62, 112}, 6), Capsule({124, 32}, {124, 98}, 6)), LAVENDER_DARK);
  // The right edge of each note head meets the right edge of its stem: 48 + 20 equals 62 + 6, and
  // 110 + 20 equals 124 + 6.
  s.Add(Ellipse({48, 116}, {20, 15}), LAVENDER);
  s.Add(Ellipse({110, 102}, {20, 15}), LAVENDER);
  s.Draw(c, OUTLINE);
}

void Speaker(Canvas& c) {
  Sticker s;
  s.Add(Rounded({{26, 62}, {50, 62}, {84, 34}, {84, 126}, {50, 98}, {26, 98}}, 5), SKY);
  // Both sound waves share the centre of the cone's front edge and open 54 degrees to each side of
  // straight right.
  s.Line(Arc({84, 80}, 26, -PI * 0.3f, PI * 0.3f, 5));
  s.Line(Arc({84, 80}, 46, -PI * 0.3f, PI * 0.3f, 5));
  s.Draw(c, OUTLINE);
}

void Vibration(Canvas& c) {
  Sticker s;
  s.Add(RoundRect(50, 22, 60, 116, 14), MINT);
  s.Detail(RoundRect(58, 34, 44, 84, 6), WHITE);
  // The two zigzags are mirror images about x = 80, so the x values of matching points add up to
  // 160.
  s.Line(Polyline({{34, 46}, {24, 58}, {34, 70}, {24, 82}, {34, 94}, {24, 106}}, 3.5f));
  s.Line(Polyline({{126, 46}, {136, 58}, {126, 70}, {136, 82}, {126, 94}, {136, 106}}, 3.5f));
  s.Draw(c, OUTLINE);
}

void Effects(Canvas& c) {
  Sticker s;
  // Growing the star by 3 blunts its thin tips and takes it slightly past the gradient's ends at
  // 40 and 136.
  s.Add(Dilate(Star({70, 88}, 48, 14, 4, 0), 3), Vertical(40, LEMON, 136, GOLD));
  s.Add(Dilate(Star({118, 42}, 22, 7, 4, 0), 2), PINK);
  s.Add(Circle({124, 118}, 9), SKY);
  s.Draw(c, OUTLINE);
}

// The rate prompt's star.
void RateStar(Canvas& c) {
  Sticker s;
  s.Add(Dilate(Star({80, 86}, 64, 27, 5), 6), Vertical(22, LEMON, 150, GOLD));
  s.Detail(Dilate(Star({66, 66}, 13, 6, 4, 0), 1.5f), Glint());
  s.Draw(c, OUTLINE);
}

UiAsset IconAsset(std::string name, std::function<void(Canvas&)> draw, std::string use) {
  UiAsset a;
  a.name = std::move(name);
  a.group = "icon";
  a.width = 160;
  a.height = 160;
  // Scales ICON_UNITS design units to the full 160 pixels. The size is repeated here, so change it
  // together with width and height. Fields not set keep their defaults: no nine-slice borders, not
  // tintable.
  a.designScale = 160 / ICON_UNITS;
  a.draw = std::move(draw);
  a.use = std::move(use);
  return a;
}

}  // namespace

// Appends to `out` without clearing it, so the catalogue can be built up by several such calls.
// The font directory goes unused because no icon draws text. Names double as file names, so each
// must be unique, and renaming one renames its image.
void AddIcons(std::vector<UiAsset>& out, const std::string&) {
  out.push_back(IconAsset("icon_bucket", Bucket, "bucket booster button"));
  out.push_back(IconAsset("icon_bucket_selected", Armed(Bucket), "bucket booster while armed"));
  out.push_back(IconAsset("icon_bomb", Bomb, "bomb booster button"));
  out.push_back(IconAsset("icon_bomb_selected", Armed(Bomb), "bomb booster while armed"));
  out.push_back(IconAsset("icon_help", Help, "help booster (magnifier)"));
  out.push_back(IconAsset("icon_coin", GoldCoin, "gold: prices, wallet, daily gold"));
  out.push_back(IconAsset("icon_coins", CoinPile, "big gold reward of the daily bonus"));
  out.push_back(IconAsset("icon_lock", Lock, "locked picture or level"));
  out.push_back(IconAsset("icon_video", Video, "rewarded video offers"));
  out.push_back(IconAsset("icon_finished", Finished, "finished picture badge"));
  out.push_back(IconAsset("icon_back", Back, "back button"));
  out.push_back(IconAsset("icon_settings", Settings, "settings button"));
  out.push_back(IconAsset("icon_map", Map, "map button"));
  out.push_back(IconAsset("icon_tab_library", TabLibrary, "library tab"));
  out.push_back(IconAsset("icon_tab_works", TabWorks, "my works tab"));
  out.push_back(IconAsset("icon_tab_create", TabCreate, "create-from-photo tab"));
  out.push_back(IconAsset("icon_close", Close, "close button of windows"));
  out.push_back(IconAsset("icon_share", Share, "share a finished picture"));
  out.push_back(IconAsset("icon_restart", Restart, "restart a picture"));
  out.push_back(IconAsset("icon_timelapse", TimeLapse, "watch the time-lapse of a finished picture"));
  out.push_back(IconAsset("icon_export", Export, "save the time-lapse to the pictures folder"));
  out.push_back(IconAsset("icon_gift", Gift, "random present"));
  out.push_back(IconAsset("icon_music", Music, "music toggle"));
  out.push_back(IconAsset("icon_sound", Speaker, "sound effects toggle"));
  out.push_back(IconAsset("icon_vibration", Vibration, "vibration toggle"));
  out.push_back(IconAsset("icon_effects", Effects, "paint effects toggle"));
  out.push_back(IconAsset("icon_star", RateStar, "rate prompt star"));
}

}  // namespace bakeui
