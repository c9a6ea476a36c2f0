// The simulated network's banner over the real play scene reads in the player's language, drawn
// in its script's face like every placed text.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "localisation/game_language.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

TEST(LocalisedAdverts, TheBannerReadsInTheLanguageInItsFace) {
  const struct {
    Language language;
    const char* text;
    const char* face;
  } cases[] = {
      {Language::Japanese, "広告", "NotoSansMonoCJKscBold_Jap_SDF"},
      {Language::Russian, "Реклама", "NotoSansMonoCJKscBold_Russian_SDF"},
      {Language::German, "Werbung", "SohomaExtrabold_SDF"},
      {Language::English, "Advertisement", "SohomaExtrabold_SDF"},
  };
  for (const auto& c : cases) {
    TempDir data;
    GameScene g(data.str());
    GameLanguage::SetSelectedLanguage(c.language);
    g.Start(1, 1, 5);  // the first pack shows banners from its third level on
    ASSERT_TRUE(g.WaitForPlay());
    ASSERT_TRUE(g.StepUntil([&] { return g.eng().activeScene()->Find("Main Camera/AdvertBanner/Label"); }, 300))
        << LanguageName(c.language);
    auto* label = g.eng().activeScene()->Find("Main Camera/AdvertBanner/Label")->GetComponent<engine::SdfText>();
    EXPECT_EQ(label->text, c.text) << LanguageName(c.language);
    EXPECT_EQ(label->font, c.face) << LanguageName(c.language);
  }
}

}  // namespace
