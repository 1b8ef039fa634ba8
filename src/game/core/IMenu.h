#pragma once

namespace fidgo {

// The component of the arena world that opens the main menu.
class IMenu {
public:
    virtual ~IMenu() = default;
    virtual void StartMenu() = 0;
};

}  // namespace fidgo
