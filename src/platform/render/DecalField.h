#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderComponent.h"

namespace engine {

// Many round marks stamped flat on the ground at world points (the soot of burnt powder, trodden
// paths), drawn as decals in one call with the rest of the frame's decals.
//
// A stamp in a grid cell that already holds one is dropped, so a field of thousands of burnt
// grains leaves a few hundred marks; the field also stops taking stamps at `maxStamps`. Each
// mark's size and shade vary a little with its cell, the same on every run (no random source).
// Configured fields: "color", "size" (world units across), "sizeJitter" (share the size varies
// by, 0..1), "softness" (as a Decal's), "cellSize" (world units, the grid on the x-z plane),
// "maxStamps".
class DecalField final : public RenderComponent {
public:
    struct Mark {
        Vector3 position;
        float size = 0;
        float shade = 1;  // multiplies the colour's opacity
    };

    // Adds a mark at `position` unless its cell has one or the field is full; true when added.
    bool Stamp(const Vector3& position);
    void Clear();
    const std::vector<Mark>& Marks() const { return m_marks; }

    void Collect(RenderFrameBuilder& builder) const override;

    static void Describe(ComponentType<DecalField>& type);

private:
    Color m_color{0.1f, 0.08f, 0.06f, 0.55f};
    float m_size = 0.3f;
    float m_sizeJitter = 0.3f;
    float m_softness = 0.6f;
    float m_cellSize = 0.15f;
    int m_maxStamps = 2000;

    std::vector<Mark> m_marks;
    std::unordered_set<uint64_t> m_cells;
};

}  // namespace engine
