/*
 * Chooses the face and glyph index that draw a code point in a given style, and remembers the
 * choice. Find tries the style's own face, then the shared fallback, then faces picked up earlier
 * for other code points, and only then asks the finder for a font that covers it. Faces are loaded
 * through LoadFile, which keeps them in _faces and hands out plain pointers that hold until the
 * library is destroyed. Lookups change the caches without a lock, so a library is to be used from
 * one thread at a time.
 */
#include "engine/render/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The code point fills bits 0 to 31, bold is bit 32 and the face type starts at bit 33, so styles
// do not share keys: bold U+0041 with face type 0 gives 0x100000041.
std::uint64_t ChoiceKey(char32_t codePoint, TextFaceType face, bool bold) {
    return static_cast<std::uint64_t>(codePoint) | (static_cast<std::uint64_t>(bold) << 32) |
           (static_cast<std::uint64_t>(face) << 33);
}

FcConfig* FontconfigConfig() {
    // Scanning the font directories takes a while; it is done once per run.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

}  // namespace

FontLibrary& FontLibrary::System() {
    static FontLibrary library(&FontLibrary::FindWithFontconfig);
    return library;
}

// Describes the request as a pattern and takes fontconfig's single best match. That match may
// differ from what was asked, so family and weight are read back from it, and a match without the
// wanted code point counts as nothing found.
std::optional<FontLibrary::FontFile> FontLibrary::FindWithFontconfig(const Request& request) {
    FcConfig* config = FontconfigConfig();
    if (config == nullptr) {
        Log::Error("Fonts: fontconfig could not be set up");
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    const std::string family = request.family.empty() ? "sans-serif" : request.family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    if (request.codePoint != 0) {
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, request.codePoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
        // The pattern holds its own reference to the set, so this one is released here.
        FcCharSetDestroy(characters);
    }
    // Both substitutions have to come before FcFontMatch: the first applies the configuration's
    // rules, the second fills in properties still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        FontFile file;
        file.path = reinterpret_cast<const char*>(path);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) file.bold = weight >= FC_WEIGHT_DEMIBOLD;
        // A face lists several family names ("DejaVu Sans", "DejaVu Sans Condensed"): the one
        // asked for when it is among them.
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            // The first name serves as the default, and a later one replaces it only if it matches
            // the family asked for, ignoring case.
            if (i == 0 || FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
                file.family = reinterpret_cast<const char*>(name);
            }
        }
        // The best match need not have the code point at all.
        FcCharSet* characters = nullptr;
        const bool covers = request.codePoint == 0 ||
                            (FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                             FcCharSetHasChar(characters, request.codePoint));
        if (covers) found = std::move(file);
    }
    // The path, names and character set belong to the match, so whatever is kept has been copied
    // into the FontFile before this.
    FcPatternDestroy(match);
    return found;
}

FontLibrary::FontLibrary(Finder finder) : _finder(std::move(finder)) {}

FontLibrary::~FontLibrary() = default;

const FontFace* FontLibrary::Primary(TextFaceType face, bool bold) { return Resolve(face, bold); }

// Works out a choice once per code point and style and stores it, the missing-glyph result
// included, so later calls are a single map lookup.
FontLibrary::GlyphChoice FontLibrary::Find(char32_t codePoint, TextFaceType face, bool bold) {
    const std::uint64_t key = ChoiceKey(codePoint, face, bold);
    const auto cached = _choices.find(key);
    if (cached != _choices.end()) return cached->second;

    if (face == TextFaceType::Display) {
        // The display face's own glyph, else whatever regular text would use.
        const FontFace* display = Resolve(face, bold);
        const int glyph = display != nullptr ? display->GlyphIndex(codePoint) : 0;
        // The recursion goes one level deep, since it asks for Regular. The result ends up stored
        // under both the regular and the display key.
        const GlyphChoice choice = glyph != 0 ? GlyphChoice{display, glyph} : Find(codePoint, TextFaceType::Regular, bold);
        _choices.emplace(key, choice);
        return choice;
    }

    const FontFace* primary = Resolve(face, bold);
    GlyphChoice choice;
    // Writes choice only when the face has the glyph, so a failed try leaves it untouched. A null
    // face counts as lacking the glyph.
    auto pick = [&](const FontFace* face) {
        const int glyph = face != nullptr ? face->GlyphIndex(codePoint) : 0;
        if (glyph != 0) choice = {face, glyph};
        return glyph != 0;
    };
    // The order matters: short-circuiting keeps the fallback face from being loaded until a code
    // point is missing from the primary one.
    const bool found = pick(primary) || pick(Fallback()) ||
                       std::any_of(_coveringFaces.begin(), _coveringFaces.end(), pick);
    if (!found) {
        // _uncovered ignores style, so a search that failed for regular text is neither repeated
        // nor logged again for bold.
        const bool known = _uncovered.contains(codePoint);
        if (const FontFace* face = known ? nullptr : FindCovering(codePoint, bold)) {
            // Kept for later code points, which can then be found in this face without asking the
            // finder again.
            _coveringFaces.push_back(face);
            pick(face);
        } else {
            if (!known) {
                _uncovered.insert(codePoint);
                Log::Warningf("Fonts: no installed font has U+{:04X}", static_cast<std::uint32_t>(codePoint));
            }
            choice = {primary, 0};
        }
    }
    _choices.emplace(key, choice);
    return choice;
}

// Settles a style's face once. A missing display bold face falls back to regular bold, and that in
// turn to plain regular.
const FontFace* FontLibrary::Resolve(TextFaceType face, bool bold) {
    const bool display = face == TextFaceType::Display;
    Style& style = _styles[(display ? 2 : 0) + (bold ? 1 : 0)];
    if (style.resolved) return style.primary;
    // Set before loading, so a style that ends up null is not tried again on each call.
    style.resolved = true;
    if (display) {
        style.primary = LoadFamily(DISPLAY_FAMILY, bold, false);
        if (style.primary == nullptr) style.primary = Resolve(TextFaceType::Regular, bold);
        return style.primary;
    }
    style.primary = LoadFamily(PRIMARY_FAMILY, bold, true);
    if (style.primary == nullptr && bold) style.primary = Resolve(TextFaceType::Regular, false);
    // Only the plain regular style, the end of the chain, reports this, so it is logged once.
    if (style.primary == nullptr && !bold) Log::Error("Fonts: no font could be loaded: text is not drawn");
    return style.primary;
}

const FontFace* FontLibrary::Fallback() {
    // Loaded only once a code point needs it: most text never does.
    if (!_fallbackTried) {
        // A separate flag is needed because a null _fallback may also mean that loading was tried
        // and failed.
        _fallbackTried = true;
        _fallback = LoadFamily(FALLBACK_FAMILY, false, false);
        if (_fallback == nullptr) Log::Warning("Fonts: Chinese and Japanese text is drawn with whatever font has it");
    }
    return _fallback;
}

// The finder may answer with another family. With acceptStandIn that face is used, as for the
// primary family; without it the result is null and the caller moves on to its next choice. Names
// are compared exactly, case included.
const FontFace* FontLibrary::LoadFamily(const std::string& family, bool bold, bool acceptStandIn) {
    const std::optional<FontFile> file = _finder(Request{family, bold, 0});
    if (!file || (file->family != family && !acceptStandIn)) {
        Log::Warningf("Fonts: '{}' is not installed", family);
        return nullptr;
    }
    if (file->family != family) Log::Warningf("Fonts: '{}' is not installed; '{}' stands in", family, file->family);
    if (bold && !file->bold) Log::Warningf("Fonts: '{}' has no bold face; bold text is drawn regular", file->family);
    return LoadFile(*file);
}

// Different requests can lead to the same file, so faces are shared by path and index: index 2 of
// a.ttc has the key "a.ttc#2".
const FontFace* FontLibrary::LoadFile(const FontFile& file) {
    const std::string key = file.path + "#" + std::to_string(file.index);
    const auto known = _facesByFile.find(key);
    if (known != _facesByFile.end()) return known->second;
    std::unique_ptr<FontFace> face = FontFace::Load(file.path, file.index);
    const FontFace* loaded = face.get();
    if (face) _faces.push_back(std::move(face));
    // A file that failed is not read again.
    _facesByFile.emplace(key, loaded);
    return loaded;
}

const FontFace* FontLibrary::FindCovering(char32_t codePoint, bool bold) {
    const std::optional<FontFile> file = _finder(Request{"", bold, codePoint});
    if (!file) return nullptr;
    const FontFace* face = LoadFile(*file);
    // Find needs a nonzero glyph index from this very face, so the face itself is asked, whatever
    // the finder reported.
    return face != nullptr && face->HasGlyph(codePoint) ? face : nullptr;
}

}  // namespace engine
