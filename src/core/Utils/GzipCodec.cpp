/*
 * Turns a byte string into one gzip member and back through zlib, with a z_stream local to each
 * call. Compress makes a single deflate call into a buffer sized beforehand and throws on failure,
 * while Decompress inflates in chunks and reports bad input through its error text.
 */
#include "core/Utils/GzipCodec.h"

#include <zlib.h>

#include <stdexcept>

namespace ZDCore::Utils {

namespace {
// windowBits 15 + 16: zlib writes and reads the gzip wrapper instead of its own.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr size_t CHUNK = 16384;
}  // namespace

std::string GzipCodec::Compress(const std::string& bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: deflateInit2 failed");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    // The bound depends on the stream's settings, so this comes after deflateInit2; it leaves room
    // for the single Z_FINISH call to reach Z_STREAM_END.
    out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (status != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
    return out;
}

std::optional<std::string> GzipCodec::Decompress(const std::string& stream, std::string& error, size_t maxBytes) {
    z_stream zs{};
    if (inflateInit2(&zs, GZIP_WINDOW_BITS) != Z_OK) {
        error = "gzip: inflateInit2 failed";
        return std::nullopt;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char buffer[CHUNK];
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = CHUNK;
        status = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer, CHUNK - zs.avail_out);
        if (status == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended early
        // Tested after each chunk, so the output passes maxBytes by at most 16384 bytes before it
        // is refused.
        if (out.size() > maxBytes) {
            inflateEnd(&zs);
            error = "larger than " + std::to_string(maxBytes) + " bytes once inflated";
            return std::nullopt;
        }
    }
    bool complete = status == Z_STREAM_END;
    // inflate stops at the end of the first member, so any input left over, even a second gzip
    // member, makes the stream refused.
    bool trailing = complete && zs.avail_in != 0;
    std::string message = zs.msg ? zs.msg : "";
    inflateEnd(&zs);
    if (complete && !trailing) return out;
    if (trailing) error = "not a gzip stream (bytes after its end)";
    else if (status == Z_BUF_ERROR || status == Z_OK) error = "not a gzip stream (truncated)";
    else error = "not a gzip stream (" + (message.empty() ? std::string("zlib error ") + std::to_string(status) : message) + ")";
    return std::nullopt;
}

}  // namespace ZDCore::Utils
