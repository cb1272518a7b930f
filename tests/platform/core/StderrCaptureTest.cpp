// What a library prints on the console while it is held back: C's stderr stream and raw writes to
// descriptor 2 alike are taken, in order, and the console is the same file again afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/StderrCapture.h"

namespace engine {
namespace {

// Which file descriptor 2 is now (device and inode).
std::pair<dev_t, ino_t> ConsoleFile() {
    struct stat info {};
    EXPECT_EQ(::fstat(STDERR_FILENO, &info), 0);
    return {info.st_dev, info.st_ino};
}

TEST(StderrCaptureTest, HoldsWhatIsPrintedAndPutsTheConsoleBack) {
    const auto console = ConsoleFile();
    std::string held;
    {
        StderrCapture capture;
        EXPECT_NE(ConsoleFile(), console);
        std::fprintf(stderr, "ALSA lib pcm.c:2666: Unknown PCM default\n");
        const char raw[] = "raw write\n";
        ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
        std::fputs("no newline", stderr);
        held = capture.Finish();
        EXPECT_EQ(ConsoleFile(), console);
        EXPECT_EQ(capture.Finish(), "") << "once only";
    }
    EXPECT_EQ(held, "ALSA lib pcm.c:2666: Unknown PCM default\nraw write\nno newline");
    EXPECT_EQ(ConsoleFile(), console);
}

TEST(StderrCaptureTest, NothingPrintedIsNothingHeldAndAnUnfinishedCaptureStillRestores) {
    const auto console = ConsoleFile();
    EXPECT_EQ(StderrCapture().Finish(), "");
    {
        StderrCapture forgotten;
        std::fprintf(stderr, "dropped with the capture\n");
    }
    EXPECT_EQ(ConsoleFile(), console);
}

}  // namespace
}  // namespace engine
