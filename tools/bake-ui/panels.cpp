/*
 * Builds the stretchable panels, buttons and bars of the interface, along with its toggles,
 * palette art, zoom hint and particle disc. AddPanels appends one asset per image, pairing a
 * drawing function with a size, optional slice borders and a note on its use; nothing is painted
 * until an asset is rendered. The functions use pixel coordinates of that natural size, so a size,
 * its drawing and its borders must be changed together. The bake keeps pointers to the list's
 * elements, so the list must be complete before rendering starts.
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

// Both ends share x = 0, so only y affects the colour.
Paint Vertical(float y0, Color top, float y1, Color bottom) {
  return LinearGradient({0, y0}, top, {0, y1}, bottom);
}

// A window panel: cream card, thin lavender rim, soft shadow inside the image's margin.
void WindowPanel(Canvas& c) {
  constexpr float M = 16;
  // The card sits 4 px higher than centred, spanning y = 12 to 236, which leaves 20 px below it
  // for the shadow that falls downwards.
  Shape card = RoundRect(M, M - 4, 256 - 2 * M, 256 - 2 * M, 56);
  c.Soft(Translate(card, {0, 8}), WithAlpha(INK, 0.22f), 10);
  c.Fill(Dilate(card, 0), LAVENDER);
  // Shrinking the card by 5 leaves the lavender underneath visible as a 5 px rim.
  c.Fill(Dilate(card, -5), Vertical(M, WHITE, 240, CREAM));
}

// A chunky button: a darker lip under a gradient face, with a gloss band near the top.
void Button(Canvas& c, Color light, Color face, Color lip) {
  constexpr float W = 240, H = 112, R = 32;
  // The base ends at y = 100 and the face at 88, so 12 px of the lip colour stay visible below the
  // face. Both have the same width and radius, which keeps their sides flush.
  Shape base = RoundRect(8, 14, W - 16, H - 26, R);
  Shape top = RoundRect(8, 8, W - 16, H - 32, R);
  c.Soft(Translate(base, {0, 6}), WithAlpha(INK, 0.25f), 6);
  c.Fill(Dilate(base, 3), INK);
  c.Fill(base, lip);
  c.Fill(top, Vertical(8, light, 8 + H - 32, face));
  c.Fill(RoundRect(30, 16, W - 60, 14, 7), WithAlpha(WHITE, 0.35f));
}

void Pill(Canvas& c) {
  Shape pill = RoundRect(6, 6, 108, 52, 26);
  c.Soft(Translate(pill, {0, 3}), WithAlpha(INK, 0.25f), 3);
  c.Fill(Dilate(pill, 4), WHITE);
  c.Fill(pill, Vertical(6, CORAL_LIGHT, 58, CORAL));
}

void ProgressBackground(Canvas& c) {
  // ProgressFill uses the same rectangle and slice borders, so a full bar covers its track
  // exactly. Change them together.
  Shape track = RoundRect(2, 2, 196, 40, 20);
  c.Fill(track, WithAlpha(INK, 0.18f));
  // An inner shadow along the top edge makes the track read as a groove.
  c.Fill(Intersect(track, Translate(Dilate(track, 0), {0, 4})), Color::FromBytes(236, 228, 246));
}

void ProgressFill(Canvas& c) {
  Shape bar = RoundRect(2, 2, 196, 40, 20);
  c.Fill(bar, Vertical(2, Color::FromBytes(190, 240, 218), 42, MINT_DARK));
  c.Fill(RoundRect(16, 8, 168, 9, 4.5f), WithAlpha(WHITE, 0.55f));
}

// White art so the palette can tint it with each number's colour; the gray bevel darkens the
// tinted colour a little at the bottom.
void PaletteCell(Canvas& c) {
  Shape cell = RoundRect(12, 10, 136, 136, 34);
  // Plain black rather than INK: a tint that multiplies colours leaves black unchanged, so the
  // shadow does not take on the number's colour.
  c.Soft(Translate(cell, {0, 5}), Color{0, 0, 0, 0.28f}, 5);
  c.Fill(cell, Color::FromBytes(214, 214, 214));
  // The face is 8 px shorter than the gray cell, which shows as a bevel from y = 138 to 146. At
  // 214 of 255 the gray keeps about 84 percent of a multiplied tint.
  c.Fill(RoundRect(12, 10, 136, 128, 34), WHITE);
  c.Fill(RoundRect(30, 20, 100, 14, 7), WithAlpha(WHITE, 0.9f));
}

void PaletteSelection(Canvas& c) {
  c.Fill(Outline(RoundRect(10, 10, 140, 140, 38), 5), WHITE);
  for (int i = 0; i < 4; ++i) {
    // Starts at 45 degrees and steps by 90, so the dots land on the frame's corners; the first is
    // at about (136, 136).
    float a = PI / 4 + PI / 2 * static_cast<float>(i);
    Vec2 p{80 + std::cos(a) * 79, 80 + std::sin(a) * 79};
    c.Fill(Circle(p, 7), WHITE);
  }
}

void Toast(Canvas& c) {
  Shape body = RoundRect(8, 6, 304, 80, 40);
  c.Soft(Translate(body, {0, 5}), WithAlpha(INK, 0.3f), 6);
  c.Fill(body, WithAlpha(INK, 0.92f));
  c.Fill(Outline(Dilate(body, -4), 1.5f), WithAlpha(WHITE, 0.18f));
}

// Two fingertips pressed to the glass and moving apart, with arrows pointing outwards.
void ZoomHint(Canvas& c) {
  // The sticker only collects shapes until Draw is called, while the rings below go straight to
  // the canvas. That puts the rings under the fingers and the arrows on top of both.
  Sticker hand;
  hand.Add(Capsule({112, 150}, {66, 74}, 17), PEACH);
  hand.Add(Capsule({144, 150}, {186, 74}, 17), PEACH);
  hand.Add(RoundRect(84, 136, 90, 104, 40), PEACH);
  hand.Add(Capsule({96, 190}, {64, 156}, 15), PEACH);
  hand.Detail(Capsule({104, 226}, {154, 226}, 2.5f), WithAlpha(CORAL, 0.25f));
  hand.Detail(Rotate(Ellipse({66, 70}, {8, 10}), {66, 70}, -0.55f), WithAlpha(WHITE, 0.8f));
  hand.Detail(Rotate(Ellipse({186, 70}, {8, 10}), {186, 70}, 0.55f), WithAlpha(WHITE, 0.8f));
  for (float r : {26.0f, 38.0f}) {
    c.Fill(Outline(Circle({62, 64}, r), 2.5f), WithAlpha(SKY_DARK, 0.6f));
    c.Fill(Outline(Circle({190, 64}, r), 2.5f), WithAlpha(SKY_DARK, 0.6f));
  }
  Sticker arrows;
  auto arrow = [&](Vec2 from, Vec2 to) {
    // A unit vector along the arrow; from and to must differ, or this divides by zero. For {44,
    // 44} to {16, 16} it is about (-0.71, -0.71), and n is the same vector turned a quarter to
    // spread the head's corners.
    Vec2 d = (to - from) / Vec2::Distance(from, to);
    Vec2 n{-d.y, d.x};
    // The shaft stops 6 px short of the tip, so its round end of radius 5 stays behind the point
    // of the head.
    arrows.Add(Union(Capsule(from, to - d * 6.0f, 5),
                     Dilate(Polygon({to, to - d * 18.0f + n * 12.0f, to - d * 18.0f - n * 12.0f}), 2)),
               CORAL);
  };
  arrow({44, 44}, {16, 16});
  arrow({208, 44}, {238, 16});
  hand.Draw(c, 5);
  arrows.Draw(c, 4);
}

// A white disc fading to nothing: particles and the paint splash tint it.
void SoftCircle(Canvas& c) {
  // Stacks 24 faint discs with radii from 62 down to about 2.6. The centre lies under every one of
  // them and the rim under only the first, so opacity builds up inwards; the smaller discs are
  // also stronger, from about 0.03 to 0.11.
  for (int i = 0; i < 24; ++i) {
    float t = static_cast<float>(i) / 24;
    c.Fill(Circle({64, 64}, 62 * (1 - t)), WithAlpha(WHITE, 0.09f * (0.3f + t)));
  }
}

void Toggle(Canvas& c, bool on) {
  Shape track = RoundRect(8, 10, 144, 72, 36);
  c.Soft(Translate(track, {0, 4}), WithAlpha(INK, 0.22f), 4);
  c.Fill(Dilate(track, 4), INK);
  c.Fill(track, on ? Vertical(10, MINT, 82, MINT_DARK) : Vertical(10, SLATE_LIGHT, 82, SLATE));
  // The knob rests at the centre of the track's round ends: 8 + 36 = 44 when off and 152 - 36 =
  // 116 when on. The track is identical in both states, so swapping the images moves only the
  // knob.
  Vec2 knob{on ? 116.0f : 44.0f, 46};
  c.Fill(Circle(knob, 31), INK);
  c.Fill(Circle(knob, 27), Vertical(18, WHITE, 74, CREAM_DARK));
}

// Passing std::nullopt as the slice marks an image that has no stretch borders. The tintable flag
// is off unless asked for.
UiAsset Asset(std::string name, std::string group, int w, int h, std::function<void(Canvas&)> draw,
              std::optional<Borders> slice, std::string use, bool tintable = false) {
  UiAsset a;
  a.name = std::move(name);
  a.group = std::move(group);
  a.width = w;
  a.height = h;
  a.draw = std::move(draw);
  a.slice = slice;
  a.use = std::move(use);
  a.tintable = tintable;
  return a;
}

}  // namespace

// Each name becomes the PNG's file name, and the bake deletes PNGs in the folder that the list no
// longer names, so renaming an asset also removes its old image.
void AddPanels(std::vector<UiAsset>& out) {
  // The card's corners end 72 px from the side edges (16 + 56), inside the 76 px borders, so only
  // straight edges are stretched. The middle left to stretch is 104 px each way.
  out.push_back(Asset("panel_window", "panel", 256, 256, WindowPanel, Borders{76, 84, 76, 68},
                      "window backdrop (nine-slice; shadow inside the 16 px margin)"));
  // The lambda binds the colours, since a drawing function receives only the canvas. Both buttons
  // share size and borders, so they stretch alike.
  out.push_back(Asset(
      "button_primary", "button", 240, 112, [](Canvas& c) { Button(c, CORAL_LIGHT, CORAL, CORAL_DARK); },
      Borders{44, 56, 44, 46}, "main action: claim, get, continue (nine-slice)"));
  out.push_back(Asset(
      "button_secondary", "button", 240, 112,
      [](Canvas& c) { Button(c, Color::FromBytes(200, 232, 252), SKY, SKY_DARK); }, Borders{44, 56, 44, 46},
      "other actions: later, close, offers (nine-slice)"));
  // The round ends finish exactly at the side borders, 6 + 26 = 32, and 2 px of height remain to
  // stretch between 31 and 31.
  out.push_back(Asset("pill", "panel", 120, 64, Pill, Borders{32, 31, 32, 31},
                      "count badge on boosters and tabs (nine-slice)"));
  out.push_back(Asset("progress_background", "panel", 200, 44, ProgressBackground, Borders{22, 20, 22, 20},
                      "progress bar track (nine-slice)"));
  out.push_back(Asset("progress_fill", "panel", 200, 44, ProgressFill, Borders{22, 20, 22, 20},
                      "progress bar fill (nine-slice)"));
  out.push_back(Asset("palette_cell", "panel", 160, 160, PaletteCell, std::nullopt,
                      "palette number button; tinted with the number's colour", true));
  out.push_back(Asset("palette_selection", "panel", 160, 160, PaletteSelection, std::nullopt,
                      "selection frame; tinted black on light colours, white on dark", true));
  out.push_back(Asset("toast_background", "panel", 320, 96, Toast, Borders{48, 48, 48, 46},
                      "toast message banner, white text on it (nine-slice)"));
  out.push_back(Asset(
      "toggle_on", "button", 160, 96, [](Canvas& c) { Toggle(c, true); }, std::nullopt,
      "settings toggle, on"));
  out.push_back(Asset(
      "toggle_off", "button", 160, 96, [](Canvas& c) { Toggle(c, false); }, std::nullopt,
      "settings toggle, off"));
  out.push_back(Asset("zoom_hint", "hint", 256, 256, ZoomHint, std::nullopt,
                      "tutorial hint: spread two fingers to zoom"));
  out.push_back(Asset("soft_circle", "effect", 128, 128, SoftCircle, std::nullopt,
                      "particles and the paint splash; tinted", true));
}

}  // namespace bakeui
