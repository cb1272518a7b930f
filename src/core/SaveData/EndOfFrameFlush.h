#pragma once

#include <memory>

#include "platform/scene/EngineSystem.h"

namespace ZDCore::SaveData {

class SaveDataManager;

// Every gain is on the device within the frame that made it: at the end of each frame, after
// every handler and destruction of the frame (a point where no change is half made), whatever the
// frame handed to the store is flushed in one transaction (SaveDataManager::FlushIfChanged). So a
// purchase (coins and level), a grant, a level of experience, a best score or an unlock survives
// a kill from the next frame on, and is never stored half.
//
// A frame that changed nothing costs two looks. The start-up adds it to the World with the store;
// it holds the store weakly and does nothing once the store is gone.
class EndOfFrameFlush : public engine::EngineSystem {
public:
    explicit EndOfFrameFlush(std::weak_ptr<SaveDataManager> store) : m_store(std::move(store)) {}

    void OnEndOfFrame(engine::World& world) override;

private:
    std::weak_ptr<SaveDataManager> m_store;
};

}  // namespace ZDCore::SaveData
