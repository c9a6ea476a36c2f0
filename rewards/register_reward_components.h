// Registers the reward screens: the free-gift scene's controller and the key shop.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterRewardComponents(engine::ComponentRegistry& registry);
