// The pack list and the level grid: slots made once per scene, refilled for each theme and pack,
// slid in and out, pre-scrolled to the player's progress.
#include "menus/level_select_menu.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/text_format.h"
#include "levels/theme_manager.h"
#include "localisation/game_language.h"
#include "menus/level_button.h"
#include "menus/pack_button.h"
#include "play/ui_helpers.h"

namespace {

// Fills two button lists, the packs of a theme and the levels of a pack, and slides them in and
// out. The first Initialise call for a list clones its slots from the master button; later calls
// reuse them, so each refill resets what the last one left. Show and Hide only arm the per-slot
// timers and set the in/out flags; Update then moves the slots through SlideStep. The
// showingLevels flag decides which list BackButton closes. The masters must be scaled before any
// slot is cloned, because clones and rest positions take over the scaled values.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

void SetLocalY(engine::Transform& t, float y) { t.localPosition.y = y; }

// Never returns, so the checks in Awake can go on to use a pointer once its null test has passed.
[[noreturn]] void Refuse(const engine::GameObject& owner, const std::string& what) {
  throw engine::LoadError("LevelSelectMenu on '" + owner.name() + "': " + what);
}

}  // namespace

// CreatePackSlots and CreateLevelSlots dereference both parents and both masters without a test;
// they rely on these checks having thrown for a scene that lacks one.
void LevelSelectMenu::Awake() {
  // Every slot is a copy of these; a scene without them cannot show a single list.
  if (!levelSelectCamera) Refuse(gameObject(), "levelSelectCamera is not set");
  if (!mainMenuCamera) Refuse(gameObject(), "mainMenuCamera is not set");
  if (!levelButtonParent || !packButtonParent) Refuse(gameObject(), "both button parents must be set");
  const LevelButton* level = masterLevelButton.get();
  if (!level) Refuse(gameObject(), "masterLevelButton is not set");
  if (!level->GetComponent<engine::Collider>()) Refuse(gameObject(), "masterLevelButton has no collider");
  if (!level->levelText || !level->levelTextHighlight || !level->lockObject || !level->star1 || !level->star2 ||
      !level->star3 || !level->starInactive1 || !level->starInactive2 || !level->starInactive3)
    Refuse(gameObject(), "masterLevelButton misses its number texts, stars or padlock");
  const PackButton* pack = masterPackButton.get();
  if (!pack) Refuse(gameObject(), "masterPackButton is not set");
  if (!pack->GetComponent<engine::Collider>()) Refuse(gameObject(), "masterPackButton has no collider");
  if (!pack->packTitleText || !pack->packDescriptionText || !pack->packStarsOrLockedText)
    Refuse(gameObject(), "masterPackButton misses its title, subtitle or percentage text");
}

void LevelSelectMenu::Start() {
  Show(scrollBlurLine, false);
  if (engine::Transform* key = keyTransform.get())
    if (const engine::Camera* cam = mainMenuCamera.get())
      UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_TOP_LEFT, 0.925f, 0.25f, *key, *cam);
  SetKeyText();
  ShowKeyCounter(false);
  // InitialisePackButtons makes the same call, so whichever runs first does the scaling and the
  // other does nothing.
  ScalePackButtonMasterForDeviceScreens();
}

void LevelSelectMenu::SetKeyText() {
  if (engine::SdfText* t = curKeyText.get()) t->text = FormatInts("{0}", {GameSaveState::Instance().GetCurrentKeys()});
}

void LevelSelectMenu::ShowKeyCounter(bool on) {
  if (engine::Transform* key = keyTransform.get()) key->gameObject().SetActive(on);
}

void LevelSelectMenu::ScalePackButtonMasterForDeviceScreens() {
  // The steps below multiply the fields in place, so a second run would compound them: a
  // levelPackHeight of 1.8 becomes 1.656 on the tall-phone branch, and would become about 1.52 if
  // scaled again.
  if (alreadyScaledMasterButton) return;
  alreadyScaledMasterButton = true;
  PackButton* pack = masterPackButton.get();
  LevelButton* level = masterLevelButton.get();
  if (GlobalSettings::IsIphoneXAspect()) {
    levelPackHeight *= 0.92f;
    packRowHeight *= 1.1f;
    if (pack) pack->transform().localScale *= 0.95f;
    levelRowHeight *= 0.9f;
    buttonWidth *= 0.84f;
    buttonHeight *= 0.8f;
    if (level) {
      if (const auto* r = level->GetComponent<engine::Renderer>(); r && levelButtonParent) {
        glm::vec3 mn, mx;
        // The bounds are read before the master shrinks below, so the shift to the right is 0.3 of
        // its unscaled width. Swapping the two steps would move the grid less.
        r->WorldBounds(mn, mx);
        levelButtonParent->Translate({0.3f * (mx.x - mn.x), 0.0f, 0.0f});
      }
      level->transform().localScale *= 0.85f;
    }
  } else if (GlobalSettings::IsIpadAspect()) {
    if (pack) pack->transform().localScale *= 1.1f;
    levelPackHeight *= 1.1f;
    buttonHeight *= 0.95f;
  }
}

// Fills five parallel vectors in one pass; index i means the same slot in all of them, so they
// must grow together.
void LevelSelectMenu::CreatePackSlots() {
  engine::Transform& parent = *packButtonParent;
  const PackButton& master = *masterPackButton;
  for (int i = 0; i < maxPackButtons; ++i) {
    PackButton& b = scene().Instantiate(master, &parent);
    b.gameObject().SetName("PackButton" + std::to_string(i + 1));
    // Rest places run downwards from the parent: with a height of 1.8, slot 2 rests at y = -3.6.
    // The slot itself starts packRowHeight lower, at -13.6 for the default of 10.
    const glm::vec3 rest(0.0f, -static_cast<float>(i) * levelPackHeight, 0.0f);
    b.transform().localPosition = rest - glm::vec3(0.0f, packRowHeight, 0.0f);
    // This shared_ptr shares ownership with the one from shared_from_this while pointing at the
    // PackButton itself, so no second, competing owner count is made.
    packButtons.emplace_back(std::shared_ptr<PackButton>(b.shared_from_this(), &b));
    packButtonColliders.push_back(b.GetComponent<engine::Collider>());
    activePackPositions.push_back(rest);
    // Zero means "at rest": SlideStep skips a slot whose timer is not above zero.
    buttonPackMoveTimers.push_back(0.0f);
    // Later slots slide a little longer, which staggers the list: with a move time of 0.3, slot 0
    // takes 0.30 s and slot 9 takes 0.39 s.
    buttonPackMoveTimersMax.push_back(buttonMoveTime + 0.01f * static_cast<float>(i));
  }
  // Taken while the parent is still unscrolled; every later scroll offset is added to this height.
  lowerPackBound = parent.localPosition.y;
}

void LevelSelectMenu::InitialisePackButtons(GameTheme theme) {
  // Has to come before CreatePackSlots, which copies the master's scale and bakes levelPackHeight
  // into the rest positions.
  ScalePackButtonMasterForDeviceScreens();
  SetKeyText();
  ShowKeyCounter(true);
  engine::Transform& parent = *packButtonParent;
  // The first call records the parent's world height; later calls put it back, which undoes any
  // scrolling before the list is laid out again.
  if (initialPackButtonParentYPos) {
    glm::vec3 p = parent.position();
    p.y = *initialPackButtonParentYPos;
    parent.SetPosition(p);
  } else {
    initialPackButtonParentYPos = parent.position().y;
  }
  if (packButtons.empty()) CreatePackSlots();
  LevelPackManager& packs = LevelPackManager::Instance();
  numActivePackButtons = packs.GetNumberOfPacks(theme);
  for (int i = 0; i < maxPackButtons; ++i) {
    PackButton* b = packButtons[static_cast<std::size_t>(i)].get();
    if (!b) continue;
    // FitPackTexts ends with auto-sizing switched off, so a refill must switch it on again before
    // the new texts are measured.
    for (engine::SdfText* t : {b->packTitleText.get(), b->packDescriptionText.get()})
      if (t) t->enableAutoSizing = true;
    // Pack numbers start at 1 while slots start at 0. Slots beyond the theme's packs get this call
    // too, and are then switched off.
    b->SetPackState(theme, i + 1);
    if (i >= numActivePackButtons) {
      b->gameObject().SetActive(false);
      continue;
    }
    b->gameObject().SetActive(true);
    buttonPackMoveTimers[static_cast<std::size_t>(i)] = buttonPackMoveTimersMax[static_cast<std::size_t>(i)];
    b->transform().localPosition = activePackPositions[static_cast<std::size_t>(i)] - glm::vec3(0, packRowHeight, 0);
    b->SetTheme(theme);
  }
  FitPackTexts();
  // Holds the number of the last unlocked pack, not how many are unlocked: if packs 1, 2 and 6 are
  // open, it ends as 6.
  int lastOpen = 0;
  for (int i = 0; i < numActivePackButtons && i < maxPackButtons; ++i)
    if (const PackButton* b = packButtons[static_cast<std::size_t>(i)].get(); b && !b->IsLocked()) lastOpen = i + 1;
  packOffset = 0.0f;
  // Up to four open packs need no scrolling. With pack 6 the last open one and a height of 1.8,
  // the list moves up (6 - 4) * 1.8 = 3.6.
  if (lastOpen >= 5) {
    packOffset = static_cast<float>(lastOpen - 4) * levelPackHeight;
    if (GlobalSettings::IsIphoneXAspect()) packOffset *= 0.85f;
  }
  SetLocalY(parent, lowerPackBound + packOffset);
  higherPackBound = lowerPackBound + static_cast<float>(numActivePackButtons - 4) * levelPackHeight;
}

void LevelSelectMenu::FitPackTexts() {
  // One size for every title and one for every subtitle, so no pack looks louder than another:
  // the smallest each kind fitted at (never below its floor), and every subtitle smaller than the
  // titles. Applied to the whole list whatever the sizes, so long titles never leave the subtitles
  // the larger text.
  float minTitle = 0.0f, minDesc = 0.0f;
  // Zero stands for "nothing measured yet", so the first text always sets the value. The mesh is
  // rebuilt first so that the fitted size belongs to the text just assigned.
  auto keepSmallest = [](float& smallest, engine::SdfText* t) {
    if (!t) return;
    t->ForceMeshUpdate();
    const float s = t->fontSizeFitted();
    if (smallest == 0.0f || s < smallest) smallest = s;
  };
  const int shown = std::min(numActivePackButtons, maxPackButtons);
  for (int i = 0; i < shown; ++i)
    if (PackButton* b = packButtons[static_cast<std::size_t>(i)].get()) {
      keepSmallest(minTitle, b->packTitleText.get());
      keepSmallest(minDesc, b->packDescriptionText.get());
    }
  const float titleSize = std::max(minTitle, titleFontFloor);
  float descSize = std::max(minDesc, descriptionFontFloor);
  // If titles fit at 0.12 and subtitles at 0.14, the title floor gives 0.15, and 0.14 + 0.02
  // exceeds it, so subtitles drop to 0.13. As titles are at least 0.15, this step cannot push
  // subtitles below 0.13, which is still above their own floor.
  if (descSize + fontStep > titleSize) descSize = titleSize - fontStep;
  auto fix = [](engine::SdfText* t, float size) {
    if (!t) return;
    t->enableAutoSizing = false;
    t->fontSize = size;
  };
  for (int i = 0; i < shown; ++i)
    if (PackButton* b = packButtons[static_cast<std::size_t>(i)].get()) {
      // A minimum of zero means no text of that kind was measured; such texts keep their
      // auto-sizing instead of being forced to the floor size.
      if (minTitle > 0.0f) fix(b->packTitleText.get(), titleSize);
      if (minDesc > 0.0f) fix(b->packDescriptionText.get(), descSize);
    }
}

void LevelSelectMenu::ShowPackButtons() {
  Show(scrollBlurLine, true);
  SetKeyText();
  ShowKeyCounter(true);
  if (engine::SdfText* t = boardTypeTextTitle.get())
    t->text = GameLanguage::LocalizedText(ThemeManager::Instance().GetTitle(GameSaveState::Instance().CurrentGameTheme()));
  // A full timer makes the next SlideStep start the slot from its lowest point, wherever it stands
  // now. Inactive slots are left out because this theme has no pack for them.
  for (int i = 0; i < static_cast<int>(packButtons.size()); ++i)
    if (const PackButton* b = packButtons[static_cast<std::size_t>(i)].get(); b && b->gameObject().activeSelf())
      buttonPackMoveTimers[static_cast<std::size_t>(i)] = buttonPackMoveTimersMax[static_cast<std::size_t>(i)];
  curInputCooldown = inputCooldown;
  MarkListLive();
  animatingPackButtonsIn = true;
  animatingPackButtonsOut = false;
  isDragging = false;
  lastMousePos = noPointer;
  // HidePackButtons drops the parent to its unscrolled height, so the offset worked out by
  // InitialisePackButtons is applied again here.
  if (engine::Transform* parent = packButtonParent.get()) SetLocalY(*parent, lowerPackBound + packOffset);
  higherPackBound = lowerPackBound + static_cast<float>(numActivePackButtons - 4) * levelPackHeight;
}

void LevelSelectMenu::HidePackButtons(bool hideKeys) {
  if (hideKeys) ShowKeyCounter(false);
  // A tiny timer instead of a full one: the next SlideStep still sees it above zero, uses it up,
  // and puts the slot at its far end in that single step. The pack list therefore vanishes at
  // once, while the level grid slides out over its full time.
  for (int i = 0; i < static_cast<int>(packButtons.size()); ++i)
    if (const PackButton* b = packButtons[static_cast<std::size_t>(i)].get(); b && b->gameObject().activeSelf())
      buttonPackMoveTimers[static_cast<std::size_t>(i)] = 0.0000001f;
  isDragging = false;
  animatingPackButtonsOut = true;
  animatingPackButtonsIn = false;
  lastMousePos = noPointer;
  if (engine::Transform* parent = packButtonParent.get()) SetLocalY(*parent, lowerPackBound);
}

void LevelSelectMenu::CreateLevelSlots() {
  engine::Transform& parent = *levelButtonParent;
  const LevelButton& master = *masterLevelButton;
  levelButtons.reserve(maxButtons);
  for (int i = 0; i < maxButtons; ++i) {
    LevelButton& b = scene().Instantiate(master, &parent);
    b.gameObject().SetName("LevelButton" + std::to_string(i + 1));
    // The remainder gives the column and the whole-number division gives the row: slot 5 is column
    // 1, row 1, so it rests at (1.3, -1.4) with the default sizes.
    const glm::vec3 rest(static_cast<float>(i % rowNum) * buttonWidth, -static_cast<float>(i / rowNum) * buttonHeight,
                         0.0f);
    b.transform().localPosition = rest - glm::vec3(0.0f, levelRowHeight, 0.0f);
    levelButtons.emplace_back(std::shared_ptr<LevelButton>(b.shared_from_this(), &b));
    buttonColliders.push_back(b.GetComponent<engine::Collider>());
    activeLevelPositions.push_back(rest);
    buttonMoveTimers.push_back(0.0f);
    buttonMoveTimersMax.push_back(buttonMoveTime + 0.01f * static_cast<float>(i));
    // Slot i shows level i + 1 in every pack, so the number is written once here and refills only
    // show or hide it.
    const std::string number = FormatInts("{0}", {i + 1});
    if (engine::TextMesh* t = b.levelText.get()) t->text = number;
    if (engine::TextMesh* t = b.levelTextHighlight.get()) t->text = number;
  }
  lowerLevelBound = parent.localPosition.y;
}

void LevelSelectMenu::InitialiseLevelButtons(GameTheme theme, int packNumber) {
  SetKeyText();
  currentGameTheme = theme;
  LevelPackManager& packs = LevelPackManager::Instance();
  LevelPack* pack = packs.GetLevelPack(theme, packNumber);
  if (levelButtons.empty()) CreateLevelSlots();
  // Without a pack or levels there is nothing to list: the menu scene is loaded and the method
  // returns before touching the slots, so the code below can use the pack freely.
  if (!pack || pack->Levels.empty()) {
    engine::Engine::Get().LoadScene("SceneMenu");
    return;
  }
  numActiveButtons = pack->MaxLevels();
  const int currentLevel = pack->CurrentLevel();
  const engine::TextMesh* masterText = masterLevelButton ? masterLevelButton->levelText.get() : nullptr;
  for (int i = 0; i < maxButtons; ++i) {
    LevelButton* b = levelButtons[static_cast<std::size_t>(i)].get();
    if (!b) continue;
    // All packs share the same slots: going from a pack of 60 levels to one of 20 must switch off
    // slots 20 to 59.
    if (i >= numActiveButtons) {
      b->gameObject().SetActive(false);
      continue;
    }
    b->gameObject().SetActive(true);
    buttonMoveTimers[static_cast<std::size_t>(i)] = buttonMoveTimersMax[static_cast<std::size_t>(i)];
    b->transform().localPosition = activeLevelPositions[static_cast<std::size_t>(i)] - glm::vec3(0, levelRowHeight, 0);
    b->SetKeyIcon(pack->CheckLevelHasKey(i + 1));
    // The current level itself is open: a currentLevel of 3 opens slots 0 to 2, which are levels 1
    // to 3.
    const bool open = i < currentLevel;
    for (const auto* t : {&b->levelText, &b->levelTextHighlight})
      if (engine::TextMesh* m = t->get()) m->gameObject().SetActive(open);
    if (open) {
      b->SetLockedState(false);
      if (engine::TextMesh* t = b->levelText.get(); t && masterText) t->color = masterText->color;
      const Level* level = packs.GetLevel(theme, packNumber, i + 1);
      b->SetStarRating(level ? level->Stars() : 0);
    } else {
      b->SetLockedState(true);
    }
    b->SetTheme(theme);
  }
  float offset = 0.0f;
  const int levels = pack->MaxLevels();
  // Sixteen levels fill the first four rows, so scrolling starts at level 17. In a pack of 60,
  // level 18 gives min(3, 10) = 3 rows, or 4.2 at a height of 1.4; level 58 gives min(13, 10) = 10
  // rows, which stops the grid near its end.
  if (currentLevel > 16 && currentLevel <= levels) {
    // Short packs would give a negative last row: the grid then starts at its top.
    const int r = std::max(0, std::min(currentLevel / 4 - 1, levels / 4 - 5));
    offset = static_cast<float>(r) * buttonHeight;
    if (GlobalSettings::IsIphoneXAspect()) offset += 0.15f;
  }
  if (engine::Transform* parent = levelButtonParent.get()) SetLocalY(*parent, lowerLevelBound + offset);
  higherLevelBound = (lowerLevelBound - buttonHeight + buttonHeight * static_cast<float>(numActiveButtons / 3)) * 0.5f;
}

void LevelSelectMenu::ShowLevelButtons() {
  Show(scrollBlurLine, true);
  SetKeyText();
  ShowKeyCounter(true);
  GameSaveState& save = GameSaveState::Instance();
  // The title follows the theme and pack stored in the save, not the arguments last given to
  // InitialiseLevelButtons, so the save must already name the opened pack.
  if (engine::SdfText* t = boardTypeTextTitle.get())
    if (const LevelPack* pack = LevelPackManager::Instance().GetLevelPack(save.CurrentGameTheme(), save.currentLevelPack()))
      t->text = GameLanguage::LocalizedText(pack->PackTitle);
  for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i)
    if (const LevelButton* b = levelButtons[static_cast<std::size_t>(i)].get(); b && b->gameObject().activeSelf())
      buttonMoveTimers[static_cast<std::size_t>(i)] = buttonMoveTimersMax[static_cast<std::size_t>(i)];
  // From here LowerBound and HigherBound return the grid's limits, and BackButton closes the grid
  // rather than the pack list.
  showingLevels = true;
  curInputCooldown = inputCooldown;
  MarkListLive();
  animatingLevelButtonsIn = true;
  animatingLevelButtonsOut = false;
  isDragging = false;
  lastMousePos = noPointer;
}

void LevelSelectMenu::HideLevelButtons() {
  Show(scrollBlurLine, false);
  // During BackButton the flag is still true, so the key counter stays visible for the pack list
  // that follows.
  if (!showingLevels) ShowKeyCounter(false);
  for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i)
    if (const LevelButton* b = levelButtons[static_cast<std::size_t>(i)].get(); b && b->gameObject().activeSelf())
      buttonMoveTimers[static_cast<std::size_t>(i)] = buttonMoveTimersMax[static_cast<std::size_t>(i)];
  isDragging = false;
  animatingLevelButtonsOut = true;
  animatingLevelButtonsIn = false;
  lastMousePos = noPointer;
  // The scroll offset is dropped at once, before the slots have slid away; only the slots' own
  // positions are animated.
  if (engine::Transform* parent = levelButtonParent.get()) SetLocalY(*parent, lowerLevelBound);
}

// Returns false when it only stepped from the grid back to the packs, and true when the pack list
// itself was closed.
bool LevelSelectMenu::BackButton() {
  if (showingLevels) {
    HideLevelButtons();
    // Must follow HideLevelButtons, which switches the blur line off; this call switches it on
    // again.
    ShowPackButtons();
    showingLevels = false;
    return false;
  }
  Show(scrollBlurLine, false);
  HidePackButtons(true);
  return true;
}

bool LevelSelectMenu::LevelIsLocked(int buttonIndex) const {
  // An index outside the grid, such as -1, counts as locked, so callers need no range check of
  // their own.
  if (buttonIndex < 0 || buttonIndex >= static_cast<int>(levelButtons.size())) return true;
  const LevelButton* b = levelButtons[static_cast<std::size_t>(buttonIndex)].get();
  return !b || b->IsLocked();
}

bool LevelSelectMenu::CheckHasKey(GameTheme theme, int packNumber, int level) const {
  const LevelPack* pack = LevelPackManager::Instance().GetLevelPack(theme, packNumber);
  return pack && pack->CheckLevelHasKey(level);
}

// Moves each slot between its rest place and a point 10 units below, along a quadratic curve.
// Halfway through the timer t is 0.5: sliding in, the weight is 0.75 and the slot is 2.5 below
// rest; sliding out, the weight is 0.25 and it is 7.5 below.
void LevelSelectMenu::SlideStep(bool in, bool out, const std::vector<glm::vec3>& rest, std::vector<float>& timers,
                                const std::vector<float>& timersMax, int count, bool isPacks, bool& anyRunning) {
  anyRunning = false;
  if (!in && !out) return;
  const float dt = engine::Engine::Get().time().deltaTime;
  for (int i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    engine::Component* c = isPacks ? static_cast<engine::Component*>(packButtons[k].get())
                                   : static_cast<engine::Component*>(levelButtons[k].get());
    if (!c || !c->gameObject().activeSelf() || timers[k] <= 0.0f) continue;
    anyRunning = true;
    const float old = timers[k];
    timers[k] -= dt;
    // The value before the subtraction is used, so the first step begins at exactly t = 1. Once
    // the timer runs out t is forced to 0, which lands the slot exactly on its end point whatever
    // the frame length.
    const float t = timers[k] > 0.0f ? old / timersMax[k] : 0.0f;
    const glm::vec3 off = rest[k] + glm::vec3(0.0f, -10.0f, 0.0f);
    const float w = std::clamp(in ? 1.0f - t * t : t * t, 0.0f, 1.0f);
    c->transform().localPosition = off + (rest[k] - off) * w;
  }
}

void LevelSelectMenu::Update() {
  if (curInputCooldown > 0.0f) curInputCooldown -= engine::Engine::Get().time().deltaTime;
  bool running = false;
  SlideStep(animatingPackButtonsIn, animatingPackButtonsOut, activePackPositions, buttonPackMoveTimers,
            buttonPackMoveTimersMax, static_cast<int>(packButtons.size()), true, running);
  const bool levelsSliding = animatingLevelButtonsIn || animatingLevelButtonsOut;
  SlideStep(animatingLevelButtonsIn, animatingLevelButtonsOut, activeLevelPositions, buttonMoveTimers,
            buttonMoveTimersMax, static_cast<int>(levelButtons.size()), false, running);
  // SlideStep resets its result on entry, so running speaks only for the level grid here. The step
  // that uses up the last timer still counts as running, so the flags clear one frame later.
  if (levelsSliding && !running) animatingLevelButtonsIn = animatingLevelButtonsOut = false;
}
