// Registers the platform adapters that scenes place as components.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlatformComponents(engine::ComponentRegistry& registry);
