// The window backend's events: pointer with the bottom-left origin, the back key, pause on focus
// loss, screen size following the window, orderly quit, and frame pacing.
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/window/window_fixture.h"

namespace {

using window_testing::WindowTest;

// SDL copies the event into its queue and returns 1 when it was added. A failed assertion leaves
// only this function, not the calling test.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Drops what the display sent on its own (the pointer entering the new window, focus...).
void DropPendingEvents() {
  // Pumping first brings the waiting system events into the queue, where the flush can drop them.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Zeroed, then given the real window's id so that it reads as an event of that window.
SDL_Event WindowEvent(SDL_Window* w, Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w);
  e.window.event = which;
  return e;
}

// Keeps each call in order, so a repeated or missing notification shows up in the list.
class Pausable : public engine::Component {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(WindowTest, MouseIsThePointerWithTheOriginBottomLeft) {
  // Gives the display time to send its opening events, so that they can be dropped and do not move
  // the pointer later.
  SDL_Delay(50);
  DropPendingEvents();
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = SDL_GetWindowID(backend_->window());
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 20;
  Push(down);
  // The input frame begins before the poll, so that the press counts as new in this frame.
  eng().input().BeginFrame();
  backend_->PollEvents(eng());
  EXPECT_TRUE(eng().input().GetMouseButtonDown(0));
  EXPECT_TRUE(eng().input().GetMouseButton(0));
  // SDL counts y down from the top and the engine up from the bottom, so 20 becomes kHeight - 20.
  EXPECT_EQ(eng().input().mousePosition(), glm::vec2(30, kHeight - 20));

  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.x = 50;
  up.button.y = 300;
  Push(up);
  eng().input().BeginFrame();
  backend_->PollEvents(eng());
  EXPECT_TRUE(eng().input().GetMouseButtonUp(0));
  EXPECT_FALSE(eng().input().GetMouseButton(0));
  EXPECT_EQ(eng().input().mousePosition(), glm::vec2(50, kHeight - 300));

  // Made from the press, not the release, so only the button differs from the event that worked.
  SDL_Event right = down;
  right.button.button = SDL_BUTTON_RIGHT;
  Push(right);
  eng().input().BeginFrame();
  backend_->PollEvents(eng());
  EXPECT_FALSE(eng().input().GetMouseButtonDown(0));  // only the left button is the pointer
}

TEST_F(WindowTest, EscapeIsTheBackKey) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(backend_->window());
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  Push(key);
  eng().input().BeginFrame();
  backend_->PollEvents(eng());
  EXPECT_TRUE(eng().input().GetKeyDown(engine::Key::Back));
  // No release is sent in between: this is what SDL reports while a key is held.
  key.key.repeat = 1;  // holding the key does not press it again
  Push(key);
  eng().input().BeginFrame();
  backend_->PollEvents(eng());
  EXPECT_FALSE(eng().input().GetKeyDown(engine::Key::Back));
}

TEST_F(WindowTest, FocusLossAndMinimisingPauseTheApplication) {
  auto* p = scene().CreateObject("Listener").AddComponent<Pausable>();
  // Settle the events the window itself raised on opening.
  backend_->PollEvents(eng());
  // Opening may have left the application paused. The list is cleared after this call, which may
  // itself notify the listener.
  eng().SetApplicationPaused(false);
  p->calls.clear();
  Push(WindowEvent(backend_->window(), SDL_WINDOWEVENT_FOCUS_LOST));
  backend_->PollEvents(eng());
  EXPECT_TRUE(eng().applicationPaused());
  Push(WindowEvent(backend_->window(), SDL_WINDOWEVENT_FOCUS_GAINED));
  backend_->PollEvents(eng());
  EXPECT_FALSE(eng().applicationPaused());
  Push(WindowEvent(backend_->window(), SDL_WINDOWEVENT_MINIMIZED));
  backend_->PollEvents(eng());
  EXPECT_TRUE(eng().applicationPaused());
  Push(WindowEvent(backend_->window(), SDL_WINDOWEVENT_RESTORED));
  backend_->PollEvents(eng());
  EXPECT_FALSE(eng().applicationPaused());
  // One call for each change of state, and none besides.
  EXPECT_EQ(p->calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowTest, ScreenSizeFollowsTheWindow) {
  EXPECT_EQ(eng().screenWidth(), kWidth);
  EXPECT_EQ(eng().screenHeight(), kHeight);
  SDL_SetWindowSize(backend_->window(), 300, 200);
  // A resize may take effect later, so this polls for up to half a second and stops once the width
  // arrives.
  for (int i = 0; i < 50 && eng().screenWidth() != 300; ++i) {
    SDL_Delay(10);
    backend_->PollEvents(eng());
  }
  EXPECT_EQ(eng().screenWidth(), 300);
  EXPECT_EQ(eng().screenHeight(), 200);
  AddCamera("Cam").backgroundColor = {1, 0, 0, 1};
  Draw();
  EXPECT_EQ(width_, 300);  // the frame follows too
  // The last pixel of a 300 by 200 frame; red here means that the drawing reaches the far corner.
  EXPECT_EQ(At(299, 199), glm::ivec3(255, 0, 0));
}

TEST_F(WindowTest, ClosingTheWindowQuits) {
  EXPECT_FALSE(eng().quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  backend_->PollEvents(eng());
  // The event only raises the request; the engine is still there to be asked.
  EXPECT_TRUE(eng().quitRequested());
}

TEST_F(WindowTest, FramesArePacedToTheTargetRate) {
  backend_->SetPacing(true);
  eng().time().targetFrameRate = 30;
  // The first delta is thrown away, as it does not span a full paced frame.
  backend_->NextFrameDelta(eng());
  // Each frame must last at least 33.3 ms less 1 ms for timer error. There is no upper limit,
  // because a busy machine may run late.
  for (int i = 0; i < 3; ++i) EXPECT_GE(backend_->NextFrameDelta(eng()), 1.0f / 30.0f - 0.001f);
}

}  // namespace
