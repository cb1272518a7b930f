#pragma once

#include <memory>
#include <string>
#include <vector>

#include "play/GameplayEvents.h"
#include "play/PlayTestWorld.h"

// The level flow on the play fixtures (tests/fixtures/play) in a PlayTestWorld: the game scene's
// managers ("Flow"), test screens with short wipes (clean at 0.5 s, back to the game screen at
// 1.0 s) and chunk scenes with 3, 1 (overriding the allowance to 5000), 1 and 0 enemies as
// levels 0 to 3. `contents` is the store's file: share it to run the game again on what one run kept.
class FlowTestWorld : public PlayTestWorld {
public:
    explicit FlowTestWorld(std::shared_ptr<TestStore::Contents> contents = std::make_shared<TestStore::Contents>())
        : PlayTestWorld({.assetRoot = testsupport::Fixtures("play"),
                         .buildList = {"Flow", "Three", "Override", "One", "Empty"},
                         .simpleLevels = {"Three", "Override", "One", "Empty"},
                         .contents = std::move(contents)}) {}

    // Loads the game scene: the game manager starts up and requests the current level, whose
    // chunk comes into existence in the next frame.
    void Start() {
        World().Scenes().LoadNow("Flow");
        Frames(1);
    }

    // The live components of type T (the enemies, the levels, ...), in creation order.
    template <class T>
    std::vector<T*> All() {
        return World().FindComponents<T>();
    }
};
