#include "core/SaveData/StoreReport.h"

#include "core/SaveData/StoreTestSupport.h"

namespace coretest {
namespace {

class StoreReportTest : public StoreTest {};

// Text the store keeps that no JSON library would write: a lone surrogate from a \ud800 escape
// (which the store reads and writes back as it was), and bytes another program left in an entry.
TEST_F(StoreReportTest, TheReportShowsEveryStoredTextAsUtf8) {
    Settings().SetString("BUCKET_GAMEPLAY", CompressedDocument(R"({"sample_ley":"x\ud800y", "sample_ley\udfff":1})"));
    Settings().SetString("DisplayName", "caf\xe9");
    Start();
    nlohmann::ordered_json report;
    report["store"] = ZDCore::SaveData::StoreReport::StoreSection(Store());
    report["settings"] = ZDCore::SaveData::StoreReport::SettingsSection(Store());
    std::string text;
    ASSERT_NO_THROW(text = report.dump());
    const std::string fffd = "\xef\xbf\xbd";
    EXPECT_EQ(report["store"]["BUCKET_GAMEPLAY"]["sample_ley"], "x" + fffd + "y");
    EXPECT_EQ(report["store"]["BUCKET_GAMEPLAY"]["sample_ley" + fffd], 1);
    EXPECT_EQ(report["settings"]["DisplayName"], "caf" + fffd);
    // The store itself still holds the surrogate, and writes it back as the same escape.
    Store().SetInt("sample_ley", "other", 2);
    Flush();
    EXPECT_NE(PayloadText("BUCKET_GAMEPLAY").find(R"("sample_ley":"x\ud800y")"), std::string::npos);
}

}  // namespace
}  // namespace coretest
