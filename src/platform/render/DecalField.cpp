/*
 * Stores ground marks, at most one per grid cell, and passes them to the frame builder on Collect.
 * The cell's key both blocks repeats and seeds the mark's size and shade. m_marks and m_cells grow
 * and empty together.
 */
#include "platform/render/DecalField.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {
// 0..1 from a cell's coordinates, the same on every run.
float CellNoise(uint64_t cell, uint32_t salt) {
    uint64_t h = cell * 0x9E3779B97F4A7C15ull + salt * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    // Keeps 24 bits, which a float holds exactly, so both 0 and 1 can occur.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace

bool DecalField::Stamp(const Vector3& position) {
    if (static_cast<int>(m_marks.size()) >= m_maxStamps) return false;
    float cell = std::max(m_cellSize, 1e-3f);
    // Rounding down keeps cells even across zero: with cells of 0.15, x = -0.1 falls in -1 and 0.1
    // in 0, where truncation would merge them.
    auto ix = static_cast<int32_t>(std::floor(position.x / cell));
    auto iz = static_cast<int32_t>(std::floor(position.z / cell));
    // Going through uint32_t stops a negative iz from spreading its sign bits over ix.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(ix)) << 32) | static_cast<uint32_t>(iz);
    if (!m_cells.insert(key).second) return false;
    float jitter = std::clamp(m_sizeJitter, 0.0f, 1.0f);
    // With size and jitter both 0.3, sizes run from 0.21 to 0.39.
    float size = m_size * (1.0f + jitter * (CellNoise(key, 1) * 2.0f - 1.0f));
    m_marks.push_back({position, size, 0.7f + 0.3f * CellNoise(key, 2)});
    return true;
}

void DecalField::Clear() {
    m_marks.clear();
    m_cells.clear();
}

void DecalField::Collect(RenderFrameBuilder& builder) const {
    int layer = GetSceneObject().Layer();
    float softness = std::clamp(m_softness, 0.0f, 1.0f);
    for (const Mark& m : m_marks) {
        Color c = m_color;
        c.a *= m.shade;
        builder.AddGroundSprite(m.position, m.size, c, layer, softness);
    }
}

void DecalField::Describe(ComponentType<DecalField>& type) {
    type.Field("color", &DecalField::m_color)
        .Field("size", &DecalField::m_size)
        .Field("sizeJitter", &DecalField::m_sizeJitter)
        .Field("softness", &DecalField::m_softness)
        .Field("cellSize", &DecalField::m_cellSize)
        .Field("maxStamps", &DecalField::m_maxStamps);
}

}  // namespace engine
