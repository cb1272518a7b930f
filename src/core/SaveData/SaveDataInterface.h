#pragma once

#include "core/SaveData/SaveDataManager.h"
#include "platform/scene/Component.h"

namespace ZDCore::SaveData {

// The start-up scene's supplier of the project's buckets: the start-up sequence hands it to
// SaveDataManager::Initialise. A project derives from it (the game: ProjectSaveDataInterface).
// Needs no frame calls.
class SaveDataInterface : public engine::Component, public SaveDataManager::IDelegate {
public:
    SaveDataInterface() { SetReceivesFrameCalls(false); }
};

}  // namespace ZDCore::SaveData
