#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/text/FontFace.h"
#include "engine/ui/Text.h"

namespace engine {

// The faces text is drawn with, and which face draws which code point. Latin and Cyrillic come
// from DejaVu Sans (its bold face for bold text), Chinese and Japanese from Droid Sans Fallback;
// a code point neither has is looked for among the installed fonts. The display face of titles
// and buttons is Comfortaa; what it lacks comes from the regular face's choices, and where it is
// not installed the regular face stands in. Missing fonts are logged
// once and stood in for; a code point no font has is drawn as the primary face's missing-glyph
// box. Faces are loaded on first use and kept for the library's lifetime.
class FontLibrary {
public:
    static constexpr const char* PRIMARY_FAMILY = "DejaVu Sans";
    static constexpr const char* FALLBACK_FAMILY = "Droid Sans Fallback";
    static constexpr const char* DISPLAY_FAMILY = "Comfortaa";

    // What is asked of the font finder: a family (empty: any sans-serif face) in a weight,
    // optionally one that has a given code point.
    struct Request {
        std::string family;
        bool bold = false;
        char32_t codePoint = 0;  // 0: no particular code point
    };
    // The best installed face for a request, whose family may differ from the one asked for.
    struct FontFile {
        std::string path;
        int index = 0;
        std::string family;
        bool bold = false;
    };
    using Finder = std::function<std::optional<FontFile>(const Request&)>;

    struct GlyphChoice {
        const FontFace* face = nullptr;  // null only when no font at all could be loaded
        int glyph = 0;
    };

    // The installed fonts, found through fontconfig.
    static FontLibrary& System();
    static std::optional<FontFile> FindWithFontconfig(const Request& request);

    explicit FontLibrary(Finder finder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face that sets the line metrics of a style; null when no font could be loaded.
    const FontFace* Primary(bool bold) { return Primary(TextFaceType::Regular, bold); }
    const FontFace* Primary(TextFaceType face, bool bold);
    GlyphChoice Find(char32_t codePoint, bool bold) { return Find(codePoint, TextFaceType::Regular, bold); }
    GlyphChoice Find(char32_t codePoint, TextFaceType face, bool bold);

private:
    struct Style {
        bool resolved = false;
        const FontFace* primary = nullptr;
    };

    const FontFace* Resolve(TextFaceType face, bool bold);
    const FontFace* Fallback();
    const FontFace* LoadFamily(const std::string& family, bool bold, bool acceptStandIn);
    const FontFace* LoadFile(const FontFile& file);
    const FontFace* FindCovering(char32_t codePoint, bool bold);

    Finder _finder;
    std::vector<std::unique_ptr<FontFace>> _faces;
    std::unordered_map<std::string, const FontFace*> _facesByFile;
    // Regular, regular bold, display, display bold.
    Style _styles[4];
    // Faces found for single code points, shared by both styles.
    std::vector<const FontFace*> _coveringFaces;
    std::unordered_map<std::uint64_t, GlyphChoice> _choices;
    std::unordered_set<char32_t> _uncovered;
    bool _fallbackTried = false;
    const FontFace* _fallback = nullptr;
};

}  // namespace engine
