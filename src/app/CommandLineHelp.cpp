/*
 * Composes the tail of the help text and finds the data folder line it shows. The folder arrives
 * as a plain string that is printed as given, so the footer takes either a real path or the
 * explanatory text that stands in when no folder can be worked out.
 */
#include "app/CommandLineHelp.h"

#include <stdexcept>

#include "platform/store/SettingsStore.h"

std::string CommandLineHelpFooter(const std::string& dataFolder) {
    return "How to play:\n"
           "  Drag over the floor to pour a trail of gunpowder from the detonator to the barrels,\n"
           "  dynamite, cannons and fences, then press the detonator's plunger to light it. Knock\n"
           "  every enemy down to win the level; run out of gunpowder and the level starts again.\n"
           "\n"
           "Keys in the window:\n"
           "  F11      fullscreen on or off\n"
           "  F12      save a screenshot in the data folder's screenshots/\n"
           "  Escape   back: closes the pop-up on top; during a level, opens the settings as a pause\n"
           "           (the Android back key and a controller's back button do the same)\n"
           "\n"
           "Data folder (progress and settings in settings.sqlite3, screenshots/):\n"
           "  " + dataFolder + "\n"
           "  ($XDG_DATA_HOME/fuseline, else ~/.local/share/fuseline; --data-dir chooses another)\n";
}

std::string DefaultDataFolderForHelp() {
    try {
        return engine::SettingsStore::DefaultDataDirectory();
    } catch (const std::runtime_error& e) {
        // The failure becomes part of the text instead of leaving the function, so help can still
        // be printed without a home folder. An exception that is not a std::runtime_error still
        // passes through.
        return std::string("none: ") + e.what();
    }
}
