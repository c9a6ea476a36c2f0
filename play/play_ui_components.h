// Registers the play scene's screen components (overlay, button bar, camera mover) with their scene fields.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlayUiComponents(engine::ComponentRegistry& registry);
