// The 48 concrete tile classes, one per template kind; each is a thin name over its family.
#pragma once

#include "board/tile_families.h"

// Movable track pieces and the block.
class TileSolid : public SingleCodeTile<TileType::Solid> {};
// The code is a template argument, so it cannot change during the tile's life. A component is
// registered under its class name, so renaming a class here renames the component too.
class TileEastWest : public SingleCodeTile<TileType::EastWest> {};
class TileNorthSouth : public SingleCodeTile<TileType::NorthSouth> {};
class TileNorthEast : public SingleCodeTile<TileType::NorthEast> {};
class TileNorthWest : public SingleCodeTile<TileType::NorthWest> {};
class TileSouthEast : public SingleCodeTile<TileType::SouthEast> {};
class TileSouthWest : public SingleCodeTile<TileType::SouthWest> {};
// Crosses need no code of their own here: Tile passes Type() to the routing functions, which tell
// one cross from another.
class TileCross : public SingleCodeTile<TileType::Cross> {};
class TileCrossNorthEast : public SingleCodeTile<TileType::CrossNorthEast> {};
class TileCrossNorthWest : public SingleCodeTile<TileType::CrossNorthWest> {};

// Their fixed twins.
class TileFixedSolid : public FixedTwin<TileSolid, TileType::FixedSolid> {};
// A twin derives from its movable class, so a dynamic_cast to TileEastWest also matches this one.
// Compare Type() or IsFixed() to tell them apart.
class TileFixedEastWest : public FixedTwin<TileEastWest, TileType::FixedEastWest> {};
class TileFixedNorthSouth : public FixedTwin<TileNorthSouth, TileType::FixedNorthSouth> {};
class TileFixedNorthEast : public FixedTwin<TileNorthEast, TileType::FixedNorthEast> {};
class TileFixedNorthWest : public FixedTwin<TileNorthWest, TileType::FixedNorthWest> {};
class TileFixedSouthEast : public FixedTwin<TileSouthEast, TileType::FixedSouthEast> {};
class TileFixedSouthWest : public FixedTwin<TileSouthWest, TileType::FixedSouthWest> {};
// Construction runs from the base up: SingleCodeTile first sets isFixed from Cross, then FixedTwin
// overwrites it from FixedCross. The outermost Type() wins, so routing sees FixedCross.
class TileFixedCross : public FixedTwin<TileCross, TileType::FixedCross> {};
class TileFixedCrossNorthEast : public FixedTwin<TileCrossNorthEast, TileType::FixedCrossNorthEast> {};
class TileFixedCrossNorthWest : public FixedTwin<TileCrossNorthWest, TileType::FixedCrossNorthWest> {};

// Start classes; the colour field picks the code.
class TileStartNorth : public StartTileFamily {
 public:
  // The family constructor is protected and needs a code, so each class supplies a constructor
  // without arguments. The colour is not needed yet: Type() combines it with this plain code at
  // each call, so it may be set afterwards.
  TileStartNorth() : StartTileFamily(TileType::StartNorth) {}
};
class TileStartSouth : public StartTileFamily {
 public:
  TileStartSouth() : StartTileFamily(TileType::StartSouth) {}
};
class TileStartEast : public StartTileFamily {
 public:
  TileStartEast() : StartTileFamily(TileType::StartEast) {}
};
class TileStartWest : public StartTileFamily {
 public:
  TileStartWest() : StartTileFamily(TileType::StartWest) {}
};

// Finish classes; the colour field picks the code.
class TileFinishNorth : public FinishTileFamily {
 public:
  // Whether the tile is fixed is read from this plain code at construction, so a colour set later
  // does not affect it.
  TileFinishNorth() : FinishTileFamily(TileType::FinishNorth) {}
};
class TileFinishSouth : public FinishTileFamily {
 public:
  TileFinishSouth() : FinishTileFamily(TileType::FinishSouth) {}
};
class TileFinishEast : public FinishTileFamily {
 public:
  TileFinishEast() : FinishTileFamily(TileType::FinishEast) {}
};
class TileFinishWest : public FinishTileFamily {
 public:
  TileFinishWest() : FinishTileFamily(TileType::FinishWest) {}
};

// Portal classes; the colour field picks the code.
class TilePortalNorth : public PortalTileFamily {
 public:
  // The plain code is that of pair 1, matching the default colour Normal. Changing tileColor
  // changes what Type() returns, and with it the routing answers.
  TilePortalNorth() : PortalTileFamily(TileType::PortalNorth1) {}
};
class TilePortalSouth : public PortalTileFamily {
 public:
  TilePortalSouth() : PortalTileFamily(TileType::PortalSouth1) {}
};
class TilePortalEast : public PortalTileFamily {
 public:
  TilePortalEast() : PortalTileFamily(TileType::PortalEast1) {}
};
class TilePortalWest : public PortalTileFamily {
 public:
  TilePortalWest() : PortalTileFamily(TileType::PortalWest1) {}
};

// Springs: a ball bounces back out through the open side.
class TileSpringNorth : public SingleCodeTile<TileType::SpringNorth> {};
// The open side also matters to the animation: TowardsClosedSide() has a case for each spring
// code, and a new one without a case would get no plate drop.
class TileSpringSouth : public SingleCodeTile<TileType::SpringSouth> {};
class TileSpringEast : public SingleCodeTile<TileType::SpringEast> {};
class TileSpringWest : public SingleCodeTile<TileType::SpringWest> {};

// Switches.
class TileSwitchEastWest : public SwitchTileFamily {
 public:
  // Type() stays SwitchEastWest in every state; only currentSwitchState, starting at 0, tells the
  // routes apart. StartSwitching() merely turns the object and leaves that state alone, so whoever
  // starts the turn must advance the state as well.
  TileSwitchEastWest() : SwitchTileFamily(TileType::SwitchEastWest) {}
};
class TileSwitchNorthSouth : public SwitchTileFamily {
 public:
  TileSwitchNorthSouth() : SwitchTileFamily(TileType::SwitchNorthSouth) {}
};
class TileSwitchNorthEast : public SwitchTileFamily {
 public:
  // A switchState of -1 is answered with the tile's own state, while any other value is used as
  // given, so a caller can ask about state 2 without changing the tile.
  TileSwitchNorthEast() : SwitchTileFamily(TileType::SwitchNorthEast) {}
};
class TileSwitchNorthWest : public SwitchTileFamily {
 public:
  TileSwitchNorthWest() : SwitchTileFamily(TileType::SwitchNorthWest) {}
};
class TileSwitchSouthEast : public SwitchTileFamily {
 public:
  TileSwitchSouthEast() : SwitchTileFamily(TileType::SwitchSouthEast) {}
};
class TileSwitchSouthWest : public SwitchTileFamily {
 public:
  TileSwitchSouthWest() : SwitchTileFamily(TileType::SwitchSouthWest) {}
};

// Toggles route as the track piece of the same shape; a ball crossing one turns every switch.
class TileToggleEastWest : public SingleCodeTile<TileType::ToggleEastWest> {};
// Toggles keep no switch state, so OwnSwitchState() stays 0 for them. TileArt recognises them by
// the toggle flag of their code, not by their class.
class TileToggleNorthSouth : public SingleCodeTile<TileType::ToggleNorthSouth> {};
class TileToggleNorthEast : public SingleCodeTile<TileType::ToggleNorthEast> {};
class TileToggleNorthWest : public SingleCodeTile<TileType::ToggleNorthWest> {};
class TileToggleSouthEast : public SingleCodeTile<TileType::ToggleSouthEast> {};
class TileToggleSouthWest : public SingleCodeTile<TileType::ToggleSouthWest> {};
