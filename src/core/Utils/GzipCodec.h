#pragma once

#include <optional>
#include <string>

namespace ZDCore::Utils {

// gzip streams (RFC 1952) by zlib, for the store's bucket payloads.
class GzipCodec {
public:
    // One gzip member holding `bytes`. Throws std::runtime_error when zlib fails.
    static std::string Compress(const std::string& bytes);
    // The bytes of a gzip stream, or nothing when `stream` is not one (bad header, corrupt data,
    // a failed check sum, a truncated or over-long stream); `error` then says what zlib found.
    static std::optional<std::string> Decompress(const std::string& stream, std::string& error);
};

}  // namespace ZDCore::Utils
