#pragma once

#include "platform/math/Color.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

enum class FogMode { Linear, Exponential };

// Scene-wide lighting and fog, one per World (held by the Renderer, set from content through a
// RenderEnvironment component). Fog distances are world units from the camera.
struct RenderSettings {
    Color ambientColor{0.4f, 0.4f, 0.45f, 1.0f};  // added to the directional light's diffuse term
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.6f, 0.7f, 0.8f, 1.0f};        // materials may override it ("_FogColor")
    bool fogFromSky = false;                        // fog takes the colour behind the camera's picture
                                                    // (the sky it is drawn over) instead of fogColor
    float fogStart = 20.0f;                         // linear: no fog nearer than this
    float fogEnd = 80.0f;                           // linear: full fog from here on
    float fogDensity = 0.02f;                       // exponential: factor exp(-density * distance)

    static void Describe(FieldSet<RenderSettings>& f) {
        f.Field("ambientColor", &RenderSettings::ambientColor)
            .Field("fog", &RenderSettings::fog)
            .Field("fogMode", &RenderSettings::fogMode)
            .Field("fogColor", &RenderSettings::fogColor)
            .Field("fogFromSky", &RenderSettings::fogFromSky)
            .Field("fogStart", &RenderSettings::fogStart)
            .Field("fogEnd", &RenderSettings::fogEnd)
            .Field("fogDensity", &RenderSettings::fogDensity);
    }
};

}  // namespace engine
