#pragma once

namespace engine {

class World;

// A part of the engine that takes its turn in the frame (physics, pointer events, animators,
// renderer, audio). Systems are added to the World at start and called in the stage order of
// World::Tick; within a stage, in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // After input was read: pointer events on scene objects and UI.
    virtual void OnInput(World&) {}
    // One fixed physics step: move bodies, then deliver trigger and contact handlers.
    virtual void OnFixedStep(World&, float /*step*/) {}
    // After frame routines: animators advance by the frame's game time.
    virtual void OnAnimate(World&, float /*deltaTime*/) {}
    // After the late per-frame handlers: draw, mix audio.
    virtual void OnRender(World&) {}
    // After end-of-frame destruction.
    virtual void OnEndOfFrame(World&) {}
};

}  // namespace engine
