// A small software renderer for looking at art without a window: meshes, material colours and
// textures, one directional light, a depth buffer and 2x2 supersampling.
#pragma once

#include "engine/core/scene.h"
#include "tools/artgen/backgrounds.h"

namespace artgen {

// Renders the scene through its main camera at the engine's screen size.
Picture RenderPreview(engine::Scene& scene);
// Writes a picture as PNG; false when the file cannot be written.
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace artgen
