#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/store/SettingValue.h"

namespace engine {

// Why a settings file cannot serve as the game's store. The message names the file; Cause() says
// what is wrong in plain words ("the folder /x is read-only", "the disk is full").
class SettingsFileError : public std::runtime_error {
public:
    enum class Kind {
        Damaged,      // not a settings file: not a database, damaged, or a table of another shape
        Newer,        // a newer build's schema
        Unavailable,  // it cannot be opened or written here: read-only, unreadable, the disk full
    };

    SettingsFileError(Kind kind, const std::string& message, std::string cause)
        : std::runtime_error(message), m_kind(kind), m_cause(std::move(cause)) {}

    Kind GetKind() const { return m_kind; }
    const std::string& Cause() const { return m_cause; }

    // The entries read before a damaged file failed (empty otherwise).
    std::map<std::string, SettingValue> salvaged;

private:
    Kind m_kind;
    std::string m_cause;
};

}  // namespace engine
