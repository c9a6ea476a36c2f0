// Registers the menu scene's components with their scene fields.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterMenuComponents(engine::ComponentRegistry& registry);
