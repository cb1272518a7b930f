#pragma once

#include <string>

#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// One collectable cosmetic item, a data asset of its own ("Data/Cosmetics/Crown"):
//   {"type": "CosmeticData", "clientID": "crown", "localKey": "Crown",
//    "appearance": "Prefabs/Cosmetics/Crown", "displayImage": "Sprites/Cosmetics/Crown"}
struct CosmeticData {
    std::string clientID;           // unique id, the unlock store's key
    std::string localKey;           // the display name, shown as it stands
    engine::TemplateRef appearance;  // what the equipped item looks like (GetEquipped)
    std::string displayImage;       // the item's picture in pop-ups: an Image's sprite name

    static void Describe(engine::FieldSet<CosmeticData>& f) {
        f.Field("clientID", &CosmeticData::clientID)
            .Field("localKey", &CosmeticData::localKey)
            .Field("appearance", &CosmeticData::appearance)
            .Field("displayImage", &CosmeticData::displayImage);
    }
};

}  // namespace ZDGameplay
