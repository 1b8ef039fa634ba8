/*
 * Changes one environment variable for a scope, then restores its earlier value, or its absence,
 * on exit.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// Sets (or with nullopt removes) an environment variable for the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : _name(name) {
        // Copied, since setenv may invalidate getenv's pointer. A variable set to empty text still
        // counts as set, unlike a missing one.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace testing_support
