// Sizes every piece of board art agrees on, in world units.
#pragma once

namespace art {

// The width of a tile's plate: the reference tile's rendered width, and so the cell size.
inline constexpr float CellSize = 4.5f;
// Balls roll with their centre in the tile's centre plane, so the surface they roll on lies one
// radius behind it (+z is away from the camera).
inline constexpr float BallRadius = 0.65f;
inline constexpr float Surface = BallRadius;
// Cars ride 0.12 behind the ball plane; their wheels touch the surface.
inline constexpr float CarDepth = 0.12f;

}  // namespace art
