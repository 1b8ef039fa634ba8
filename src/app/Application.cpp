#include "app/Application.h"

namespace fidgo_app {

int Application::Main(int, char**) { return 0; }

}  // namespace fidgo_app
