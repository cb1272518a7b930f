#pragma once

#include <string>
#include <string_view>

namespace engine {

// The culture numbers are written in (digit grouping, decimal separator, minus sign), named by an
// ICU locale id.
//
// The current culture is the desktop's locale as the process environment names it, in the POSIX
// order: LC_ALL, then LC_NUMERIC, then LANG ("de_DE.UTF-8" is the German of Germany). An unset or
// empty environment, "C" and "POSIX" give the invariant culture (English-like: "1,234.5"), which
// is also what callers ask for where a text must read the same on every machine. The environment
// is read at every call, so a test that changes it changes the culture at once.
class Culture {
public:
    static Culture Current();
    static Culture Invariant() { return Culture(""); }
    // "de_DE.UTF-8", "de_DE@euro", "pt-BR" -> "de_DE", "de_DE", "pt_BR"; "", "C", "C.UTF-8", "POSIX"
    // and names with characters no locale name has -> the invariant culture.
    static Culture FromPosixLocale(std::string_view name);

    // The ICU locale id ("de_DE"); "" for the invariant culture.
    const std::string& Id() const { return m_id; }
    bool IsInvariant() const { return m_id.empty(); }
    bool operator==(const Culture&) const = default;

private:
    explicit Culture(std::string id) : m_id(std::move(id)) {}

    std::string m_id;
};

}  // namespace engine
