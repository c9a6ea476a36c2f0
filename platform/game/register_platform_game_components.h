// Registers the platform components that need the game's settings (demo capture).
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlatformGameComponents(engine::ComponentRegistry& registry);
