// Named meshes of the pieces that are not tiles: cars, the pointing hand, the GO badge, the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace art {

// The mesh of a named piece, every part grown by inflate (outlines are an inflated copy drawn
// behind); null for a name that is not a piece.
std::shared_ptr<engine::Mesh> PieceMesh(const std::string& name, float inflate = 0.0f);
// Every piece name, for tests and tools.
const std::vector<std::string>& PieceNames();

// The frame under the board lies in its local x-z plane (its face along local +y), so its
// object is turned -90 degrees about x; at a scale of 0.23868373 per cell its inner floor holds
// that many cells of CellSize.
inline constexpr float FrameSize = 20.0f;
inline constexpr float FrameScalePerCell = 0.23868373f;

}  // namespace art
