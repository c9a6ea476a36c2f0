// GameTheme: the five themes; written as its number in resource names and stored keys.
#pragma once

enum class GameTheme : int {
  None = 0,
  Normal = 1,
  Car = 2,
  Ice = 3,
  Temple = 4,
  Multi = 5,
};
