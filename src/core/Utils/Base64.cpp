/*
 * Converts between raw bytes and Base64 text, both held in std::string. Encode and Decode pass 24
 * bits at a time through an integer, as three bytes on one side and four 6-bit symbols on the
 * other, and treat a shorter last group separately. DecodeLenient first rewrites its input to the
 * standard alphabet with full padding, then leaves the remaining checks to Decode.
 */
#include "core/Utils/Base64.h"

#include <array>
#include <cstdint>

namespace ZDCore::Utils {

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of ALPHABET, built at compile time; -1 marks each character outside it, '=' included, so
// one lookup is enough to reject a symbol.
constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> DECODE = DecodeTable();
}  // namespace

std::string Base64::Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Where char is signed, a byte such as 0xFF would be negative without the cast to unsigned
    // char and would set the upper bits of n.
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) out += ALPHABET[(n >> shift) & 0x3F];
    }
    size_t rest = bytes.size() - i;
    // One byte left gives two symbols and "==", two give three symbols and "=": "M" (77) splits
    // into 19 and 16, which makes "TQ==".
    if (rest > 0) {
        uint32_t n = at(i) << 16;
        if (rest == 2) n |= at(i + 1) << 8;
        out += ALPHABET[(n >> 18) & 0x3F];
        out += ALPHABET[(n >> 12) & 0x3F];
        out += rest == 2 ? ALPHABET[(n >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(const std::string& text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') symbols += c;
    if (symbols.size() % 4 != 0) return std::nullopt;
    // The count stops at two, so a third '=' stays among the data symbols and fails the lookup
    // below.
    size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    uint32_t n = 0;
    size_t dataSymbols = symbols.size() - padding;
    for (size_t i = 0; i < dataSymbols; ++i) {
        int8_t v = DECODE[static_cast<unsigned char>(symbols[i])];
        if (v < 0) return std::nullopt;  // includes '=' before the end
        n = (n << 6) | static_cast<uint32_t>(v);
        if (i % 4 == 3) {
            out += static_cast<char>((n >> 16) & 0xFF);
            out += static_cast<char>((n >> 8) & 0xFF);
            out += static_cast<char>(n & 0xFF);
            n = 0;
        }
    }
    // Three symbols carry 18 bits, and the shift by 6 lines them up as in a full group; two carry
    // 12 and need 12 more, so "TQ==" gives 77 again.
    if (padding == 1) {
        n <<= 6;
        out += static_cast<char>((n >> 16) & 0xFF);
        out += static_cast<char>((n >> 8) & 0xFF);
    } else if (padding == 2) {
        n <<= 12;
        out += static_cast<char>((n >> 16) & 0xFF);
    }
    return out;
}

std::optional<std::string> Base64::DecodeLenient(const std::string& text, std::string& note) {
    std::string symbols;
    bool urlSafe = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '-' || c == '_') urlSafe = true;
        symbols += c == '-' ? '+' : c == '_' ? '/' : c;
    }
    bool unpadded = symbols.size() % 4 != 0;
    if (symbols.size() % 4 == 1) return std::nullopt;  // no number of missing '=' makes this whole
    while (symbols.size() % 4 != 0) symbols += '=';
    std::optional<std::string> bytes = Decode(symbols);
    if (!bytes) return std::nullopt;
    // Set only on success; a failed decode leaves the caller's note as it was.
    note = urlSafe && unpadded ? "its Base64 is in the URL-safe alphabet and lacks its padding"
           : urlSafe           ? "its Base64 is in the URL-safe alphabet"
           : unpadded          ? "its Base64 lacks its padding"
                               : "";
    return bytes;
}

}  // namespace ZDCore::Utils
