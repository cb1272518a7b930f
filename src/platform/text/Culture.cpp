#include "platform/text/Culture.h"

#include <cctype>
#include <cstdlib>

namespace engine {

Culture Culture::Current() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return FromPosixLocale(value);
    }
    return Invariant();
}

Culture Culture::FromPosixLocale(std::string_view name) {
    // language[_territory][.codeset][@modifier]: the codeset is how bytes are written, the modifier
    // a variant (currency, script) that numbers do not depend on.
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return Invariant();
    std::string id;
    for (char c : base) {
        if (c == '-') c = '_';
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return Invariant();
        id += c;
    }
    return Culture(id);
}

}  // namespace engine
