/*
 * Expands a format text with numbered items into a string. Walk splits the text into literal runs
 * and items and hands them in order to the two callbacks in Format, which append to one output.
 * ParseItem reads a single item and returns where it ends, and Walk goes on from there. A
 * malformed item, a stray brace or an index without an argument throws std::invalid_argument, so
 * no partial result is returned.
 */
#include "platform/text/CompositeFormat.h"

#include <charconv>
#include <stdexcept>

#include "platform/text/NumberFormat.h"

namespace engine {

namespace {

// The position is a byte offset into the format, that of the brace where the trouble starts.
[[noreturn]] void Fail(std::string_view format, size_t position, const std::string& why) {
    throw std::invalid_argument("composite format \"" + std::string(format) + "\" at " + std::to_string(position) +
                                ": " + why);
}

// One {index[,alignment][:format]} item, parsed from just after its opening brace.
struct Item {
    size_t index = 0;
    int alignment = 0;
    // Points into the format text, so an Item must not outlive it.
    std::string_view numericFormat;
    size_t end = 0;  // just past the closing brace
};

// Advances i past the number; start only serves the error message. from_chars rejects an empty
// range, a lone '-' and a value too large for int, so "{}" fails here.
int ParseNumber(std::string_view format, size_t& i, size_t start, const char* what) {
    size_t begin = i;
    if (i < format.size() && format[i] == '-') ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    int value = 0;
    auto [ptr, error] = std::from_chars(format.data() + begin, format.data() + i, value);
    if (error != std::errc() || ptr != format.data() + i) Fail(format, start, std::string("the ") + what + " is not a number");
    return value;
}

// "{0 , -8 :N2}" gives index 0, alignment -8 and the numeric format "N2". Spaces may follow the
// index or surround the alignment, but "{ 0}" fails because the number must start right after the
// brace.
Item ParseItem(std::string_view format, size_t open) {
    Item item;
    size_t i = open + 1;
    int index = ParseNumber(format, i, open, "index");
    if (index < 0) Fail(format, open, "the index is negative");
    item.index = static_cast<size_t>(index);
    while (i < format.size() && format[i] == ' ') ++i;
    if (i < format.size() && format[i] == ',') {
        ++i;
        while (i < format.size() && format[i] == ' ') ++i;
        item.alignment = ParseNumber(format, i, open, "alignment");
        while (i < format.size() && format[i] == ' ') ++i;
    }
    if (i < format.size() && format[i] == ':') {
        // The first '}' ends the item, so a numeric format cannot contain one: in "{0:N2}}" the
        // second brace is left over and Walk rejects it.
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) Fail(format, open, "the item is not closed");
        item.numericFormat = format.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= format.size() || format[i] != '}') Fail(format, open, "the item is not closed");
    item.end = i + 1;
    return item;
}

// Counts the bytes that do not continue a UTF-8 sequence: "é" is 0xC3 0xA9, and only the first
// counts. Padding by bytes would leave accented text too narrow.
size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string Write(const CompositeFormat::Argument& argument, std::string_view numericFormat, const Culture& culture) {
    // Text is returned as it is, and a numeric format given for it has no effect.
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&argument)) return NumberFormat::Format(*integer, numericFormat, culture);
    if (const auto* single = std::get_if<float>(&argument)) return NumberFormat::Format(*single, numericFormat, culture);
    return NumberFormat::Format(std::get<double>(argument), numericFormat, culture);
}

// Walks the format, calling `literal(text)` and `item(Item)` in order.
template <class Literal, class OnItem>
void Walk(std::string_view format, Literal&& literal, OnItem&& onItem) {
    size_t i = 0;
    while (i < format.size()) {
        size_t brace = format.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            literal(format.substr(i));
            return;
        }
        literal(format.substr(i, brace - i));
        // Doubling is tested before an item is parsed, so "{{0}}" comes out as the text "{0}" and
        // not as an argument.
        bool doubled = brace + 1 < format.size() && format[brace + 1] == format[brace];
        if (doubled) {
            literal(format.substr(brace, 1));
            i = brace + 2;
        } else if (format[brace] == '}') {
            Fail(format, brace, "a '}' that closes nothing (write \"}}\" for a brace)");
        } else {
            Item item = ParseItem(format, brace);
            // The brace's offset goes along so that the callback can report errors at the item's
            // start.
            onItem(item, brace);
            i = item.end;
        }
    }
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, const std::vector<Argument>& arguments,
                                    const Culture& culture) {
    std::string out;
    out.reserve(format.size() + 16);
    Walk(
        format, [&](std::string_view text) { out += text; },
        [&](const Item& item, size_t position) {
            if (item.index >= arguments.size())
                Fail(format, position, "argument " + std::to_string(item.index) + " is not given (" +
                                           std::to_string(arguments.size()) + " given)");
            std::string text = Write(arguments[item.index], item.numericFormat, culture);
            // The sign only chooses the side; the magnitude is the minimum width.
            size_t width = static_cast<size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
            size_t count = CharacterCount(text);
            // The sizes are unsigned, so the comparison keeps the subtraction from wrapping. Text
            // wider than the field is never cut. With "abc", an alignment of 6 puts three spaces
            // before it and -6 puts them after.
            std::string padding(width > count ? width - count : 0, ' ');
            out += item.alignment < 0 ? text + padding : padding + text;
        });
    return out;
}

}  // namespace engine
