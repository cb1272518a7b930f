/*
 * Renders one number through a configured template: both public overloads go through one helper,
 * which tries the given format and, when that is rejected with std::invalid_argument, logs it and
 * formats again with a bare "{0}".
 */
#include "ui/NumberText.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/CompositeFormat.h"

namespace {

template <class N>
std::string Format(const std::string& format, N value, const char* field, const engine::SceneObject& owner) {
    try {
        return engine::CompositeFormat::Format(format, {value});
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(std::string(field) + " \"" + format + "\": " + e.what(), &owner);
        return engine::CompositeFormat::Format("{0}", {value});
    }
}

}  // namespace

std::string FormatNumber(const std::string& format, double value, const char* field, const engine::SceneObject& owner) {
    return Format(format, value, field, owner);
}

// Keeps the value out of double, which holds every whole number only up to 2^53.
std::string FormatNumber(const std::string& format, int64_t value, const char* field, const engine::SceneObject& owner) {
    return Format(format, value, field, owner);
}
