/*
 * Checks that a data folder's lock admits one holder at a time: the constructor makes the folder
 * and takes the lock, a second attempt throws Busy, and destroying the holder frees it.
 */
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/TempFolder.h"

namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItGoes) {
    testsupport::TempFolder temp("folder-lock");
    const std::string data = temp.Path("new/data");  // made by the lock
    auto first = std::make_unique<engine::DataFolderLock>(data);
    EXPECT_TRUE(first->Held());
    EXPECT_TRUE(std::filesystem::is_directory(data));
    try {
        engine::DataFolderLock second(data);
        ADD_FAILURE() << "a second holder was let in";
    } catch (const engine::DataFolderLock::Busy& busy) {
        // Both attempts come from this process, so the holder's number in the message is the
        // test's own.
        EXPECT_EQ(std::string(busy.what()), "the data folder " + data + " is in use by another game (process " +
                                                 std::to_string(getpid()) + ")");
    }
    first.reset();
    engine::DataFolderLock again(data);
    EXPECT_TRUE(again.Held());
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsNotLocked) {
    // Nothing can be saved there either, so two games cannot overwrite each other.
    engine::DataFolderLock first("/proc/self/no-such-folder");
    // Here the constructor does not throw, so a caller learns only from Held() that there is no
    // lock.
    EXPECT_FALSE(first.Held());
    engine::DataFolderLock second("/proc/self/no-such-folder");
    EXPECT_FALSE(second.Held());
}

}  // namespace
