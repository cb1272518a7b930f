#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the ranking kit (participants, the ranking, rows and boards) so that templates and
// scenes can name them.
void RegisterRankingTypes(engine::TypeRegistry& registry);
