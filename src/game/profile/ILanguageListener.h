#pragma once

#include "game/profile/TypeLanguageEnum.h"

namespace fidgo {

// Told by DataManager when the profile's language is set.
class ILanguageListener {
public:
    virtual ~ILanguageListener() = default;
    virtual void OnLanguageChange(TypeLanguageEnum newLanguage) = 0;
};

}  // namespace fidgo
