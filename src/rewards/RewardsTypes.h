#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the unlock, cosmetic and reward types (managers, pop-ups, their widgets, the
// CosmeticData asset) so that templates and scenes can name them.
void RegisterRewardsTypes(engine::TypeRegistry& registry);
