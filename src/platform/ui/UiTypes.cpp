/*
 * Fills a type registry with the canvas UI's enumerations and components, giving each a text name.
 * The enumerations come first, then the components. The names are written out by hand and do not
 * follow the C++ identifiers, so renaming a type or an enumerator leaves its registered name as it
 * was until the string is changed too.
 */
#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    // Each pair ties a name to an enumerator. One added to the C++ enum gets no name in the
    // registry until a pair for it is added here.
    registry.RegisterEnum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                                                 {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
    registry.RegisterEnum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                               {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    registry.RegisterEnum<CanvasScreenMatchMode>("CanvasScreenMatchMode",
                                                 {{"MatchWidthOrHeight", CanvasScreenMatchMode::MatchWidthOrHeight},
                                                  {"Expand", CanvasScreenMatchMode::Expand},
                                                  {"Shrink", CanvasScreenMatchMode::Shrink}});
    registry.RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    registry.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                     {"Vertical", FillMethod::Vertical},
                                                     {"Radial360", FillMethod::Radial360}});
    // Shared by Text's alignment field and VerticalLayoutGroup's childAlignment, so a name changed
    // here changes for both.
    registry.RegisterEnum<Alignment>("Alignment", {{"UpperLeft", Alignment::UpperLeft},
                                                   {"UpperCenter", Alignment::UpperCenter},
                                                   {"UpperRight", Alignment::UpperRight},
                                                   {"MiddleLeft", Alignment::MiddleLeft},
                                                   {"MiddleCenter", Alignment::MiddleCenter},
                                                   {"MiddleRight", Alignment::MiddleRight},
                                                   {"LowerLeft", Alignment::LowerLeft},
                                                   {"LowerCenter", Alignment::LowerCenter},
                                                   {"LowerRight", Alignment::LowerRight}});
    // Registration also affects pointer routing: UiEventSystem takes a component whose type it
    // cannot find in the registry for a pointer handler. If Text were left out, a caption that is
    // a raycast target would receive the press itself, and the Button on its parent would not.
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<RectNode>("RectNode");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace engine
