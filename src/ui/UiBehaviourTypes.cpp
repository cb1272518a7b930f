/*
 * Ties component classes to the strings they are registered under, all in one call on the caller's
 * registry.
 */
#include "ui/UiBehaviourTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "ui/AudioAutoButton.h"
#include "ui/PopUpSettings.h"
#include "ui/SettingsButton.h"
#include "ui/Showcase.h"
#include "ui/SoundToggleWidget.h"
#include "ui/SystemBackButton.h"
#include "ui/TextWriter.h"
#include "ui/TouchArea.h"
#include "ui/TouchAreaReadout.h"
#include "ui/UIFollowWorldSpaceObject.h"

// Class and string are independent: renaming a class in C++ leaves its registered name alone,
// while editing a string changes it. The strings carry no namespace, although the classes come
// from ZDUserInterface, ZDGameplay and the global one.
void RegisterUiBehaviourTypes(engine::TypeRegistry& registry) {
    registry.Register<ZDUserInterface::SettingsButton>("SettingsButton");
    registry.Register<ZDUserInterface::PopUpSettings>("PopUpSettings");
    registry.Register<ZDUserInterface::SystemBackButton>("SystemBackButton");
    registry.Register<ZDGameplay::SoundToggleWidget>("SoundToggleWidget");
    registry.Register<ZDGameplay::TextWriter>("TextWriter");
    registry.Register<ZDGameplay::TouchArea>("TouchArea");
    registry.Register<UIFollowWorldSpaceObject>("UIFollowWorldSpaceObject");
    registry.Register<AudioAutoButton>("AudioAutoButton");
    registry.Register<TouchAreaReadout>("TouchAreaReadout");
    registry.Register<Showcase>("Showcase");
}
