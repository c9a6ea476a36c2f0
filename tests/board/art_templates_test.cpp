// The shipped art: every tile template of every theme, the balls, cars and scene pieces, and
// whether a rolling ball ever passes through what the tiles draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "board/art_metrics.h"
#include "board/art_pieces.h"
#include "board/ball.h"
#include "board/register_art.h"
#include "board/register_tiles.h"
#include "board/tile_art.h"
#include "board/tile_families.h"
#include "board/track_path.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using Json = nlohmann::json;

Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return Json::parse(ss.str());
}

class ShippedArt : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(testing_support::RepoAssets(), false);
    RegisterTileComponents(eng().registry());
    RegisterBallComponents(eng().registry());
    RegisterArtComponents(eng().registry());
    eng().LoadSceneNow("EngineTest");
    index = ReadJson(testing_support::RepoAssets() + "/art/tiles.json");
  }
  engine::Scene& scene() { return *eng().activeScene(); }
  GameObject& Clone(const std::string& templ) { return scene().Instantiate(scene().Template(templ)); }

  // Every vertex of every renderer below the object, in world space, except the named parts.
  static std::vector<glm::vec3> Vertices(const GameObject& o, const std::set<std::string>& skip) {
    std::vector<glm::vec3> out;
    if (skip.count(o.name())) return out;
    if (auto* f = o.GetComponent<engine::MeshFilter>(); f && f->mesh) {
      glm::mat4 m = o.transform().localToWorldMatrix();
      for (const glm::vec3& v : f->mesh->vertices) out.push_back(glm::vec3(m * glm::vec4(v, 1.0f)));
    }
    for (engine::Transform* c : o.transform().children()) {
      auto more = Vertices(c->gameObject(), skip);
      out.insert(out.end(), more.begin(), more.end());
    }
    return out;
  }

  Json index;
};

TEST_F(ShippedArt, TheIndexNamesEveryThemeAndEachFolderHoldsExactlyItsCodes) {
  ASSERT_EQ(index["tileSize"].get<float>(), art::CellSize);
  std::set<int> themes;
  for (const Json& t : index["themes"]) {
    themes.insert(t["theme"].get<int>());
    std::set<std::string> listed, present;
    for (const Json& c : t["codes"]) listed.insert(std::to_string(c.get<int>()) + ".json");
    for (const auto& f : std::filesystem::directory_iterator(testing_support::RepoAssets() + "/templates/" +
                                                             t["folder"].get<std::string>()))
      present.insert(f.path().filename().string());
    EXPECT_EQ(listed, present) << t["name"];
    EXPECT_TRUE(eng().assets().LoadMaterial(t["background"].get<std::string>())) << t["name"];
    EXPECT_TRUE(eng().assets().LoadMaterial(t["tileBox"].get<std::string>())) << t["name"];
  }
  EXPECT_EQ(themes, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ShippedArt, EveryTileTemplateAnswersItsCodeAndIsDrawnOneCellWide) {
  int tiles = 0;
  for (const Json& theme : index["themes"]) {
    for (const Json& c : theme["codes"]) {
      int code = c.get<int>();
      std::string name = theme["folder"].get<std::string>() + "/" + std::to_string(code);
      SCOPED_TRACE(name);
      GameObject& templ = scene().Template(name);
      ASSERT_NE(templ.GetComponent<Tile>(), nullptr);
      EXPECT_EQ(static_cast<int>(templ.GetComponent<Tile>()->Type()), code);
      ASSERT_NE(templ.GetComponent<TileArt>(), nullptr);
      GameObject& o = scene().Instantiate(templ);
      Tile& t = *o.GetComponent<Tile>();
      EXPECT_EQ(static_cast<int>(t.Type()), code);
      auto* r = o.GetComponent<engine::MeshRenderer>();
      ASSERT_NE(r, nullptr);
      glm::vec3 mn, mx;
      r->WorldBounds(mn, mx);
      EXPECT_NEAR(mx.x - mn.x, art::CellSize, 1e-3f);
      EXPECT_NEAR(mx.y - mn.y, art::CellSize, 1e-3f);
      for (engine::MeshRenderer* part : o.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        auto* f = part->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(f && f->mesh) << part->gameObject().name();
        EXPECT_FALSE(f->mesh->indices.empty()) << part->gameObject().name();
        ASSERT_TRUE(part->sharedMaterial()) << part->gameObject().name();
      }
      const routing::CodeInfo& info = routing::Info(t.Type());
      if (info.spring) {
        EXPECT_TRUE(t.springObject);
        EXPECT_TRUE(t.springHitObject);
      }
      if (auto* p = dynamic_cast<PortalTileFamily*>(&t)) {
        EXPECT_TRUE(p->portalGem && p->portalGemMaterial && p->portalEffect && p->portalEffectMeshRenderer &&
                    p->portalEffectMaterial);
      }
      if (info.switches) {
        EXPECT_NE(o.transform().Find(tile_part::SwitchTrack), nullptr);
      }
      ++tiles;
    }
  }
  EXPECT_GT(tiles, 200);
}

// A ball rolls with its centre on the route's centre line in the tile's centre plane; a car rides
// 0.12 further back on its wheels, 2.2 long and 1.2 wide, starting 1 unit out from a start tile's
// centre. Nothing a tile draws (other than the spring's moving plate, which gives way, and the
// portal's effect) may reach into the ball, or under the car above the road.
class ShippedThemeArt : public ShippedArt, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedThemeArt, NoRollingBallOrCarPassesThroughWhatATileDraws) {
  const std::set<std::string> moving = {tile_part::SpringCoil, tile_part::SpringPlate, tile_part::PortalEffect};
  int checked = 0;
  for (const Json& theme : index["themes"]) {
    if (theme["name"] != GetParam()) continue;
    ++checked;
    bool road = theme["name"] == "car";
    for (const Json& c : theme["codes"]) {
      std::string name = theme["folder"].get<std::string>() + "/" + std::to_string(c.get<int>());
      SCOPED_TRACE(name);
      GameObject& o = Clone(name);
      Tile& t = *o.GetComponent<Tile>();
      // Only what stands out of the surface can be in the way.
      std::vector<glm::vec3> verts;
      for (const glm::vec3& v : Vertices(o, moving))
        if (v.z < art::Surface - 0.02f) verts.push_back(v);
      for (const TrackRoute& r : TrackRoutesOf(t)) {
        Path centre = RoutePath(r, art::CellSize, 0.15f);
        int inside = 0;
        if (road) {
          // The car's footprint at every place its centre passes.
          if (t.IsStartTile()) centre = SubPath(centre, 1.0f, Length(centre));
          for (const PathPoint& p : centre)
            for (const glm::vec3& v : verts) {
              glm::vec3 d = v - p.position;
              inside += std::abs(glm::dot(d, p.tangent)) < 1.1f && std::abs(glm::dot(d, p.side)) < 0.6f;
            }
        } else {
          for (const glm::vec3& v : verts) {
            float lateral = DistanceXY(centre, glm::vec2(v));
            inside += std::sqrt(lateral * lateral + v.z * v.z) < art::BallRadius - 0.02f;
          }
        }
        EXPECT_EQ(inside, 0) << "route " << static_cast<int>(r.from) << "-" << static_cast<int>(r.to);
      }
    }
  }
  EXPECT_EQ(checked, 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, ShippedThemeArt, ::testing::Values("normal", "car", "ice", "temple", "multi"));

TEST_F(ShippedArt, BallsAreTaggedTriggersOfTheBallRadiusInTheirColours) {
  std::set<std::tuple<float, float, float>> colours;
  for (const char* name : {"balls/Normal", "balls/Ice", "balls/Temple", "balls/Gumball", "balls/GumballRed",
                           "balls/GumballBlue", "balls/GumballGreen", "balls/GumballPink", "balls/GumballOrange",
                           "balls/GumballPurple"}) {
    SCOPED_TRACE(name);
    GameObject& b = Clone(name);
    EXPECT_EQ(b.tag, "Ball");
    auto* col = b.GetComponent<engine::BoxCollider>();
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger);
    auto* r = b.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    glm::vec3 mn, mx;
    r->WorldBounds(mn, mx);
    EXPECT_NEAR(mx.x - mn.x, 2 * art::BallRadius, 1e-3f);
    glm::vec4 c = r->sharedMaterial()->color;
    colours.insert({c.r, c.g, c.b});
    Ball* ball = b.GetComponent<Ball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Type, BallType::Ball);
    EXPECT_TRUE(ball->soundMoving && ball->soundCrash && ball->soundSpringBounce);
    EXPECT_TRUE(ball->soundMoving->loop);  // started once per roll, stopped explicitly
    EXPECT_TRUE(ball->soundMoving->clip && ball->soundCrash->clip && ball->soundSpringBounce->clip);
    // A gumball's colour is the one the Multi theme paints it in.
    if (std::string(name).find("Gumball") != std::string::npos) {
      EXPECT_EQ(ball->gameTheme, GameTheme::Multi);
      EXPECT_NEAR(glm::length(ball->GumballColor - c), 0.0f, 1e-6f);
    }
  }
  EXPECT_EQ(colours.size(), 10u);
  // The game's own gumball colour is the default one.
  glm::vec4 gumball = Clone("balls/Gumball").GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
  EXPECT_NEAR(glm::length(gumball - glm::vec4(1.0f, 0.9f, 0.1f, 1.0f)), 0.0f, 3e-3f);
}

TEST_F(ShippedArt, CarsFaceEastOnTheirWheelsInTheirColours) {
  const std::pair<const char*, glm::vec4> cars[] = {
      {"cars/CarRed", glm::vec4(223, 26, 26, 255) / 255.0f},
      {"cars/CarBlue", glm::vec4(12, 70, 244, 255) / 255.0f},
      {"cars/CarYellow", glm::vec4(212, 198, 0, 255) / 255.0f},
      {"cars/Car", glm::vec4(223, 26, 26, 255) / 255.0f},
  };
  for (auto [name, colour] : cars) {
    SCOPED_TRACE(name);
    GameObject& car = Clone(name);
    car.transform().localPosition = glm::vec3(0, 0, art::CarDepth);
    EXPECT_EQ(car.tag, "Ball");
    engine::Transform* body = car.transform().Find("Body");
    ASSERT_NE(body, nullptr);
    auto* r = body->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    glm::vec4 c = r->sharedMaterial()->color;
    EXPECT_NEAR(glm::length(c - colour), 0.0f, 3e-3f);
    glm::vec3 mn, mx;
    r->WorldBounds(mn, mx);
    EXPECT_NEAR(mx.x - mn.x, 2.2f, 0.05f);  // long along +x
    EXPECT_LT(mx.y - mn.y, 1.3f);
    // Headlights at the front (+x), wheels down on the surface.
    glm::vec3 l0, l1;
    car.transform().Find("Lights")->gameObject().GetComponent<engine::MeshRenderer>()->WorldBounds(l0, l1);
    EXPECT_GT(l0.x, 0.9f);
    glm::vec3 w0, w1;
    car.transform().Find("Wheels")->gameObject().GetComponent<engine::MeshRenderer>()->WorldBounds(w0, w1);
    EXPECT_NEAR(w1.z, art::Surface, 1e-3f);
    Ball* ball = car.GetComponent<Ball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Type, BallType::Car);
    EXPECT_EQ(ball->gameTheme, GameTheme::Car);
    EXPECT_EQ(ball->carBody.get(), &body->gameObject());
    ASSERT_TRUE(ball->skidMarker1 && ball->skidMarker2 && ball->smokeParticles);
    EXPECT_NEAR(ball->skidMarker1->position().z, art::Surface, 1e-4f);  // tyre marks on the road
    EXPECT_LT(ball->skidMarker1->position().x, 0.0f);                   // from the rear wheels
    EXPECT_TRUE(ball->soundMoving && ball->soundCrash && ball->soundSpringBounce);
  }
}

TEST_F(ShippedArt, TheScenePiecesLoadWithTheirMeshes) {
  for (const char* name : {"scene/TileBox", "scene/GameBackground", "scene/HintHand", "scene/GoSign"}) {
    SCOPED_TRACE(name);
    GameObject& o = Clone(name);
    auto renderers = o.GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) {
      auto* f = r->GetComponent<engine::MeshFilter>();
      ASSERT_TRUE(f && f->mesh && !f->mesh->vertices.empty()) << r->gameObject().name();
      EXPECT_TRUE(r->sharedMaterial()) << r->gameObject().name();
    }
  }
  // The hand's fingertip is 1 above and 0.4 left of its pivot: turned half round at double size
  // it touches a point 2 below and 0.8 right of the pivot, where the fast-forward pointer aims.
  GameObject& hand = Clone("scene/HintHand");
  glm::vec3 mn, mx;
  hand.transform().Find("Glove")->gameObject().GetComponent<engine::MeshRenderer>()->WorldBounds(mn, mx);
  EXPECT_NEAR(mx.y, 1.0f, 1e-3f);
}

TEST_F(ShippedArt, AtFourByFourTheFrameHoldsTheBoardWithARim) {
  GameObject& box = Clone("scene/TileBox");
  auto* r = box.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  glm::vec3 mn, mx;
  r->WorldBounds(mn, mx);
  float board = 4 * art::CellSize;
  EXPECT_GT(mx.x - mn.x, board);
  EXPECT_LT(mx.x - mn.x, board + 2.0f);
  EXPECT_NEAR(mx.x - mn.x, mx.y - mn.y, 1e-3f);  // lies in the board's plane: local z became world y
  EXPECT_LT(mx.z - mn.z, 1.5f);
  // The rim stands out of the floor towards the camera.
  EXPECT_LT(box.transform().TransformDirection({0, 1, 0}).z, -0.99f);
}

TEST_F(ShippedArt, EveryPieceNameBuildsAMesh) {
  for (const std::string& n : art::PieceNames()) {
    auto m = art::PieceMesh(n);
    ASSERT_TRUE(m) << n;
    EXPECT_FALSE(m->indices.empty()) << n;
  }
}

}  // namespace
