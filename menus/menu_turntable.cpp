// The theme turntable: boards built once per scene, eased towards their places, and the texts of
// the current theme.
#include "menus/menu_turntable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "localisation/game_language.h"
#include "menus/menu_text.h"
#include "platform/ads/ads_manager.h"

namespace {

// Builds a carousel of boards from templates and moves them by targets: Init places one copy per
// entry of themePackOrder, the move methods write target positions into gameThemeBoardsPlacesToBe,
// and Update eases the boards towards them while isBoardActive is set. curBoardIndex says which
// board sits in the centre, and SetCurrentBoard stores the theme in the save and refreshes the
// texts, colours and buttons. The boards, activePosition and origScale exist only after Init,
// which Start, MoveTurntable and ScaleTurntable run themselves.
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// The two colours use different scales: percentColour is already 0..1, while background is divided
// by 255 in SetMenuBackgroundMaterialColour.
struct ThemeLook {
  glm::vec4 percentColour;
  glm::vec4 background;  // 0-255
};

// Rows follow the theme number, not the carousel order, so Ice (3) reads looks[2]. A theme outside
// 1..5, such as None, gives nullptr, which callers must check.
const ThemeLook* LookOf(GameTheme theme) {
  static const ThemeLook looks[] = {
      {{1.0f, 0.8f, 0.8f, 1.0f}, {255, 227, 219, 255}},   // Normal
      {{0.6f, 0.9f, 0.6f, 1.0f}, {194, 255, 165, 255}},   // Car
      {{0.6f, 0.8f, 0.9f, 1.0f}, {206, 249, 255, 255}},   // Ice
      {{1.0f, 0.9f, 0.65f, 1.0f}, {228, 248, 175, 255}},  // Temple
      {{0.9f, 0.65f, 0.75f, 1.0f}, {255, 233, 255, 255}}, // Multi
  };
  const int n = static_cast<int>(theme);
  return n >= 1 && n <= 5 ? &looks[n - 1] : nullptr;
}

}  // namespace

void MenuBallORotater::Update() {
  // Multiplying by the frame time keeps the circling speed the same at any frame rate. Without a
  // centre the object stays where it is.
  if (engine::Transform* centre = rotateAroundPoint.get())
    transform().RotateAround(centre->position(), {0.0f, 0.0f, 1.0f}, 30.0f * engine::Engine::Get().time().deltaTime);
}

void MenuTurntable::Awake() {
  // Every theme needs its board: a missing one would leave a hole in the carousel and a tap
  // test over a board that is not there.
  if (gameThemeTemplates.size() != themePackOrder.size())
    throw engine::LoadError("MenuTurntable on '" + gameObject().name() + "': gameThemeTemplates needs " +
                            std::to_string(themePackOrder.size()) + " boards, one per theme, found " +
                            std::to_string(gameThemeTemplates.size()));
  // Init picks a template by theme number - 1, so entry i must carry theme i + 1: index 3 has to
  // be Temple, number 4. An empty entry is refused just like a wrong one.
  for (std::size_t i = 0; i < gameThemeTemplates.size(); ++i) {
    const MenuBoardTheme* t = gameThemeTemplates[i].get();
    if (!t || static_cast<std::size_t>(t->gameTheme) != i + 1)
      throw engine::LoadError("MenuTurntable on '" + gameObject().name() + "': gameThemeTemplates[" +
                              std::to_string(i) + "] must be the board of theme " + std::to_string(i + 1));
  }
}

void MenuTurntable::Start() { Init(); }

void MenuTurntable::Init() {
  // Several methods call Init, and whichever comes first does the work. A second pass would create
  // another set of boards.
  if (initialised) return;
  AdsManager::HideBannerAd();
  engine::Transform& self = transform();
  origScale = self.localScale;
  // The resting place has to be recorded before MoveTurntable shifts the transform, because both
  // of its positions are worked out from this one.
  activePosition = self.position();
  scaleToBe = origScale;
  gameThemeBoards.assign(gameThemeTemplates.size(), {});
  gameThemeBoardsPlacesToBe.assign(gameThemeTemplates.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i < gameThemeTemplates.size() && i < themePackOrder.size(); ++i) {
    // Carousel slot and template index differ: slot 1 holds Temple, theme number 4, so it uses
    // template 3.
    const MenuBoardTheme* tmpl = gameThemeTemplates[static_cast<int>(themePackOrder[i]) - 1].get();
    if (!tmpl) continue;
    const engine::Transform& t = tmpl->transform();
    // The tilts are multiplied on the right, so they turn about the template's own axes: first 30
    // degrees about x, then -13 about the already tilted z.
    glm::quat rot = t.rotation() * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                    glm::angleAxis(glm::radians(-13.0f), glm::vec3(0, 0, 1));
    MenuBoardTheme& board = scene().Instantiate(*tmpl, t.position(), rot, &self);
    board.gameObject().SetActive(true);
    // The aliasing constructor shares ownership with the component's existing control block while
    // pointing at the MenuBoardTheme type. A new shared_ptr made from the raw pointer would delete
    // the board a second time.
    gameThemeBoards[i] = engine::Ref<MenuBoardTheme>(
        std::shared_ptr<MenuBoardTheme>(board.shared_from_this(), &board));
    gameThemeBoardsPlacesToBe[i] = self.position() + boardSpacing * static_cast<float>(i) * kRight;
  }
  initialised = true;
  SetCurrentBoard(GameSaveState::Instance().CurrentGameTheme(), false);
}

// Does not touch curBoardIndex: MoveToSpecificBoard and MoveToNextBoard set it. ResetBoards
// therefore lays out the targets around whatever index is current when this runs.
void MenuTurntable::SetCurrentBoard(GameTheme theTheme, bool playSwipeSound) {
  GameSaveState& save = GameSaveState::Instance();
  save.CurrentGameTheme(theTheme);
  SetMenuBackgroundMaterialColour(theTheme);
  ResetBoards();
  LevelPackManager& packs = LevelPackManager::Instance();
  const float percent = packs.GetThemeCompletionPercent(save.CurrentGameTheme());
  if (playSwipeSound) GlobalSettings::PlaySound(swipeSound.get());
  if (engine::SdfText* t = boardTypeText.get())
    t->text = GameLanguage::LocalizedText(ThemeManager::Instance().GetTitle(theTheme));
  if (engine::SdfText* t = boardDescriptionText.get())
    t->text = GameLanguage::LocalizedText(ThemeManager::Instance().GetDescription(theTheme));
  if (const ThemeLook* look = LookOf(theTheme)) {
    const std::shared_ptr<engine::Material>* titles[] = {&menuTitleMaterialClassic, &menuTitleMaterialCar,
                                                         &menuTitleMaterialIce, &menuTitleMaterialTemple,
                                                         &menuTitleMaterialMulti};
    // The material array is in theme number order, like the look table. A title material that is
    // not set leaves the image with the one it has.
    if (engine::GameObject* image = menuTitleImage.get())
      if (auto* r = image->GetComponent<engine::Renderer>())
        if (*titles[static_cast<int>(theTheme) - 1]) r->SetSharedMaterial(*titles[static_cast<int>(theTheme) - 1]);
    if (engine::TextMesh* p = menuTurntableBoardPercentText.get()) p->color = look->percentColour;
  }
  // Exactly one of the two states applies: the padlock shows when all packs of the theme are
  // locked, the play button as soon as one is not.
  const bool locked = packs.AllPacksLocked(theTheme);
  if (engine::GameObject* o = themePadlockButton.get()) o->SetActive(locked);
  if (engine::GameObject* o = themePlayButton.get()) o->SetActive(!locked);
  const std::string percentText = PercentText(percent);
  if (engine::TextMesh* p = menuTurntableBoardPercentText.get()) p->text = percentText;
  // Copies the title from boardTypeText, so it must come after that text is updated above, or
  // level select would show the previous theme's name.
  if (engine::SdfText* t = levelSelectBoardTypeText.get()) t->text = boardTypeText ? boardTypeText->text : "";
  if (engine::TextMesh* p = levelSelectBoardPercentText.get()) p->text = percentText;
}

// Changes only the index and the positions; saving the theme and refreshing the texts is left to
// SetCurrentBoard. With animate the boards glide there in Update, without it they jump at once.
void MenuTurntable::MoveToSpecificBoard(GameTheme theme, bool animate) {
  curBoardIndex = GameThemeToBoardIndex(theme);
  ResetBoards();
  if (animate) return;
  for (std::size_t i = 0; i < gameThemeBoards.size(); ++i)
    if (MenuBoardTheme* b = gameThemeBoards[i].get()) b->transform().SetPosition(gameThemeBoardsPlacesToBe[i]);
}

// diff is how far the swipe has gone, 0 to 1, and moveLeft heads for the lower index. With the
// centre at x = 0, moveLeft and diff 0.25 put the previous board at -7.5 and the current one at
// 2.5, so they stay 10 apart.
void MenuTurntable::MoveToNextBoard(bool moveLeft, float diff) {
  AdsManager::HideBannerAd();
  const glm::vec3 here = transform().position();
  const glm::vec3 left = here - boardSpacing * kRight, right = here + boardSpacing * kRight;
  const glm::vec3 centre = activePosition;
  const int last = BoardCount() - 1;
  auto lerp = [](const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; };
  // Skips neighbours that do not exist, such as the one after the last board when swiping back
  // from it.
  auto place = [&](int i, const glm::vec3& p) {
    if (i >= 0 && i <= last) gameThemeBoardsPlacesToBe[static_cast<std::size_t>(i)] = p;
  };
  if (moveLeft) {
    // There is nothing before the first board, so the targets stay as they are; the other
    // direction does the same at the last board.
    if (curBoardIndex <= 0) return;
    place(curBoardIndex - 1, lerp(left, centre, diff));
    place(curBoardIndex + 1, right);
    place(curBoardIndex, lerp(right, centre, 1.0f - diff));
  } else {
    if (curBoardIndex >= last) return;
    place(curBoardIndex - 1, left);
    place(curBoardIndex + 1, lerp(right, centre, diff));
    place(curBoardIndex, lerp(left, centre, 1.0f - diff));
  }
  // Only a diff of exactly 1 completes the move. Smaller values just shift the targets and can be
  // sent again and again during a drag.
  if (diff != 1.0f) return;
  curBoardIndex += moveLeft ? -1 : 1;
  // Called after the index has changed, because its ResetBoards centres the board at
  // curBoardIndex.
  if (MenuBoardTheme* b = GetGameThemeBoard(curBoardIndex)) SetCurrentBoard(b->gameTheme, true);
}

void MenuTurntable::MoveTurntable(bool moveOn) {
  Init();
  if (moveOn) {
    transform().SetPosition(activePosition);
    isBoardActive = true;
  } else {
    // Two board spacings to the right of the resting place. Clearing isBoardActive also stops the
    // easing in Update, while turning and scaling go on.
    transform().SetPosition(activePosition + 20.0f * kRight);
    isBoardActive = false;
  }
  ShowBoards(moveOn);
  // Targets are world positions taken from the transform, so they must be worked out again after
  // it has moved.
  ResetBoards();
}

void MenuTurntable::ShowBoards(bool shown) {
  if (shown == boardsShown) return;
  boardsShown = shown;
  for (auto& b : gameThemeBoards)
    if (MenuBoardTheme* board = b.get()) board->gameObject().SetActive(shown);
}

// Sets targets only. Boards before the current one share one place on the left and those after it
// one on the right: with index 2, boards 0 and 1 go to -10, 2 to 0, and 3 and 4 to +10.
void MenuTurntable::ResetBoards() {
  const glm::vec3 here = transform().position();
  for (int i = 0; i < static_cast<int>(gameThemeBoardsPlacesToBe.size()); ++i) {
    glm::vec3 p = here;
    if (i < curBoardIndex) p -= boardSpacing * kRight;
    if (i > curBoardIndex) p += boardSpacing * kRight;
    gameThemeBoardsPlacesToBe[static_cast<std::size_t>(i)] = p;
  }
}

int MenuTurntable::GameThemeToBoardIndex(GameTheme theme) const {
  for (int i = 0; i < BoardCount(); ++i)
    if (const MenuBoardTheme* b = gameThemeBoards[static_cast<std::size_t>(i)].get(); b && b->gameTheme == theme)
      return i;
  // A theme without a board falls back to the first slot, so the result alone does not tell
  // whether the theme was found.
  return 0;
}

MenuBoardTheme* MenuTurntable::GetGameThemeBoard(int index) const {
  if (index < 0 || index >= BoardCount()) return nullptr;
  return gameThemeBoards[static_cast<std::size_t>(index)].get();
}

void MenuTurntable::ShowTurntableUI() {
  if (engine::GameObject* o = turntableUIParent.get()) o->SetActive(true);
}

void MenuTurntable::HideTurntableUI() {
  if (engine::GameObject* o = turntableUIParent.get()) o->SetActive(false);
}

void MenuTurntable::ScaleTurntable(bool /*scaleIn*/, bool animate) {
  Init();
  if (!animate) return;
  lastScale = scaleToBe;
  scaleToBe = origScale;
  curScalingTimer = scalingTimer;
  isScalingBoards = true;
}

void MenuTurntable::SetMenuBackgroundMaterialColour(GameTheme theme) {
  if (!menuBackgroundMaterial) return;
  const ThemeLook* look = LookOf(theme);
  // A theme without a look gets the same background as Normal.
  const glm::vec4 c = look ? look->background : glm::vec4(255, 227, 219, 255);
  menuBackgroundMaterial->color = c / 255.0f;
}

// Neighbour in carousel order, not by number: after Temple comes Car. The order does not wrap, so
// Ice, the final entry, gives None.
GameTheme MenuTurntable::GetNextThemePackFromTheme(GameTheme theme) {
  for (std::size_t i = 0; i + 1 < themePackOrder.size(); ++i)
    if (themePackOrder[i] == theme) return themePackOrder[i + 1];
  return GameTheme::None;
}

// "Last" means the one before: Car gives Temple, and Normal, being first, gives None.
GameTheme MenuTurntable::GetLastThemePackFromTheme(GameTheme theme) {
  for (std::size_t i = 1; i < themePackOrder.size(); ++i)
    if (themePackOrder[i] == theme) return themePackOrder[i - 1];
  return GameTheme::None;
}

void MenuTurntable::Update() {
  const float dt = engine::Engine::Get().time().deltaTime;
  // The bounds check allows for fewer dots than boards; the filled dot then stays on its last
  // position.
  if (curBoardIndex >= 0 && curBoardIndex < static_cast<int>(dots.size()))
    if (engine::Transform* filled = dotFilled.get())
      if (engine::Transform* dot = dots[static_cast<std::size_t>(curBoardIndex)].get())
        filled->SetPosition(dot->position());
  for (auto& b : gameThemeBoards)
    if (MenuBoardTheme* board = b.get()) board->transform().Rotate({0.0f, 5.0f * dt, 0.0f});
  if (isScalingBoards) {
    const float before = curScalingTimer;
    curScalingTimer -= dt;
    if (curScalingTimer < 0.0f) {
      transform().localScale = scaleToBe;
      isScalingBoards = false;
    } else {
      // Uses the time left before this frame's step, so the first frame starts at weight 0. With
      // 0.25 left of 0.5 the weight is 0.5.
      const float w = std::clamp(1.0f - before / scalingTimer, 0.0f, 1.0f);
      transform().localScale = lastScale + (scaleToBe - lastScale) * w;
    }
  }
  if (!isBoardActive) return;
  for (std::size_t i = 0; i < gameThemeBoards.size(); ++i) {
    MenuBoardTheme* board = gameThemeBoards[i].get();
    if (!board) continue;
    engine::Transform& t = board->transform();
    const glm::vec3 from = t.position();
    // Covers half the remaining distance each frame, capped at maxSpeed. A board 10 away moves 3,
    // then 3, then 2 (half of 4), and slows down from there. The step is counted per frame, not
    // per second.
    glm::vec3 step = (gameThemeBoardsPlacesToBe[i] - from) * 0.5f;
    const float len = glm::length(step);
    // The comparison also keeps a board that has arrived, with length 0, away from the division.
    if (len > maxSpeed) step *= maxSpeed / len;
    t.SetPosition(from + step);
  }
}
