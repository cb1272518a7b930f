#include "app/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace apptest {

namespace {
std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

nlohmann::json HeadlessGame::Run(const std::string& name, const std::string& options, const nlohmann::json& events,
                                 const std::string& data) {
    std::string input = m_folder.Write(name + "-input.json", nlohmann::json{{"events", events}}.dump());
    std::string report = m_folder.Path(name + ".json");
    m_errorsFile = m_folder.Path(name + ".log");
    std::string command = std::string(FUSELINE_BINARY) + " --headless --data-dir '" + m_folder.Path(data) + "' --input '" +
                          input + "' --report '" + report + "' " + options + " 2>'" + m_errorsFile + "'";
    m_status = std::system(command.c_str());
    if (!std::filesystem::exists(report)) return nullptr;
    return nlohmann::json::parse(ReadFile(report));
}

std::string HeadlessGame::Errors() const { return ReadFile(m_errorsFile); }

nlohmann::json HeadlessGame::Button(const nlohmann::json& report, const std::string& path) {
    if (report.contains("buttons"))
        for (const nlohmann::json& button : report["buttons"])
            if (button["path"] == path) return button;
    ADD_FAILURE() << "no button " << path << " in the report: " << report.value("buttons", nlohmann::json()).dump(2);
    return nullptr;
}

nlohmann::json HeadlessGame::Press(const nlohmann::json& report, const std::string& path, int frame) {
    nlohmann::json button = Button(report, path);
    if (button.is_null()) return nlohmann::json::array();
    const nlohmann::json& r = button["rect"];
    const double x = r["x"].get<double>() + r["width"].get<double>() / 2;
    const double y = r["y"].get<double>() + r["height"].get<double>() / 2;
    return {{{"frame", frame}, {"type", "down"}, {"x", x}, {"y", y}}, {{"frame", frame + 1}, {"type", "up"}, {"x", x}, {"y", y}}};
}

}  // namespace apptest
