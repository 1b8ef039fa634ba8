#pragma once

#include <string>

namespace fidgo {

// The toast of the loaded world, found on first use and kept while it lives.
class ToastMessage {
public:
    // Shows `message` on the world's toast; nothing when the world has none.
    static void ShowCustom(const std::string& message);
};

}  // namespace fidgo
