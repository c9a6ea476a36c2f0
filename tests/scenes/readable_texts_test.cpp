// Texts a player must read over changing backdrops sit on plates they contrast with: the play
// display's target and best, the shops' counters, and the gift scene's counters and prize names.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "tests/support/contrast.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::Contrast;
using testing_support::GameScene;
using testing_support::TempDir;

struct Plated {
  const char* scene;  // empty: the play scene
  const char* text;   // the text's object
  const char* plate;  // its plate, below the text or beside it
};

const Plated kPlated[] = {
    {"", "Main Camera/HUD/Target", "Main Camera/HUD/Target/Back"},
    {"", "Main Camera/HUD/Best", "Main Camera/HUD/Best/Back"},
    {"", "Main Camera/Cards/ShopCard/Counter", "Main Camera/Cards/ShopCard/Counter/Plate"},
    {"SceneMenu", "Cards/HintShop/Counter", "Cards/HintShop/Counter/Plate"},
    {"SceneMenu", "Cards/KeyShop/Counter/Text", "Cards/KeyShop/Counter/Plate"},
    {"SceneMysteryBox", "PlayerKeys", "PlayerKeys/Plate"},
    {"SceneMysteryBox", "PlayerHints", "PlayerHints/Plate"},
    {"SceneMysteryBox", "Box0/Label", "Box0/Label/Plate"},
    {"SceneMysteryBox", "Box2/Label", "Box2/Label/Plate"},
};

TEST(ReadableTexts, EachSitsOnAPlateItContrastsWith) {
  for (const Plated& p : kPlated) {
    SCOPED_TRACE(std::string(*p.scene ? p.scene : "SceneGame") + ": " + p.text);
    TempDir d;
    GameScene g(d.str());
    if (*p.scene) {
      g.eng().LoadSceneNow(p.scene);
      g.Step(1);
    } else {
      g.Start(4, 1, 2);  // the temple's pale sun behind the display
    }
    engine::GameObject* text = g.eng().activeScene()->Find(p.text);
    engine::GameObject* plate = g.eng().activeScene()->Find(p.plate);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(plate, nullptr);
    auto* sdf = text->GetComponent<engine::SdfText>();
    auto* face = plate->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(sdf, nullptr);
    ASSERT_NE(face, nullptr);
    EXPECT_GE(Contrast(sdf->faceColor, face->sharedMaterial()->color), 4.5f);
    // The plate lies behind the text (further from the camera along +z).
    EXPECT_GT(plate->transform().position().z, text->transform().position().z);
  }
}

}  // namespace
