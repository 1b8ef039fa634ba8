#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The game's log: three levels and one switch. Listeners see every message that passes the
// switch (tests use them to check what was reported). Safe to use from any thread: messages are
// written and handed to the listeners one at a time.
class Log {
public:
    enum class Level { Information, Warning, Error };
    using Listener = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message) { Write(Level::Information, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... args) {
        Write(Level::Information, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... args) {
        Write(Level::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... args) {
        Write(Level::Error, fmt::format(f, std::forward<A>(args)...));
    }

    static void Write(Level level, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Console output can be silenced (benchmarks, quiet test runs) without hiding messages from
    // listeners.
    static void SetConsole(bool enabled);
    // The least severe level written to the console (listeners see every level).
    static void SetConsoleLevel(Level level);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
