#include "app/LevelFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/scene/TemplateLibrary.h"

nlohmann::json LevelFile::Read(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With the content depth limit: what reads a level's files walks them recursively.
    return engine::TemplateLibrary::ParseJson(text.str(), file);
}
