#pragma once

#include <memory>
#include <string>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

// Culture-aware comparison of display names, with ICU's collator: letters compare by the rules of
// a language (accents and case are secondary, "émile" sorts with "emile", not after "zoe") instead
// of by their bytes. The rankings order bots with equal points by name through it.
//
// The collator is made for a locale name ("en", "sv_SE"); an empty name takes the desktop's
// locale as the environment names it for collation (LC_ALL, then LC_COLLATE, then LANG:
// "de_DE.UTF-8" is German). Unset, "C" and "POSIX" would order by code points, which is no culture
// at all; they give the root collation (the Unicode default order that languages tailor).
// Comparing is safe from any thread; the collator never changes after construction.
class NameCollator {
public:
    explicit NameCollator(const std::string& locale = "");
    ~NameCollator();
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    // Negative when `a` sorts before `b`, 0 when the collation counts them equal, positive after.
    // Both are UTF-8; invalid sequences compare as replacement characters.
    int Compare(const std::string& a, const std::string& b) const;

    // The ICU locale the rules come from ("en", "root", ...).
    const std::string& LocaleName() const { return m_localeName; }

    // One collator for the environment's culture, made on first use and kept.
    static const NameCollator& CurrentCulture();

private:
    std::unique_ptr<icu::Collator> m_collator;
    std::string m_localeName;
};
