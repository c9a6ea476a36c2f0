// HintAction: one step of a level's recorded solution (a tile slide or a ball set rolling).
#pragma once

struct HintAction {
  enum class HintType : int { Move = 0, Roll = 1 };

  HintType type = HintType::Move;
  int fromX = 0;
  int fromY = 0;
  int ballIndex = 0;
  int toX = 0;
  int toY = 0;

  HintAction() = default;
  // Note the order: the ball index comes before the cells.
  HintAction(HintType type, int ballIndex, int fromX, int fromY, int toX, int toY)
      : type(type), fromX(fromX), fromY(fromY), ballIndex(ballIndex), toX(toX), toY(toY) {}

  bool operator==(const HintAction&) const = default;
};
