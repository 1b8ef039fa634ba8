#pragma once

namespace engine {
class RectTransform;
}

namespace fidgo {

class FakeAdsPanel;

// The look of the test video panel: a veil over the whole screen, a window with its title and
// the message, and a button per outcome (close finishes, skip skips, cancel fails).
class FakeAdsPanelTemplate {
public:
    // Builds the panel on `canvas` and returns it, its buttons and text wired.
    static FakeAdsPanel* Build(engine::RectTransform& canvas);
};

}  // namespace fidgo
