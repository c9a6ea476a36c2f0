// GameMode: a level's play mode, from its level info; anything but Timer plays as relax.
#pragma once

enum class GameMode : int {
  None = 0,
  Relax = 1,
  Timer = 2,
};
