// The free-gift scene's five stages.
#include "rewards/mystery_box/mystery_box_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "localisation/curved_text.h"
#include "localisation/game_language.h"
#include "platform/alerts/alert_dialog_util.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/notifications/local_notifications.h"
#include "platform/rewarded/rewarded_video_source.h"
#include "play/button_tint.h"
#include "play/ui_helpers.h"

namespace {

// Runs the scene as a chain of stages: wait, pick, open, compare, final. Start records every
// resting place and scale and fixes each box's prize before anything is picked; Update then runs
// the current stage, whose steps are driven by timers counting down in frame time. Whoever ends a
// stage sets up the timers the next one reads. Grant stores the prize once, between open and
// compare, and what follows is display. Video events and the reminder answer arrive through
// registered handlers, which flags keep paired and OnDestroy removes.
constexpr glm::vec3 kLeft{10.0f, 0.0f, 0.0f};
constexpr float kPi = 3.14159265358979f;
const char* const kReminderText = "Your free gift is ready to be collected.";

std::string L(const std::string& english) { return GameLanguage::LocalizedText(english); }

void ScheduleReminder() {
  // Localised at scheduling time, so the reminder carries the language in use at that moment.
  const std::string text = L(kReminderText);
  LocalNotifications::Schedule(86400, text, "", text);
}

// The reminder question's answer is stored by the question itself, so it is kept even when the
// scene that asked has gone to the menu before the player answered.
void StoreReminderAnswer(const std::string& text) {
  // The answer arrives as the button's caption, so it is compared with the same localised word
  // GoBackToGame passes to the question. Any other text stores a no.
  if (text == L("Yes")) {
    AnalyticsManager::LogEvent(AnalyticsManager::mysteryBoxNotificationEnabled, std::nullopt);
    GlobalSettings::SetCanShowNotifications(true);
    ScheduleReminder();
  } else {
    GlobalSettings::SetCanShowNotifications(false);
  }
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void SetText(engine::SdfText* t, const std::string& s) {
  if (t) t->text = s;
}
// The share is clamped, so a weight below 0 or above 1 rests at an end instead of overshooting.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
float Square(float x) { return x * x; }
// Called once the title has been made active; a title without a CurvedText is left alone.
void Bend(engine::SdfText* title) {
  if (!title) return;
  if (auto* curve = title->GetComponent<quenza::CurvedText>()) curve->RefreshCurve();
}
engine::Random& Rng() { return engine::Engine::Get().random(); }
// A fresh random unit vector on every call, so a box shaken with it jumps to a new side each
// frame.
glm::vec3 Direction() { return Rng().onUnitSphere(); }

// Where the other boxes go while the chosen one rumbles: (direction up +1 / down -1, share).
struct SideMove {
  float direction, share;
};
SideMove SideMoveOf(int chosen, int box) {
  // Rows are the chosen box, columns the box to move: with box 1 chosen, box 0 goes up by 0.7 of
  // boxOpenOffset and box 2 down by 0.4. The chosen box's own entry is zero.
  static const SideMove table[3][3] = {{{0, 0}, {-1, 0.4f}, {-1, 0.2f}},
                                       {{1, 0.7f}, {0, 0}, {-1, 0.4f}},
                                       {{1, 0.9f}, {1, 0.9f}, {0, 0}}};
  // Clamping keeps the lookup inside the table when there are more than three boxes; the further
  // ones share the last column.
  return table[std::clamp(chosen, 0, 2)][std::clamp(box, 0, 2)];
}

}  // namespace

std::vector<int> MysteryBoxController::GetRandomPrizes() {
  return DrawPrizes([] { return Rng().Range(0, 5); });
}

engine::GameObject* MysteryBoxController::GetPrizeIcon(Prize prize) const {
  const auto i = static_cast<std::size_t>(prize);
  // A negative value becomes a huge index in the cast, so it fails the same bound check as one
  // past the end and gives null.
  return i < prizeIcons.size() ? prizeIcons[i].get() : nullptr;
}

glm::vec3 MysteryBoxController::GetPrizeIconOriginalScale(Prize prize) const {
  const auto i = static_cast<std::size_t>(prize);
  return i < prizeIconsOriginalScale.size() ? prizeIconsOriginalScale[i] : glm::vec3(1.0f);
}

// Hangs the prize's icon on a box's label so that it moves with the box. It must run before the
// icon is grown, because the growing steps start from the scale stored here.
void MysteryBoxController::TiePrizeIconToTextPos(Prize prize, engine::SdfText& label) {
  engine::GameObject* icon = GetPrizeIcon(prize);
  if (!icon) return;
  engine::Transform& t = icon->transform();
  t.SetParent(&label.transform(), true);
  t.SetPosition(label.transform().position());
  // The lift is in the label's local units, so it has to follow the reparenting and the world
  // placement above.
  t.localPosition += glm::vec3(0.0f, 20.0f, 0.0f);
  // The local scale is read again under the new parent, since it is relative to that parent and
  // the value from Start no longer applies. The scale list must have a slot for this prize.
  prizeIconsOriginalScale[static_cast<std::size_t>(prize)] = t.localScale;
}

void MysteryBoxController::Start() {
  engine::Camera* camera = engine::Camera::main();
  for (engine::SdfText* counter : {playerKeyText.get(), playerHintText.get()}) {
    if (!counter) continue;
    if (camera)
      UIHelpers::SetTransformRelativeToCornerPerspective(UIHelpers::GUICorner::CORNER_TOP_LEFT, 0.925f, 0.25f, 0.0f,
                                                         counter->transform(), *camera);
    Show(counter, false);
  }
  Show(backButton.get(), false);

  for (std::size_t i = 0; i < prizeIcons.size() && i < prizeIconsOriginalScale.size(); ++i) {
    if (!prizeIcons[i]) continue;
    // Saved before any animation touches the icon; this is what GetPrizeIconOriginalScale returns
    // until the icon is tied to a label.
    prizeIconsOriginalScale[i] = prizeIcons[i]->transform().localScale;
    prizeIcons[i]->SetActive(false);
  }

  const std::vector<int> drawn = GetRandomPrizes();
  const std::size_t n = boxes.size();
  // Every box starts with Key1, so a box beyond the end of the drawn list still has a valid prize.
  boxPrizes.assign(n, Prize::Key1);
  for (std::size_t i = 0; i < n && i < drawn.size(); ++i) boxPrizes[i] = static_cast<Prize>(drawn[i]);
  activeBoxPositions.assign(n, glm::vec3(0.0f));
  origBoxScales.assign(n, glm::vec3(1.0f));
  sunRayScales.assign(n, glm::vec3(1.0f));
  sunRayStartPositions.assign(n, glm::vec3(0.0f));
  sunRayOffsetStartPositions.assign(n, glm::vec3(0.0f));
  isMovingBoxes.assign(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    engine::GameObject* box = boxes[i].get();
    if (!box) continue;
    activeBoxPositions[i] = box->transform().position();
    origBoxScales[i] = box->transform().localScale;
    // The resting place is recorded first, then the box is parked 10 units towards -x, from where
    // SkipTimer's slide brings it in.
    box->transform().SetPosition(activeBoxPositions[i] - kLeft);
    if (i < boxTops.size() && boxTops[i]) boxTops[i]->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (i < iconTexts.size()) Show(iconTexts[i].get(), false);
    if (i < boxSunRays.size() && boxSunRays[i]) {
      engine::Transform& rays = boxSunRays[i]->transform();
      boxSunRays[i]->SetActive(false);
      sunRayScales[i] = rays.localScale;
      sunRayStartPositions[i] = rays.localPosition;
      // The rays begin 2 units below their resting place and rise to it while the lid opens.
      sunRayOffsetStartPositions[i] = rays.localPosition - glm::vec3(0.0f, 2.0f, 0.0f);
    }
    if (i < boxLights.size()) Show(boxLights[i].get(), false);
  }
  // Both resting places must be read here, before the branches below move the panel or the ribbon.
  if (timerPanel) timerPanelActivePos = timerPanel->transform().position();
  if (titleRibbon) titleTopPosition = titleRibbon->transform().position();
  // The lids open away from the camera, about their hinge's right axis.
  openLid_ = glm::angleAxis(glm::radians(-60.0f), glm::vec3(1.0f, 0.0f, 0.0f));

  // Zero or less means no wait is left: the boxes stand at their places at once, with no slide,
  // and the timer panel is parked out of view. Otherwise the boxes stay parked until SkipTimer
  // runs.
  if (GlobalSettings::CheckMysteryBoxTimePassed() <= 0) {
    curStage = MysteryBoxStage::PickBox;
    Show(subTitleText.get(), false);
    Show(titleTextPick.get(), true);
    Show(titleTextWait.get(), false);
    if (titleRibbon) titleRibbon->transform().SetPosition(titleTopPosition);
    Bend(titleTextPick.get());
    for (std::size_t i = 0; i < n; ++i)
      if (boxes[i]) boxes[i]->transform().SetPosition(activeBoxPositions[i]);
    Show(closeButton.get(), false);
    jigglePause = Rng().Range(1.0f, 2.0f);
    if (timerPanel) timerPanel->transform().SetPosition(timerPanelActivePos - kLeft);
  } else {
    curStage = MysteryBoxStage::WaitingOnTimer;
    if (titleRibbon && titleRibbonActiveRef) titleRibbon->transform().SetPosition(titleRibbonActiveRef->position());
    Show(titleTextPick.get(), false);
    Show(titleTextWait.get(), true);
    SetText(subTitleText.get(), GlobalSettings::GetTimeLeftString());
    Show(closeButton.get(), true);
  }
}

bool MysteryBoxController::PressOn(const engine::Transform* t) const {
  // The ray is cast only on the frame the button goes down, so this can be asked for several
  // objects per frame at little cost.
  return t && engine::Engine::Get().input().GetMouseButtonDown(0) && UIHelpers::CheckInputHit(engine::Camera::main(), t);
}

void MysteryBoxController::Update() {
  const float dt = engine::Engine::Get().time().deltaTime;
  // The stage is read once per frame, so a stage set inside one of these calls first runs on the
  // next frame.
  switch (curStage) {
    case MysteryBoxStage::WaitingOnTimer: UpdateWaiting(); break;
    case MysteryBoxStage::PickBox: UpdatePick(); break;
    case MysteryBoxStage::OpenBox: UpdateOpen(dt); break;
    case MysteryBoxStage::CompareBox: UpdateCompare(dt); break;
    case MysteryBoxStage::FinalScreen: UpdateFinal(dt); break;
  }
}

void MysteryBoxController::LeaveForMenu() {
  // Stored before the redirect, while this scene's music source can still be read.
  if (music) GlobalSettings::lastMusicPlayPosition = music->timeSamples();
  if (adManager) adManager->HideBannerAd();
  GlobalSettings::RedirectToScene("SceneMenu", true);
}

void MysteryBoxController::UpdateWaiting() {
  SetText(subTitleText.get(), GlobalSettings::GetTimeLeftString());
  // Passing true skips the re-arm wait, so every press of the back key counts here.
  if (UIHelpers::AndroidBackButtonHit(true) || PressOn(closeButton.get())) {
    GlobalSettings::PlaySound(clickSound.get());
    LeaveForMenu();
    return;
  }
  if (PressOn(skipButton.get())) {
    TintButton(skipButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    GlobalSettings::PlaySound(clickSound.get());
    // The handlers go on before the video is requested, so that an event raised straight away
    // still finds them.
    SubscribeSkip(true);
    if (adManager) adManager->ShowRewardedVideo();
    AnalyticsManager::LogEvent(AnalyticsManager::mysteryBoxVideoSkip, std::nullopt);
  }
  // A wait that simply runs out takes the same path as a rewarded video.
  if (GlobalSettings::CheckMysteryBoxTimePassed() < 1) SkipTimer();
}

void MysteryBoxController::SubscribeSkip(bool on) {
  // The flag keeps adding and removing in step: pressing skip twice adds the handlers once, and
  // removing them when none are on does nothing.
  if (!adManager || on == skipHandlersOn_) return;
  skipHandlersOn_ = on;
  if (on) {
    adManager->onRewardedVideoAdRewardedEvent.Add(this, &MysteryBoxController::SkipTimer);
    adManager->onRewardedVideoAdShowFailedEvent.Add(this, &MysteryBoxController::OnVideoFail);
  } else {
    adManager->onRewardedVideoAdRewardedEvent.Remove(this, &MysteryBoxController::SkipTimer);
    adManager->onRewardedVideoAdShowFailedEvent.Remove(this, &MysteryBoxController::OnVideoFail);
  }
}

void MysteryBoxController::SkipTimer() {
  // Only the wait can be skipped, and only once: a later reward must not restart the boxes.
  if (curStage != MysteryBoxStage::WaitingOnTimer) return;
  // SkipTimer is itself the reward handler, so this removal can happen while that very event is
  // being raised.
  SubscribeSkip(false);
  TintButton(skipButton.get(), GlobalSettings::PopupButtonColor.ToVec4());
  isAnimating = true;
  animatingTimerPanelOut = true;
  // All boxes are marked as moving and share one clock, which UpdatePick counts down while it also
  // slides the panel out and the ribbon up.
  std::fill(isMovingBoxes.begin(), isMovingBoxes.end(), true);
  curTimeToMoveBoxes = timeToMoveBox;
  curStage = MysteryBoxStage::PickBox;
  Show(titleTextPick.get(), true);
  Show(titleTextWait.get(), false);
  Bend(titleTextPick.get());
  // Pending reminders announce the end of a wait that is now over.
  LocalNotifications::CancelAll();
}

void MysteryBoxController::OnVideoFail(std::string /*text*/) {
  // Only the button's colour and the music are restored. The handlers stay on and the stage is
  // still waiting, so the player can press skip again.
  TintButton(skipButton.get(), GlobalSettings::PopupButtonColor.ToVec4());
  ResumeMusicAfterFailedVideo(adManager.get(), GlobalSettings::MusicEnabled());
}

void MysteryBoxController::UpdatePick() {
  const float dt = engine::Engine::Get().time().deltaTime;
  if (isAnimating) {
    // The time left before this frame's decrement. The slide therefore starts at weight 0, and the
    // exact end position is set on the frame after the clock has passed zero.
    const float r = curTimeToMoveBoxes;
    const float T = timeToMoveBox;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!isMovingBoxes[i] || !boxes[i]) continue;
      if (r < 0.0f) {
        boxes[i]->transform().SetPosition(activeBoxPositions[i]);
        isMovingBoxes[i] = false;
      } else {
        // The squared share starts slowly and speeds up: at half time it is 0.25. Each later box
        // lags by one per cent, so box 2 reaches 0.98 of the way and the branch above puts it
        // exactly in place.
        const float w = (1.0f - 0.01f * static_cast<float>(i)) * Square(1.0f - r / T);
        boxes[i]->transform().SetPosition(Lerp(activeBoxPositions[i] - kLeft, activeBoxPositions[i], w));
      }
    }
    if (r < 0.0f) isAnimating = false;
    if (animatingTimerPanelOut) {
      // This curve is the reverse, quick at first and then slowing: at half time the panel and
      // ribbon have done 0.75 of their way.
      const float k = 1.0f - Square(r / T);
      const glm::vec3 ribbonFrom = titleRibbonActiveRef ? titleRibbonActiveRef->position() : titleTopPosition;
      if (r <= 0.0f) {
        if (timerPanel) timerPanel->transform().SetPosition(timerPanelActivePos - kLeft);
        if (titleRibbon) titleRibbon->transform().SetPosition(titleTopPosition);
        animatingTimerPanelOut = false;
      } else {
        if (timerPanel) timerPanel->transform().SetPosition(Lerp(timerPanelActivePos, timerPanelActivePos - kLeft, k));
        if (titleRibbon) titleRibbon->transform().SetPosition(Lerp(ribbonFrom, titleTopPosition, k));
      }
    }
    curTimeToMoveBoxes -= dt;
  } else if (jiggleIndex < 0) {
    jigglePause -= dt;
    if (jigglePause <= 0.0f && !boxes.empty()) {
      curPickJiggleTimer = pickJiggleTimer;
      jiggleIndex = Rng().Range(0, static_cast<int>(boxes.size()));
    }
  } else if (engine::GameObject* box = boxes[static_cast<std::size_t>(jiggleIndex)].get()) {
    const float r = curPickJiggleTimer;
    curPickJiggleTimer -= dt;
    const glm::vec3 home = activeBoxPositions[static_cast<std::size_t>(jiggleIndex)];
    if (curPickJiggleTimer <= 0.0f) {
      box->transform().SetPosition(home);
      jiggleIndex = -1;
      jigglePause = Rng().Range(1.0f, 2.0f);
    } else {
      // The sine goes from 0 up to 1 at half time and back to 0, so the shake of at most 0.05
      // units fades in and out and the box ends at home without a jump.
      box->transform().SetPosition(home + Direction() * 0.05f * std::sin(kPi * (1.0f - r / pickJiggleTimer)));
    }
  }

  // Without a press this frame there is nothing to pick, and the loop over the boxes is skipped.
  if (!engine::Engine::Get().input().GetMouseButtonDown(0)) return;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i] || !PressOn(&boxes[i]->transform())) continue;
    boxChoosen = static_cast<int>(i);
    // From here on the pick is final. All timers of the opening are loaded together, because
    // UpdateOpen only counts them down and never loads them itself.
    curStage = MysteryBoxStage::OpenBox;
    isAnimating = true;
    openPhase_ = 0;
    curTimeToRumble = timeToRumble;
    curTimeToOpen = timeToOpen;
    curTimeToScaleIcons = timeToScaleIcons;
    curTimeToShowPrize = timeToShowPrize;
    // The jiggling box goes home; the open starts from the boxes' resting places.
    if (jiggleIndex >= 0 && boxes[static_cast<std::size_t>(jiggleIndex)])
      boxes[static_cast<std::size_t>(jiggleIndex)]->transform().SetPosition(
          activeBoxPositions[static_cast<std::size_t>(jiggleIndex)]);
    jiggleIndex = -1;
    GlobalSettings::PlaySound(rumbleSound.get());
    GlobalSettings::PlaySound(clickSound.get());
    return;
  }
}

void MysteryBoxController::TurnChosenRays(float dt) {
  // The signed check must come first: before a pick boxChoosen may be negative, and the cast would
  // turn that into a huge index.
  if (boxChoosen < 0 || static_cast<std::size_t>(boxChoosen) >= boxSunRays.size()) return;
  if (engine::GameObject* rays = boxSunRays[static_cast<std::size_t>(boxChoosen)].get())
    rays->transform().Rotate({0.0f, 0.0f, dt * rayRotateSpeed});
}

// Plays the opening in phases 0 to 3, each on its own timer and each setting the next phase when
// its time is up. The last one calls Grant, which changes the stage, so the prize is granted once.
void MysteryBoxController::UpdateOpen(float dt) {
  const auto c = static_cast<std::size_t>(boxChoosen);
  engine::GameObject* chosen = c < boxes.size() ? boxes[c].get() : nullptr;
  if (!chosen) return;
  const Prize prize = boxPrizes[c];
  switch (openPhase_) {
    case 0: {  // rumble
      const float r = curTimeToRumble;
      curTimeToRumble -= dt;
      const bool ended = curTimeToRumble <= 0.0f;
      // Everything in the rumble follows this one weight: 0.25 at half time, forced to exactly 1
      // on the last frame so that shake, scales and side moves end at their full values.
      const float h = ended ? 1.0f : Square(1.0f - r / timeToRumble);
      if (ended) GlobalSettings::PlaySound(boomSound.get());
      chosen->transform().SetPosition(activeBoxPositions[c] + Direction() * 0.1f * h);
      chosen->transform().localScale = Lerp(origBoxScales[c], origBoxScales[c] * 1.1f, h);
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i == c || !boxes[i]) continue;
        const SideMove m = SideMoveOf(boxChoosen, static_cast<int>(i));
        boxes[i]->transform().localScale = Lerp(origBoxScales[i], origBoxScales[i] * 0.7f, h);
        // The other boxes shrink to 0.7 and make room; with box 0 chosen, box 1 moves down by 0.4
        // of boxOpenOffset.
        const glm::vec3 to = activeBoxPositions[i] + glm::vec3(0.0f, m.direction, 0.0f) * boxOpenOffset * m.share;
        boxes[i]->transform().SetPosition(Lerp(activeBoxPositions[i], to, h));
      }
      if (ended) {
        chosen->transform().SetPosition(activeBoxPositions[c]);
        // The places the other boxes have reached become their new resting places, so their
        // sinking in UpdateCompare starts there without a jump. The chosen box keeps its old one
        // and is put back on it.
        for (std::size_t i = 0; i < boxes.size(); ++i)
          if (i != c && boxes[i]) activeBoxPositions[i] = boxes[i]->transform().position();
        openPhase_ = 1;
      }
      break;
    }
    case 1: {  // the chosen lid opens
      const float r = curTimeToOpen;
      curTimeToOpen -= dt;
      const bool ended = curTimeToOpen <= 0.0f;
      const float l = ended ? 1.0f : Square(1.0f - r / timeToOpen);
      engine::GameObject* rays = c < boxSunRays.size() ? boxSunRays[c].get() : nullptr;
      if (ended) {
        GlobalSettings::PlaySound(kaChingSound.get());
        if (c < iconTexts.size() && iconTexts[c]) {
          Show(iconTexts[c].get(), true);
          iconTexts[c]->text = PrizeLabel(prize, true);
          // Tied at the end of the lid's opening, so phase 2 grows the icon from the scale
          // measured under its label.
          TiePrizeIconToTextPos(prize, *iconTexts[c]);
        }
        if (c < boxLights.size()) Show(boxLights[c].get(), true);
        if (rays) {
          rays->transform().localScale = glm::vec3(0.0f);
          rays->SetActive(true);
        }
        // The other labels get their text now but stay hidden until UpdateCompare opens their
        // boxes.
        for (std::size_t i = 0; i < boxes.size() && i < iconTexts.size(); ++i)
          if (i != c && iconTexts[i]) iconTexts[i]->text = PrizeLabel(boxPrizes[i], false);
      }
      if (c < boxTops.size() && boxTops[c])
        boxTops[c]->transform().localRotation = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), openLid_, l);
      // The chosen box sinks by boxOpenOffset as its lid opens; its entry in activeBoxPositions is
      // left as it was.
      chosen->transform().SetPosition(Lerp(activeBoxPositions[c], activeBoxPositions[c] - glm::vec3(0.0f, boxOpenOffset, 0.0f), l));
      if (rays) {
        rays->SetActive(true);
        rays->transform().localScale = Lerp(glm::vec3(0.0f), sunRayScales[c], l);
        rays->transform().localPosition = Lerp(sunRayOffsetStartPositions[c], sunRayStartPositions[c], l);
      }
      if (ended) openPhase_ = 2;
      break;
    }
    case 2: {  // the prize icon grows
      const float r = curTimeToScaleIcons;
      curTimeToScaleIcons -= dt;
      // The cube makes the growth quick at first: at half time w is 0.875, so the icon is already
      // at 1.4375 of its scale on the way to 1.5.
      const float w = 1.0f - std::pow(r / timeToScaleIcons, 3.0f);
      if (engine::GameObject* icon = GetPrizeIcon(prize)) {
        icon->SetActive(true);
        const glm::vec3 s = GetPrizeIconOriginalScale(prize);
        icon->transform().localScale = curTimeToScaleIcons <= 0.0f ? s * 1.5f : Lerp(s, s * 1.5f, w);
      }
      // The timer runs even when the prize has no icon, so a missing icon cannot hold up the
      // grant.
      if (curTimeToScaleIcons <= 0.0f) openPhase_ = 3;
      break;
    }
    default: {  // shown a moment before the grant
      curTimeToShowPrize -= dt;
      TurnChosenRays(dt);
      if (curTimeToShowPrize <= 0.0f) Grant();
      break;
    }
  }
}

// Stores the prize in full and then sets up the flight of icons that only shows it. The opening
// and scaling timers are loaded again because UpdateCompare counts down the same fields for the
// other boxes.
void MysteryBoxController::Grant() {
  engine::LogLine("****************************** COMPARING BOX HERE! ******************************");
  curStage = MysteryBoxStage::CompareBox;
  comparePhase_ = 0;
  curTimeToOpen = timeToOpen;
  curTimeToShowPrize = timeToShowPrize;
  curTimeToPause = timeToPause;
  curTimeToScaleIcons = timeToScaleIcons;
  GameSaveState& save = GameSaveState::Instance();
  // The counters are written before the stock changes, so they show the old totals and the landing
  // particles count them up.
  SetText(playerKeyText.get(), std::to_string(save.GetCurrentKeys()));
  SetText(playerHintText.get(), std::to_string(save.GetCurrentHints()));

  const Prize prize = boxPrizes[static_cast<std::size_t>(boxChoosen)];
  const PrizeInfo& info = InfoOf(prize);
  // The new wait is written first, so the stock's flush below carries it: no kill after the grant
  // can leave the prize stored without its timer.
  GlobalSettings::SetLastTimeMysteryBoxShown();
  if (info.kind == PrizeKind::Keys) {
    lastItemNum = save.GetCurrentKeys();
    // The saturating sum stops at the integer limit instead of wrapping. lastItemNum keeps the
    // total from before the grant, as the number the display counts from.
    save.SetCurrentKeys(engine::SaturatingAdd(lastItemNum, info.amount));
    Show(playerKeyText.get(), true);
  } else {
    lastItemNum = save.GetCurrentHints();
    save.SetCurrentHints(engine::SaturatingAdd(lastItemNum, info.amount));
    Show(playerHintText.get(), true);
  }

  const int n = std::min(info.amount, maxNumParticles);
  engine::GameObject* icon = GetPrizeIcon(prize);
  startParticlePos = (icon ? icon->transform().position() : glm::vec3(0.0f)) + glm::vec3(0.0f, 0.0f, 1.0f);
  startParticlePos.z = -7.0f;
  engine::Transform* target = info.kind == PrizeKind::Keys ? playerKeyIcon.get() : playerHintIcon.get();
  // Without a target icon the particles stay where they start, but they still run out their time
  // and land.
  endParticlePos = target ? target->position() : startParticlePos;
  // Both ends get the same z, so the flight stays in one plane.
  endParticlePos.z = -7.0f;
  engine::GameObject* particle = info.kind == PrizeKind::Keys ? keyIconParticle.get() : hintIconParticle.get();
  particles.clear();
  particleTimes.clear();
  curParticleTimes.clear();
  for (int j = 0; j < n && particle; ++j) {
    engine::GameObject& copy = scene().Instantiate(*particle, startParticlePos, particle->transform().rotation());
    copy.SetActive(true);
    copy.transform().localScale = glm::vec3(1.0f);
    particles.push_back(&copy);
    // All particles leave together but each takes 0.2 s longer than the one before, so they land
    // one by one: the third needs timeToMoveParticles + 0.4.
    particleTimes.push_back(timeToMoveParticles + 0.2f * static_cast<float>(j));
    curParticleTimes.push_back(particleTimes.back());
  }
  numActiveParticles = static_cast<int>(particles.size());
  // With no particle made, because the template is missing or the count is zero, UpdateCompare
  // goes straight on to the other boxes.
  movingParticles = numActiveParticles > 0;
  AnalyticsManager::LogEvent(AnalyticsManager::mysteryBoxOpen, std::nullopt);
}

void MysteryBoxController::UpdateParticles(float dt) {
  bool anyLeft = false;
  for (std::size_t j = 0; j < particles.size(); ++j) {
    // A time at or below zero marks a particle that has landed; skipping it makes each one count
    // and sound once.
    if (curParticleTimes[j] <= 0.0f) continue;
    const float r = curParticleTimes[j];
    curParticleTimes[j] -= dt;
    if (curParticleTimes[j] <= 0.0f) {
      particles[j]->SetActive(false);
      lastItemNum = engine::SaturatingAdd(lastItemNum, 1);
      // Both counters get the same number, but Start hid them both and Grant showed only the one
      // for this prize.
      SetText(playerKeyText.get(), std::to_string(lastItemNum));
      SetText(playerHintText.get(), std::to_string(lastItemNum));
      GlobalSettings::PlaySound(itemLandSound.get());
    } else {
      anyLeft = true;
      const float w = Square(1.0f - r / particleTimes[j]);
      particles[j]->transform().SetPosition(Lerp(startParticlePos, endParticlePos, w));
      particles[j]->transform().localScale = Lerp(glm::vec3(1.0f), glm::vec3(0.5f), w);
    }
  }
  // True on the frame the last particle lands. Clearing movingParticles ends the calls to this
  // method, so the sound plays once.
  if (!anyLeft) {
    movingParticles = false;
    GlobalSettings::PlaySound(openSound.get());
  }
}

void MysteryBoxController::UpdateCompare(float dt) {
  TurnChosenRays(dt);
  if (movingParticles) {
    UpdateParticles(dt);
    return;
  }
  // Taps on the boxes count only after the particles have landed; from then on a tap leaves
  // without waiting for the other boxes.
  TriggerBackToMenuGiftBoxClick();
  const auto c = static_cast<std::size_t>(boxChoosen);
  switch (comparePhase_) {
    case 0: {  // the other two boxes open
      const float r = curTimeToOpen;
      curTimeToOpen -= dt;
      const bool ended = curTimeToOpen < 0.0f;
      const float l = ended ? 1.0f : Square(1.0f - r / timeToOpen);
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i == c || !boxes[i]) continue;
        if (i < boxTops.size() && boxTops[i])
          boxTops[i]->transform().localRotation = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), openLid_, l);
        // These boxes sink by only 0.4 of the distance the chosen one did, from the places the
        // rumble left them in.
        const glm::vec3 down = glm::vec3(0.0f, boxOpenOffset * 0.4f, 0.0f);
        boxes[i]->transform().SetPosition(Lerp(activeBoxPositions[i], activeBoxPositions[i] - down, l));
        if (ended && i < iconTexts.size() && iconTexts[i]) {
          Show(iconTexts[i].get(), true);
          Show(GetPrizeIcon(boxPrizes[i]), false);
          // The icon stays hidden while it is tied; phase 1 shows it and grows it from the scale
          // stored by this call.
          TiePrizeIconToTextPos(boxPrizes[i], *iconTexts[i]);
        }
      }
      if (ended) comparePhase_ = 1;
      break;
    }
    case 1: {  // their prizes grow into view
      const float r = curTimeToScaleIcons;
      curTimeToScaleIcons -= dt;
      const bool ended = curTimeToScaleIcons <= 0.0f;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i == c) continue;
        engine::GameObject* icon = GetPrizeIcon(boxPrizes[i]);
        if (!icon) continue;
        icon->SetActive(true);
        const glm::vec3 s = GetPrizeIconOriginalScale(boxPrizes[i]);
        // Grows from half size to the normal scale, not to 1.5 like the chosen prize: at half time
        // the weight is 0.25 and the size 0.625.
        icon->transform().localScale = ended ? s : Lerp(s * 0.5f, s, Square(1.0f - r / timeToScaleIcons));
      }
      if (ended) comparePhase_ = 2;
      break;
    }
    default:
      curTimeToPause -= dt;
      if (curTimeToPause <= 0.0f) curStage = MysteryBoxStage::FinalScreen;
      break;
  }
}

void MysteryBoxController::UpdateFinal(float dt) {
  TurnChosenRays(dt);
  if (timeToQuit > 0.0f) {
    timeToQuit -= dt;
  } else {
    // Going back may only open the reminder question and leave the scene running. The large value
    // keeps this automatic return from firing again on every frame meanwhile.
    timeToQuit = 999.0f;
    engine::LogLine("BACK 2");
    Show(backButton.get(), true);
    GoBackToGame();
  }
  if (PressOn(backButton.get())) {
    TintButton(backButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    GlobalSettings::PlaySound(clickSound.get());
    engine::LogLine("BACK 1");
    GoBackToGame();
  }
  TriggerBackToMenuGiftBoxClick();
}

void MysteryBoxController::TriggerBackToMenuGiftBoxClick() {
  if (!engine::Engine::Get().input().GetMouseButtonDown(0)) return;
  // The first box hit ends the search, so one tap asks to go back once.
  for (const auto& box : boxes) {
    if (!box || !PressOn(&box->transform())) continue;
    GlobalSettings::PlaySound(clickSound.get());
    engine::LogLine("BACK 3");
    GoBackToGame();
    return;
  }
}

// The common way out for the timer, the back button and a box tap. If the reminder question was
// shown before, it leaves at once; otherwise it asks, and the answer's handler does the leaving.
void MysteryBoxController::GoBackToGame() {
  engine::LogLine("GOING BACK TO GAME HERE ---------");
  if (music) GlobalSettings::lastMusicPlayPosition = music->timeSamples();
  if (adManager) adManager->HideBannerAd();
  if (GlobalSettings::ShownNotificationPrompt()) {
    if (GlobalSettings::CanShowNotifications()) {
      // Old reminders go first, so that only the one for the new wait is pending.
      LocalNotifications::CancelAll();
      ScheduleNotification();
    }
    GlobalSettings::RedirectToScene("SceneMenu", true);
    return;
  }
  // Marked before the question appears: if the player asks to go back again while it is open, the
  // branch above leaves instead of asking twice.
  GlobalSettings::SetNotificationPromptShown(true);
  // The flag records that a handler is registered, so it is added once and OnDestroy knows whether
  // there is one to remove.
  if (!alertHandlerOn_) {
    AlertDialogUtil::RegisterAlertButtonClickHandler(this, &MysteryBoxController::AlertCallback);
    alertHandlerOn_ = true;
  }
  // The answer is stored by a free function that needs nothing from this controller, so it still
  // works once the scene is gone.
  AlertDialogUtil::ShowAlert(L("Gift Reminder"), L("Set reminder for next free gift?"), L("Yes"), L("No"),
                             StoreReminderAnswer);
}

// The question has stored its answer by now; while the scene is still here, the answer leaves it.
void MysteryBoxController::AlertCallback(std::string /*text*/) {
  // Deregistered before the redirect, with the flag cleared, so OnDestroy does not remove the
  // handler a second time.
  AlertDialogUtil::DeregisterAlertButtonClickHandler(this, &MysteryBoxController::AlertCallback);
  alertHandlerOn_ = false;
  if (adManager) adManager->HideBannerAd();
  GlobalSettings::RedirectToScene("SceneMenu", true);
}

void MysteryBoxController::ScheduleNotification() { ScheduleReminder(); }

void MysteryBoxController::OnDestroy() {
  // The question outlives the scene and stores its own answer; the scene's leaving must not run.
  if (alertHandlerOn_) AlertDialogUtil::DeregisterAlertButtonClickHandler(this, &MysteryBoxController::AlertCallback);
  alertHandlerOn_ = false;
  // Removes the video handlers if they are still on, so a late video event cannot call a destroyed
  // controller.
  SubscribeSkip(false);
}
