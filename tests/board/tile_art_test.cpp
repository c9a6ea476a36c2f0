// TileArt and ArtMesh on scene objects: the parts they make, what they hand the tile, clones.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "board/art_mesh.h"
#include "board/art_pieces.h"
#include "board/register_art.h"
#include "board/register_tiles.h"
#include "board/tile_art.h"
#include "board/tile_families.h"
#include "engine/core/scene_loader.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

class TileArtOnObjects : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(assets.str(), false);
    RegisterTileComponents(eng().registry());
    RegisterArtComponents(eng().registry());
    assets.Write("scenes/Board.json", R"({"objects": []})");
    eng().LoadSceneNow("Board");
  }
  engine::Scene& scene() { return *eng().activeScene(); }
  // A template with just the tile class (and its fields) and TileArt, cloned into the scene.
  Tile& Clone(const std::string& cls, const std::string& fields = "") {
    std::string name = "T" + std::to_string(++count_);
    assets.Write("templates/" + name + ".json", R"({"name": ")" + name + R"(", "components": [{"type": ")" + cls + "\"" +
                                                   fields + R"(}, {"type": "TileArt"}]})");
    return scene().Instantiate(*scene().Template(name).GetComponent<Tile>());
  }
  static GameObject* Child(const Tile& t, const std::string& name) {
    auto* c = t.transform().Find(name);
    return c ? &c->gameObject() : nullptr;
  }
  static float Width(const engine::Renderer& r) {
    glm::vec3 mn, mx;
    r.WorldBounds(mn, mx);
    return mx.x - mn.x;
  }
  int count_ = 0;
};

TEST_F(TileArtOnObjects, ThePlateIsTheTilesOwnRendererOneCellWideAndEveryPartHasAMesh) {
  Tile& t = Clone("TileCrossNorthEast");
  auto* r = t.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  glm::vec3 mn, mx;
  r->WorldBounds(mn, mx);
  EXPECT_NEAR(mx.x - mn.x, 4.5f, 1e-3f);
  EXPECT_NEAR(mx.y - mn.y, 4.5f, 1e-3f);
  EXPECT_GT(mn.z, art::Surface - 1e-3f);  // behind the rolling ball
  for (const char* part : {"Panel", "Bed", "Rails"}) {
    GameObject* c = Child(t, part);
    ASSERT_NE(c, nullptr) << part;
    auto* f = c->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(f && f->mesh) << part;
    EXPECT_FALSE(f->mesh->indices.empty()) << part;
    ASSERT_NE(c->GetComponent<engine::MeshRenderer>(), nullptr);
  }
  EXPECT_EQ(Child(t, "Bolts"), nullptr);  // movable: no bolts
  EXPECT_NE(Child(Clone("TileFixedCrossNorthEast"), "Bolts"), nullptr);
}

TEST_F(TileArtOnObjects, WithoutATileOnlyThePlateIsDrawn) {
  GameObject& o = scene().CreateObject("Plate");
  o.AddComponent<TileArt>();
  ASSERT_NE(o.GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_NEAR(Width(*o.GetComponent<engine::MeshRenderer>()), 4.5f, 1e-3f);
  ASSERT_EQ(o.transform().childCount(), 1u);
  EXPECT_EQ(o.transform().GetChild(0)->gameObject().name(), "Panel");
}

TEST_F(TileArtOnObjects, TheBlockHasNoTrackAndTheTileSizeIsAField) {
  Tile& t = Clone("TileSolid");
  EXPECT_NE(Child(t, "Block"), nullptr);
  EXPECT_EQ(Child(t, "Bed"), nullptr);
  assets.Write("templates/Big.json",
               R"({"name": "Big", "components": [{"type": "TileEastWest"}, {"type": "TileArt", "tileSize": 6}]})");
  Tile& big = scene().Instantiate(*scene().Template("Big").GetComponent<Tile>());
  EXPECT_NEAR(Width(*big.GetComponent<engine::MeshRenderer>()), 6.0f, 1e-3f);
}

TEST_F(TileArtOnObjects, ASpringHandsItsTileTheCoilAndPlateInTheirRelaxedPose) {
  struct Case {
    const char* cls;
    glm::vec3 open;
  } cases[] = {{"TileSpringNorth", {0, 1, 0}}, {"TileSpringSouth", {0, -1, 0}}, {"TileSpringEast", {1, 0, 0}},
               {"TileSpringWest", {-1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Tile& t = Clone(c.cls);
    ASSERT_TRUE(t.springObject);
    ASSERT_TRUE(t.springHitObject);
    EXPECT_EQ(t.springObject->transform().parent(), &t.transform());
    // The coil squashes along its local y, which points out of the open side.
    glm::vec3 up = t.springObject->transform().up();
    EXPECT_NEAR(glm::dot(up, c.open), 1.0f, 1e-4f);
    // At rest the plate sits where the coil's pivot is, and the pivot lies on the closed side.
    EXPECT_NEAR(glm::length(t.springHitObject->transform().position() - t.springObject->transform().position()), 0.0f, 1e-5f);
    EXPECT_LT(glm::dot(t.springObject->transform().position() - t.transform().position(), c.open), 0.0f);
    // The plate's face is ahead of the pivot by a coil's length: squashing the coil to t of its
    // length and moving the plate as the spring pose does keeps the coil's free end on the plate.
    glm::vec3 mn, mx;
    t.springHitObject->GetComponent<engine::MeshRenderer>()->WorldBounds(mn, mx);
    glm::vec3 plateCentre = (mn + mx) * 0.5f;
    EXPECT_GT(glm::dot(plateCentre - t.transform().position(), c.open), 0.0f);
  }
}

// The tile poses its spring by squashing the coil about its pivot and moving the plate; the
// coil's free end must stay on the plate's back in every pose.
TEST_F(TileArtOnObjects, ASquashedSpringKeepsItsCoilOnThePlate) {
  for (const char* cls : {"TileSpringNorth", "TileSpringWest"}) {
    SCOPED_TRACE(cls);
    Tile& t = Clone(cls);
    Step();  // the tile's start step takes the rest pose
    glm::vec3 open = glm::normalize(routing::NextWaypointOut(t.Type(), glm::vec3(0.0f), 4.5f));
    auto reach = [&](GameObject& o, bool far) {
      glm::vec3 mn, mx;
      o.GetComponent<engine::MeshRenderer>()->WorldBounds(mn, mx);
      float a = glm::dot(mn, open), b = glm::dot(mx, open);
      return far ? std::max(a, b) : std::min(a, b);
    };
    for (float tension : {1.0f, 0.65f, 0.3f}) {
      t.MoveSpring(tension);
      EXPECT_NEAR(reach(*t.springObject, true), reach(*t.springHitObject, false), 0.01f) << tension;
    }
    // Squashed, the plate has gone back towards the closed side.
    t.MoveSpring(1.0f);
    float relaxed = reach(*t.springHitObject, true);
    t.MoveSpring(0.3f);
    EXPECT_LT(reach(*t.springHitObject, true), relaxed - 0.9f);
  }
}

TEST_F(TileArtOnObjects, APortalHandsItsTileGemLitMaterialAndAHiddenEffect) {
  Tile& t = Clone("TilePortalEast", R"(, "tileColor": 2)");
  auto& p = dynamic_cast<PortalTileFamily&>(t);
  ASSERT_TRUE(p.portalGem);
  ASSERT_TRUE(p.portalGemMaterial);
  ASSERT_TRUE(p.portalEffect);
  ASSERT_TRUE(p.portalEffectMeshRenderer);
  ASSERT_TRUE(p.portalEffectMaterial);
  EXPECT_EQ(p.portalGem->transform().parent(), &t.transform());
  EXPECT_NE(p.portalGem->GetComponent<engine::MeshRenderer>()->sharedMaterial(), p.portalGemMaterial);
  EXPECT_EQ(p.portalGemMaterial->color, TilePalette{}.gemLit);
  EXPECT_EQ(p.portalEffectMeshRenderer->sharedMaterial(), p.portalEffectMaterial);
  EXPECT_TRUE(p.portalEffectMaterial->transparent());
  EXPECT_FALSE(p.portalEffect->gameObject().activeSelf());
  // The effect grows about the tile's centre.
  EXPECT_NEAR(glm::length(glm::vec2(p.portalEffect->localPosition)), 0.0f, 1e-6f);
  // Pair 2 takes the second portal colour.
  auto* ring = Child(t, "PortalRing")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(ring->sharedMaterial()->color, TilePalette{}.portal2);
  // Lit by a passing ball, the gem takes the lit material and the effect shows.
  Step();
  p.LightUpPortalGem(false);
  EXPECT_EQ(p.portalGem->GetComponent<engine::MeshRenderer>()->sharedMaterial(), p.portalGemMaterial);
  Step();
  EXPECT_TRUE(p.portalEffect->gameObject().activeSelf());
}

TEST_F(TileArtOnObjects, ColouredStartsAndFinishesTakeTheCarColours) {
  Tile& start = Clone("TileStartEast", R"(, "startTileType": 2)");
  Tile& finish = Clone("TileFinishWest", R"(, "startTileType": 3)");
  Tile& plain = Clone("TileFinishWest");
  auto colour = [&](const Tile& t) { return Child(t, "Marks")->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color; };
  EXPECT_EQ(colour(start), TilePalette{}.blue);
  EXPECT_EQ(colour(finish), TilePalette{}.yellow);
  EXPECT_EQ(colour(plain), TilePalette{}.finish);
}

// Colour is not the only tell: each car colour has its own shape on the bay and the car, and each
// portal pair its own socket and gem.
TEST_F(TileArtOnObjects, CarColoursAndPortalPairsDifferInShapeNotOnlyColour) {
  auto triangles = [](const GameObject* o) { return o->GetComponent<engine::MeshFilter>()->mesh->indices.size(); };
  std::set<std::size_t> bays, cars;
  for (int c : {1, 2, 3}) {
    Tile& finish = Clone("TileFinishWest", R"(, "startTileType": )" + std::to_string(c));
    GameObject* mark = Child(finish, "ColourMark");
    ASSERT_NE(mark, nullptr) << c;
    bays.insert(triangles(mark));
  }
  EXPECT_EQ(bays.size(), 3u);
  EXPECT_EQ(Child(Clone("TileFinishWest"), "ColourMark"), nullptr);
  for (const char* name : {"car.mark.red", "car.mark.blue", "car.mark.yellow"}) {
    auto mesh = art::PieceMesh(name);
    ASSERT_TRUE(mesh) << name;
    cars.insert(mesh->indices.size());
  }
  EXPECT_EQ(cars.size(), 3u);
  Tile& first = Clone("TilePortalEast");
  Tile& second = Clone("TilePortalEast", R"(, "tileColor": 2)");
  for (const char* part : {"GemSocket", tile_part::PortalGem}) {
    ASSERT_TRUE(Child(first, part) && Child(second, part)) << part;
    EXPECT_NE(triangles(Child(first, part)), triangles(Child(second, part))) << part;
  }
}

TEST_F(TileArtOnObjects, ASwitchCarriesItsTrackOnAChildTurningAboutTheTileCentre) {
  Tile& t = Clone("TileSwitchNorthEast");
  GameObject* part = Child(t, tile_part::SwitchTrack);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->transform().localPosition, glm::vec3(0.0f));
  ASSERT_NE(part->transform().Find("Bed"), nullptr);
  ASSERT_NE(part->transform().Find("Rails"), nullptr);
  EXPECT_EQ(Child(t, "Bed"), nullptr);  // no track left behind on the tile itself

  // A quarter turn clockwise on screen (-90 degrees about z) lays the drawn state-0 curve over
  // the curve of state 1, which a tile drawn in state 1 shows.
  Tile& next = Clone("TileSwitchNorthEast", R"(, "currentSwitchState": 1)");
  auto bounds = [](engine::Transform& bed) {
    glm::vec3 mn, mx;
    bed.gameObject().GetComponent<engine::MeshRenderer>()->WorldBounds(mn, mx);
    return std::pair(mn, mx);
  };
  part->transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
  auto [a0, a1] = bounds(*part->transform().Find("Bed"));
  auto [b0, b1] = bounds(*Child(next, tile_part::SwitchTrack)->transform().Find("Bed"));
  glm::vec3 offset = t.transform().position() - next.transform().position();
  EXPECT_NEAR(glm::length(a0 - (b0 + offset)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(a1 - (b1 + offset)), 0.0f, 1e-3f);
}

TEST_F(TileArtOnObjects, CloningADrawnTileOrBuildingAgainMakesNoSecondSetOfParts) {
  Tile& t = Clone("TileSpringNorth");
  std::size_t parts = t.transform().childCount();
  Tile& copy = scene().Instantiate(t);
  EXPECT_EQ(copy.transform().childCount(), parts);
  EXPECT_EQ(copy.springObject->transform().parent(), &copy.transform());
  copy.GetComponent<TileArt>()->Build();
  EXPECT_EQ(copy.transform().childCount(), parts);
}

TEST_F(TileArtOnObjects, PaletteColoursAreNamedAndAnUnknownNameIsALoadError) {
  assets.Write("templates/Pink.json", R"({"name": "Pink", "components": [{"type": "TileEastWest"},
      {"type": "TileArt", "palette": {"rail": "#FF00FF", "plate": [0, 0.5, 0, 1]}}]})");
  Tile& t = scene().Instantiate(*scene().Template("Pink").GetComponent<Tile>());
  EXPECT_EQ(Child(t, "Rails")->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color, glm::vec4(1, 0, 1, 1));
  EXPECT_EQ(t.GetComponent<engine::MeshRenderer>()->sharedMaterial()->color, glm::vec4(0, 0.5f, 0, 1));
  assets.Write("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "TileEastWest"},
      {"type": "TileArt", "palette": {"rails": "#FF00FF"}}]})");
  EXPECT_THROW(scene().Template("Bad"), engine::LoadError);
}

TEST_F(TileArtOnObjects, AnArtMeshNamingNoPieceSaysSoAndLeavesNoMesh) {
  GameObject& o = scene().CreateObject("Thing");
  auto* a = o.AddComponent<ArtMesh>();
  a->piece = "car.roof";
  EXPECT_FALSE(a->Build());
  EXPECT_EQ(o.GetComponent<engine::MeshFilter>(), nullptr);
  bool logged = false;
  for (const std::string& l : eng().log().lines()) logged = logged || l.find("no piece named 'car.roof'") != std::string::npos;
  EXPECT_TRUE(logged);
  a->piece = "car.body";
  EXPECT_TRUE(a->Build());
  EXPECT_FALSE(o.GetComponent<engine::MeshFilter>()->mesh->vertices.empty());
}

}  // namespace
