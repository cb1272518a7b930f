#pragma once

#include <concepts>
#include <ostream>
#include <string_view>

#include "platform/math/Vector3.h"

// How GoogleTest prints a test's parameter (beside each parametrised test in listings, ctest's
// names among them, and in failure messages); without a printer it writes the raw bytes.
namespace testsupport {

// A table row that carries its own name prints that name. A test file brings it into the
// namespace of its rows with `using testsupport::PrintTo;`, where GoogleTest looks for it.
template <class Case>
    requires requires(const Case& row) {
        { row.name } -> std::convertible_to<std::string_view>;
    }
void PrintTo(const Case& row, std::ostream* os) {
    *os << std::string_view(row.name);
}

}  // namespace testsupport

namespace engine {

inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

}  // namespace engine
