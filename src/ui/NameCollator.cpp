/*
 * Orders UTF-8 display names by a language's rules. A locale is taken from the caller or from the
 * environment, one ICU collator is built for it in the constructor, and comparisons then go
 * through that collator. ICU reports errors in a status value; both steps turn a failure into
 * std::runtime_error.
 */
#include "ui/NameCollator.h"

#include <cstdlib>
#include <stdexcept>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace {

// The collation culture the environment names, in the POSIX order of precedence. "C" and "POSIX"
// order by code points, which is no culture at all: they give the root collation.
std::string EnvironmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: LC_ALL="" with LANG="sv_SE" gives "sv_SE".
        if (!value || !*value) continue;
        std::string name = value;
        name = name.substr(0, name.find_first_of(".@"));  // "de_DE.UTF-8", "de_DE@euro"
        // The first non-empty variable decides, even when it names no culture: LC_ALL="C.UTF-8" is
        // cut to "C" and gives the root collation although LANG may say "de_DE".
        return name == "C" || name == "POSIX" ? "" : name;
    }
    return "";
}

icu::Locale ChooseLocale(const std::string& name) {
    const std::string chosen = name.empty() ? EnvironmentLocale() : name;
    if (chosen.empty()) return icu::Locale::getRoot();
    return icu::Locale::createCanonical(chosen.c_str());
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
    // ICU's root locale has an empty name.
    if (m_localeName.empty()) m_localeName = "root";
}

// Defined here because unique_ptr needs the complete Collator to delete it, and the header only
// declares that class.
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
    // Built once, so later changes to the environment have no effect.
    static const NameCollator collator;
    return collator;
}
