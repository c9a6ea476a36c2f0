// GameSaveState: current selection, hint mode, return flags, hint and key counters, star rating.
#pragma once

#include <memory>

#include "levels/game_theme.h"

class GameSaveState {
 public:
  // Created on first access with theme Normal, pack 1, level 1; lives until the process ends.
  static GameSaveState& Instance();
  // Tests: the next access creates a fresh instance.
  static void ResetForTests();

  // Only Instance() can make the key, so only it creates the object.
  struct Key {
   private:
    friend class GameSaveState;
    Key() = default;
  };
  explicit GameSaveState(Key) {}
  GameSaveState(const GameSaveState&) = delete;
  GameSaveState& operator=(const GameSaveState&) = delete;

  // Properties: X() reads, X(value) writes (memory only). The first theme read of a process
  // brings back the stored last theme, unless the level editor started the play.
  GameTheme CurrentGameTheme();
  void CurrentGameTheme(GameTheme theme) { _currentGameTheme = theme; }
  int currentLevelPack() const { return _currentLevelPack; }
  void currentLevelPack(int pack) { _currentLevelPack = pack; }
  int currentGameLevel() const { return _currentGameLevel; }
  void currentGameLevel(int level) { _currentGameLevel = level; }
  void SaveCurrentGameTheme();

  // Stored counters: every read goes to the store; every write is flushed at once.
  int GetCurrentHints() const;
  int GetCurrentKeys() const;
  void SetCurrentHints(int hints);
  void SetCurrentKeys(int keys);
  void UseHint();
  bool HasCompletedHintTutorial() const;
  void CompleteHintTutorial();

  bool CheckHasClaimedLevelKey(GameTheme theme, int pack, int level) const;
  void SetClaimLevelKey(GameTheme theme, int pack, int level);  // not flushed
  // Gives the level's key once: marks it claimed, then adds one key, and flushes both together,
  // so no crash can leave the key counted without its claim. False when it was already claimed.
  bool GrantLevelKey(GameTheme theme, int pack, int level);

  // 0 for no moves; 3 within the level's target, 2 within two more, else 1.
  int CalculateStarRating(GameTheme theme, int pack, int level, int movesMade);
  // The rule behind it, for a target already known: 0 for 0 moves, 3 up to the target, 2 up to two more, else 1.
  static int StarRating(int target, int movesMade);
  void SaveGameData();

  void SetHintMode() { hintMode = true; }
  bool GetHintMode() const { return hintMode; }
  bool CheckAndClearHintMode();
  void SetLevelHasChanged() { levelHasChanged = true; }

  void SetBackToLevelSelect() { returnToLevelSelect = true; }
  void SetBackToLevelPackSelect() { returnToLevelPackSelect = true; }
  void SetBackToTurntable();
  bool CheckAndClearReturnToLevelSelect();
  bool CheckAndClearReturnToLevelPackSelect();

 private:
  static std::unique_ptr<GameSaveState> instance;
  bool hintMode = false;
  bool levelHasChanged = false;
  bool returnToLevelSelect = false;
  bool returnToLevelPackSelect = false;
  bool fetchedLastGameTheme = false;
  GameTheme _currentGameTheme = GameTheme::Normal;
  int _currentLevelPack = 1;
  int _currentGameLevel = 1;
};
