/*
 * Takes a short-lived hold on the store for one flush check per frame.
 */
#include "core/SaveData/EndOfFrameFlush.h"

#include "core/SaveData/SaveDataManager.h"

namespace ZDCore::SaveData {

void EndOfFrameFlush::OnEndOfFrame(engine::World&) {
    if (std::shared_ptr<SaveDataManager> store = m_store.lock()) store->FlushIfChanged();
}

}  // namespace ZDCore::SaveData
