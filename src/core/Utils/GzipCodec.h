#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ZDCore::Utils {

// gzip streams (RFC 1952) by zlib, for the store's bucket payloads.
class GzipCodec {
public:
    // What Decompress inflates at most unless told otherwise: far more than any table of the store,
    // far less than what a small stream built to inflate without end would cost.
    static constexpr size_t MAX_INFLATED_BYTES = size_t{8} << 20;

    // One gzip member holding `bytes`. Throws std::runtime_error when zlib fails.
    static std::string Compress(const std::string& bytes);
    // The bytes of a gzip stream, or nothing when `stream` is not one (bad header, corrupt data,
    // a failed check sum, a truncated or over-long stream) or when it inflates to more than
    // `maxBytes`; `error` then says which. Inflating stops at the limit, so a small stream that
    // would inflate to gigabytes costs no more than `maxBytes` of memory.
    static std::optional<std::string> Decompress(const std::string& stream, std::string& error,
                                                 size_t maxBytes = MAX_INFLATED_BYTES);

    // A lenient reading of a stream that Decompress refuses for what follows its first member:
    // each further gzip member in turn (gzip -d joins them), while bytes after the last member
    // that start no member are left out and counted.
    struct Members {
        std::vector<std::string> texts;  // each member's bytes, in order
        size_t trailingBytes = 0;        // bytes after the last member that could be read
    };
    // Nothing when the first member cannot be read or everything inflates beyond `maxBytes`.
    static std::optional<Members> DecompressMembers(const std::string& stream, std::string& error,
                                                    size_t maxBytes = MAX_INFLATED_BYTES);
};

}  // namespace ZDCore::Utils
