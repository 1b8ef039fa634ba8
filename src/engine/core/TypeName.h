#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Full, namespace-qualified type names written with dots ("fidgo.ScreenWin").
std::string DottedTypeName(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
    static const std::string name = DottedTypeName(typeid(T));
    return name;
}

}  // namespace engine
