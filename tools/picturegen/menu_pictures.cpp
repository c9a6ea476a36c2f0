// Menu pictures, drawn in code in the colours of the board art.
#include "tools/picturegen/menu_pictures.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "tools/picturegen/canvas.h"

namespace picturegen {

namespace {

constexpr float kPi = 3.14159265f;

// LookOf fills these by position, so a change of order here must be made in each of its rows too.
struct Look {
  glm::vec4 plate, plateTop, rail, accent, ball, deep;
};

// Theme 1 Normal, 2 Car, 3 Ice, 4 Temple, 5 Multi: the board art's plate, top, rail colours.
Look LookOf(int theme) {
  // A theme number without a case gets the colours of theme 1.
  switch (theme) {
    case 2: return {Rgb(47, 138, 58), Rgb(114, 201, 94), Rgb(59, 64, 71), Rgb(255, 210, 63), Rgb(223, 26, 26), Rgb(24, 70, 30)};
    case 3: return {Rgb(111, 170, 214), Rgb(221, 243, 255), Rgb(20, 89, 184), Rgb(127, 208, 242), Rgb(250, 252, 255), Rgb(40, 80, 130)};
    case 4: return {Rgb(160, 107, 51), Rgb(237, 203, 138), Rgb(31, 93, 184), Rgb(27, 198, 180), Rgb(232, 195, 90), Rgb(80, 50, 20)};
    case 5: return {Rgb(220, 127, 176), Rgb(255, 226, 240), Rgb(122, 63, 242), Rgb(255, 213, 74), Rgb(60, 200, 120), Rgb(110, 40, 100)};
    default: return {Rgb(142, 164, 204), Rgb(247, 249, 253), Rgb(47, 123, 245), Rgb(255, 154, 60), Rgb(242, 61, 76), Rgb(40, 60, 110)};
  }
}

const glm::vec4 kWhite = Rgb(255, 255, 255), kDark = Rgb(30, 36, 51), kGold = Rgb(255, 194, 26);

// A picture of one tile: the plate, then what the pack is about.
using Motif = std::function<void(Canvas&, const Look&)>;

// Must be drawn before the motif, because the gradient replaces every pixel.
void Plate(Canvas& c, const Look& l) {
  // Scaling by 0.85 also takes alpha down to 0.85; the added 0.15 brings it back to 1, so the top
  // is darker but still opaque.
  c.Gradient(l.plate * 0.85f + glm::vec4(0, 0, 0, 0.15f), l.plate);
  // The same rectangle as the plate top but 10 pixels lower, which leaves a shadow along the
  // bottom. Multiplying by (1, 1, 1, 0.45) changes the alpha alone, an idiom used throughout these
  // pictures.
  c.RoundRect({28, 34}, {228, 234}, 30, l.deep * glm::vec4(1, 1, 1, 0.45f));
  c.RoundRect({28, 24}, {228, 224}, 30, l.plateTop);
}

// Centred on the plate's bottom-right corner, the quarter circle of radius 100 runs from (128,
// 224) to (228, 124), the middles of the bottom and right sides.
void Curve(Canvas& c, const Look& l) { c.Arc({228, 224}, 100, kPi, 1.5f * kPi, 30, l.rail); }
void Straight(Canvas& c, const Look& l) { c.Line({28, 124}, {228, 124}, 30, l.rail); }
// Drawn back to front: an offset shadow, the body, then a highlight up and to the left that scales
// with r.
void Ball(Canvas& c, glm::vec2 p, float r, glm::vec4 colour) {
  c.Circle(p + glm::vec2(4, 6), r, kDark * glm::vec4(1, 1, 1, 0.3f));
  c.Circle(p, r, colour);
  c.Circle(p - glm::vec2(r * 0.35f, r * 0.35f), r * 0.3f, kWhite * glm::vec4(1, 1, 1, 0.7f));
}
// Seen from above, 88 by 48 pixels around p. The wheels come last and are centred 26 from the
// middle, so they straddle the body's edge at 24.
void Car(Canvas& c, glm::vec2 p, glm::vec4 colour) {
  c.RoundRect(p - glm::vec2(44, 24), p + glm::vec2(44, 24), 12, colour);
  c.RoundRect(p - glm::vec2(16, 18), p + glm::vec2(22, 18), 8, Rgb(190, 230, 255));
  for (float dx : {-28.0f, 28.0f})
    for (float dy : {-26.0f, 26.0f}) c.RoundRect(p + glm::vec2(dx - 10, dy - 5), p + glm::vec2(dx + 10, dy + 5), 3, kDark);
}
// Angles 0 to pi are the lower half of a circle, as y grows downwards. Five such arcs 18 pixels
// apart make the coils, and the end bars are drawn over them.
void Spring(Canvas& c, const Look& l) {
  for (int i = 0; i < 5; ++i) c.Arc({128, 90.0f + i * 18.0f}, 38, 0.0f, kPi, 10, Rgb(255, 71, 87));
  c.RoundRect({78, 60}, {178, 74}, 6, kWhite);
  c.RoundRect({86, 176}, {170, 192}, 6, l.rail);
}
// The ring covers 0.65 r to 0.95 r, so the dark disc shows as a thin rim outside it and as a gap
// around the bright core.
void Portal(Canvas& c, glm::vec2 p, float r, glm::vec4 colour) {
  c.Circle(p, r, Rgb(27, 19, 51));
  c.Ring(p, r * 0.8f, r * 0.3f, colour);
  c.Circle(p, r * 0.25f, Rgb(124, 255, 242));
}
void Switch(Canvas& c, const Look& l) {
  c.Circle({128, 124}, 62, Rgb(255, 213, 74));
  // The arc's centre is the corner of the disc's bounding box, so the rail runs from the disc's
  // lowest point (128, 186) to its rightmost (190, 124).
  c.Arc({190, 186}, 62, kPi, 1.5f * kPi, 22, l.rail);
  c.Circle({128, 124}, 14, kDark);
}
// Six arms 60 degrees apart, each with two twigs that leave it at 0.6 r, 0.7 radians to either
// side. Only the lengths scale with r; the stroke widths are fixed, so a small flake looks
// heavier.
void Snowflake(Canvas& c, glm::vec2 p, float r, glm::vec4 colour) {
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3.0f;
    const glm::vec2 d(std::cos(a), std::sin(a));
    c.Line(p, p + d * r, 12, colour);
    c.Line(p + d * r * 0.6f, p + d * r * 0.6f + glm::vec2(std::cos(a + 0.7f), std::sin(a + 0.7f)) * r * 0.3f, 8, colour);
    c.Line(p + d * r * 0.6f, p + d * r * 0.6f + glm::vec2(std::cos(a - 0.7f), std::sin(a - 0.7f)) * r * 0.3f, 8, colour);
  }
}
// The n by n tiles share a square of 180 pixels centred on the plate. With n = 4 a cell is 45 and
// its tile 37, which leaves gaps of 8.
void Grid(Canvas& c, const Look& l, int n) {
  const float cell = 180.0f / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      c.RoundRect({38 + x * cell + 4, 34 + y * cell + 4}, {38 + (x + 1) * cell - 4, 34 + (y + 1) * cell - 4}, 8,
                  (x + y) % 2 ? l.plate : l.rail * glm::vec4(1, 1, 1, 0.8f));
}
// Two arrows to the right, 54 pixels above and below the plate's centre, which leaves the middle
// free for balls.
void Arrows(Canvas& c, glm::vec4 colour) {
  for (float y : {70.0f, 178.0f}) {
    c.Line({70, y}, {186, y}, 12, colour);
    c.Polygon({{186, y - 20}, {214, y}, {186, y + 20}}, colour);
  }
}
void Cone(Canvas& c, glm::vec2 p) {
  c.Polygon({p + glm::vec2(0, -56), p + glm::vec2(36, 40), p + glm::vec2(-36, 40)}, Rgb(255, 122, 26));
  c.Line(p + glm::vec2(-20, 0), p + glm::vec2(20, 0), 12, kWhite);
  // The foot overlaps the cone's lowest 4 pixels and hides its bottom edge.
  c.RoundRect(p + glm::vec2(-48, 36), p + glm::vec2(48, 50), 5, kDark);
}
void Buildings(Canvas& c) {
  const float h[] = {90, 140, 110, 160};
  for (int i = 0; i < 4; ++i) {
    const float x = 48 + i * 42.0f;
    // The towers stand on a common ground line at y = 210, so the height only moves the roof.
    c.RoundRect({x, 210 - h[i]}, {x + 36, 210}, 4, Rgb(70 + i * 20, 90 + i * 12, 120));
    // Windows start 10 below the roof and stop before y = 196. A tower of 90 gets three, at 130,
    // 152 and 174; one of 160 gets seven, the last ending at 202, still above the ground.
    for (float wy = 220 - h[i]; wy < 196; wy += 22) c.RoundRect({x + 8, wy}, {x + 28, wy + 10}, 2, Rgb(255, 230, 120));
  }
}

// Gives the drawing for one pack, to be run on a canvas that already has its plate. The lambdas
// capture nothing; canvas and colours come in with the call.
Motif PackMotif(int theme, int pack) {
  using C = Canvas;
  using L = Look;
  // Theme and pack make one number, so theme 3, pack 4 is case 34. This needs pack to stay below
  // 10: pack 11 of theme 1 would land on 21, the first pack of theme 2.
  switch (theme * 10 + pack) {
    case 11: return [](C& c, const L& l) { Curve(c, l); Ball(c, {128, 124}, 34, l.ball); };
    case 12: return [](C& c, const L& l) { Grid(c, l, 4); };
    case 13: return [](C& c, const L& l) { Straight(c, l); Ball(c, {80, 124}, 30, l.ball); Ball(c, {176, 124}, 30, Rgb(60, 140, 255)); };
    case 14: return [](C& c, const L& l) { Arrows(c, l.rail); Ball(c, {128, 124}, 34, l.ball); };
    case 15: return [](C& c, const L& l) { Spring(c, l); };
    case 16: return [](C& c, const L& l) { Switch(c, l); };
    case 21: return [](C& c, const L& l) { c.RoundRect({28, 94}, {228, 154}, 4, l.rail); Car(c, {128, 124}, l.ball); };
    case 22: return [](C& c, const L& l) { c.RoundRect({28, 94}, {228, 154}, 4, l.rail); Car(c, {76, 80}, Rgb(223, 26, 26)); Car(c, {180, 124}, Rgb(12, 70, 244)); Car(c, {96, 178}, Rgb(212, 198, 0)); };
    case 23: return [](C& c, const L& l) { c.RoundRect({28, 94}, {228, 154}, 4, l.rail); Cone(c, {128, 124}); };
    case 24: return [](C& c, const L&) { Buildings(c); };
    case 31: return [](C& c, const L& l) { c.RoundRect({64, 60}, {192, 188}, 18, l.accent); c.Line({84, 84}, {120, 84}, 8, kWhite); Ball(c, {150, 150}, 22, l.ball); };
    case 32: return [](C& c, const L& l) { Curve(c, l); Ball(c, {128, 124}, 40, l.ball); Snowflake(c, {128, 124}, 22, l.accent); };
    case 33: return [](C& c, const L& l) { Switch(c, l); };
    case 34: return [](C& c, const L& l) { Snowflake(c, {128, 124}, 84, l.rail); };
    case 41: return [](C& c, const L&) { Portal(c, {128, 124}, 70, Rgb(27, 198, 180)); };
    case 42: return [](C& c, const L& l) { Switch(c, l); c.Ring({128, 124}, 80, 10, l.accent); };
    case 43: return [](C& c, const L& l) { Spring(c, l); };
    case 44: return [](C& c, const L&) { Portal(c, {84, 84}, 48, Rgb(27, 198, 180)); Portal(c, {172, 164}, 48, Rgb(226, 87, 43)); };
    case 51: return [](C& c, const L&) { Ball(c, {92, 92}, 32, Rgb(255, 80, 80)); Ball(c, {164, 100}, 32, Rgb(80, 170, 255)); Ball(c, {128, 164}, 32, Rgb(255, 200, 40)); };
    case 52: return [](C& c, const L& l) { Arrows(c, l.rail); Ball(c, {100, 124}, 28, Rgb(255, 110, 180)); Ball(c, {160, 124}, 28, Rgb(90, 220, 120)); };
    case 53: return [](C& c, const L& l) { Grid(c, l, 3); Ball(c, {128, 124}, 26, l.ball); };
    case 54: return [](C& c, const L& l) { Straight(c, l); for (int i = 0; i < 3; ++i) Ball(c, {68.0f + i * 60, 124}, 26, Rgb(255 - i * 70, 90 + i * 60, 120 + i * 50)); };
    // An unknown pack draws nothing and its picture is the bare plate.
    default: return [](C&, const L&) {};
  }
}

// The frame a pack picture sits in.
void Backing(Canvas& c, const Look& l) {
  // There is no gradient here, so the corners outside the rounded frame stay transparent.
  c.RoundRect({4, 8}, {252, 252}, 36, l.deep * glm::vec4(1, 1, 1, 0.5f));
  c.RoundRect({4, 4}, {252, 246}, 36, l.plate);
  c.RoundRect({16, 16}, {240, 234}, 28, l.plateTop * glm::vec4(1, 1, 1, 0.6f));
}

// o is the top-left corner of a 128 by 128 frame. The shackle is drawn first so that the body
// covers the ends of its legs.
void Padlock(Canvas& c, glm::vec2 o, float open) {
  // Shackle lifts and swings as the lock opens (open 0 closed to 1 open).
  const float lift = 22.0f * std::min(open * 2.0f, 1.0f);
  // The first half of open only lifts, the second only swings. At 0.45 the lift is 19.8 and the
  // swing 0; at 0.75 the lift has reached its full 22 and the swing is 17.
  const float swing = open > 0.5f ? (open - 0.5f) * 2.0f * 34.0f : 0.0f;
  const glm::vec2 s = o + glm::vec2(64 + swing, 64 - lift);
  c.Arc(s, 34, kPi, 2.0f * kPi, 16, Rgb(190, 196, 210));
  c.Line(s + glm::vec2(-34, 0), s + glm::vec2(-34, 22), 16, Rgb(190, 196, 210));
  // The right leg grows by the lift, so its lower end stays at 86, inside the body. The left leg
  // keeps its length and is pulled up out of the body.
  c.Line(s + glm::vec2(34, 0), s + glm::vec2(34, 22 + lift), 16, Rgb(190, 196, 210));
  c.RoundRect(o + glm::vec2(22, 64), o + glm::vec2(106, 122), 14, kGold);
  c.RoundRect(o + glm::vec2(22, 64), o + glm::vec2(106, 78), 8, Rgb(255, 225, 120));
  c.Circle(o + glm::vec2(64, 90), 9, kDark);
  c.Line(o + glm::vec2(64, 92), o + glm::vec2(64, 110), 7, kDark);
}

void Key(Canvas& c, glm::vec4 colour) {
  c.Ring({42, 64}, 24, 14, colour);
  // The shaft starts inside the ring's band, which spans x = 59 to 73 here, so the two join
  // without a gap.
  c.Line({64, 64}, {118, 64}, 14, colour);
  c.Line({104, 64}, {104, 86}, 12, colour);
  c.Line({88, 64}, {88, 80}, 12, colour);
}

// Points left, with its tip at (34, 64). This is a round button picture, unlike Canvas::Arrow,
// which draws a shaft with a head.
void Arrow(Canvas& c, glm::vec4 colour) {
  c.Circle({64, 64}, 58, colour);
  c.Polygon({{84, 32}, {84, 96}, {34, 64}}, kWhite);
}

void StudioMark(Canvas& c) {
  // Our mark: three tiles in a row, a track running through them and a ball at its end.
  const glm::vec4 tiles[] = {Rgb(47, 123, 245), Rgb(255, 154, 60), Rgb(34, 199, 107)};
  for (int i = 0; i < 3; ++i) {
    const float x = 36 + i * 152.0f;
    c.RoundRect({x, 56}, {x + 140, 196}, 26, tiles[i]);
    c.RoundRect({x + 10, 66}, {x + 130, 186}, 20, kWhite * glm::vec4(1, 1, 1, 0.25f));
  }
  c.Line({36, 126}, {400, 126}, 18, kWhite);
  // The top of this arc is (400, 126), exactly where the line ends, so the track bends down
  // without a break to the right and ends at the tile's lower edge.
  c.Arc({400, 196}, 70, 1.5f * kPi, 2.0f * kPi, 18, kWhite);
  Ball(c, {400, 126}, 30, Rgb(242, 61, 76));
}

// Plates of 76 at steps of 84 span x = 8 to 504, the same range as the track, on the 512 pixel
// canvas that the caller makes.
void TitleMark(Canvas& c, const Look& l) {
  // Six small plates joined by one track: the game's mark, in the theme's colours.
  for (int i = 0; i < 6; ++i) {
    const float x = 8 + i * 84.0f;
    c.RoundRect({x, 12 + 6}, {x + 76, 88 + 6}, 16, l.deep * glm::vec4(1, 1, 1, 0.4f));
    c.RoundRect({x, 12}, {x + 76, 88}, 16, i % 2 ? l.plate : l.plateTop);
  }
  c.Line({8, 50}, {504, 50}, 12, l.rail);
  Ball(c, {470, 50}, 20, l.ball);
}

// Saves canvases below root and keeps the tally for the whole run. A failed write clears ok for
// good but doesn't stop the later pictures.
struct Writer {
  std::filesystem::path root;
  int written = 0;
  bool ok = true;
  void operator()(const Canvas& c, const std::string& name) {
    const std::filesystem::path p = root / (name + ".png");
    // Names may contain folders, as in Themes/3/Back, and WritePng doesn't create them.
    std::filesystem::create_directories(p.parent_path());
    if (!c.WritePng(p.string())) {
      std::cerr << "picturegen: cannot write " << p << "\n";
      ok = false;
      return;
    }
    ++written;
  }
};

}  // namespace

// Returns the number of files, or -1 if a write failed, even when others were written. A full run
// gives 41: 22 packs, 5 backs, 5 titles and 9 single pictures.
int WriteMenuPictures(const std::string& assetsDir) {
  Writer write{assetsDir};
  // Has to agree with the cases in PackMotif: a pack counted here without a case there is saved as
  // an empty plate.
  const int packsPerTheme[] = {6, 4, 4, 4, 4};
  for (int theme = 1; theme <= 5; ++theme) {
    const Look look = LookOf(theme);
    for (int pack = 1; pack <= packsPerTheme[theme - 1]; ++pack) {
      Canvas c(256, 256);
      Plate(c, look);
      PackMotif(theme, pack)(c, look);
      write(c, "Themes/" + std::to_string(theme) + "/" + std::to_string(pack));
    }
    Canvas back(256, 256);
    Backing(back, look);
    write(back, "Themes/" + std::to_string(theme) + "/Back");
    Canvas title(512, 100);
    TitleMark(title, look);
    write(title, "Menu/Title" + std::to_string(theme));
  }
  Canvas full(256, 256);
  full.Gradient(Rgb(255, 214, 90), Rgb(245, 150, 30));
  // Twelve rays 30 degrees apart. Their length of 180 takes the diagonal ones almost to the
  // corners, about 181 from the centre. They are translucent and build up where they meet, but the
  // stars drawn next cover the middle.
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6.0f;
    full.Line({128, 128}, glm::vec2(128, 128) + 180.0f * glm::vec2(std::cos(a), std::sin(a)), 22, Rgb(255, 240, 170, 120));
  }
  // Three stars from back to front: a dark one 6 pixels lower as the shadow, the gold one, and a
  // smaller pale one as its shine.
  full.Star({128, 134}, 96, 42, Rgb(200, 110, 0));
  full.Star({128, 128}, 96, 42, kGold);
  full.Star({128, 128}, 60, 26, Rgb(255, 236, 140));
  write(full, "FullStarsFlavourIcon");

  Canvas sheet(256, 256);  // frames top-left 0, top-right 1, bottom-left 2, bottom-right 3
  const float open[] = {0.0f, 0.45f, 0.75f, 1.0f};
  // f / 2 is an integer division on purpose: frames 2 and 3 both get row 1, so frame 3 starts at
  // (128, 128).
  for (int f = 0; f < 4; ++f) Padlock(sheet, {(f % 2) * 128.0f, (f / 2) * 128.0f}, open[f]);
  write(sheet, "Menu/Padlock");

  Canvas key(128, 128);
  Key(key, kGold);
  write(key, "Menu/Key");
  Canvas star(128, 128), starOff(128, 128);
  star.Star({64, 68}, 58, 26, Rgb(200, 120, 0));
  star.Star({64, 64}, 58, 26, kGold);
  starOff.Star({64, 64}, 58, 26, Rgb(90, 106, 138, 200));
  write(star, "Menu/Star");
  write(starOff, "Menu/StarEmpty");
  Canvas arrow(128, 128);
  Arrow(arrow, Rgb(43, 89, 195));
  write(arrow, "Menu/Arrow");
  Canvas dot(64, 64);
  dot.Circle({32, 32}, 26, kWhite);
  write(dot, "Menu/Dot");
  Canvas mark(512, 256);
  StudioMark(mark);
  write(mark, "Menu/StudioMark");
  // The menu background: near white so the theme tint shows, with a faint diagonal of tiles.
  Canvas bg(256, 456);
  bg.Gradient(Rgb(255, 255, 255), Rgb(214, 220, 232));
  for (int y = -1; y < 10; ++y)
    for (int x = -1; x < 6; ++x) {
      // Odd rows shift right by half a step, 28 pixels. That is why x starts at -1: in those rows
      // the tile then spans -28 to 16 and fills the left edge. Tiles that overhang the canvas are
      // clipped.
      const float px = x * 56.0f + (y % 2) * 28.0f, py = y * 52.0f;
      bg.RoundRect({px, py}, {px + 44, py + 44}, 10, Rgb(255, 255, 255, 70));
    }
  write(bg, "Menu/Background");
  return write.ok ? write.written : -1;
}

}  // namespace picturegen
