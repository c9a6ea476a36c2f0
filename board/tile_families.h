// The shared bases of the concrete tile classes: one code, fixed twin, start, finish, portal, switch.
#pragma once

#include <memory>

#include "board/tile.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

// A class that always answers the same code (track pieces, crosses, blocks, springs, toggles).
template <TileType Code>
class SingleCodeTile : public Tile {
 public:
  SingleCodeTile() { isFixed = routing::Info(Code).fixed; }
  TileType Type() const override { return Code; }
};

// The fixed class of a movable shape: routes as Plain, answers its own code, cannot be slid.
template <class Plain, TileType Code>
class FixedTwin : public Plain {
 public:
  FixedTwin() { this->isFixed = routing::Info(Code).fixed; }
  TileType Type() const override { return Code; }
};

// Start classes: the colour picks the car code and the car placed on the tile.
class StartTileFamily : public Tile {
 public:
  ColorTileType startTileType = ColorTileType::Normal;

  TileType Type() const override { return routing::ColouredType(plain_, startTileType); }
  ColorTileType GetTileColor() const override { return startTileType; }

 protected:
  explicit StartTileFamily(TileType plain) : plain_(plain) { isFixed = routing::Info(plain).fixed; }

 private:
  TileType plain_;
};

// Finish classes: a coloured finish takes only a car of its colour, and stops it.
class FinishTileFamily : public Tile {
 public:
  ColorTileType startTileType = ColorTileType::Normal;

  TileType Type() const override { return routing::ColouredType(plain_, startTileType); }
  ColorTileType GetTileColor() const override { return startTileType; }
  void FlagHasBallOnFinishTile() override { hasBallOnFinishTile = true; }

 protected:
  explicit FinishTileFamily(TileType plain) : plain_(plain) { isFixed = routing::Info(plain).fixed; }

 private:
  TileType plain_;
};

// Portal classes: the colour only tells the two pairs apart (Normal is pair 1).
class PortalTileFamily : public Tile {
 public:
  ColorTileType tileColor = ColorTileType::Normal;
  engine::Ref<engine::GameObject> portalGem;
  std::shared_ptr<engine::Material> portalGemMaterial;  // the lit gem
  engine::Ref<engine::Transform> portalEffect;
  engine::Ref<engine::MeshRenderer> portalEffectMeshRenderer;
  std::shared_ptr<engine::Material> portalEffectMaterial;

  TileType Type() const override { return routing::ColouredType(plain_, tileColor); }
  ColorTileType GetTileColor() const override { return tileColor; }

  // Takes its own copy of the effect material, so each portal fades on its own.
  void Start() override;
  // The tile's own animations, then the effect's growth and fade.
  void Update() override;
  // Lights the gem for the rest of the level and (re)starts the effect: at once when sending,
  // 0.65 s later when receiving.
  void LightUpPortalGem(bool receiving);

 protected:
  explicit PortalTileFamily(TileType plain) : plain_(plain) { isFixed = routing::Info(plain).fixed; }

  // Effect animation state.
  glm::vec4 origEffectColor{1.0f};
  bool animPortalEffect = false;
  float curTimeToAnimEffect = 0.0f;
  float timeToAnimEffect = 1.25f;
  glm::vec3 portalEffectMaxScale{1.5f};
  std::shared_ptr<engine::Material> originalGemMaterial;

 private:
  TileType plain_;
};

// Switch classes: the track changes with the state; toggles advance it (mod 4) while a level runs.
class SwitchTileFamily : public Tile {
 public:
  int currentSwitchState = 0;

  TileType Type() const override { return code_; }

 protected:
  explicit SwitchTileFamily(TileType code) : code_(code) { isFixed = routing::Info(code).fixed; }
  int OwnSwitchState() const override { return currentSwitchState; }

 private:
  TileType code_;
};
