// `fuseline --help` as a new player reads it: how to play, the window's keys, where the data
// folder is on this machine, and the asset folder it really uses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLineHelp.h"

namespace {

std::string OutputOf(const std::string& command, int& status) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    status = ::pclose(pipe.release());
    return out;
}

TEST(CommandLineHelpTest, HelpSaysHowToPlayTheKeysAndWhereTheDataFolderIs) {
    int status = -1;
    const std::string help =
        OutputOf("env XDG_DATA_HOME=/tmp/fuseline-help-home HOME=/nonexistent '" FUSELINE_BINARY "' --help 2>&1", status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << help;
    for (const char* words : {"Drag over the floor", "press the detonator's plunger", "Knock", "F11", "fullscreen", "F12",
                              "screenshot", "Escape", "pop-up", "pause", "/tmp/fuseline-help-home/fuseline", "--data-dir"})
        EXPECT_NE(help.find(words), std::string::npos) << words << " missing from:\n" << help;
    // The asset folder is the repository's, named, not a "built-in" one that does not exist.
    EXPECT_EQ(help.find("built-in"), std::string::npos) << help;
    EXPECT_NE(help.find(std::string("the repository's assets/, ") + FUSELINE_ASSET_DIR), std::string::npos) << help;
}

TEST(CommandLineHelpTest, WithoutAnyHomeTheHelpSaysWhyThereIsNoDataFolder) {
    const std::string footer = CommandLineHelpFooter("none: HOME is unset");
    EXPECT_NE(footer.find("  none: HOME is unset\n"), std::string::npos) << footer;
    EXPECT_NE(footer.find("$XDG_DATA_HOME/fuseline"), std::string::npos) << footer;
}

}  // namespace
