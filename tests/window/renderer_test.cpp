// The GL renderer in a real window: colours, shadows, multisampling, transparency order,
// cameras and viewports, sprite-sheet cells, text effects, particles and screenshots.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/particles.h"
#include "engine/render/text.h"
#include "engine/resources/assets.h"
#include "engine/sdl/gl_shaders.h"
#include "tests/window/window_fixture.h"

namespace {

using window_testing::Brightness;
using window_testing::WindowTest;

// A clear to 0.2 green must read back as 0.2 * 255 = 51, and the red quad as a full 255. Exact
// equality therefore also rules out lighting or colour conversion on the way to the screen.
TEST_F(WindowTest, DrawsMeshesInTheirColoursOverTheBackground) {
  AddCamera("Cam").backgroundColor = {0.0f, 0.2f, 0.0f, 1.0f};
  AddMesh("Red", engine::Meshes::Quad({2, 2}), Colour({1, 0, 0, 1}));
  Draw();
  EXPECT_EQ(Centre(), glm::ivec3(255, 0, 0));
  // Near the corner of the window, clear of the quad, so only the clear colour is there.
  EXPECT_EQ(At(2, 2), glm::ivec3(0, 51, 0));
}

TEST_F(WindowTest, ShadowsDarkenTheFloorBehindACasterAndSwitchOffGlobally) {
  AddCamera("Cam");
  auto& sun = scene().CreateObject("Sun");
  sun.transform().SetEulerAngles({0, 25, 0});  // the light comes from behind the camera, a little from the left
  auto* light = sun.AddComponent<engine::Light>();
  light->ambient = {0.2f, 0.2f, 0.2f, 1};
  AddMesh("Floor", engine::Meshes::Quad({12, 12}), Colour({1, 1, 1, 1}, "Diffuse"), {0, 0, 3});
  AddMesh("Caster", engine::Meshes::Box({1, 1, 1}), Colour({1, 0, 0, 1}, "Diffuse"));
  // The light runs level and 25 degrees off the z axis, so a shadow shifts by tan 25 = 0.47 per
  // unit of depth. The box's edges land on the floor at z = 3 from about x = -0.5 + 2.5 * 0.47 =
  // 0.67 to 0.5 + 3.5 * 0.47 = 2.13. The point at 1.2 lies inside that band and the one at -1.4
  // well outside.
  const glm::vec3 shaded(1.2f, 0, 3), open(-1.4f, 0, 3);
  Draw();
  const int withShadow = Brightness(AtWorld(shaded)), lit = Brightness(AtWorld(open));
  EXPECT_LT(withShadow, lit - 60);

  eng().shadowsEnabled = false;
  Draw();
  EXPECT_NEAR(Brightness(AtWorld(shaded)), lit, 3);
  // The global switch goes back on first, so that the light's own flag is the one thing left that
  // can remove the shadow.
  eng().shadowsEnabled = true;
  light->shadows = false;
  Draw();
  EXPECT_NEAR(Brightness(AtWorld(shaded)), lit, 3);
  // The open spot is compared with its first reading too: dropping shadows must not change the
  // light elsewhere.
  EXPECT_NEAR(Brightness(AtWorld(open)), lit, 3);
}

TEST_F(WindowTest, TheShadowMapIsKeptWhileCastersRestAndFollowsOneThatMoves) {
  AddCamera("Cam");
  auto& sun = scene().CreateObject("Sun");
  sun.transform().SetEulerAngles({0, 25, 0});
  sun.AddComponent<engine::Light>()->ambient = {0.2f, 0.2f, 0.2f, 1};
  AddMesh("Floor", engine::Meshes::Quad({12, 12}), Colour({1, 1, 1, 1}, "Diffuse"), {0, 0, 3});
  auto& caster = AddMesh("Caster", engine::Meshes::Box({1, 1, 1}), Colour({1, 0, 0, 1}, "Diffuse"));
  const glm::vec3 shaded(1.2f, 0, 3), open(-1.4f, 0, 3);
  Draw();
  // The counter runs on across frames, so it is read after the first draw has filled the map, and
  // later checks compare against this value.
  const long redraws = backend_->renderer().stats().shadowRedraws;
  const int withShadow = Brightness(AtWorld(shaded)), lit = Brightness(AtWorld(open));
  Draw();
  Draw();
  // Equal counts alone could also mean a lost shadow, so the next check makes sure the kept map
  // still darkens the spot.
  EXPECT_EQ(backend_->renderer().stats().shadowRedraws, redraws);
  EXPECT_EQ(Brightness(AtWorld(shaded)), withShadow);

  // The light has no pitch, so a shadow stays at its caster's height. Raised by 3, the box shades
  // y from 2.5 to 3.5 and the floor at y = 0 is lit again. Exactly one more redraw is expected for
  // one move.
  caster.transform().localPosition = {0, 3, 0};  // the shadow leaves the spot
  Draw();
  EXPECT_EQ(backend_->renderer().stats().shadowRedraws, redraws + 1);
  EXPECT_NEAR(Brightness(AtWorld(shaded)), lit, 3);
}

TEST_F(WindowTest, WhileOneCasterMovesTheRestingOnesStillShadowFromTheirMergedBatch) {
  AddCamera("Cam");
  auto& sun = scene().CreateObject("Sun");
  sun.transform().SetEulerAngles({0, 25, 0});
  sun.AddComponent<engine::Light>()->ambient = {0.2f, 0.2f, 0.2f, 1};
  AddMesh("Floor", engine::Meshes::Quad({12, 12}), Colour({1, 1, 1, 1}, "Diffuse"), {0, 0, 3});
  AddMesh("Still", engine::Meshes::Box({1, 1, 1}), Colour({1, 0, 0, 1}, "Diffuse"), {0, 1.6f, 0});
  auto& mover = AddMesh("Mover", engine::Meshes::Box({1, 1, 1}), Colour({0, 0, 1, 1}, "Diffuse"), {0, -1.6f, 0});
  // With a level light the resting box shades y from 1.1 to 2.1 and the mover from -2.1 to -1.1.
  // The bands never overlap, so darkness at this point can come from the resting box alone.
  const glm::vec3 stillShade(1.2f, 1.6f, 3), open(-1.4f, 0, 3);
  Draw();
  const int lit = Brightness(AtWorld(open)), shaded = Brightness(AtWorld(stillShade));
  ASSERT_LT(shaded, lit - 60);
  // Long enough for the resting casters to be merged while the mover redraws the map each frame.
  for (int i = 0; i <= engine::StaticBatches::kRestFrames + 3; ++i) {
    // The position differs on every pass, so the mover never counts as resting; by the end the
    // still casters have had kRestFrames + 4 unchanged frames in which to merge.
    mover.transform().localPosition = {-2.0f + 0.2f * i, -1.6f, 0};
    Draw();
  }
  // The same offset from the caster as stillShade has from the resting box, so both spots should
  // be equally dark if the mover's shadow kept up with it.
  const glm::vec3 moverShade = mover.transform().localPosition + glm::vec3(1.2f, 0, 3);
  EXPECT_NEAR(Brightness(AtWorld(stillShade)), shaded, 3);
  EXPECT_NEAR(Brightness(AtWorld(moverShade)), shaded, 3);
  EXPECT_NEAR(Brightness(AtWorld({-1.4f, -1.6f, 3})), lit, 3);  // where the mover started
}

TEST_F(WindowTest, MultisamplingSmoothsEdgesPerCamera) {
  auto& cam = AddCamera("Cam");
  auto& quad = AddMesh("Tilted", engine::Meshes::Quad({4, 4}), Colour({1, 1, 1, 1}));
  // Tilted edges cut pixels at many different fractions. Edges along the pixel grid could fall
  // between pixels and leave nothing partly covered, even with multisampling.
  quad.transform().SetEulerAngles({0, 0, 27});
  // Draws first, so a flag set just before the call takes effect, then counts the greys. With a
  // white quad on black, a grey pixel can only be a blended edge.
  auto partial = [&] {
    Draw();
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += Brightness(At(x, y)) > 20 && Brightness(At(x, y)) < 235;
    return n;
  };
  cam.allowMSAA = true;
  const int smooth = partial();
  cam.allowMSAA = false;
  const int hard = partial();
  // A driver may grant no multisampling, and then there is nothing to smooth.
  if (backend_->renderer().samples() > 1) {
    EXPECT_GT(smooth, 100);
  }
  // The + 1 keeps this true without multisampling: both counts are then 0, and 0 < 0 / 4 + 1. With
  // 200 smooth pixels, at most 50 grey ones may remain.
  EXPECT_LT(hard, smooth / 4 + 1);
}

TEST_F(WindowTest, RestingMeshesDrawMergedWithTheSameLookAndAMovedOneLeavesTheBatch) {
  AddCamera("Cam");
  auto& sun = scene().CreateObject("Sun");
  sun.transform().SetEulerAngles({0, 25, 0});
  sun.AddComponent<engine::Light>();
  eng().shadowsEnabled = false;  // draws below count the camera's alone
  // Odd boxes are lit and even ones unlit, three of each, and all six colours differ. Reaching two
  // draws later thus shows that colour does not split a batch.
  for (int i = 0; i < 6; ++i)
    AddMesh("Box" + std::to_string(i), engine::Meshes::Box({0.8f, 0.8f, 0.8f}),
            Colour({0.2f * i, 1.0f - 0.15f * i, 0.5f, 1}, i % 2 ? "Diffuse" : "Unlit"), {-2.5f + i, (i % 3) - 1.0f, 0});
  auto& mover = *scene().Find("Box2");
  Draw();
  // A copy, because the next Draw replaces pixels_. This first frame comes before anything has
  // rested, so it is the unmerged picture to compare with.
  const std::vector<std::uint8_t> single = pixels_;
  const long singleDraws = backend_->renderer().stats().draws;
  for (int i = 0; i < engine::StaticBatches::kRestFrames + 1; ++i) Draw();
  // Two looks (lit and unlit), so two batches; every pixel as before.
  EXPECT_EQ(backend_->renderer().stats().draws, 2);
  EXPECT_EQ(singleDraws, 6);
  EXPECT_EQ(pixels_, single);

  // Box2 is unlit, so its colour does not depend on where it stands and can be looked for
  // unchanged at the new place. It has no parent, so the world position can be written straight to
  // localPosition.
  const glm::vec3 before = mover.transform().position(), after = before + glm::vec3(0, 1.2f, 0);
  const glm::ivec3 colour = AtWorld(before);
  mover.transform().localPosition = after;
  Draw();
  EXPECT_EQ(backend_->renderer().stats().draws, 3);  // the moved box on its own
  EXPECT_EQ(AtWorld(after), colour);
  EXPECT_NE(AtWorld(before), colour);
  for (int i = 0; i < engine::StaticBatches::kRestFrames + 1; ++i) Draw();
  EXPECT_EQ(backend_->renderer().stats().draws, 2);  // back in once it rests
  EXPECT_EQ(AtWorld(after), colour);
}

TEST_F(WindowTest, ALookWithManyTrianglesRestsInSeveralBatchesThatDrawEveryMember) {
  AddCamera("Cam");
  eng().shadowsEnabled = false;
  // Four rows of spheres, together over twice what one batch holds.
  const auto sphere = engine::Meshes::Sphere(0.3f, 24, 32);
  const std::size_t each = sphere->indices.size() / 3;
  // The division rounds down by less than one sphere, so four more always bring the total past two
  // full batches. If a batch held 10000 triangles and a sphere had 1500, this would give 13 + 4 =
  // 17 spheres and 25500 triangles, which needs a third batch.
  const int count = static_cast<int>(2 * engine::StaticBatches::kMaxTriangles / each) + 4;
  // The grid of 9 columns and 4 rows starts again at i = 36, but each sphere sits 0.01 deeper than
  // the one before. Overlapping spheres are then settled by depth and not by draw order, which
  // merging may change.
  for (int i = 0; i < count; ++i)
    AddMesh("Ball" + std::to_string(i), sphere, Colour({0.1f + 0.8f * i / count, 0.6f, 0.3f, 1}),
            {-3.2f + 0.8f * (i % 9), -1.5f + 1.0f * (i / 9 % 4), 0.01f * i});
  Draw();
  const std::vector<std::uint8_t> single = pixels_;
  const long triangles = backend_->renderer().stats().triangles;
  for (int i = 0; i < engine::StaticBatches::kRestFrames + 1; ++i) Draw();
  EXPECT_EQ(backend_->renderer().stats().draws, 3);
  // A sphere hidden behind others could go missing without changing a pixel; the triangle total
  // catches that.
  EXPECT_EQ(backend_->renderer().stats().triangles, triangles);
  EXPECT_EQ(pixels_, single);
}

TEST_F(WindowTest, TransparentDrawsBlendBackToFrontWhateverTheirOrder) {
  AddCamera("Cam");
  // Reloading the scene clears out the previous pair and its camera, so each order starts from the
  // same state and needs a camera of its own.
  auto draw = [&](bool nearFirst) {
    engine_->LoadSceneNow("Empty");
    AddCamera("Cam");
    auto nearQuad = [&] { AddMesh("Near", engine::Meshes::Quad({3, 3}), Colour({0, 0, 1, 0.6f}, "UnlitTransparent"), {0, 0, 0}); };
    auto farQuad = [&] { AddMesh("Far", engine::Meshes::Quad({3, 3}), Colour({1, 0, 0, 0.6f}, "UnlitTransparent"), {0, 0, 2}); };
    if (nearFirst) {
      nearQuad();
      farQuad();
    } else {
      farQuad();
      nearQuad();
    }
    Draw();
    return Centre();
  };
  const glm::ivec3 a = draw(true), b = draw(false);
  EXPECT_EQ(a, b);
  // With ordinary alpha blending over black, red first gives 0.6 * 255 = 153, and blue on top
  // leaves 153 * 0.4 = 61 of it while adding 153 blue. The wrong order would swap the two values.
  EXPECT_GT(a.b, a.r);  // the near blue quad lies over the far red one
  EXPECT_GT(a.r, 40);   // and the red shows through
}

TEST_F(WindowTest, CamerasDrawByDepthIntoTheirViewports) {
  auto& wide = AddCamera("Wide");
  wide.backgroundColor = {0, 1, 0, 1};
  wide.depth = 0;
  auto& left = AddCamera("Left");
  left.backgroundColor = {0, 0, 1, 1};
  left.rect = {0, 0, 0.5f, 1};
  left.depth = 1;
  // Created after but drawn first: depth decides, not scene order.
  auto& under = AddCamera("Under");
  under.backgroundColor = {1, 0, 0, 1};
  under.depth = -1;
  Draw();
  // Red from the lowest camera must show nowhere: the wide camera covers it, and the left one then
  // covers half of that.
  EXPECT_EQ(At(20, 160), glm::ivec3(0, 0, 255));
  EXPECT_EQ(At(220, 160), glm::ivec3(0, 255, 0));

  // A camera that keeps the colour draws its objects over what came before.
  left.clearColor = false;
  left.orthographic = true;
  // The size is half the height in view, so 2 units fill the viewport and the band, 2 units tall,
  // reaches both ends. In a 240 by 320 window that is 160 pixels per unit, which puts the band's
  // middle at x = 60 + 0.1 * 160 = 76.
  left.orthographicSize = 1.0f;
  AddMesh("Band", engine::Meshes::Quad({0.2f, 2.0f}), Colour({1, 1, 0, 1}), {0.1f, 0, 0});
  Draw();
  EXPECT_EQ(At(76, 318), glm::ivec3(255, 255, 0));  // the ortho band spans the whole height
  EXPECT_EQ(At(76, 1), glm::ivec3(255, 255, 0));
  EXPECT_EQ(At(10, 160), glm::ivec3(0, 255, 0));   // the wide camera's pixels stay
}

TEST_F(WindowTest, SharedMaterialsChangeEveryUserAndOwnCopiesOnlyTheirOwner) {
  AddCamera("Cam").orthographic = true;
  auto shared = Colour({1, 0, 0, 1});
  auto& left = AddMesh("Left", engine::Meshes::Quad({2, 2}), shared, {-2, 0, 0});
  AddMesh("Right", engine::Meshes::Quad({2, 2}), shared, {2, 0, 0});
  auto leftPixel = [&] { return AtWorld({-2, 0, 0}); };
  auto rightPixel = [&] { return AtWorld({2, 0, 0}); };
  // Set after both meshes received the material, so this passes only if they refer to it and did
  // not copy its colour.
  shared->color = {0, 1, 0, 1};
  Draw();
  EXPECT_EQ(leftPixel(), glm::ivec3(0, 255, 0));
  EXPECT_EQ(rightPixel(), glm::ivec3(0, 255, 0));
  // Asking the renderer for material() gives the left mesh a copy of its own, so from here on
  // writes through it no longer reach the right mesh.
  left.GetComponent<engine::MeshRenderer>()->material().color = {0, 0, 1, 1};
  Draw();
  EXPECT_EQ(leftPixel(), glm::ivec3(0, 0, 255));
  EXPECT_EQ(rightPixel(), glm::ivec3(0, 255, 0));
}

TEST_F(WindowTest, DisabledRenderersAndInactiveObjectsDrawNothing) {
  AddCamera("Cam");
  auto& a = AddMesh("A", engine::Meshes::Quad({2, 2}), Colour({1, 1, 1, 1}));
  Draw();
  EXPECT_EQ(Centre(), glm::ivec3(255));
  a.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(Centre(), glm::ivec3(0));
  // Enabled again before the object is switched off, so that the inactive object alone explains
  // the empty picture.
  a.GetComponent<engine::MeshRenderer>()->SetEnabled(true);
  a.SetActive(false);
  Draw();
  EXPECT_EQ(Centre(), glm::ivec3(0));
}

TEST_F(WindowTest, TextureOffsetAndScalePickASpriteSheetCell) {
  AddCamera("Cam");
  auto sheet = std::make_shared<engine::Texture>();
  sheet->width = sheet->height = 2;
  // Nearest sampling keeps neighbouring texels from bleeding into the exact colours checked below.
  sheet->filterLinear = false;
  sheet->rgba = {255, 0, 0, 255, 0, 255, 0, 255,      // top row: red, green
                 0, 0, 255, 255, 255, 255, 255, 255};  // bottom row: blue, white
  auto m = Colour({1, 1, 1, 1});
  m->mainTexture = sheet;
  m->SetTextureScale("_MainTex", {0.5f, 0.5f});
  AddMesh("Sprite", engine::Meshes::Quad({3, 3}), m);
  struct Case {
    glm::vec2 offset;
    glm::ivec3 colour;
  } cases[] = {{{0, 0.5f}, {255, 0, 0}}, {{0.5f, 0.5f}, {0, 255, 0}}, {{0, 0}, {0, 0, 255}}, {{0.5f, 0}, {255, 255, 255}}};
  for (const auto& c : cases) {
    // The quad's centre has uv (0.5, 0.5), so the lookup is 0.5 * 0.5 + offset. For offset (0,
    // 0.5) that is (0.25, 0.75), the middle of the upper left texel: v grows upwards although the
    // rows are stored top first.
    m->SetTextureOffset("_MainTex", c.offset);
    Draw();
    EXPECT_EQ(Centre(), c.colour) << c.offset.x << "," << c.offset.y;
  }
}

TEST_F(WindowTest, SdfTextDrawsFaceOutlineAndUnderlay) {
  AddCamera("Cam").backgroundColor = {0, 0, 0, 1};
  auto& o = scene().CreateObject("Label");
  auto* t = o.AddComponent<engine::SdfText>();
  t->text = "HH";
  t->fontSize = 2.5f;
  t->faceColor = {1, 1, 1, 1};
  // Every call draws again before counting, so it sees the text settings as they stand at that
  // moment.
  auto count = [&](auto pred) {
    Draw();
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += pred(At(x, y));
    return n;
  };
  auto white = [](glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  auto red = [](glm::ivec3 c) { return c.r > 150 && c.g < 80 && c.b < 80; };
  auto blue = [](glm::ivec3 c) { return c.b > 150 && c.r < 80; };
  const int face = count(white);
  EXPECT_GT(face, 500);
  EXPECT_EQ(count(red), 0);
  t->outlineColor = {1, 0, 0, 1};
  t->outlineWidth = 0.6f;
  EXPECT_GT(count(red), 200);
  EXPECT_LT(count(white), face);  // the outline straddles the edge, eating into the face
  // The outline is removed so that the white count can be held against the plain face once more.
  t->outlineWidth = 0;
  t->underlay = true;
  t->underlayColor = {0, 0, 1, 1};
  // The offset moves the underlay out from behind the letters, where the face would otherwise
  // cover most of it.
  t->underlayOffset = {1.0f, -1.0f};
  EXPECT_GT(count(blue), 200);
  EXPECT_NEAR(count(white), face, face / 20);  // the face stays on top
}

TEST_F(WindowTest, ParticlesFaceTheCamera) {
  auto& cam = AddCamera("Cam");
  auto& o = scene().CreateObject("Sparks");
  auto* ps = o.AddComponent<engine::ParticleSystem>();
  // No speed, a long life and equal start and end colours keep the one particle still and
  // unfading, so the camera is all that changes between counts.
  ps->startSpeed = 0;
  ps->startSize = 2.0f;
  ps->startLifetime = 100;
  ps->startColor = ps->endColor = {1, 1, 0, 1};
  ps->Emit(1);
  auto spot = [&] {
    Draw();
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += At(x, y).r > 100;
    return n;
  };
  const int front = spot();
  EXPECT_GT(front, 300);
  EXPECT_GT(Centre().r, 200);
  // Seen from the side the quad still faces the camera: about the same spot.
  cam.transform().SetPosition({10, 0, 0});
  cam.transform().LookAt({0, 0, 0});
  // A quad fixed in the xy plane would be edge-on from here and cover almost nothing. The margin
  // also relies on the camera being about as far away as before, since the area seen shrinks with
  // the square of the distance.
  EXPECT_NEAR(spot(), front, front / 10);
  ps->Clear();
  EXPECT_EQ(spot(), 0);
}

TEST_F(WindowTest, ScreenshotHoldsTheRenderedFrame) {
  AddCamera("Cam").backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  AddMesh("Red", engine::Meshes::Quad({2, 2}), Colour({1, 0, 0, 1}));
  Draw();
  // Written into the assets folder so that the engine's own loader can read it back by name.
  ASSERT_TRUE(backend_->Screenshot(eng(), (assets.path() / "shot.png").string()));
  auto png = eng().assets().LoadTexture("shot");
  ASSERT_TRUE(png);
  // The sizes are asserted because pngAt computes its index from them and would read out of range
  // in a smaller picture.
  ASSERT_EQ(png->width, kWidth);
  ASSERT_EQ(png->height, kHeight);
  // PNG rows run top first.
  auto pngAt = [&](int x, int yFromBottom) {
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + x) * 4;
    return glm::ivec3(png->rgba[i], png->rgba[i + 1], png->rgba[i + 2]);
  };
  EXPECT_EQ(pngAt(kWidth / 2, kHeight / 2), glm::ivec3(255, 0, 0));
  EXPECT_EQ(pngAt(3, 5), At(3, 5));
  EXPECT_EQ(pngAt(3, kHeight - 5), At(3, kHeight - 5));
}

TEST_F(WindowTest, UnknownShaderDrawsAsDiffuseAndIsNamedOnce) {
  AddCamera("Cam");
  AddMesh("Odd", engine::Meshes::Quad({2, 2}), Colour({0, 1, 0, 1}, "Glitter/Sparkle"));
  Draw();
  // The second frame matters: a message logged on every draw would be counted twice.
  Draw();
  int lines = 0;
  for (const auto& l : eng().log().lines()) lines += l.find("Glitter/Sparkle") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_GT(Centre().g, 50);  // drawn, lit by the ambient term
}

// The same sources must build on GL ES 3.0, as on a phone.
TEST_F(WindowTest, ShadersAlsoCompileAsGlslEs3) {
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* w = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(w) << SDL_GetError();
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    // The skip leaves the test at once, so the window is destroyed here first.
    SDL_DestroyWindow(w);
    GTEST_SKIP() << "no GL ES 3.0 context here: " << SDL_GetError();
  }
  for (auto kind : {engine::ShaderKind::Lit, engine::ShaderKind::Depth, engine::ShaderKind::Text,
                    engine::ShaderKind::Particle, engine::ShaderKind::Copy}) {
    engine::GlProgram p;
    std::string error;
    // A failed build is recorded without leaving the test, so the remaining kinds are still tried
    // and the clean-up below still runs.
    EXPECT_TRUE(p.Build(engine::ShaderSource(kind, false), engine::ShaderSource(kind, true), true, error)) << error;
  }
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  // Creating the ES context made it current in place of the fixture's, so the fixture's is put
  // back before anything else uses GL.
  backend_->MakeCurrent();
}

}  // namespace
