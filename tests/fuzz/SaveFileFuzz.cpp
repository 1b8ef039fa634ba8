// The save file's decoder over any bytes of JSON text (the Base64 around them is the profile
// loader's target's business). Whatever it accepts must write back to a file that reads as the
// same record, and that file must be a fixed point: encode(decode(x)) decodes to decode(x) and
// encodes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Base64.h"
#include "game/profile/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = engine::Base64::Encode(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto sink = [](const std::string& field, const std::string& problem) {
        // A problem names a member and says what was wrong in a few words, never the value.
        if (field.size() > 64 || problem.size() > 200) std::abort();
    };
    const auto decoded = fidgo::SaveFile::Decode(text, sink);
    if (!decoded) return 0;
    const std::string encoded = fidgo::SaveFile::Encode(*decoded);
    const auto again = fidgo::SaveFile::Decode(encoded, [](const std::string&, const std::string&) {
        std::abort();  // a file the game wrote is never damaged
    });
    if (!again || !(*again == *decoded)) std::abort();
    if (fidgo::SaveFile::Encode(*again) != encoded) std::abort();
    return 0;
}
