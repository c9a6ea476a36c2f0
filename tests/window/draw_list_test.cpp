// What a camera draws and in which order, without a display: opaque front to back, transparent
// back to front (queue, then depth, then sorting order), texts and particles among them.
#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/gl_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Builds small scenes by hand and compares the names of the collected draws with an expected list,
// so both order and omissions are tested without drawing a pixel. Each test starts from an empty
// scene with one camera at z -10 looking along +z, adds its objects, then asks for the draw list.
// Objects are added out of their expected order, where order is the point, so creation order alone
// can't pass. The last part checks camera order, shadow casters and the renderer string the same
// way, on plain data.
class DrawOrder : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    // copy_file doesn't create folders, so this one must exist first. A missing source throws and
    // fails the setup.
    std::filesystem::create_directories(assets.path() / "fonts");
    std::filesystem::copy_file(std::filesystem::path(testing_support::RepoAssets()) / "fonts" / "fonts.json",
                               assets.path() / "fonts" / "fonts.json");
    StartEngine(assets.str(), false);
    // scene() dereferences the active scene, so the load has to come before the first
    // CreateObject, and Empty.json before the load.
    eng().LoadSceneNow("Empty");
    auto& cam = scene().CreateObject("Cam");
    cam.transform().localPosition = {0, 0, -10};
    camera = cam.AddComponent<engine::Camera>();
  }
  engine::Scene& scene() { return *eng().activeScene(); }
  // Puts a unit quad on the z axis, its distance from the camera being z + 10. With the queue left
  // at -1, the tests expect the shader alone to decide between opaque and transparent. The
  // renderer is returned so that a test can change its flags afterwards.
  engine::MeshRenderer& Add(const std::string& name, float z, const std::string& shader, int queue = -1) {
    auto& o = scene().CreateObject(name);
    o.transform().localPosition = {0, 0, z};
    o.AddComponent<engine::MeshFilter>()->mesh = engine::Meshes::Quad({1, 1});
    auto* r = o.AddComponent<engine::MeshRenderer>();
    auto m = std::make_shared<engine::Material>();
    m->shader = shader;
    m->renderQueue = queue;
    r->SetSharedMaterial(m);
    return *r;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const auto& d : engine::CollectDraws(scene(), *camera)) names.push_back(d.object->name());
    return names;
  }
  engine::Camera* camera = nullptr;
};

// Distances are 10 and 15 for the walls, 14 and 11 for the glass. GlassNear is closer than WallFar
// but still comes after it, since the opaque group is finished first.
TEST_F(DrawOrder, OpaqueFrontToBackThenTransparentBackToFront) {
  Add("GlassNear", 1, "Transparent");
  Add("WallFar", 5, "Diffuse");
  Add("GlassFar", 4, "UnlitTransparent");
  Add("WallNear", 0, "Unlit");
  EXPECT_EQ(Order(), (std::vector<std::string>{"WallNear", "WallFar", "GlassFar", "GlassNear"}));
}

// Overlay is farthest, at 19, and would lead by depth alone; its queue of 4000 puts it last. Back
// at 13 precedes the pair at 12, where sorting order 1 goes before 5.
TEST_F(DrawOrder, QueueComesFirstThenDepthThenSortingOrder) {
  Add("Overlay", 9, "UnlitTransparent", 4000);
  Add("B", 2, "Transparent").sortingOrder = 5;
  Add("A", 2, "Transparent").sortingOrder = 1;
  Add("Back", 3, "Transparent");
  EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "A", "B", "Overlay"}));
}

TEST_F(DrawOrder, HiddenThingsAreLeftOut) {
  Add("Shown", 0, "Unlit");
  Add("Disabled", 0, "Unlit").SetEnabled(false);
  Add("Inactive", 0, "Unlit").gameObject().SetActive(false);
  Add("Behind", -20, "Unlit");  // behind the camera
  auto& far = Add("Aside", 0, "Unlit");
  far.transform().localPosition = {500, 0, 0};  // outside the view
  auto& empty = scene().CreateObject("NoMesh");
  // A renderer without a mesh filter must be skipped, not dereferenced.
  empty.AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shown"}));
}

TEST_F(DrawOrder, TextsAndParticlesSortWithTransparentDraws) {
  Add("Wall", 6, "Diffuse");
  auto& label = scene().CreateObject("Label");
  label.transform().localPosition = {0, 0, 2};
  label.AddComponent<engine::SdfText>()->text = "GO!";
  auto& top = scene().CreateObject("OnTop");
  top.transform().localPosition = {0, 0, 8};
  auto* t = top.AddComponent<engine::SdfText>();
  t->text = "PAUSED";
  // This font moves the text to the on-top queue. By depth, at 18, it would come before Sparks at
  // 14 and Label at 12.
  t->font = "SohomaExtrabold_SDF_DrawOnTop";
  auto& sparks = scene().CreateObject("Sparks");
  sparks.transform().localPosition = {0, 0, 4};
  // Emitting directly gives the system live particles without any frame having run.
  sparks.AddComponent<engine::ParticleSystem>()->Emit(3);
  auto& hidden = scene().CreateObject("HiddenLabel");
  hidden.AddComponent<engine::SdfText>()->text = "NO";
  hidden.AddComponent<engine::MeshRenderer>()->SetEnabled(false);  // a text's renderer hides it
  scene().CreateObject("Blank").AddComponent<engine::SdfText>();   // nothing to draw
  EXPECT_EQ(Order(), (std::vector<std::string>{"Wall", "Sparks", "Label", "OnTop"}));
  const auto draws = engine::CollectDraws(scene(), *camera);
  EXPECT_EQ(draws.back().queue, engine::kOnTopQueue);
}

// A dialog parked beside the view (to slide in later) is neither drawn nor laid out; a text whose
// box reaches into the view, or whose object sits just outside it, still is.
TEST_F(DrawOrder, TextsOutOfViewAreLeftOut) {
  auto text = [&](const std::string& name, glm::vec3 at, glm::vec2 box) {
    auto& o = scene().CreateObject(name);
    o.transform().localPosition = at;
    auto* t = o.AddComponent<engine::SdfText>();
    t->text = name;
    t->rectSize = box;
    return t;
  };
  text("Centre", {0, 0, 0}, {2, 1});
  text("Parked", {-25, 0, 0}, {2, 1});
  text("WideIntoView", {-12, 0, 0}, {12, 1});
  text("JustOutside", {-5, 0, 0}, {2, 1});  // text may overflow its box
  text("Behind", {0, 0, -20}, {2, 1});
  // The three share one depth, so this also expects ties to keep creation order.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Centre", "WideIntoView", "JustOutside"}));
  EXPECT_FALSE(engine::TextMayShow(*scene().Find("Parked"), {2, 1}, *camera));
  // The box is an argument, not read from the text, so one object can give both answers. A box 40
  // wide reaches 20 from its middle: from x -25 to -5.
  EXPECT_TRUE(engine::TextMayShow(*scene().Find("Parked"), {40, 1}, *camera));
}

TEST_F(DrawOrder, CamerasByDepthAndCastersWithoutTransparentOnes) {
  auto& b = scene().CreateObject("B");
  b.AddComponent<engine::Camera>()->depth = 2;
  auto& a = scene().CreateObject("A");
  a.AddComponent<engine::Camera>()->depth = -1;
  auto& off = scene().CreateObject("Off");
  off.AddComponent<engine::Camera>()->SetEnabled(false);
  std::vector<std::string> names;
  for (auto* c : engine::CamerasInDrawOrder(scene())) names.push_back(c->gameObject().name());
  // Cam keeps its default depth, which must fall between -1 and 2. Off is disabled and gets no
  // place.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Cam", "B"}));

  Add("Solid", 0, "Diffuse");
  Add("Glass", 0, "Transparent");
  Add("NoShadow", 0, "Diffuse").castShadows = false;
  auto casters = engine::CollectShadowCasters(scene());
  // Stops the test here if the list is empty, before the first element is read.
  ASSERT_EQ(casters.size(), 1u);
  EXPECT_EQ(casters[0].object->name(), "Solid");
}

}  // namespace

// Multisampling and the four shadow taps are left to hardware renderers.
TEST(SoftwareRenderer, IsToldByTheRendererString) {
  // One hardware entry begins with Mesa, the library that also provides llvmpipe and softpipe, so
  // that word alone must not count as software.
  const struct {
    const char* name;
    bool software;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Google SwiftShader", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(engine::IsSoftwareRenderer(c.name), c.software) << c.name;
}
