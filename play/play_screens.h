// Registers the play scene's cards (pause, result, pack complete, tutorial, hint shop, settings,
// language) and their small parts with their scene fields.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlayScreenComponents(engine::ComponentRegistry& registry);
