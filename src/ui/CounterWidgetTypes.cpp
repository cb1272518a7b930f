/*
 * Makes the counter widgets known to the type registry by name.
 */
#include "ui/CounterWidgetTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "ui/CoinWidget.h"
#include "ui/ExperienceWidget.h"
#include "ui/ResourcesWidget.h"
#include "ui/ScoreWidget.h"
#include "ui/TimerWidget.h"

void RegisterCounterWidgetTypes(engine::TypeRegistry& registry) {
    registry.Register<ZDGameplay::CoinWidget>("CoinWidget");
    registry.Register<ZDGameplay::ResourcesWidget>("ResourcesWidget");
    registry.Register<ZDGameplay::ExperienceWidget>("ExperienceWidget");
    // Score and timer go through their own Register functions, so their classes decide what is
    // added to the registry.
    ZDGameplay::ScoreWidget::Register(registry);
    ZDGameplay::TimerWidget::Register(registry);
}
