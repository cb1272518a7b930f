#pragma once

#include "platform/scene/FieldCodec.h"

namespace engine {

// A rectangle of the screen in normalised coordinates: (0, 0) is the bottom left corner, (1, 1)
// the top right.
struct ViewportRect {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;

    bool operator==(const ViewportRect&) const = default;
};

// [x, y, width, height]
template <>
struct FieldCodec<ViewportRect> {
    static FieldAssign<ViewportRect> Compile(const nlohmann::json& v, CompileContext& ctx) {
        auto f = detail::ReadFloats(v, ctx, 4, 4);
        return detail::AssignConstant(ViewportRect{f[0], f[1], f[2], f[3]});
    }
};

}  // namespace engine
