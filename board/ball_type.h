// BallType: what a rolling piece is, set on the ball and car templates.
#pragma once

enum class BallType : int {
  Ball = 0,
  Car = 1,
};
