// The tutorial pictures: small scenes of tiles, tracks, balls and buttons that show what a special
// tile or button does. 512 x 384, the shape of the card's picture.
#include "tools/picturegen/tutorial_pictures.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

#include "tools/picturegen/canvas.h"

namespace {

using picturegen::Canvas;

// Draws fourteen small scenes and saves each as a PNG. Small helpers build plates, tracks, balls,
// buttons and hands from canvas shapes, and one painter per scene places them at fixed pixel
// positions, with y growing downwards. Painters work back to front, so the order of calls decides
// what covers what. WriteTutorialPictures pairs file names with painters and gives each a fresh
// sky-coloured canvas, so nothing carries over between pictures.
constexpr int kW = 512, kH = 384;
const glm::vec4 kSky{0.86f, 0.92f, 0.98f, 1.0f};
const glm::vec4 kTile{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kShadow{0.1f, 0.15f, 0.3f, 0.18f};
const glm::vec4 kTrack{0.17f, 0.35f, 0.76f, 1.0f};
const glm::vec4 kTrackInner{0.92f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kRed{0.84f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kYellow{0.98f, 0.78f, 0.1f, 1.0f};
const glm::vec4 kBlue{0.2f, 0.42f, 0.92f, 1.0f};
const glm::vec4 kGreen{0.23f, 0.7f, 0.45f, 1.0f};
const glm::vec4 kDark{0.12f, 0.14f, 0.2f, 1.0f};
const glm::vec4 kIce{0.78f, 0.93f, 0.98f, 1.0f};
const glm::vec4 kSand{0.93f, 0.8f, 0.52f, 1.0f};
const glm::vec4 kWhite{1, 1, 1, 1};
constexpr float kPi = 3.14159265f;

// The order runs clockwise, so opposite edges differ by 2. Track and StartTile do arithmetic on
// these values, so reordering them breaks both.
enum Edge { N, E, S, W };

glm::vec2 EdgePoint(glm::vec2 c, float s, Edge e) {
  switch (e) {
    case N: return c + glm::vec2(0, -s / 2);
    case E: return c + glm::vec2(s / 2, 0);
    case S: return c + glm::vec2(0, s / 2);
    case W: return c + glm::vec2(-s / 2, 0);
  }
  // Reached only when e is none of the four edges; the centre is returned.
  return c;
}

// These scenes place boxes by centre and size.
void Box(Canvas& k, glm::vec2 c, glm::vec2 size, float radius, glm::vec4 colour) {
  // RoundRect takes two opposite corners here: centre (256, 40) with size (190, 44) becomes (161,
  // 18) to (351, 62).
  k.RoundRect(c - size * 0.5f, c + size * 0.5f, radius, colour);
}

// An arc with round ends from angle a0 to a1, counted counter-clockwise on screen (y grows downwards).
void RoundArc(Canvas& k, glm::vec2 c, float r, float a0, float a1, float width, glm::vec4 colour) {
  // Negating the angles flips the direction, so the ends swap too: 0 to pi/2 becomes -pi/2 to 0.
  // The loop then adds whole turns to both, which brings lo up to at least -pi and leaves the
  // sweep unchanged.
  float lo = -a1, hi = -a0;  // the canvas counts clockwise on screen
  while (lo < -kPi) lo += 2 * kPi, hi += 2 * kPi;
  k.Arc(c, r, lo, hi, width, colour);
  for (float a : {lo, hi}) k.Circle(c + r * glm::vec2(std::cos(a), std::sin(a)), width * 0.5f, colour);
}

void Triangle(Canvas& k, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) { k.Polygon({a, b, c}, colour); }

void TilePlate(Canvas& k, glm::vec2 c, float s, glm::vec4 colour = kTile) {
  // The shadow goes first, offset right and down, so the plate covers all but a rim. Being 6
  // pixels smaller than s leaves a gap between plates whose centres are s apart.
  Box(k, c + glm::vec2(3, 5), glm::vec2(s - 6), s * 0.12f, kShadow);
  Box(k, c, glm::vec2(s - 6), s * 0.12f, colour);
}

// A track from one edge to another: straight across, or a quarter turn round the shared corner.
void Track(Canvas& k, glm::vec2 c, float s, Edge a, Edge b) {
  // The wide band is painted first and the narrow one over it. On a 120-pixel tile they are 28.8
  // and 15.6 wide, leaving a 6.6-pixel border on each side.
  for (auto [t, col] : {std::pair{s * 0.24f, kTrack}, std::pair{s * 0.13f, kTrackInner}}) {
    if ((a + 2) % 4 == b) {
      k.Line(EdgePoint(c, s, a), EdgePoint(c, s, b), t, col);
      continue;
    }
    const glm::vec2 pa = EdgePoint(c, s, a), pb = EdgePoint(c, s, b);
    // This is the tile corner between the two edges. For centre (260, 200) and s = 120, W gives
    // (200, 200) and S gives (260, 260), so the corner is (200, 260).
    const glm::vec2 corner = pa + pb - c;
    // Negating y yields counter-clockwise screen angles, as RoundArc expects.
    const float a0 = std::atan2(-(pa.y - corner.y), pa.x - corner.x);
    const float a1 = std::atan2(-(pb.y - corner.y), pb.x - corner.x);
    float lo = std::min(a0, a1), hi = std::max(a0, a1);
    // A quarter turn must take the short way round. E to S gives pi/2 and -pi, which are 1.5 pi
    // apart; after the swap and the added turn the arc runs from pi/2 to pi.
    if (hi - lo > kPi) std::swap(lo, hi), hi += 2 * kPi;
    // Both edge midpoints lie s / 2 from the corner, so the curve meets the ends of straight
    // tracks on neighbouring tiles.
    RoundArc(k, corner, s / 2, lo, hi, t, col);
  }
}

void Ball(Canvas& k, glm::vec2 c, float r, glm::vec4 colour = kRed) {
  k.Circle(c + glm::vec2(2, 4), r, kShadow);
  k.Circle(c, r, colour);
  // The highlight sits up and to the left, and its far side reaches about 0.8 r from the centre,
  // so it stays within the ball.
  k.Circle(c + glm::vec2(-r * 0.35f, -r * 0.35f), r * 0.3f, glm::vec4(1, 1, 1, 0.7f));
}

void FinishTile(Canvas& k, glm::vec2 c, float s, Edge from) {
  TilePlate(k, c, s, kRed);
  // The track runs only from the entry edge to the centre, where the dark hole painted next covers
  // its end.
  k.Line(EdgePoint(c, s, from), c, s * 0.24f, glm::vec4(0.6f, 0.1f, 0.1f, 1));
  k.Circle(c, s * 0.2f, kDark);
  k.Line(c + glm::vec2(s * 0.24f, s * 0.1f), c + glm::vec2(s * 0.24f, -s * 0.3f), 4, kDark);
  Triangle(k, c + glm::vec2(s * 0.25f, -s * 0.3f), c + glm::vec2(s * 0.42f, -s * 0.22f),
             c + glm::vec2(s * 0.25f, -s * 0.14f), kYellow);
}

void StartTile(Canvas& k, glm::vec2 c, float s, Edge to, glm::vec4 ball = kRed) {
  TilePlate(k, c, s, glm::vec4(0.55f, 0.6f, 0.72f, 1));
  // Adding 2 modulo 4 finds the opposite edge, so the track is straight: E (1) gives W (3).
  Track(k, c, s, (Edge)((to + 2) % 4), to);
  k.Ring(c, s * 0.22f, 5, kGreen);
  Ball(k, c, s * 0.15f, ball);
}

void Pyramid(Canvas& k, glm::vec2 c, float s, glm::vec4 gem) {
  TilePlate(k, c, s, kSand);
  Triangle(k, c + glm::vec2(0, -s * 0.36f), c + glm::vec2(-s * 0.36f, s * 0.3f), c + glm::vec2(s * 0.36f, s * 0.3f),
             glm::vec4(0.8f, 0.6f, 0.3f, 1));
  // The right half is painted again in a darker tone, sharing the apex and right foot with the
  // full triangle, which makes it look like a shaded side.
  Triangle(k, c + glm::vec2(0, -s * 0.36f), c + glm::vec2(0, s * 0.3f), c + glm::vec2(s * 0.36f, s * 0.3f),
             glm::vec4(0.7f, 0.5f, 0.24f, 1));
  k.Circle(c + glm::vec2(0, -s * 0.02f), s * 0.1f, gem);
  // The larger translucent disc in the gem's own colour makes a glow round it.
  k.Circle(c + glm::vec2(0, -s * 0.02f), s * 0.17f, glm::vec4(gem.r, gem.g, gem.b, 0.3f));
}

void Car(Canvas& k, glm::vec2 c, float s, glm::vec4 colour) {
  // Wheels come before the body, which hides their inner part. They reach 0.25 s from the middle
  // and the body 0.18 s, so at s = 120 about 8.4 pixels show.
  for (float dx : {-0.22f, 0.22f})
    for (float dy : {-0.2f, 0.2f}) Box(k, c + glm::vec2(dx * s, dy * s), glm::vec2(s * 0.16f, s * 0.1f), 3, kDark);
  Box(k, c, glm::vec2(s * 0.6f, s * 0.36f), s * 0.1f, colour);
  Box(k, c + glm::vec2(s * 0.08f, 0), glm::vec2(s * 0.2f, s * 0.28f), s * 0.05f, glm::vec4(0.75f, 0.9f, 1, 1));
}

void Button(Canvas& k, glm::vec2 c, float s, glm::vec4 colour) {
  // A darker copy 6 pixels lower shows beneath the face as the button's edge.
  Box(k, c + glm::vec2(0, 6), glm::vec2(s), s * 0.2f, glm::vec4(colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, 1));
  Box(k, c, glm::vec2(s), s * 0.2f, colour);
}

void FastForwardButton(Canvas& k, glm::vec2 c, float s) {
  Button(k, c, s, kBlue);
  // The offsets put the two arrowheads at -0.28 s to -0.02 s and 0.02 s to 0.28 s, so the pair is
  // centred on the button.
  for (float dx : {-0.16f, 0.14f})
    Triangle(k, c + glm::vec2((dx - 0.12f) * s, -0.2f * s), c + glm::vec2((dx - 0.12f) * s, 0.2f * s),
               c + glm::vec2((dx + 0.14f) * s, 0), kWhite);
}

void QuestionMark(Canvas& k, glm::vec2 c, float s, glm::vec4 colour) {
  // Three quarters of a circle, from the bottom by way of the right and top to the left. Its lower
  // end is at 0.04 s below c, just where the stem starts.
  RoundArc(k, c + glm::vec2(0, -s * 0.12f), s * 0.16f, -0.5f * kPi, 1.0f * kPi, s * 0.09f, colour);
  k.Line(c + glm::vec2(0, s * 0.04f), c + glm::vec2(0, s * 0.1f), s * 0.09f, colour);
  k.Circle(c + glm::vec2(0, s * 0.27f), s * 0.055f, colour);
}

// A pointing hand whose fingertip is at tip, pointing down.
void Hand(Canvas& k, glm::vec2 tip, float s) {
  const glm::vec4 skin{1.0f, 0.86f, 0.72f, 1}, edge{0.35f, 0.25f, 0.2f, 1};
  // The whole hand is painted in the edge colour first, 4 pixels larger, and then in skin.
  // Finishing each shape separately would leave an outline between finger and palm.
  for (auto [grow, col] : {std::pair{4.0f, edge}, std::pair{0.0f, skin}}) {
    k.Line(tip + glm::vec2(0, -s * 0.05f), tip + glm::vec2(0, -s * 0.55f), s * 0.2f + grow, col);
    Box(k, tip + glm::vec2(s * 0.2f, -s * 0.62f), glm::vec2(s * 0.58f + grow, s * 0.45f + grow), s * 0.16f, col);
  }
  Box(k, tip + glm::vec2(s * 0.2f, -s * 0.95f), glm::vec2(s * 0.6f, s * 0.22f), s * 0.06f, kBlue);
}

void Spring(Canvas& k, glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 dir = glm::normalize(b - a), side(-dir.y, dir.x);
  const float len = glm::length(b - a);
  glm::vec2 prev = a;
  for (int i = 1; i <= 8; ++i) {
    // Odd points swing to one side and even ones to the other; the eighth has no offset, so the
    // coil ends exactly at b.
    const glm::vec2 p = a + dir * (len * i / 8.0f) + side * (i == 8 ? 0.0f : (i % 2 ? width : -width));
    k.Line(prev, p, 6, glm::vec4(0.5f, 0.55f, 0.6f, 1));
    prev = p;
  }
  // The end plate lies across the spring. For a horizontal one with width 16 it is 10 wide and
  // 51.6 high.
  Box(k, b, glm::vec2(std::abs(side.x) * width * 2.6f + 10, std::abs(side.y) * width * 2.6f + 10), 4, kDark);
}

using Painter = std::function<void(Canvas&)>;

// HowToPlay sets its centres this far apart, so the tracks of neighbouring tiles join.
const float T = 120.0f;  // tile size in pixels

void HowToPlay(Canvas& k) {
  const float y = 200;
  StartTile(k, {86, y}, T, E);
  TilePlate(k, {206, y}, T);
  Track(k, {206, y}, T, W, E);
  TilePlate(k, {326, y}, T);
  Track(k, {326, y}, T, W, E);
  FinishTile(k, {446, y}, T, W);
  k.Arrow({120, 92}, {420, 92}, 10, kGreen);
}

void MovingLevel(Canvas& k) {
  TilePlate(k, {120, 200}, T);
  Track(k, {120, 200}, T, W, E);
  // The dark translucent square stands for the gap in the row. The tile that fits it is painted
  // above at nine tenths of the size, with the arrow leading down into the gap.
  Box(k, {256, 200}, glm::vec2(T - 6), T * 0.12f, glm::vec4(0.15f, 0.25f, 0.5f, 0.35f));
  TilePlate(k, {256, 80 + 12}, T * 0.9f);
  Track(k, {256, 92}, T * 0.9f, W, E);
  Ball(k, {256, 92}, 16);
  k.Arrow({256, 160}, {256, 230}, 9, kGreen);
  FinishTile(k, {392, 200}, T, W);
}

void SpringPicture(Canvas& k) {
  TilePlate(k, {150, 200}, T);
  Track(k, {150, 200}, T, W, E);
  TilePlate(k, {290, 200}, T);
  Track(k, {290, 200}, T, W, E);
  Spring(k, {330, 200}, {396, 200}, 16);
  Ball(k, {270, 200}, 18);
  // The green arrow shows the way towards the spring, the red one below it the way back.
  k.Arrow({200, 120}, {320, 120}, 8, kGreen);
  k.Arrow({320, 290}, {170, 290}, 8, kRed);
}

void TemplePicture(Canvas& k) {
  Pyramid(k, {110, 230}, T, kGreen);
  Pyramid(k, {402, 230}, T, kGreen);
  for (int i = 0; i <= 20; ++i) {
    // Skipping odd steps turns the arch into dashes. The arch starts above the left pyramid at
    // (110, 200) and peaks at (256, 50) for t = 0.5.
    if (i % 2) continue;
    const float t0 = i / 20.0f, t1 = (i + 1) / 20.0f;
    auto at = [](float t) { return glm::vec2(110 + 292 * t, 200 - 150 * std::sin(kPi * t)); };
    k.Line(at(t0), at(t1), 7, glm::vec4(0.3f, 0.85f, 0.5f, 1));
  }
  Ball(k, {402, 120}, 18);
}

void SwitchesPicture(Canvas& k) {
  TilePlate(k, {140, 200}, T);
  Track(k, {140, 200}, T, W, E);
  TilePlate(k, {260, 200}, T, glm::vec4(0.98f, 0.95f, 0.85f, 1));
  Track(k, {260, 200}, T, W, S);
  RoundArc(k, {260, 200}, T * 0.42f, 0.2f, 1.6f * kPi, 7, kYellow);
  // The factors 0.98 and 0.2 are the cosine and sine of the arc's start angle 0.2, so the head's
  // base is centred on that end, near (309, 190). Its tip lies lower, at about (310, 214), so the
  // arrow reads as a clockwise turn.
  Triangle(k, {260 + T * 0.42f * 0.98f + 12, 200 - T * 0.42f * 0.2f}, {260 + T * 0.42f * 0.98f - 12, 200 - T * 0.42f * 0.2f},
             {260 + T * 0.42f, 200 + 14}, kYellow);
  TilePlate(k, {380, 200}, T, glm::vec4(0.85f, 0.9f, 1.0f, 1));
  // A radius of half the height makes the box a pill, and the yellow knob sits right of its
  // middle.
  Box(k, {380, 200}, {T * 0.5f, T * 0.26f}, T * 0.13f, kDark);
  k.Circle({380 + T * 0.1f, 200}, T * 0.1f, kYellow);
  Ball(k, {110, 200}, 17);
}

void IcePicture(Canvas& k) {
  TilePlate(k, {120, 200}, T, kIce);
  Track(k, {120, 200}, T, W, E);
  for (int i = 0; i < 3; ++i) k.Line({40.0f - i * 8, 150.0f + i * 50}, {10.0f - i * 8, 150.0f + i * 50}, 6, kWhite);
  Box(k, {256, 200}, glm::vec2(T - 6), T * 0.12f, glm::vec4(0.15f, 0.25f, 0.5f, 0.3f));
  TilePlate(k, {392, 200}, T);
  Track(k, {392, 200}, T, W, E);
  k.Arrow({170, 100}, {320, 100}, 9, kBlue);
}

void CarPicture(Canvas& k) {
  TilePlate(k, {150, 200}, T);
  Track(k, {150, 200}, T, W, E);
  Car(k, {150, 200}, T, kRed);
  TilePlate(k, {270, 200}, T);
  Track(k, {270, 200}, T, W, E);
  TilePlate(k, {390, 200}, T, kRed);
  Box(k, {390, 200}, {T * 0.7f, T * 0.5f}, 8, glm::vec4(0.6f, 0.1f, 0.1f, 1));
  k.Arrow({150, 92}, {360, 92}, 9, kGreen);
}

void MultiBallPicture(Canvas& k) {
  const glm::vec4 colours[3] = {kRed, kBlue, kYellow};
  for (int i = 0; i < 3; ++i) {
    // Rows fall at y = 80, 192 and 304. One index colours both the ball and its finish plate,
    // which shows which belong together.
    const float y = 80.0f + i * 112;
    TilePlate(k, {150, y}, 104);
    Track(k, {150, y}, 104, W, E);
    Ball(k, {150, y}, 15, colours[i]);
    TilePlate(k, {362, y}, 104, colours[i]);
    k.Circle({362, y}, 20, kDark);
    k.Arrow({210, y}, {300, y}, 7, kGreen);
  }
}

void TryMultiBall(Canvas& k) {
  MultiBallPicture(k);
  // The badge spans x from 161 to 351 and overlaps the top row's tiles, so it has to come after
  // the base picture.
  Box(k, {256, 40}, {190, 44}, 20, kYellow);
}

void TryPyramid(Canvas& k) {
  TemplePicture(k);
  Box(k, {256, 40}, {190, 44}, 20, kYellow);
}

void HintLevel(Canvas& k) {
  Button(k, {256, 210}, 150, glm::vec4(0.95f, 0.65f, 0.25f, 1));
  QuestionMark(k, {256, 205}, 150, kWhite);
  Box(k, {318, 144}, {54, 40}, 9, kRed);
  // The hand comes last so that it lies over both the button and the red badge at its corner.
  Hand(k, {318, 190}, 120);
}

void FastForwardPicture(Canvas& k, const std::function<void(Canvas&)>& element) {
  // The element is painted first, on the same canvas. Callers keep it round (110, 150), clear of
  // the button, which starts at x = 255.
  element(k);
  FastForwardButton(k, {330, 250}, 150);
  Hand(k, {392, 200}, 120);
}

void FastForwardCars(Canvas& k) {
  FastForwardPicture(k, [](Canvas& c) {
    TilePlate(c, {110, 150}, T);
    Track(c, {110, 150}, T, W, E);
    Car(c, {110, 150}, T, kBlue);
    for (int i = 0; i < 3; ++i) c.Line({30.0f, 120.0f + i * 30}, {10.0f, 120.0f + i * 30}, 5, kDark);
  });
}

void FastForwardClassic(Canvas& k) {
  FastForwardPicture(k, [](Canvas& c) {
    TilePlate(c, {110, 150}, T);
    Track(c, {110, 150}, T, W, E);
    Ball(c, {110, 150}, 18);
    for (int i = 0; i < 3; ++i) c.Line({70.0f, 125.0f + i * 25}, {30.0f, 125.0f + i * 25}, 5, kTrack);
  });
}

void FastForwardTemple(Canvas& k) {
  FastForwardPicture(k, [](Canvas& c) { Pyramid(c, {110, 150}, T, kGreen); });
}

}  // namespace

bool WriteTutorialPictures(const std::string& assetsDir) {
  // Each name becomes the PNG's file name, so changing one here changes what is written.
  const std::vector<std::pair<const char*, Painter>> pictures = {
      {"HowToPlayTutImage", HowToPlay},
      {"MovingLevelTutImage", MovingLevel},
      {"SpringLevelTutImage", SpringPicture},
      {"TempleLevelTutImage", TemplePicture},
      {"TogglesAndSwitchesTutImage", SwitchesPicture},
      {"IceLevelTutImage", IcePicture},
      {"CarLevelTutImage", CarPicture},
      {"DialogMultiBallPreview", TryMultiBall},
      {"DialogPyramidPreview", TryPyramid},
      {"MultiBallLevelTutmage", MultiBallPicture},
      {"HintLevelTutImage", HintLevel},
      {"FastForwardImage", FastForwardCars},
      {"FastForwardClassicImage", FastForwardClassic},
      {"FastForwardTempleImage", FastForwardTemple},
  };
  const std::filesystem::path dir = std::filesystem::path(assetsDir) / "GameDialogImages";
  // An existing folder is fine. Failure to create one is thrown as an exception, not returned as
  // false.
  std::filesystem::create_directories(dir);
  for (const auto& [name, paint] : pictures) {
    Canvas k(kW, kH, kSky);
    paint(k);
    const std::string path = (dir / (std::string(name) + ".png")).string();
    // The first failure ends the run; pictures already written stay on disk.
    if (!k.WritePng(path)) {
      std::cerr << "picturegen: cannot write " << path << "\n";
      return false;
    }
    std::cout << "wrote " << path << "\n";
  }
  return true;
}
