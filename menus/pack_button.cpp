// A pack button's texts, look and picture for its pack, and its per-theme colours.
#include "menus/pack_button.h"

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/level_pack_manager.h"
#include "levels/text_format.h"
#include "localisation/display_forms.h"
#include "localisation/game_language.h"
#include "menus/menu_text.h"
#include "menus/pack_padlock_unlock.h"
#include "menus/theme_slots.h"

namespace {

// Turns a theme and pack number into the look of one button. SetPackState reads the pack from
// LevelPackManager, fills in texts, icons and pictures, and records the result in isLocked.
// SetTheme then applies the colours from the maps built in the constructor and picks a background
// by theme and isLocked. SetPackState therefore has to run before SetTheme, or the background
// follows the previous lock state.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

// A copy of the template material with the picture (none when it is missing or not a texture).
std::shared_ptr<engine::Material> WithPicture(const std::shared_ptr<engine::Material>& tmpl, const std::string& name) {
  // Works on a copy so that setting the picture does not change other objects using the same
  // material. Without a template a new material is made, so the result is never null.
  auto m = tmpl ? tmpl->Copy() : std::make_shared<engine::Material>();
  m->mainTexture = engine::Engine::Get().assets().LoadTexture(name);
  return m;
}

}  // namespace

// Fills the five colour maps from one table, a row per theme, so that a theme's colours can be
// read and changed together. A theme left out of the table would get Normal's colours through
// GetColor.
PackButton::PackButton() {
  using T = GameTheme;
  auto row = [](ColourMap& m, T t, Color32 c) { m[t] = c; };
  const struct {
    T theme;
    Color32 title, titleShadow, stars, desc, descShadow;
  } table[] = {
      {T::Normal, {96, 61, 20}, {181, 125, 61}, {221, 205, 123}, {242, 232, 189}, {115, 82, 51}},
      {T::Car, {40, 103, 53}, {113, 186, 102}, {214, 237, 207}, {32, 124, 35}, {54, 185, 35}},
      {T::Ice, {58, 105, 152}, {145, 196, 249}, {242, 240, 231}, {65, 132, 180}, {64, 172, 249}},
      {T::Temple, {96, 72, 15}, {201, 170, 108}, {229, 223, 192}, {135, 97, 8}, {234, 197, 122}},
      {T::Multi, {112, 48, 139}, {226, 132, 240}, {227, 223, 202}, {171, 64, 214}, {228, 181, 236}},
  };
  for (const auto& r : table) {
    row(packTitleTextColors, r.theme, r.title);
    row(packTitleTextShadowColors, r.theme, r.titleShadow);
    row(packStarsOrLockedTextColors, r.theme, r.stars);
    row(packDescriptionOrKeysTextColors, r.theme, r.desc);
    row(packDescriptionShadowsTextColors, r.theme, r.descShadow);
  }
}

// Locked and unlocked branches each set the same icons explicitly, because a button can be filled
// again for another pack and would otherwise keep parts of its earlier state.
void PackButton::SetPackState(GameTheme theme, int packNumber) {
  // Hidden up front because only one case below, an unlocked pack with no star won, shows it
  // again.
  Show(packExclamationMark, false);
  LevelPackManager& packs = LevelPackManager::Instance();
  LevelPack* pack = packs.GetLevelPack(theme, packNumber);
  // With no such pack the button keeps its earlier texts, pictures and isLocked; only the
  // exclamation mark has changed.
  if (!pack) return;
  if (engine::SdfText* t = packTitleText.get()) t->text = GameLanguage::LocalizedText(pack->PackTitle);
  if (engine::SdfText* t = packDescriptionText.get()) t->text = LocalizedCapitals(pack->PackDescription);
  // Built from the theme number and pack number: Temple (4), pack 2 gives "Themes/4/2".
  const std::string packPicture = FormatInts("Themes/{0}/{1}", {static_cast<int>(theme), packNumber});
  PackPadlockUnlock* padlock = padlockLarge.get();
  if (pack->IsLocked()) {
    isLocked = true;
    Show(packStarIcon, false);
    Show(packLockGreyRectangle, true);
    Show(packKeyIcon, true);
    Show(packLockIcon, true);
    if (engine::TextMesh* k = packKeysCostText.get()) {
      // The unlocked branch switches this object off, so it has to be switched on again here
      // before its text can be seen.
      k->gameObject().SetActive(true);
      k->text = FormatInts("{0}", {pack->KeysToUnlock});
    }
    // A locked pack shows its key cost instead of a percentage, so any text from an earlier
    // unlocked pack is cleared.
    if (engine::SdfText* s = packStarsOrLockedText.get()) s->text = "";
    Show(packLockedUIParent, true);
    if (padlock) padlock->ResetPadlockAnimation(true);
    pictureName_ = packPicture;
  } else {
    isLocked = false;
    Show(packLockIcon, false);
    Show(packLockGreyRectangle, false);
    Show(packKeyIcon, false);
    if (engine::TextMesh* k = packKeysCostText.get()) k->gameObject().SetActive(false);
    Show(packStarIcon, true);
    if (padlock) padlock->ResetPadlockAnimation(false);
    Show(packLockedUIParent, false);
    int won = 0, total = 0;
    // The two counts decide the rest. Of 30 stars, 0 won shows the exclamation mark and plays the
    // padlock, 1 won hides the padlock, and 30 won also swaps the picture for the full-stars icon.
    packs.GetPackCompletionStars(theme, packNumber, won, total);
    const std::string percent = PackPercentText(won, total);
    if (engine::SdfText* s = packStarsOrLockedText.get()) s->text = percent;
    // An empty pack has no star to win, so it is not waiting for its first one.
    if (total <= 0 || won != 0) {
      if (padlock) padlock->gameObject().SetActive(false);
    } else {
      Show(packExclamationMark, true);
      if (padlock) padlock->ShowAnimation();
    }
    // Every star of an empty pack is "won" (0 of 0): only a pack with levels earns the icon.
    pictureName_ = total > 0 && won == total ? "FullStarsFlavourIcon" : packPicture;
  }
  // The member is replaced by its own copy, so the scene's material serves as the template for the
  // first call and later calls copy the previous result. Only the picture differs between them.
  packFlavorMaterial = WithPicture(packFlavorMaterial, pictureName_);
  if (engine::Renderer* r = packFlavorRenderer.get()) r->SetSharedMaterial(packFlavorMaterial);
  // The back depends on the theme alone, for example "Themes/4/Back", so all packs of a theme
  // share it.
  packFlavorBackMaterial = WithPicture(packFlavorBackMaterial, FormatInts("Themes/{0}/Back", {static_cast<int>(theme)}));
  if (engine::Renderer* r = packFlavorBackRenderer.get()) r->SetSharedMaterial(packFlavorBackMaterial);
}

void PackButton::SetTheme(GameTheme theme) {
  SetPackButtonColours(theme);
  // Both slot lists hold pointers to the members in theme number order: Classic, Car, Ice, Temple,
  // Multi. The two lists must keep the same order.
  const ThemeSlots<engine::Ref<engine::GameObject>> unlocked{&unlockedClassicBackground, &unlockedCarBackground,
                                                             &unlockedIceBackground, &unlockedTempleBackground,
                                                             &unlockedMultiBackground};
  const ThemeSlots<engine::Ref<engine::GameObject>> locked{&lockedClassicBackground, &lockedCarBackground,
                                                           &lockedIceBackground, &lockedTempleBackground,
                                                           &lockedMultiBackground};
  ShowOneBackground(unlocked, locked, theme, isLocked);
}

// Falls back to Normal's colour for an unknown theme, and to opaque white if the map lacks Normal
// too.
glm::vec4 PackButton::GetColor(GameTheme theme, const ColourMap& map) {
  auto it = map.find(theme);
  if (it == map.end()) it = map.find(GameTheme::Normal);
  return it == map.end() ? glm::vec4(1.0f) : it->second.ToVec4();
}

void PackButton::SetPackButtonColours(GameTheme theme) {
  SetTextColours(packTitleText.get(), GetColor(theme, packTitleTextColors), true,
                 GetColor(theme, packTitleTextShadowColors));
  SetTextColours(packDescriptionText.get(), GetColor(theme, packDescriptionOrKeysTextColors), true,
                 GetColor(theme, packDescriptionShadowsTextColors));
  SetTextColours(packStarsOrLockedText.get(), GetColor(theme, packStarsOrLockedTextColors), false, {});
  // The key cost takes the stars' colour, as it stands in for the percentage on a locked button.
  // It is a TextMesh, so it cannot go through SetTextColours.
  if (engine::TextMesh* k = packKeysCostText.get()) k->color = GetColor(theme, packStarsOrLockedTextColors);
}

void PackButton::SetTextColours(engine::SdfText* text, glm::vec4 faceColour, bool underlay, glm::vec4 underlayColour) {
  if (!text) return;
  text->faceColor = faceColour;
  // Without underlay only the face colour changes; an underlay already set on the text is left as
  // it is.
  if (!underlay) return;
  text->underlay = true;
  text->underlayColor = underlayColour;
  text->underlayOffset = {0.65f, -0.65f};
  text->underlayDilate = 0.0f;
  text->underlaySoftness = 0.0f;
}
