/*
 * Packs and unpacks gzip data in memory with one z_stream per call. Compress deflates everything
 * in a single call into a buffer sized beforehand. Both readers hand the whole input to zlib and
 * let InflateMember advance the stream, so avail_in afterwards tells how many bytes follow the
 * member. The strict reader refuses such a rest, while the lenient one loops over it for as long
 * as it starts another member.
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
    // Zeroed fields give zlib null allocator hooks, which select its default allocator.
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: deflateInit2 failed");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    // deflateBound needs the initialised stream, because the bound depends on its settings. Room
    // for the worst case lets one Z_FINISH call end the stream.
    out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    // The state is released before the status is tested, so the throw below does not leak it.
    deflateEnd(&zs);
    if (status != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
    return out;
}

namespace {

// Inflates the one member at the start of `zs`'s input into `out` (at most `maxBytes` in all);
// the stream's status when it stops: Z_STREAM_END for a whole member, else why it stopped.
int InflateMember(z_stream& zs, std::string& out, size_t maxBytes, bool& tooLarge) {
    char buffer[CHUNK];
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = CHUNK;
        // Z_OK means progress, not completion. Truncated input is used up with Z_OK, and the next
        // call, having nothing to read, gives Z_BUF_ERROR.
        status = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer, CHUNK - zs.avail_out);
        if (status == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended early
        // Checked after each chunk, so `out` may pass the limit by at most 16384 bytes before the
        // loop stops. Exactly `maxBytes` is accepted.
        if (out.size() > maxBytes) {
            tooLarge = true;
            break;
        }
    }
    return status;
}

std::string Failure(int status, const z_stream& zs) {
    if (status == Z_BUF_ERROR || status == Z_OK) return "not a gzip stream (truncated)";
    std::string message = zs.msg ? zs.msg : "";
    return "not a gzip stream (" + (message.empty() ? std::string("zlib error ") + std::to_string(status) : message) + ")";
}

// The two identification bytes of a gzip header; a single leftover byte starts no member.
bool StartsMember(const z_stream& zs) {
    return zs.avail_in >= 2 && zs.next_in[0] == 0x1f && zs.next_in[1] == 0x8b;
}

}  // namespace

std::optional<std::string> GzipCodec::Decompress(const std::string& stream, std::string& error, size_t maxBytes) {
    z_stream zs{};
    if (inflateInit2(&zs, GZIP_WINDOW_BITS) != Z_OK) {
        error = "gzip: inflateInit2 failed";
        return std::nullopt;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    bool tooLarge = false;
    int status = InflateMember(zs, out, maxBytes, tooLarge);
    // inflate stops right behind the member's trailer, so input still left belongs to something
    // else.
    bool trailing = status == Z_STREAM_END && zs.avail_in != 0;
    if (tooLarge) error = "larger than " + std::to_string(maxBytes) + " bytes once inflated";
    else if (trailing) error = "not a gzip stream (bytes after its end)";
    else if (status != Z_STREAM_END) error = Failure(status, zs);
    inflateEnd(&zs);
    if (tooLarge || trailing || status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<GzipCodec::Members> GzipCodec::DecompressMembers(const std::string& stream, std::string& error,
                                                               size_t maxBytes) {
    z_stream zs{};
    if (inflateInit2(&zs, GZIP_WINDOW_BITS) != Z_OK) {
        error = "gzip: inflateInit2 failed";
        return std::nullopt;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());
    Members members;
    size_t total = 0;
    do {
        std::string out;
        // Taken before inflating, since a failed attempt also consumes input.
        uInt memberBytes = zs.avail_in;
        bool tooLarge = false;
        // The limit covers all members together: with 100 allowed and 60 used, the next may give
        // 40. Accepted members keep `total` within `maxBytes`, so the subtraction cannot wrap.
        int status = InflateMember(zs, out, maxBytes - total, tooLarge);
        if (tooLarge) {
            error = "larger than " + std::to_string(maxBytes) + " bytes once inflated";
            inflateEnd(&zs);
            return std::nullopt;
        }
        if (status != Z_STREAM_END) {
            if (members.texts.empty()) {
                error = Failure(status, zs);
                inflateEnd(&zs);
                return std::nullopt;
            }
            members.trailingBytes = memberBytes;  // a broken member after a whole one is left out
            // Already counted in `memberBytes`; zero keeps the addition after the loop from
            // counting it twice.
            zs.avail_in = 0;
            break;
        }
        total += out.size();
        members.texts.push_back(std::move(out));
        // Readies the state for a new header but keeps next_in and avail_in, so reading goes on at
        // the following byte.
        inflateReset(&zs);
    } while (StartsMember(zs));
    members.trailingBytes += zs.avail_in;
    inflateEnd(&zs);
    return members;
}

}  // namespace ZDCore::Utils
