/*
 * Builds the exception text for a stored value that does not fit the type asked for, and offers
 * handlers a looser numeric reading of it. The constructor composes the message through Message
 * and Describe before copying the value; FoundWholeWithin narrows what FoundNumber gets from that
 * copy.
 */
#include "core/SaveData/StoreTypeError.h"

#include <charconv>
#include <cmath>

#include "core/Utils/JsonSerializer.h"

namespace ZDCore::SaveData {

using Utils::JsonValue;

namespace {

// In bytes of the encoded text, a string's opening quote included.
constexpr size_t SHOWN_TEXT_LIMIT = 40;

// `kind "text"`, the text cut short; containers by kind alone.
std::string Describe(const JsonValue& value) {
    std::string kind = JsonValue::KindName(value.GetKind());
    if (value.IsArray() || value.IsObject()) return kind;
    std::string text = Utils::JsonSerializer::JsonEncode(value).value_or("?");
    if (text.size() > SHOWN_TEXT_LIMIT) text = text.substr(0, SHOWN_TEXT_LIMIT) + "...";
    return kind + " " + text;
}

std::string Message(const std::string& fullKey, const char* wanted, const JsonValue& found) {
    std::string message = "store key \"";
    message.append(fullKey).append("\" holds ").append(Describe(found)).append(", not ").append(wanted);
    return message;
}

}  // namespace

StoreTypeError::StoreTypeError(const std::string& fullKey, const char* wanted, const JsonValue& found,
                               std::string bucketKey)
    : std::runtime_error(Message(fullKey, wanted, found)),
      m_fullKey(fullKey),
      m_bucketKey(std::move(bucketKey)),
      m_found(found) {}

std::optional<double> StoreTypeError::FoundNumber() const {
    if (m_found.IsNumber()) return m_found.NumberAsDouble();
    if (!m_found.IsString()) return std::nullopt;
    const std::string& text = m_found.AsString();
    double value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "3.5x" stops early and " 3" fails at the space. from_chars
    // accepts "inf" and "nan", hence the finite test.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> StoreTypeError::FoundWholeWithin(int low, int high) const {
    std::optional<double> number = FoundNumber();
    if (!number) return std::nullopt;
    double whole = std::trunc(*number);
    // The negated form also rejects NaN, and testing first keeps the cast defined. For 0 to 10,
    // 10.9 becomes 10 and passes.
    if (!(whole >= low && whole <= high)) return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace ZDCore::SaveData
