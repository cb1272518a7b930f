/*
 * Turns numbers into culture-dependent text by handing ICU a decimal string instead of a binary
 * value. Each public Format writes its value as decimal text, and Parse splits the format string
 * into a Spec. The general format then picks fixed or exponent notation from the rounded exponent,
 * while the other kinds go straight on. Finite values end in one process-wide FormatterCache,
 * which builds an ICU formatter on first use and runs it under a mutex. NaN and infinities bypass
 * the cache and take their symbols from the culture.
 */
#include "platform/text/NumberFormat.h"

#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

// Parse does not yield Scientific; it comes only from FormatGeneral. The characters also go into
// the cache key, so two kinds must not share one.
enum class Kind : char { General = 'G', Number = 'N', Fixed = 'F', Digits = 'D', Scientific = 'E', Custom = 'C' };

// A format string taken apart: a standard letter with its precision (-1: none given), or a
// custom pattern.
struct Spec {
    Kind kind = Kind::General;
    int precision = -1;
    // Views the caller's format string, so a Spec must not outlive it; the cache key holds its own
    // copy.
    std::string_view pattern;
};

// Precisions above this are refused rather than handed to ICU as a request for huge strings.
constexpr int MAX_PRECISION = 99;

[[noreturn]] void Fail(std::string_view format, const std::string& why) {
    throw std::invalid_argument("numeric format \"" + std::string(format) + "\": " + why);
}

// A single letter followed by nothing but digits is a standard format, anything else a custom
// pattern: "n0" gives Number with precision 0, while "#,##0" fails the letter test and "E+00" the
// digit test. An empty string keeps the defaults, General with precision -1. The limit of nine
// digits keeps the precision within an int, so from_chars cannot overflow; a longer run of digits
// makes the whole string a custom pattern.
Spec Parse(std::string_view format) {
    Spec spec;
    if (format.empty()) return spec;
    char letter = format[0];
    std::string_view digits = format.substr(1);
    bool standard = std::isalpha(static_cast<unsigned char>(letter)) && digits.size() <= 9 &&
                    digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!standard) {
        spec.kind = Kind::Custom;
        spec.pattern = format;
        return spec;
    }
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'G': spec.kind = Kind::General; break;
        case 'N': spec.kind = Kind::Number; break;
        case 'F': spec.kind = Kind::Fixed; break;
        case 'D': spec.kind = Kind::Digits; break;
        default: Fail(format, "the standard format '" + std::string(1, letter) + "' is not supported (G, N, F, D or a pattern)");
    }
    if (!digits.empty()) {
        std::from_chars(digits.data(), digits.data() + digits.size(), spec.precision);
        if (spec.precision > MAX_PRECISION) Fail(format, "precision above " + std::to_string(MAX_PRECISION));
    }
    return spec;
}

icu::Locale LocaleOf(const Culture& culture) {
    icu::Locale locale = culture.IsInvariant() ? icu::Locale::getRoot() : icu::Locale(culture.Id().c_str());
    // Digits 0-9 in every culture, as the toolkit's texts expect.
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("numbers", "latn", status);
    return locale;
}

// Builds the ICU formatter for one culture and one format.
std::unique_ptr<icu::DecimalFormat> Build(const Culture& culture, const Spec& spec, std::string_view format) {
    icu::Locale locale = LocaleOf(culture);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DecimalFormat> out;
    auto symbols = [&] { return new icu::DecimalFormatSymbols(locale, status); };
    switch (spec.kind) {
        case Kind::Custom:
            out = std::make_unique<icu::DecimalFormat>(icu::UnicodeString::fromUTF8(icu::StringPiece(spec.pattern.data(), static_cast<int32_t>(spec.pattern.size()))),
                                                       symbols(), status);
            if (U_FAILURE(status)) Fail(format, std::string("not a numeric pattern (") + u_errorName(status) + ")");
            break;
        case Kind::Number:
        case Kind::Fixed: {
            // The locale's own decimal pattern is the starting point, so group sizes come from the
            // culture and only the decimals and the grouping switch are overridden.
            std::unique_ptr<icu::NumberFormat> base(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
            auto* decimal = dynamic_cast<icu::DecimalFormat*>(base.get());
            if (U_FAILURE(status) || !decimal) Fail(format, std::string("no number format for culture \"") + culture.Id() + "\"");
            base.release();
            out.reset(decimal);
            int decimals = spec.precision < 0 ? 2 : spec.precision;
            out->setMinimumFractionDigits(decimals);
            out->setMaximumFractionDigits(decimals);
            out->setGroupingUsed(spec.kind == Kind::Number);
            break;
        }
        case Kind::Digits:
            out = std::make_unique<icu::DecimalFormat>(icu::UnicodeString(u"0"), symbols(), status);
            // "D5" of 42 gives "00042"; a missing precision (-1) and the 0 used for plain integers
            // both mean at least one digit.
            out->setMinimumIntegerDigits(spec.precision < 1 ? 1 : spec.precision);
            break;
        case Kind::General:
            // Fixed notation with at most `precision` significant digits (set per call).
            out = std::make_unique<icu::DecimalFormat>(icu::UnicodeString(u"0.#"), symbols(), status);
            out->setSignificantDigitsUsed(true);
            out->setMinimumSignificantDigits(1);
            out->setMaximumSignificantDigits(spec.precision);
            out->setGroupingUsed(false);
            break;
        case Kind::Scientific: {
            // d.ddd...E+XX with precision - 1 optional decimals.
            std::u16string pattern = u"0";
            if (spec.precision > 1) pattern += u"." + std::u16string(static_cast<size_t>(spec.precision - 1), u'#');
            pattern += u"E+00";
            out = std::make_unique<icu::DecimalFormat>(icu::UnicodeString(pattern.data(), static_cast<int32_t>(pattern.size())), symbols(), status);
            break;
        }
    }
    if (U_FAILURE(status) || !out) Fail(format, std::string("ICU could not build the format (") + u_errorName(status) + ")");
    // ICU rounds halves to even by default, which would make 2.5 with "n0" a "2"; this mode makes
    // it "3", and -2.5 "-3".
    out->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    return out;
}

// Formatters are costly to build (locale data, pattern parsing) and cheap to use: each one is
// built once per culture and format. The cache only ever grows by the formats the content uses;
// it is emptied if something feeds it unbounded formats.
class FormatterCache {
public:
    // The key joins culture, kind, precision and pattern, which is all that Build's result depends
    // on, so "n2" and "N2" share a formatter while "N" has its own under precision -1. `format`
    // only serves error messages.
    std::string Format(const Culture& culture, const Spec& spec, std::string_view format, std::string_view decimal) {
        std::string key = culture.Id();
        key += '\x1f';
        key += static_cast<char>(spec.kind);
        key += std::to_string(spec.precision);
        key += '\x1f';
        key += spec.pattern;
        // Held through the format call too: otherwise another thread could reach the clear() below
        // and destroy the formatter in use.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_formats.find(key);
        if (it == m_formats.end()) {
            if (m_formats.size() >= MAX_ENTRIES) m_formats.clear();
            it = m_formats.emplace(key, Build(culture, spec, format)).first;
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString text;
        it->second->format(icu::StringPiece(decimal.data(), static_cast<int32_t>(decimal.size())), text, nullptr, status);
        if (U_FAILURE(status)) Fail(format, std::string("cannot format ") + std::string(decimal) + " (" + u_errorName(status) + ")");
        std::string out;
        text.toUTF8String(out);
        return out;
    }

private:
    static constexpr size_t MAX_ENTRIES = 256;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::unique_ptr<icu::DecimalFormat>> m_formats;
};

FormatterCache& Cache() {
    static FormatterCache cache;
    return cache;
}

// The shortest decimal text that reads back as `value` ("0.1", "1e+20", "-5").
template <class T>
std::string ShortestDecimal(T value) {
    // The longest shortest form of a double takes 24 characters, so the buffer suffices and the
    // error code needs no check.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The decimal exponent of `decimal` once rounded to `precision` significant digits (halves away
// from zero), which decides between fixed and exponent notation in the general format.
int RoundedExponent(const std::string& decimal, int precision) {
    // "0.00012" has three zeros after the point, giving -3, and no integer digits, giving another
    // -1: exponent -4. "123.4" has three integer digits and so exponent 2, and "1e+20" adds its
    // written 20 to 0.
    std::string digits;
    int exponent = 0;
    bool seenPoint = false, seenDigit = false;
    int integerDigits = 0;
    size_t i = 0;
    for (; i < decimal.size(); ++i) {
        char c = decimal[i];
        if (c == '-' || c == '+') continue;
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (c == 'e' || c == 'E') break;
        if (c == '0' && !seenDigit) {
            if (seenPoint) --exponent;  // leading zeros after the point
            continue;
        }
        seenDigit = true;
        digits += c;
        if (!seenPoint) ++integerDigits;
    }
    if (i < decimal.size()) exponent += std::stoi(decimal.substr(i + 1));
    // Zero has no significant digit; exponent 0 keeps it in fixed notation.
    if (digits.empty()) return 0;
    exponent += integerDigits > 0 ? integerDigits - 1 : -1;
    if (static_cast<int>(digits.size()) > precision && digits[static_cast<size_t>(precision)] >= '5' &&
        digits.find_first_not_of('9') >= static_cast<size_t>(precision))
        ++exponent;  // 9.99.. rounds up to 10
    return exponent;
}

// Expects a precision of at least 1; the callers replace smaller ones first. Fixed notation covers
// exponents from -4 to precision - 1, where no integer digit is lost to rounding. The exponent is
// taken after rounding: at precision 3, 999.4 has exponent 2 and gives "999", while 999.6 rounds
// to 1000, has exponent 3 and gives "1E+03".
std::string FormatGeneral(const Culture& culture, Spec spec, std::string_view format, const std::string& decimal) {
    int exponent = RoundedExponent(decimal, spec.precision);
    spec.kind = exponent > -5 && exponent < spec.precision ? Kind::General : Kind::Scientific;
    return Cache().Format(culture, spec, format, decimal);
}

// `value` serves only to detect NaN, infinity and the sign; the digits come from `decimal`. That
// lets floats share this path: 0.1f widened to double is about 0.1000000015, but its text is still
// "0.1". `decimal` is empty for a non-finite value, so that branch must return before a formatter
// is reached.
std::string FormatFraction(double value, std::string_view format, const Culture& culture, const std::string& decimal,
                           int defaultPrecision) {
    Spec spec = Parse(format);
    if (spec.kind == Kind::Digits) Fail(format, "\"D\" formats integers only");
    if (!std::isfinite(value)) {
        // The culture's NaN and infinity symbols.
        UErrorCode status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols symbols(LocaleOf(culture), status);
        icu::UnicodeString text = std::isnan(value) ? symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol)
                                                    : symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol);
        if (value < 0) text = symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol) + text;
        std::string out;
        text.toUTF8String(out);
        return out;
    }
    if (spec.kind == Kind::General) {
        if (spec.precision <= 0) spec.precision = defaultPrecision;
        return FormatGeneral(culture, spec, format, decimal);
    }
    return Cache().Format(culture, spec, format, decimal);
}

}  // namespace

// The value travels as text, not as a double, so integers above 2^53 such as 9007199254740993 keep
// their last digit. Without a positive general precision it is written as Digits; "G3" of 12345
// goes through FormatGeneral and gives "1.23E+04".
std::string NumberFormat::Format(int64_t value, std::string_view format, const Culture& culture) {
    Spec spec = Parse(format);
    std::string decimal = std::to_string(value);
    if (spec.kind == Kind::General) {
        if (spec.precision <= 0) {
            spec.precision = 0;
            spec.kind = Kind::Digits;  // every digit
            return Cache().Format(culture, spec, format, decimal);
        }
        return FormatGeneral(culture, spec, format, decimal);
    }
    return Cache().Format(culture, spec, format, decimal);
}

std::string NumberFormat::Format(float value, std::string_view format, const Culture& culture) {
    return FormatFraction(value, format, culture, std::isfinite(value) ? ShortestDecimal(value) : "", 7);
}

// Rounding starts from the shortest text: 2.675 with "F2" gives "2.68", though the stored binary
// value lies slightly below 2.675.
std::string NumberFormat::Format(double value, std::string_view format, const Culture& culture) {
    return FormatFraction(value, format, culture, std::isfinite(value) ? ShortestDecimal(value) : "", 15);
}

}  // namespace engine
