/*
 * Publishes the motion components and their enumerations in one pass over the given type registry.
 * Components are registered by type and name, while each enumeration gets a table pairing a text
 * with its enumerator. Nothing is kept here between calls; everything goes into the registry
 * passed in.
 */
#include "motion/MotionTypes.h"

#include "motion/InfinityControls.h"
#include "motion/Pattern.h"
#include "motion/PatternDrawer.h"
#include "motion/PatternMovement.h"
#include "motion/Spline.h"
#include "motion/SplineDrawer.h"
#include "motion/SplinePlacer.h"
#include "motion/SwipeDetector.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

void RegisterMotionTypes(engine::TypeRegistry& registry) {
    using Mode = Spline::BezierControlPointMode;
    // The alias only shortens the table; the enumeration itself is nested in Spline, yet it is
    // registered under its bare name, unlike the owner-qualified ones below.
    registry.RegisterEnum<Mode>("BezierControlPointMode",
                                {{"Free", Mode::Free}, {"Aligned", Mode::Aligned}, {"Mirrored", Mode::Mirrored}});
    registry.Register<Spline>("Spline");
    registry.Register<SplineDrawer>("SplineDrawer");
    registry.Register<SplinePlacer>("SplinePlacer");
    registry.Register<PatternMovement>("PatternMovement");
    registry.Register<Pattern>("Pattern");
    registry.Register<PatternDrawer>("PatternDrawer");
    registry.Register<InfinityControls>("InfinityControls");
    registry.Register<SwipeDetector>("SwipeDetector");
    registry.RegisterEnum<InfinityControls::Direction>(
        "InfinityControls.Direction",
        {{"NON_INVERT", InfinityControls::Direction::NON_INVERT}, {"INVERT", InfinityControls::Direction::INVERT}});

    using Placing = SplinePlacer::DirectionVector;
    // SplinePlacer and PatternMovement each declare their own DirectionVector, so the owner's name
    // in front keeps the two registrations apart.
    registry.RegisterEnum<Placing>("SplinePlacer.DirectionVector",
                                   {{"UP", Placing::UP}, {"DOWN", Placing::DOWN}, {"FORWARD", Placing::FORWARD},
                                    {"BACKWARD", Placing::BACKWARD}, {"LEFT", Placing::LEFT}, {"RIGHT", Placing::RIGHT}});
    using Moving = PatternMovement::DirectionVector;
    registry.RegisterEnum<Moving>("PatternMovement.DirectionVector",
                                  {{"UP", Moving::UP}, {"DOWN", Moving::DOWN}, {"FORWARD", Moving::FORWARD},
                                   {"BACKWARD", Moving::BACKWARD}, {"LEFT", Moving::LEFT}, {"RIGHT", Moving::RIGHT}});
    using Type = PatternMovement::TYPE;
    // Each text is paired with its enumerator explicitly, so the order of rows is free. A new TYPE
    // enumerator needs its own row here to have a name.
    registry.RegisterEnum<Type>("PatternMovement.TYPE", {{"DELAY", Type::DELAY},
                                                         {"ROTATION", Type::ROTATION},
                                                         {"SCALE", Type::SCALE},
                                                         {"POSITION", Type::POSITION},
                                                         {"SPLINE", Type::SPLINE}});
}

}  // namespace ZDGameplay
