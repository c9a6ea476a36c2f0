// Scene and template files: fields, references, clones and every kind of load error.
#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// A component with one field for each kind of value these tests load: numbers, a flag, text,
// vectors, references to an object or a component, and lists. The defaults are plain zeros and
// empty references, so a field the loader skipped stands out.
class Holder : public engine::Component {
 public:
  float speed = 0;
  int count = 0;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0};
  glm::vec4 tint{0};
  // Refers to an object as a whole, whereas peer and camera refer to a component on the object
  // that the file names.
  engine::Ref<engine::GameObject> target;
  engine::Ref<Holder> peer;
  engine::Ref<engine::Camera> camera;
  std::vector<engine::Ref<Holder>> tiles;
  std::vector<float> steps;
};

// Registers Holder with a fresh engine for each test and supplies a shared template. The tests
// then write scene files, load them at once and look at the live objects, or use LoadError when
// the load is meant to fail.
class SceneFiles : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(assets.str(), false);
    // The loader finds types and fields by these names, so they must be registered before a scene
    // that uses Holder is loaded. A member left out here would be reported as an unknown field.
    eng().registry()
        .Register<Holder>("Holder")
        .Field("speed", &Holder::speed)
        .Field("count", &Holder::count)
        .Field("flag", &Holder::flag)
        .Field("label", &Holder::label)
        .Field("offset", &Holder::offset)
        .Field("tint", &Holder::tint)
        .Field("target", &Holder::target)
        .Field("peer", &Holder::peer)
        .Field("camera", &Holder::camera)
        .Field("tiles", &Holder::tiles)
        .Field("steps", &Holder::steps);
    // The root's peer names its own child Gem, which gives the clone test a reference that stays
    // inside the copied hierarchy.
    assets.Write("templates/tile.json", R"({"name": "Tile", "components": [{"type": "Holder", "label": "proto",
        "peer": "Gem"}], "children": [{"name": "Gem", "components": [{"type": "Holder", "label": "gem"}]}]})");
  }
  // Writes the text as scene Bad, loads it and returns the error message, or an empty string if
  // the load succeeds. The file is overwritten on every call, and an exception of another type
  // passes through and fails the test.
  std::string LoadError(const std::string& json) {
    assets.Write("scenes/Bad.json", json);
    try {
      eng().LoadSceneNow("Bad");
    } catch (const engine::LoadError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SceneFiles, FieldsAndReferencesAreSet) {
  assets.Write("scenes/S.json", R"({"objects": [
    {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "fieldOfView": 40}]},
    {"name": "Board", "scale": 2, "rotation": [0, 0, 90], "children": [{"name": "Cell"}],
     "components": [{"type": "Holder", "speed": 1.5, "count": 3, "flag": true, "label": "x", "offset": [1, 2, 3],
        "tint": "#FF000080", "target": "Board/Cell", "camera": "Cam", "peer": null,
        "tiles": ["template:tile", "template:tile"], "steps": [0.5, 1]}]}]})");
  eng().LoadSceneNow("S");
  engine::Scene& s = *eng().activeScene();
  Holder* h = s.Find("Board")->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_FLOAT_EQ(h->speed, 1.5f);
  EXPECT_EQ(h->count, 3);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->offset, glm::vec3(1, 2, 3));
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(h->tint.a, 128.0f / 255.0f, 1e-6);
  // The file gives the path Board/Cell while the test looks up the bare name; both must lead to
  // the same object.
  EXPECT_EQ(h->target.get(), s.Find("Cell"));
  EXPECT_EQ(h->camera.get(), s.Find("Cam")->GetComponent<engine::Camera>());
  // A null in the file is allowed and leaves the reference empty.
  EXPECT_FALSE(h->peer);
  ASSERT_EQ(h->tiles.size(), 2u);
  EXPECT_EQ(h->tiles[0].get(), h->tiles[1].get());  // one template per scene
  EXPECT_TRUE(h->tiles[0]->gameObject().isTemplate());
  EXPECT_EQ(h->steps, (std::vector<float>{0.5f, 1.0f}));
  // Rotations are written in degrees, here a quarter turn about z.
  EXPECT_NEAR(s.Find("Board")->transform().eulerAngles().z, 90.0f, 1e-3);
  // Cell sets no scale of its own, so the 2 comes from its parent Board.
  EXPECT_NEAR(s.Find("Cell")->transform().lossyScale().x, 2.0f, 1e-6);
}

TEST_F(SceneFiles, CloneRemapsInternalReferencesAndKeepsOuterOnes) {
  assets.Write("scenes/S.json", R"({"objects": [{"name": "Root", "components": [{"type": "Holder",
      "tiles": ["template:tile"]}]}]})");
  eng().LoadSceneNow("S");
  engine::Scene& s = *eng().activeScene();
  Holder* root = s.Find("Root")->GetComponent<Holder>();
  // The list entry refers to the template itself, not to an object made from it, so this is the
  // original that the copy is compared with.
  Holder& proto = *root->tiles[0];
  // Passing a component clones its whole object, children included, and returns the matching
  // component of the copy. The quaternion is the identity, so only the position changes.
  Holder& copy = s.Instantiate(proto, {3, 4, 5}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(copy.gameObject().isTemplate());
  EXPECT_EQ(copy.gameObject().name(), "Tile(Clone)");
  EXPECT_EQ(copy.transform().position(), glm::vec3(3, 4, 5));
  EXPECT_EQ(copy.label, "proto");
  ASSERT_TRUE(copy.peer);
  EXPECT_NE(copy.peer.get(), proto.peer.get());  // points into the copy, not the template
  // The copied Gem must also hang below the copied root, not merely differ from the template's
  // Gem.
  EXPECT_EQ(copy.peer->transform().parent(), &copy.transform());
  // A scene clone keeps its reference to an object outside the copied hierarchy.
  copy.target = s.Find("Root")->ref();
  // This time the source is a live scene object and not a template: peer is moved to the new
  // copy's own child again, while target lies outside the hierarchy and stays on Root.
  Holder& second = s.Instantiate(copy);
  EXPECT_EQ(second.target.get(), s.Find("Root"));
  EXPECT_NE(second.peer.get(), copy.peer.get());
}

TEST_F(SceneFiles, AListMayNameAFolderOfTemplates) {
  // The b file is written before a, yet the list must come out as a, b: the order follows the
  // names and not the order in which the files were made.
  assets.Write("templates/set/b.json", R"({"name": "B", "components": [{"type": "Holder", "label": "b"}]})");
  assets.Write("templates/set/a.json", R"({"name": "A", "components": [{"type": "Holder", "label": "a"}]})");
  // Only the template files in the folder count, so the list below has two entries and not three.
  assets.Write("templates/set/notes.txt", "not a template");
  assets.Write("scenes/S.json", R"({"objects": [{"name": "R", "components": [{"type": "Holder", "tiles": "templates:set"}]}]})");
  eng().LoadSceneNow("S");
  Holder* h = eng().activeScene()->Find("R")->GetComponent<Holder>();
  ASSERT_EQ(h->tiles.size(), 2u);
  EXPECT_EQ(h->tiles[0]->label, "a");
  EXPECT_EQ(h->tiles[1]->label, "b");
  // A folder without templates is a load error that names the folder, not an empty list.
  EXPECT_NE(LoadError(R"({"objects": [{"name": "R", "components": [{"type": "Holder", "tiles": "templates:none"}]}]})")
                .find("no templates in assets/templates/none"),
            std::string::npos);
}

// The scene entry supplies the name and position, and the template supplies the rest. That
// Mine/Gem can be found shows that the template's child came along under the new name.
TEST_F(SceneFiles, ObjectFromTemplateKeepsItsOwnNameAndPose) {
  assets.Write("scenes/S.json",
               R"({"objects": [{"name": "Mine", "template": "tile", "position": [1, 0, 0]}]})");
  eng().LoadSceneNow("S");
  engine::GameObject* o = eng().activeScene()->Find("Mine");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->transform().position().x, 1.0f);
  EXPECT_NE(eng().activeScene()->Find("Mine/Gem"), nullptr);
}

struct ErrorCase {
  // A label for the case, printed when a check fails; it is not compared with anything.
  const char* what;
  const char* json;
  const char* expected;  // a fragment of the message
};

TEST_F(SceneFiles, LoadErrorsNameFileObjectAndField) {
  // The numeric cases fail at different stages. 1e309 is beyond a double, whose limit is about
  // 1.8e308, so it is refused as invalid JSON; 1e300 fits a double but not a float, whose limit is
  // about 3.4e38, so the field refuses it. For an int the limit is 2147483647.
  const ErrorCase cases[] = {
      {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "object 'A': unknown component type 'Nope'"},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sped": 1}]}]})",
       "object 'A': field 'sped': unknown field of Holder"},
      {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}]})",
       "field 'speed': expected a number"},
      {"int from float", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 1.5}]}]})",
       "field 'count': expected a whole number"},
      {"dangling reference", R"({"objects": [{"name": "A", "children": [{"name": "B",
          "components": [{"type": "Holder", "target": "Nowhere"}]}]}]})",
       "object 'A/B': field 'target': no object 'Nowhere'"},
      {"wrong component", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "camera": "A"}]}]})",
       "has no component of the field's type"},
      {"missing template", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "tiles": ["template:x"]}]}]})",
       "template 'x' not found"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key 'colour'"},
      {"bad json", R"({"objects": [)", "not valid JSON"},
      {"no objects", R"({"things": []})", "needs an \"objects\" array"},
      {"unnamed object", R"({"objects": [{}]})", "object without a name"},
      {"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "tint": "#GG0000"}]}]})",
       "bad hex digit"},
      {"number beyond double", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e309}]}]})",
       "object 'A': field 'speed': not valid JSON"},
      {"number beyond float", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e300}]}]})",
       "object 'A': field 'speed': number out of range"},
      {"int beyond int", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 99999999999}]}]})",
       "object 'A': field 'count': whole number out of range"},
      {"position beyond float", R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
       "object 'A': field 'position': number out of range"},
      {"mesh too fine", R"({"objects": [{"name": "A", "components": [{"type": "MeshFilter",
          "mesh": {"shape": "sphere", "rings": 100000000}}]}]})",
       "object 'A': field 'mesh': shape parameter 'rings' must be a whole number from 1 to 512"},
      {"inline material beyond float", R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer",
          "materials": [{"color": [1, 1, 1e39, 1]}]}]}]})",
       "material.color': number out of range"},
  };
  // Each message must name the scene file as well as contain the expected fragment. The label and
  // the full message are printed on failure, since every case goes through these same two checks.
  for (const auto& c : cases) {
    std::string msg = LoadError(c.json);
    EXPECT_NE(msg.find("Bad.json"), std::string::npos) << c.what << ": " << msg;
    EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
  }
  // An empty file has to be an error too; an empty message would mean that it had loaded.
  EXPECT_NE(LoadError("").size(), 0u);
}

TEST_F(SceneFiles, TemplateAndMaterialFilesOutOfRangeAreLoadErrors) {
  // The line break puts the position on the second line, which is where the 2 in the expected
  // far.json:2: comes from.
  assets.Write("templates/far.json", "{\"name\": \"Far\",\n \"position\": [0, 1e309, 0]}");
  // The scene itself is valid, so the message must point to the template file and to the object's
  // name there, Far, rather than only to A.
  std::string msg = LoadError(R"({"objects": [{"name": "A", "template": "far"}]})");
  EXPECT_NE(msg.find("far.json:2:"), std::string::npos) << msg;
  EXPECT_NE(msg.find("object 'Far': field 'position'"), std::string::npos) << msg;
  assets.Write("materials/hot.json", R"({"shader": "Standard", "color": [1e309, 0, 0]})");
  // The material is given by name, so its file is read while the scene loads, and a bad number in
  // it must stop the load.
  msg = LoadError(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "materials": ["hot"]}]}]})");
  EXPECT_NE(msg.find("hot.json"), std::string::npos) << msg;
  EXPECT_NE(msg.find("field 'color'"), std::string::npos) << msg;
}

TEST_F(SceneFiles, MissingSceneIsAnError) {
  EXPECT_THROW(eng().LoadSceneNow("NoSuchScene"), engine::LoadError);
}

TEST_F(SceneFiles, FindByPathAndName) {
  assets.Write("scenes/S.json", R"({"objects": [{"name": "A", "children": [{"name": "B", "active": false,
      "children": [{"name": "C"}]}]}]})");
  eng().LoadSceneNow("S");
  engine::Scene& s = *eng().activeScene();
  // A bare name is found at any depth, while a path is followed level by level. That is why A/C
  // finds nothing below: it leaves out B.
  EXPECT_EQ(s.Find("A/B/C"), s.Find("C"));
  EXPECT_NE(s.Find("C"), nullptr);  // inactive objects are found too
  // C is not switched off itself; it counts as inactive because its parent B is.
  EXPECT_FALSE(s.Find("C")->activeInHierarchy());
  EXPECT_EQ(s.Find("A/C"), nullptr);
}

}  // namespace
