#pragma once

#include <string>

namespace fidgo {

// A label bound to a key of the localisation manager's table.
class Localized {
public:
    virtual ~Localized() = default;

    std::string key;

    // Sets the label to the manager's text for `key`.
    virtual void Localize() = 0;

protected:
    // The manager's text for `key` ("" when missing).
    std::string LocalText() const;
};

}  // namespace fidgo
