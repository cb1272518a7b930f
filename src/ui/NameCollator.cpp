#include "ui/NameCollator.h"

#include <stdexcept>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace {

icu::Locale ChooseLocale(const std::string& name) {
    if (!name.empty()) return icu::Locale::createCanonical(name.c_str());
    const icu::Locale& fallback = icu::Locale::getDefault();
    const std::string variant = fallback.getVariant();
    if (variant == "POSIX" || std::string(fallback.getLanguage()).empty()) return icu::Locale::getRoot();
    return fallback;
}

}  // namespace

NameCollator::NameCollator(const std::string& locale) {
    const icu::Locale chosen = ChooseLocale(locale);
    UErrorCode status = U_ZERO_ERROR;
    m_collator.reset(icu::Collator::createInstance(chosen, status));
    if (U_FAILURE(status) || !m_collator)
        throw std::runtime_error("no ICU collator for locale '" + std::string(chosen.getName()) + "': " +
                                 u_errorName(status));
    m_localeName = chosen.getName();
    if (m_localeName.empty()) m_localeName = "root";
}

NameCollator::~NameCollator() = default;

int NameCollator::Compare(const std::string& a, const std::string& b) const {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = m_collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())),
                                                            status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU collation failed: ") + u_errorName(status));
    return static_cast<int>(result);
}

const NameCollator& NameCollator::CurrentCulture() {
    static const NameCollator collator;
    return collator;
}
