#pragma once

#include <string>

// What `fuseline --help` says after the options: how to play, the window's keys and where the
// player's data lives (`dataFolder`, the folder the settings store would use without --data-dir).
std::string CommandLineHelpFooter(const std::string& dataFolder);

// The data folder a run without --data-dir uses, for the help; when the user has no home folder,
// the rule it follows instead of a path.
std::string DefaultDataFolderForHelp();
