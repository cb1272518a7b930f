// The window's size as the command line gives it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/window/Window.h"

namespace engine {
namespace {

TEST(WindowOptionsTest, ASizeIsReadAsWidthByHeightAndTakenExactly) {
    struct Case {
        const char* text;
        int width, height;
    };
    // The upper-case X must work as a separator too. 360x480 is the smallest size on both sides:
    // the next test refuses 359x480 and 360x479.
    for (const Case& c : {Case{"540x960", 540, 960}, Case{"1080X1920", 1080, 1920}, Case{"1280x720", 1280, 720},
                          Case{"360x480", 360, 480}}) {
        // Fresh options for each case, so exactSize cannot stay true from the one before.
        WindowOptions options;
        options.ParseSize(c.text);
        EXPECT_EQ(options.width, c.width) << c.text;
        EXPECT_EQ(options.height, c.height) << c.text;
        EXPECT_TRUE(options.exactSize) << c.text;
    }
}

TEST(WindowOptionsTest, AMalformedOrTooSmallSizeIsRefusedNamingTheValue) {
    // Sides beyond the int range (4294967656 = 2^32 + 360) are refused, never wrapped into a size.
    for (const char* text : {"", "540", "540x", "x960", "540*960", "540x960x2", "540 x960", "359x480", "360x479", "-540x960",
                             "+540x960", "4294967656x960", "540x4294967776", "99999999999999999999x960", "16385x960",
                             "540x16385"}) {
        WindowOptions options;
        try {
            options.ParseSize(text);
            // Any other exception type, such as std::out_of_range from a number conversion,
            // escapes this handler and fails the test.
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const std::invalid_argument& e) {
            // The quotes are part of the search: without them the empty text would be found in
            // every message.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
        }
        // Catches a width stored before the height is checked: "360x479" would leave 360 here.
        EXPECT_EQ(options.width, 540) << "left as it was";
        EXPECT_FALSE(options.exactSize);
    }
}

}  // namespace
}  // namespace engine
