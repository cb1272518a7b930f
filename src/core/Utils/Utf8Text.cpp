#include "core/Utils/Utf8Text.h"

namespace ZDCore::Utils {

namespace {

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The range the second byte must fall in after `lead`; it rules out overlong forms, values past
// U+10FFFF and (unless allowed) the surrogates, so that every later byte is a plain continuation.
void SecondByteRange(unsigned char lead, bool allowSurrogates, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    else if (lead == 0xED && !allowSurrogates) high = 0x9F;
    else if (lead == 0xF0) low = 0x90;
    else if (lead == 0xF4) high = 0x8F;
}

// How many bytes at `i` form a well-formed sequence (0 when none does), and how many bytes the
// maximal ill-formed subpart at `i` covers otherwise (at least 1).
size_t WellFormedLength(const std::string& text, size_t i, bool allowSurrogates, size_t& badLength) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = SequenceLength(lead);
    badLength = 1;
    if (length == 0) return 0;
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) return 0;
        unsigned char low = 0x80, high = 0xBF;
        if (k == 1) SecondByteRange(lead, allowSurrogates, low, high);
        if (byte(i + k) < low || byte(i + k) > high) return 0;
        badLength = k + 1;
    }
    return length;
}

}  // namespace

bool Utf8Text::Next(const std::string& text, size_t& i, uint32_t& codePoint, bool allowSurrogates) {
    size_t bad = 0;
    size_t length = WellFormedLength(text, i, allowSurrogates, bad);
    if (length == 0) return false;
    static constexpr uint32_t LEAD_MASK[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    codePoint = static_cast<unsigned char>(text[i]) & LEAD_MASK[length];
    for (size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    i += length;
    return true;
}

bool Utf8Text::IsStrict(const std::string& text) {
    uint32_t codePoint = 0;
    for (size_t i = 0; i < text.size();)
        if (!Next(text, i, codePoint, false)) return false;
    return true;
}

bool Utf8Text::IsGeneralised(const std::string& text) {
    uint32_t codePoint = 0;
    for (size_t i = 0; i < text.size();)
        if (!Next(text, i, codePoint, true)) return false;
    return true;
}

std::string Utf8Text::Repaired(const std::string& text, Surrogates surrogates, size_t* replaced) {
    std::string out;
    out.reserve(text.size());
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        size_t bad = 0;
        size_t length = WellFormedLength(text, i, surrogates != Surrogates::IllFormed, bad);
        bool surrogate = length == 3 && static_cast<unsigned char>(text[i]) == 0xED &&
                         static_cast<unsigned char>(text[i + 1]) >= 0xA0;
        if (length > 0 && !(surrogate && surrogates == Surrogates::OneReplaced)) {
            out.append(text, i, length);
            i += length;
        } else if (length > 0) {
            out += REPLACEMENT;
            ++count;
            i += length;
        } else {
            out += REPLACEMENT;
            ++count;
            i += bad;
        }
    }
    if (replaced) *replaced = count;
    return out;
}

}  // namespace ZDCore::Utils
