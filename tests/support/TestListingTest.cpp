// The test binary's own listing, which ctest takes its test names from: every parametrised test
// prints its parameter readably (a row's name, a size), never as GoogleTest's raw bytes
// ("# GetParam() = 80-byte object <...>"), which also changed from build to build.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

TEST(TestListingTest, EveryParametrisedTestPrintsItsParameterReadably) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::unique_ptr<FILE, int (*)(FILE*)> listing(::popen(("'" + self + "' --gtest_list_tests").c_str(), "r"), ::pclose);
    ASSERT_TRUE(listing);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, listing.get())) > 0;) text.append(buffer, n);
    std::istringstream lines(text);
    std::string suite;
    int parametrised = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != ' ') suite = line;
        if (line.find("# GetParam() = ") == std::string::npos) continue;
        ++parametrised;
        EXPECT_EQ(line.find("-byte object <"), std::string::npos) << suite << line;
    }
    EXPECT_GT(parametrised, 0) << "no parametrised test listed:\n" << text.substr(0, 2000);
}

}  // namespace
