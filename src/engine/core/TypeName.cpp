/*
 * Turns a type's mangled name into dotted form and remembers it per type, so a repeated call
 * returns the cached string without demangling again.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

std::string DottedTypeName(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> cache;
    auto found = cache.find(type);
    if (found != cache.end()) return found->second;

    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; when it
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Two colons become one dot and the second is skipped: "engine::World" gives
        // "engine.World".
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    cache.emplace(type, dotted);
    return dotted;
}

}  // namespace engine
