#pragma once

namespace fidgo {

// The profile's chosen language; the codes are the save file's.
enum class TypeLanguageEnum : int {
    English = 0,
    Russian = 1,
};

}  // namespace fidgo
