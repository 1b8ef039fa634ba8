#pragma once

namespace fidgo {

// The player's choice to see every owner's pattern on the bubbles, not only in matches with more
// characters than colours: for players who tell colours apart poorly. Kept in the preference
// store under PREFERENCE_KEY (1 on, 0 or missing off).
class OwnerPatternPreference {
public:
    static constexpr const char* PREFERENCE_KEY = "OwnerPatterns";

    static bool IsAlwaysOn();
    static void SetAlwaysOn(bool on);
};

}  // namespace fidgo
