#pragma once

namespace fidgo_app {

// The fidgo executable: options, the window or headless runner.
class Application {
public:
    static int Main(int argc, char** argv);
};

}  // namespace fidgo_app
