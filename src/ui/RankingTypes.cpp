/*
 * Gives the ranking component types the names under which the registry knows them.
 */
#include "ui/RankingTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "ui/PoolShowcase.h"
#include "ui/RankedPlayer.h"
#include "ui/Ranking.h"
#include "ui/RankingCell.h"
#include "ui/RankingWidget.h"
#include "ui/RankingsShowcase.h"
#include "ui/RealTimeRankingWidget.h"

// Has to run before a template or scene naming one of these types is loaded. The strings are the
// lookup names, so changing one means changing the data that uses it.
void RegisterRankingTypes(engine::TypeRegistry& registry) {
    registry.Register<ZDGameplay::RankedPlayer>("RankedPlayer");
    registry.Register<ZDGameplay::Ranking>("Ranking");
    registry.Register<ZDGameplay::RankingCell>("RankingCell");
    registry.Register<ZDGameplay::RankingWidget>("RankingWidget");
    registry.Register<ZDGameplay::RealTimeRankingWidget>("RealTimeRankingWidget");
    registry.Register<ZDGameplay::RankingsShowcase>("RankingsShowcase");
    registry.Register<ZDGameplay::PoolShowcase>("PoolShowcase");
}
