#pragma once

#include <cstdint>
#include <random>

#include "platform/math/Vector3.h"

namespace engine {

// The one shared random source of the game (owned by the World). The same seed gives the same
// sequence of draws in every run and on every machine: draws are built from the raw 32-bit output
// of a Mersenne twister, never from the standard library's distributions, whose results differ
// between library versions.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) { Reseed(seed); }

    void Reseed(uint32_t seed) {
        m_engine.seed(seed);
        m_seed = seed;
    }
    uint32_t Seed() const { return m_seed; }

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // Uniformly distributed point inside (or on) the unit sphere.
    Vector3 InsideUnitSphere();

private:
    std::mt19937 m_engine;
    uint32_t m_seed = 0;
};

}  // namespace engine
