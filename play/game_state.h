// GameState: the play scene's ten states.
#pragma once

#include <cstdint>

// Tells the controller which phase of play it is in, with explicit values that fix each state's
// number.
enum class GameState : std::int32_t {
  None = 0,
  Initialized = 1,
  HintPlay = 2,
  Paused = 3,
  PlayRollBallOnSolved = 4,
  PlayRollBallCountDown = 5,
  PlayRollBall = 6,
  BallCrash = 7,
  AutoRollToFinish = 8,
  Finish = 9,
};

const char* GameStateName(GameState state);
