#pragma once

#include <string>
#include <typeinfo>

namespace ZDCore::Utils {

// Readable full names of C++ types ("ZDCore::Utils::CoroutineHelper", "GameManager"): the names
// singleton objects are created under.
class TypeName {
public:
    static std::string Of(const std::type_info& type);

    template <class T>
    static std::string Of() {
        return Of(typeid(T));
    }
};

}  // namespace ZDCore::Utils
