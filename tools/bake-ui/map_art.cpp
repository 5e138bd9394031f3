/*
 * Draws the level map, its markers, the locked shade and the name plate, and writes the JSON that
 * describes how they fit together. AddMapArt only queues assets, each holding a drawing function
 * that paints when the asset is rendered; WriteMapJson later takes the same list to record names,
 * sizes and slices. MapSpots is the shared source of level positions: the background puts its pads
 * there and keeps trees away from them, and the JSON reports the same points. Drawing goes back to
 * front on a canvas whose y grows downwards, so the order of the fills decides what covers what.
 */
#include "map_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>

#include "sticker.h"
#include "style.h"

namespace bakeui {

namespace {

using namespace style;
constexpr float PI = std::numbers::pi_v<float>;
// Marker, Blackout and the emblems use literal coordinates laid out for this size, such as the
// badge centre at (90, 86), so a new value means reworking those numbers too.
constexpr int MARKER = 180;
constexpr float LABEL_OFFSET = 112;  // from a spot's centre down to its plate's centre

const Color GRASS = Color::FromBytes(190, 232, 170);
const Color GRASS_DARK = Color::FromBytes(160, 214, 146);
const Color SAND = Color::FromBytes(252, 232, 190);
const Color SHALLOW = Color::FromBytes(200, 238, 246);
const Color SEA_TOP = Color::FromBytes(178, 226, 246);
const Color SEA_BOTTOM = Color::FromBytes(140, 206, 238);
const Color RIVER = Color::FromBytes(150, 212, 242);
const Color PATH = Color::FromBytes(255, 245, 222);
const Color PATH_RIM = Color::FromBytes(226, 200, 150);
const Color TRUNK = Color::FromBytes(170, 120, 96);
const Color TREE = Color::FromBytes(120, 196, 132);
const Color TREE_DARK = Color::FromBytes(88, 168, 112);
const Color BLOSSOM = Color::FromBytes(255, 196, 214);
const Color BLOSSOM_DARK = Color::FromBytes(240, 150, 182);

// Both ends share x = 0, so the colour depends on y alone and a shape can be moved sideways
// without touching its gradient.
Paint Vertical(float y0, Color top, float y1, Color bottom) {
  return LinearGradient({0, y0}, top, {0, y1}, bottom);
}

// A small fixed generator so the scattered details land in the same places on every bake.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next() {
    // Unsigned arithmetic wraps at 32 bits, which is the modulo this generator relies on; a signed
    // type would make the overflow undefined.
    state_ = state_ * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, which a float holds exactly, so the result runs from 0 up to but
    // not including 1. With all 32 bits, the largest values would round up to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  std::uint32_t state_;
};

// Measures to the curve's sample points, not to the segments between them, so the curve must be
// densely sampled or the result comes out too large midway between points. An empty curve gives
// the largest float, which passes any clearance test.
float DistanceToCurve(Vec2 p, const std::vector<Vec2>& curve) {
  float best = std::numeric_limits<float>::max();
  for (Vec2 q : curve) best = std::min(best, Vec2::Distance(p, q));
  return best;
}

Shape Island() {
  // Overlapping ellipses merge into one outline, so the coast has no inner seams when
  // MapBackground dilates it for the beach and the shallows. The same shape is also evaluated at
  // single points to test whether a tree stands on land.
  return Union({Ellipse({560, 1700}, {420, 210}), Ellipse({520, 1420}, {420, 250}),
                Ellipse({470, 1120}, {400, 240}), Ellipse({560, 850}, {420, 230}),
                Ellipse({500, 560}, {420, 240}), Ellipse({560, 280}, {420, 200}),
                Ellipse({760, 1500}, {250, 200}), Ellipse({300, 700}, {240, 220})});
}

// The waypoints of the winding path; the spots sit on it.
std::vector<Vec2> PathPoints() {
  // Six of these points repeat the positions in MapSpots exactly, for example {800, 1420} for the
  // Beach Club. The two lists are separate, so moving a spot means moving its waypoint as well, or
  // its pad ends up beside the path.
  return {{420, 1900}, {470, 1700}, {640, 1580}, {800, 1420}, {700, 1290}, {420, 1230},
          {300, 1120}, {420, 1000}, {640, 940},  {790, 850},  {660, 720},  {360, 660},
          {300, 550},  {420, 420},  {600, 330},  {600, 250},  {560, 120}};
}

void Tree(Canvas& c, Vec2 p, float r, Color leaf, Color leafDark) {
  c.Soft(Ellipse(p + Vec2{0, r * 0.9f}, {r * 0.9f, r * 0.35f}), WithAlpha(INK, 0.18f), r * 0.2f);
  c.Fill(RoundRect(p.x - r * 0.16f, p.y, r * 0.32f, r * 0.9f, r * 0.1f), TRUNK);
  c.Fill(Circle(p, r), leafDark);
  // The lighter disc is smaller and shifted up and left, so it just touches the dark one at the
  // upper left and leaves a crescent at the lower right. For r = 24 that crescent is about 7 px at
  // its widest.
  c.Fill(Circle(p - Vec2{r * 0.08f, r * 0.12f}, r * 0.86f), leaf);
  c.Fill(Circle(p - Vec2{r * 0.35f, r * 0.4f}, r * 0.22f), WithAlpha(WHITE, 0.35f));
}

void Cloud(Canvas& c, Vec2 p, float k) {
  Shape cloud = Union({Ellipse(p, {70 * k, 26 * k}), Circle(p + Vec2{-26 * k, -14 * k}, 26 * k),
                       Circle(p + Vec2{14 * k, -24 * k}, 34 * k)});
  c.Soft(Translate(cloud, {0, 14 * k}), WithAlpha(INK, 0.12f), 10 * k);
  c.Fill(cloud, Vertical(p.y - 60 * k, WHITE, p.y + 26 * k, Color::FromBytes(236, 240, 252)));
}

void Boat(Canvas& c, Vec2 p, Color hull) {
  // The outline is the same polygon grown by 4 and painted first, so the hull drawn over it leaves
  // only a 4 px edge. Both polygons must change together.
  c.Fill(Dilate(Polygon({p + Vec2{-34, -6}, p + Vec2{34, -6}, p + Vec2{22, 12}, p + Vec2{-22, 12}}), 4), INK);
  c.Fill(Polygon({p + Vec2{-34, -6}, p + Vec2{34, -6}, p + Vec2{22, 12}, p + Vec2{-22, 12}}), hull);
  c.Fill(Circle(p + Vec2{-10, -12}, 7), CORAL);
  c.Fill(Circle(p + Vec2{6, -13}, 7), LEMON);
  c.Fill(Circle(p + Vec2{18, -10}, 5), MINT_DARK);
}

void Wave(Canvas& c, Vec2 p, float w) {
  c.Fill(Arc(p, w, PI * 1.15f, PI * 1.85f, 2.5f), WithAlpha(WHITE, 0.55f));
}

void Parasol(Canvas& c, Vec2 p, Color tone) {
  c.Fill(Capsule(p, p + Vec2{0, 40}, 2.5f), INK_SOFT);
  // Cutting the disc with a box that ends at p.y leaves its upper half. The pole is already drawn,
  // so the canopy hides its top end.
  Shape canopy = Intersect(Circle(p, 26), RoundRect(p.x - 30, p.y - 30, 60, 30, 1));
  c.Fill(Dilate(canopy, 3), INK);
  c.Fill(canopy, tone);
  c.Fill(Intersect(canopy, RoundRect(p.x - 6, p.y - 30, 12, 30, 1)), WHITE);
}

void Tower(Canvas& c, Vec2 base) {
  Shape tower =
      Polygon({base + Vec2{-26, 0}, base + Vec2{26, 0}, base + Vec2{16, -150}, base + Vec2{-16, -150}});
  c.Soft(Translate(tower, {10, 6}), WithAlpha(INK, 0.2f), 8);
  c.Fill(Dilate(tower, 4), INK);
  c.Fill(tower, WHITE);
  for (int i = 0; i < 3; ++i) {
    // Bands are 22 px high and start every 44, so white gaps of equal height remain: the first
    // covers 44 to 22 px above the base, the next 88 to 66. Each box is wider than the tower, and
    // the intersection trims it to the tapering sides.
    float y = -28 - 44 * static_cast<float>(i);
    c.Fill(Intersect(tower, RoundRect(base.x - 40, base.y + y - 16, 80, 22, 1)), CORAL);
  }
  c.Fill(Dilate(RoundRect(base.x - 20, base.y - 182, 40, 32, 6), 4), INK);
  c.Fill(RoundRect(base.x - 20, base.y - 182, 40, 32, 6), LEMON);
  c.Fill(Dilate(Polygon({base + Vec2{-26, -182}, base + Vec2{26, -182}, base + Vec2{0, -210}}), 4), INK);
  c.Fill(Polygon({base + Vec2{-26, -182}, base + Vec2{26, -182}, base + Vec2{0, -210}}), CORAL);
}

void Balloon(Canvas& c, Vec2 p) {
  c.Soft(Ellipse(p + Vec2{30, 190}, {40, 10}), WithAlpha(INK, 0.12f), 8);
  // The ropes come before the basket and the envelope, which then cover both of their ends. They
  // run from 40 to 70 below p, while the basket starts at 68 and the envelope reaches 46.
  c.Fill(
      Union(Capsule(p + Vec2{-20, 40}, p + Vec2{-10, 70}, 2), Capsule(p + Vec2{20, 40}, p + Vec2{10, 70}, 2)),
      INK_SOFT);
  c.Fill(Dilate(RoundRect(p.x - 14, p.y + 68, 28, 20, 5), 4), INK);
  c.Fill(RoundRect(p.x - 14, p.y + 68, 28, 20, 5), TRUNK);
  Shape envelope = Union(Circle(p, 44),
                         Polygon({p + Vec2{-38, 20}, p + Vec2{38, 20}, p + Vec2{18, 46}, p + Vec2{-18, 46}}));
  c.Fill(Dilate(envelope, 4), INK);
  c.Fill(envelope, LAVENDER);
  c.Fill(Intersect(envelope, Ellipse(p, {16, 60})), CORAL_LIGHT);
  c.Fill(Circle(p + Vec2{-18, -20}, 8), WithAlpha(WHITE, 0.5f));
}

// A small gate of the Japanese garden.
void Gate(Canvas& c, Vec2 p) {
  Shape gate =
      Union({Capsule(p + Vec2{-30, 0}, p + Vec2{-26, -70}, 6), Capsule(p + Vec2{30, 0}, p + Vec2{26, -70}, 6),
             RoundRect(p.x - 46, p.y - 84, 92, 12, 5), RoundRect(p.x - 36, p.y - 62, 72, 8, 3)});
  c.Soft(Translate(gate, {8, 6}), WithAlpha(INK, 0.18f), 6);
  c.Fill(Dilate(gate, 4), INK);
  c.Fill(gate, CORAL);
}

void Field(Canvas& c, float x, float y, float w, float h, Color a, Color b) {
  Shape patch = RoundRect(x, y, w, h, 18);
  c.Fill(Dilate(patch, 3), WithAlpha(INK, 0.15f));
  c.Fill(patch, a);
  // Stripes 12 wide start every 28 px; a field 230 wide gets eight, at offsets 14 to 210. A last
  // stripe may start just short of w - 8 and run past the edge, so each is clipped to the patch,
  // which also rounds it at the corners.
  for (float sx = x + 14; sx < x + w - 8; sx += 28) {
    c.Fill(Intersect(patch, RoundRect(sx, y, 12, h, 1)), b);
  }
}

void MapBackground(Canvas& c) {
  const float W = MAP_WIDTH, H = MAP_HEIGHT;
  c.Fill(RoundRect(0, 0, W, H, 0), Vertical(0, SEA_TOP, H, SEA_BOTTOM));
  Scatter waves(7);
  for (int i = 0; i < 70; ++i)
    Wave(c, {waves.Range(20, W - 20), waves.Range(20, H - 20)}, waves.Range(10, 20));

  Shape island = Island();
  // Each layer covers the middle of the one before, so only rings remain: 20 px of shallows (46 -
  // 26) around 26 px of sand around the grass.
  c.Fill(Dilate(island, 46), SHALLOW);
  c.Fill(Dilate(island, 26), SAND);
  c.Fill(island, Vertical(0, GRASS, H, GRASS_DARK));
  // A wide beach on the east side for the beach club.
  c.Fill(Intersect(Dilate(island, 26), Ellipse({1000, 1430}, {220, 190})), SAND);

  // The river of the floating market runs in from the west shore to a lake.
  std::vector<Vec2> river =
      SmoothCurve({{-20, 1290}, {140, 1250}, {230, 1150}, {180, 1040}, {300, 960}, {420, 930}}, 16);
  // The sand of both river and lake goes down before any of their water. Finishing the river first
  // would let the lake's sandy rim cut across its mouth.
  c.Fill(Polyline(river, 46), SAND);
  c.Fill(Ellipse({470, 920}, {110, 70}), SAND);
  c.Fill(Polyline(river, 36), RIVER);
  c.Fill(Ellipse({470, 920}, {98, 58}), RIVER);
  for (std::size_t i = 6; i + 4 < river.size(); i += 14) Wave(c, river[i], 12);
  // A pond in the Japanese garden.
  c.Fill(Ellipse({250, 1650}, {84, 48}), SAND);
  c.Fill(Ellipse({250, 1650}, {74, 40}), RIVER);
  // The tree farm's fields.
  Field(c, 140, 150, 230, 130, Color::FromBytes(214, 236, 160), Color::FromBytes(196, 222, 140));
  Field(c, 760, 340, 200, 140, Color::FromBytes(236, 226, 170), Color::FromBytes(222, 206, 146));
  // The sea tower stands on its own rock off the east coast.
  c.Fill(Ellipse({960, 800}, {80, 44}), SHALLOW);
  c.Fill(Ellipse({960, 790}, {64, 34}), SAND);
  c.Fill(Ellipse({960, 786}, {52, 26}), Color::FromBytes(200, 196, 210));

  std::vector<Vec2> path = SmoothCurve(PathPoints(), 24);
  // Drawn in short runs: each run is only sampled near itself.
  auto strokeRuns = [&](float radius, Color colour) {
    // Runs start every 12 points but take 13, so neighbours share a point (0 to 12, then 12 to 24)
    // and no gap opens between them. The condition i + 1 < size keeps the last run at two points
    // or more.
    for (std::size_t i = 0; i + 1 < path.size(); i += 12) {
      std::vector<Vec2> run(path.begin() + static_cast<std::ptrdiff_t>(i),
                            path.begin() + static_cast<std::ptrdiff_t>(std::min(path.size(), i + 13)));
      c.Fill(Polyline(run, radius), colour);
    }
  };
  // The whole rim is laid before any of the path. Alternating the two per run would let the next
  // run's rim cover the end of the path already drawn.
  strokeRuns(26, PATH_RIM);
  strokeRuns(20, PATH);
  float travelled = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    float step = Vec2::Distance(path[i - 1], path[i]);
    // Puts a dot on the first sample that reaches or passes a multiple of 46 px along the path.
    // With 40 px travelled and a step of 8, 48 passes 46 and this point gets one. Dots sit on
    // samples, so their spacing is only roughly even.
    if (std::fmod(travelled, 46.0f) + step >= 46.0f) c.Fill(Circle(path[i], 5), WithAlpha(PATH_RIM, 0.9f));
    travelled += step;
  }

  std::vector<MapSpot> spots = MapSpots();
  // Tells whether something of radius r can stand at p without touching the fixed features. It
  // knows nothing of trees already placed, so canopies may overlap one another.
  auto clear = [&](Vec2 p, float r) {
    // The island shape gives a signed distance, negative inside. A tree of radius 20 must
    // therefore stand at least 10 px inland, and its canopy may lean over the beach.
    if (island(p) > -r * 0.5f) return false;
    // The path's rim reaches 26 px from its centre line, so 40 leaves 14 px to spare. The other
    // distances follow the same idea: 50 against the river bank's 46, and 120 against a pad 90 px
    // in half-width.
    if (DistanceToCurve(p, path) < 40 + r) return false;
    for (const MapSpot& s : spots) {
      if (Vec2::Distance(p, s.position) < 120 + r) return false;
    }
    if (DistanceToCurve(p, river) < 50 + r) return false;
    // These boxes are the two Field rectangles grown by 10 px on each side: the first field spans
    // 140 to 370 and its box 130 to 380. Move a field and its box together.
    for (const Box& f : {Box{130, 140, 380, 290}, Box{750, 330, 970, 490}}) {
      if (p.x > f.x0 - r && p.x < f.x1 + r && p.y > f.y0 - r && p.y < f.y1 + r) return false;
    }
    if (Vec2::Distance(p, {960, 790}) < 110 + r || Vec2::Distance(p, {700, 1760}) < 70 + r) return false;
    return Vec2::Distance(p, {470, 920}) > 120 + r && Vec2::Distance(p, {250, 1650}) > 90 + r;
  };

  // Rows of fruit trees on the farm in the north.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Odd rows shift by 28, half the column spacing, so the trees stand staggered. Places that
      // are not clear stay empty: row 2, column 0 falls at (720, 274), about 122 px from the Tree
      // Farm spot, where 142 is needed.
      Vec2 p{720.0f + 56.0f * static_cast<float>(col) + (row % 2) * 28.0f,
             150.0f + 62.0f * static_cast<float>(row)};
      if (!clear(p, 22)) continue;
      Tree(c, p, 24, TREE, TREE_DARK);
      c.Fill(Circle(p + Vec2{-8, 4}, 4), CORAL);
      c.Fill(Circle(p + Vec2{9, -6}, 4), CORAL);
    }
  }
  Scatter trees(11);
  for (int i = 0; i < 180; ++i) {
    Vec2 p{trees.Range(60, W - 60), trees.Range(60, H - 40)};
    float r = trees.Range(18, 30);
    if (!clear(p, r)) continue;
    // Only a tree that was accepted below y = 1500 draws this extra random number. Changing what
    // counts as clear there therefore shifts the sequence, and with it the later trees, not just
    // the one affected.
    bool blossom = p.y > 1500 && trees.Next() < 0.7f;
    Tree(c, p, r, blossom ? BLOSSOM : TREE, blossom ? BLOSSOM_DARK : TREE_DARK);
  }
  Scatter flowers(23);
  for (int i = 0; i < 260; ++i) {
    Vec2 p{flowers.Range(40, W - 40), flowers.Range(40, H - 40)};
    if (!clear(p, 4)) continue;
    Color tones[3] = {WHITE, LEMON, PINK};
    // The colour follows the attempt number, rejected attempts included, and each attempt uses two
    // random numbers. A change in clearance thus adds or removes single flowers without moving or
    // recolouring the others.
    c.Fill(Circle(p, 4.5f), tones[i % 3]);
  }
  for (Vec2 p : {Vec2{930, 1330}, Vec2{1000, 1450}, Vec2{985, 1610}})
    Parasol(c, p, p.y > 1400 ? CORAL : SKY_DARK);
  // Boats on the river are placed by sample index, so changing the river's waypoints or its
  // sampling moves them. The index must stay below the number of samples.
  Boat(c, river[10], Color::FromBytes(214, 160, 120));
  Boat(c, river[52], Color::FromBytes(196, 148, 120));
  Boat(c, {430, 905}, Color::FromBytes(214, 160, 120));
  Tower(c, {960, 790});
  Gate(c, {700, 1800});
  Balloon(c, {140, 400});
  for (Vec2 p :
       {Vec2{120, 60}, Vec2{980, 110}, Vec2{860, 620}, Vec2{130, 880}, Vec2{960, 1180}, Vec2{90, 1500}}) {
    Cloud(c, p, p.y < 700 ? 1.1f : 0.8f);
  }
  // Round pads where the level markers stand.
  for (const MapSpot& s : spots) {
    c.Soft(Ellipse(s.position + Vec2{0, 40}, {86, 30}), WithAlpha(INK, 0.22f), 12);
    // The rim is larger but sits lower than the pad, which gives the pad some thickness: both tops
    // are 50 px above the spot, while the rim ends 78 below it and the pad 66, leaving a 12 px
    // lip.
    c.Fill(Ellipse(s.position + Vec2{0, 14}, {90, 64}), PATH_RIM);
    c.Fill(Ellipse(s.position + Vec2{0, 8}, {86, 58}), PATH);
  }
}

// Emblems of the six levels, drawn in a 180-unit badge around (90, 86).
void HouseEmblem(Sticker& s) {
  s.Add(RoundRect(54, 84, 72, 46, 6), CREAM);
  s.Detail(RoundRect(80, 100, 20, 30, 3), TRUNK);
  s.Detail(RoundRect(60, 96, 14, 14, 2), SKY);
  s.Detail(RoundRect(106, 96, 14, 14, 2), SKY);
  // A roof whose eaves curve upwards at both ends.
  std::vector<Vec2> roof = SmoothCurve({{36, 76}, {56, 84}, {90, 50}, {124, 84}, {144, 76}}, 10);
  // The curve runs left to right, so the lower corners follow right to left to close the outline.
  // Swapping them would make the polygon cross itself.
  roof.push_back({130, 92});
  roof.push_back({50, 92});
  s.Add(Polygon(roof), Vertical(50, CORAL, 92, CORAL_DARK));
}

void ParasolEmblem(Sticker& s) {
  s.Add(Capsule({90, 70}, {90, 140}, 4), INK_SOFT);
  // The upper half of a disc, with three small circles bitten out of its lower edge to form
  // scallops. The stripes are intersected with this finished shape, so they follow the scallops
  // too.
  Shape canopy = Subtract(Intersect(Circle({90, 84}, 52), RoundRect(30, 28, 120, 56, 1)),
                          Union({Circle({55, 88}, 13), Circle({90, 90}, 13), Circle({125, 88}, 13)}));
  s.Add(canopy, CORAL);
  s.Detail(Intersect(canopy, Union(RoundRect(58, 20, 14, 70, 1), RoundRect(108, 20, 14, 70, 1))), WHITE);
  s.Add(Ellipse({90, 142}, {40, 8}), Color::FromBytes(240, 210, 160));
}

void BoatEmblem(Sticker& s) {
  s.Add(Circle({70, 78}, 14), CORAL);
  s.Add(Circle({96, 74}, 15), LEMON);
  s.Add(Circle({118, 82}, 11), MINT_DARK);
  std::vector<Vec2> hull = SmoothCurve({{36, 90}, {60, 122}, {120, 122}, {144, 90}}, 10);
  s.Add(Polygon(hull), Vertical(90, Color::FromBytes(222, 170, 130), 122, TRUNK));
  s.Detail(Capsule({50, 100}, {130, 100}, 3), WithAlpha(WHITE, 0.5f));
  s.Detail(Polyline(SmoothCurve({{34, 134}, {56, 128}, {78, 136}, {100, 128}, {122, 136}, {146, 130}}, 6), 4),
           WHITE);
}

void TowerEmblem(Sticker& s) {
  Shape tower = Polygon({{70, 140}, {110, 140}, {102, 64}, {78, 64}});
  s.Add(tower, WHITE);
  s.Detail(Intersect(tower, Union(RoundRect(60, 80, 60, 14, 1), RoundRect(60, 110, 60, 14, 1))), CORAL);
  s.Add(RoundRect(74, 42, 32, 24, 5), LEMON);
  s.Add(Polygon({{68, 44}, {112, 44}, {90, 22}}), CORAL);
  s.Add(Ellipse({90, 142}, {46, 8}), SKY_DARK);
}

void AirshipEmblem(Sticker& s) {
  s.Line(Union(Capsule({74, 88}, {80, 112}, 2.5f), Capsule({106, 88}, {100, 112}, 2.5f)));
  s.Add(RoundRect(72, 108, 36, 20, 6), TRUNK);
  s.Add(Polygon({{134, 70}, {154, 54}, {154, 90}}), CORAL);
  s.Add(Ellipse({90, 72}, {56, 30}), Vertical(42, LAVENDER, 102, LAVENDER_DARK));
  // Repeats the hull's ellipse to clip the band to it, so a change to the hull's centre or radii
  // belongs in both lines.
  s.Detail(Intersect(Ellipse({90, 72}, {56, 30}), RoundRect(80, 40, 20, 70, 1)), CORAL_LIGHT);
  s.Detail(Ellipse({66, 62}, {12, 6}), WithAlpha(WHITE, 0.6f));
}

void TreeEmblem(Sticker& s) {
  s.Add(RoundRect(82, 100, 16, 42, 5), TRUNK);
  // The gradient spans the crown exactly: the large circle tops out at 72 - 40 = 32 and the small
  // ones end at 90 + 24 = 114.
  s.Add(Union({Circle({90, 72}, 40), Circle({62, 90}, 24), Circle({118, 90}, 24)}),
        Vertical(32, TREE, 114, TREE_DARK));
  for (Vec2 p : {Vec2{72, 66}, Vec2{104, 62}, Vec2{88, 92}, Vec2{116, 92}, Vec2{60, 94}})
    s.Add(Circle(p, 7), CORAL);
  s.Add(Ellipse({90, 144}, {40, 7}), GRASS_DARK);
}

// Draws the badge shared by the levels, then lets the emblem function fill a fresh Sticker that is
// painted on top. The white disc of radius 78 under a coloured one of 66 leaves a 12 px ring.
void Marker(Canvas& c, Color tone, Color toneDark, void (*emblem)(Sticker&)) {
  Shape badge = Circle({90, 86}, 78);
  c.Soft(Translate(badge, {0, 6}), WithAlpha(INK, 0.3f), 6);
  c.Fill(Dilate(badge, 5), INK);
  c.Fill(badge, WHITE);
  c.Fill(Circle({90, 86}, 66), RadialGradient({70, 60}, 96, tone, toneDark));
  c.Fill(Arc({90, 86}, 72, PI * 1.1f, PI * 1.45f, 2.5f), WithAlpha(INK_SOFT, 0.25f));
  Sticker s;
  emblem(s);
  s.Draw(c, 4.5f, false);
}

void Blackout(Canvas& c) {
  // The radius is the badge's 78 plus its 5 px outline, so the shade covers the marker to its edge
  // without darkening the soft shadow beyond. Keep it in step with Marker.
  c.Fill(Circle({90, 86}, 83), WithAlpha(INK, 0.55f));
}

void LabelPlate(Canvas& c) {
  Shape plate = RoundRect(8, 8, 304, 66, 32);
  c.Soft(Translate(plate, {0, 4}), WithAlpha(INK, 0.28f), 5);
  c.Fill(Dilate(plate, 4), INK);
  c.Fill(plate, CORAL);
  // The face is 8 px shorter than the coral plate under it, so coral shows as a lip from y = 66 to
  // 74.
  c.Fill(RoundRect(8, 8, 304, 58, 29), Vertical(8, WHITE, 66, CREAM));
}

// Fills in what the map assets have in common. The background asks for a supersample of 2 instead
// of 4; it has 64 times as many pixels as a marker.
UiAsset MapAsset(std::string name, int w, int h, std::function<void(Canvas&)> draw, std::string use,
                 int ss = 4) {
  UiAsset a;
  a.name = std::move(name);
  a.group = "map";
  a.width = w;
  a.height = h;
  a.draw = std::move(draw);
  a.use = std::move(use);
  a.supersample = ss;
  return a;
}

}  // namespace

// The level keys here must match those of the badges in AddMapArt. WriteMapJson builds marker file
// names from this list, while the images are named from the badges, so a key changed in one place
// only would point to an image that is not baked.
std::vector<MapSpot> MapSpots() {
  return {{"JapanHome", "Japan Home", {470, 1700}},           {"BeachClub", "Beach Club", {800, 1420}},
          {"FloatingMarket", "Floating Market", {300, 1120}}, {"SeaTower", "Sea Tower", {790, 850}},
          {"FlyingShip", "Flying Ship", {300, 550}},          {"TreeFarm", "Tree Farm", {600, 250}}};
}

void AddMapArt(std::vector<UiAsset>& out) {
  out.push_back(
      MapAsset("map_background", MAP_WIDTH, MAP_HEIGHT, MapBackground, "the map window's picture", 2));
  struct Badge {
    const char* level;
    Color tone, dark;
    void (*emblem)(Sticker&);
  };
  const Badge badges[] = {{"JapanHome", PINK, PINK_DARK, HouseEmblem},
                          {"BeachClub", LEMON, GOLD, ParasolEmblem},
                          {"FloatingMarket", MINT, MINT_DARK, BoatEmblem},
                          {"SeaTower", SKY, SKY_DARK, TowerEmblem},
                          {"FlyingShip", LAVENDER, LAVENDER_DARK, AirshipEmblem},
                          {"TreeFarm", Color::FromBytes(206, 238, 170), GRASS_DARK, TreeEmblem}};
  for (const Badge& b : badges) {
    // The badge is captured by copy because the drawing function runs after this method has
    // returned, when the local array is gone.
    out.push_back(MapAsset(
        std::string("marker_") + b.level, MARKER, MARKER,
        [b](Canvas& c) { Marker(c, b.tone, b.dark, b.emblem); }, std::string("level button of ") + b.level));
  }
  out.push_back(
      MapAsset("marker_blackout", MARKER, MARKER, Blackout, "shade over the marker of a locked level"));
  UiAsset plate =
      MapAsset("label_plate", 320, 88, LabelPlate, "name plate under each marker; the name is text");
  // The plate's round ends finish 40 px from the side edges (8 + 32), inside the 44 px borders, so
  // stretching leaves them undistorted. That leaves a middle 232 px wide and 2 px high to stretch.
  plate.slice = Borders{44, 44, 44, 42};
  out.push_back(plate);
}

// Writes the layout from MapSpots and the image list from the given assets, and returns false if
// the file cannot be written. It does not create the folder; the tool bakes the images first,
// which does.
bool WriteMapJson(const std::vector<UiAsset>& assets, const std::string& path) {
  // The ordered variant keeps keys in insertion order; the plain json type would sort them by
  // name.
  nlohmann::ordered_json doc;
  doc["about"] =
      "Map window: the picture, level spots in pixels from its top-left corner, markers and plates.";
  doc["image"] = "map_background.png";
  doc["width"] = MAP_WIDTH;
  doc["height"] = MAP_HEIGHT;
  doc["markerSize"] = MARKER;
  // The marker's art is centred on the spot; its badge sits 4 px above the image centre.
  doc["labelOffset"] = {0, static_cast<int>(LABEL_OFFSET)};
  doc["labelPlate"] = "label_plate.png";
  doc["lockedShade"] = "marker_blackout.png";
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const MapSpot& s : MapSpots()) {
    levels.push_back({{"level", s.level},
                      {"name", s.displayName},
                      {"x", static_cast<int>(s.position.x)},
                      {"y", static_cast<int>(s.position.y)},
                      {"marker", "marker_" + s.level + ".png"}});
  }
  doc["levels"] = levels;
  nlohmann::ordered_json images = nlohmann::ordered_json::array();
  for (const UiAsset& a : assets) {
    nlohmann::ordered_json image{
        {"name", a.name}, {"file", a.name + ".png"}, {"width", a.width}, {"height", a.height}};
    // Only a sliced asset gets this key, so a reader of the file must treat it as optional.
    if (a.slice) {
      image["slice"] = {{"left", a.slice->left},
                        {"bottom", a.slice->bottom},
                        {"right", a.slice->right},
                        {"top", a.slice->top}};
    }
    images.push_back(image);
  }
  doc["images"] = images;
  std::ofstream file(path);
  file << doc.dump(2) << "\n";
  // Closing before the test flushes the buffer, so a write that fails only at the end still shows
  // in the stream's state. A failed open is caught by the same test.
  file.close();
  if (!file) {
    std::fprintf(stderr, "bake-ui: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace bakeui
