// Cost of copying a template shaped like a gunpowder grain: one object with a body, a trigger, a
// mesh and one game component, each with a few configured fields. The game copies up to 30 of
// these per frame while the player pours.
#include <benchmark/benchmark.h>

#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

struct BodyPlaceholder : engine::Component {
    float m_mass = 1;
    bool m_kinematic = false;
    // Not in Describe, so the template cannot configure it; GrainPlaceholder::OnCreate sets it for
    // each copy.
    engine::Vector3 m_velocity;
    // Set in the constructor, so each copy has frame calls off from the start. GrainPlaceholder is
    // the one component here that leaves this setting alone.
    BodyPlaceholder() { SetReceivesFrameCalls(false); }
    static void Describe(engine::ComponentType<BodyPlaceholder>& t) {
        t.Field("mass", &BodyPlaceholder::m_mass).Field("kinematic", &BodyPlaceholder::m_kinematic);
    }
};

struct TriggerPlaceholder : engine::Component {
    float m_radius = 0.5f;
    bool m_trigger = false;
    TriggerPlaceholder() { SetReceivesFrameCalls(false); }
    static void Describe(engine::ComponentType<TriggerPlaceholder>& t) {
        t.Field("radius", &TriggerPlaceholder::m_radius).Field("trigger", &TriggerPlaceholder::m_trigger);
    }
};

struct MeshPlaceholder : engine::Component {
    std::string m_mesh;
    engine::Color m_color;
    MeshPlaceholder() { SetReceivesFrameCalls(false); }
    static void Describe(engine::ComponentType<MeshPlaceholder>& t) {
        t.Field("mesh", &MeshPlaceholder::m_mesh).Field("color", &MeshPlaceholder::m_color);
    }
};

struct GrainPlaceholder : engine::Component {
    engine::Ref<BodyPlaceholder> m_body;
    engine::Ref<TriggerPlaceholder> m_trigger;
    float m_fallTo = 0;
    // Runs per copy and dereferences m_body, so the reference must already point at the copy's own
    // body by then. Its two random draws are part of the measured copy cost; the downward speed
    // lies between 3 and 5.
    void OnCreate() override {
        m_fallTo = GetWorld().GetRandom().Range(0.5f, 2.0f);
        m_body->m_velocity = {0, -GetWorld().GetRandom().Range(3.0f, 5.0f), 0};
    }
    static void Describe(engine::ComponentType<GrainPlaceholder>& t) {
        t.Field("m_body", &GrainPlaceholder::m_body).Field("m_trigger", &GrainPlaceholder::m_trigger);
    }
};

// The "type" names must match those registered in BM_CopyGrainTemplate, and the other component
// keys the names given in each Describe. The "." references lead to the body and trigger on the
// grain's own object.
const char* kGrainTemplate = R"({
  "name": "Gunpowder", "layer": 8, "scale": [0.15, 0.15, 0.15],
  "components": [
    {"type": "Body", "mass": 0.1, "kinematic": false},
    {"type": "Trigger", "radius": 0.2, "trigger": true, "enabled": false},
    {"type": "Mesh", "mesh": "sphere", "color": [0.05, 0.05, 0.05, 1]},
    {"type": "Grain", "m_body": ".", "m_trigger": "."}
  ]
})";

void BM_CopyGrainTemplate(benchmark::State& state) {
    engine::TypeRegistry registry;
    // The four types are registered before CompileText meets their names in the template.
    registry.Register<BodyPlaceholder>("Body");
    registry.Register<TriggerPlaceholder>("Trigger");
    registry.Register<MeshPlaceholder>("Mesh");
    registry.Register<GrainPlaceholder>("Grain");
    engine::World world(registry);
    world.GetLog().SetEchoToStderr(false);
    auto grain = world.Templates().CompileText(kGrainTemplate, "grain", false);
    engine::SceneObject* level = &world.CreateObject("Level");
    const int copiesPerFrame = static_cast<int>(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        // Spreads the copies along x and turns each one degree further: copy 29 sits at x = 2.9,
        // turned 29 degrees. Parenting them to the level lets one Destroy remove them all.
        for (int i = 0; i < copiesPerFrame; ++i)
            world.Instantiate(*grain, {float(i) * 0.1f, 1.2f, 0}, engine::Quaternion::Euler(0, float(i), 0),
                              &level->GetTransform());
        state.PauseTiming();
        // Keep the level's size steady so every iteration copies into the same kind of scene.
        if (++frames % 100 == 0) {
            world.Destroy(*level);
            // The tick carries out the destruction, kept outside the timing. The old pointer must
            // not be used afterwards, so level is reassigned before timing resumes.
            world.Tick(1.0f / 60.0f);
            level = &world.CreateObject("Level");
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * copiesPerFrame);
}
BENCHMARK(BM_CopyGrainTemplate)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
