// The toolkit JSON reader on any text, and the writer on whatever it reads.
//
// The reader reports a bad text through its success flag and never throws. Whatever it reads the
// writer can write (text that was not UTF-8 has been repaired), the writer's text reads back as
// the same value, and writing that value again gives the same text: a stored table survives any
// number of saves and loads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "core/Utils/JsonSerializer.h"

using ZDCore::Utils::JsonSerializer;
using ZDCore::Utils::JsonValue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool success = true;
    JsonValue read = JsonSerializer::JsonDecode(text, success);
    if (!success) {
        fuzzcheck::Check(read.IsNull(), "a text that failed to read gave a value");
        return 0;
    }

    std::optional<std::string> written = JsonSerializer::JsonEncode(read);
    fuzzcheck::Check(written.has_value(), "a value the reader read cannot be written");
    bool again = true;
    std::string error;
    JsonValue back = JsonSerializer::JsonDecode(*written, again, &error);
    fuzzcheck::Check(again, "the writer's text does not read: " + error + "\n  " + written->substr(0, 300));
    std::string where;
    fuzzcheck::Check(fuzzcheck::SameAfterRoundTrip(read, back, where),
                     "the value at " + where + " changed through the writer: " + written->substr(0, 300));
    std::optional<std::string> rewritten = JsonSerializer::JsonEncode(back);
    fuzzcheck::Check(rewritten == written, "writing the value read back gives another text:\n  " + written->substr(0, 300) +
                                               "\n  " + rewritten.value_or("(nothing)").substr(0, 300));
    return 0;
}
