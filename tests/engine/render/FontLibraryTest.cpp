/*
 * Checks which font face and glyph a FontLibrary picks for a code point, and what it logs when
 * fonts are missing. Most tests build a library over the fixture's finder, which answers from real
 * installed files but hides or renames them according to a few switches. The finder also records
 * its requests, so tests can show that answers and failures are remembered. Log messages are
 * captured and counted to show that a problem is reported once.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/text/FontLibrary.h"
#include "support/LogCapture.h"

namespace {

using engine::FontLibrary;

// The installed file of a family, when fontconfig has that very family.
std::optional<FontLibrary::FontFile> Installed(const std::string& family, bool bold = false) {
    auto file = FontLibrary::FindWithFontconfig({family, bold, 0});
    // Fontconfig answers with its closest match when a family is absent, so the returned name has
    // to be compared.
    if (!file || file->family != family) return std::nullopt;
    return file;
}

// A finder over the installed primary and fallback files that plays a machine with only some of
// them, and counts what it is asked.
class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        _primary = Installed(FontLibrary::PRIMARY_FAMILY);
        _fallback = Installed(FontLibrary::FALLBACK_FAMILY);
        // Skipping here also skips the test body, so tests may dereference both files without
        // checking.
        if (!_primary || !_fallback) GTEST_SKIP() << "DejaVu Sans or Droid Sans Fallback is not installed";
    }

    FontLibrary::Finder Finder() {
        // The finder holds a pointer to the fixture and reads the switches at each call, so a
        // library using it must not outlive the test.
        return [this](const FontLibrary::Request& request) -> std::optional<FontLibrary::FontFile> {
            _requests.push_back(request);
            // A nonzero code point asks for any font that has it; zero asks for a family by name.
            if (request.codePoint != 0) return coverFallback ? _fallback : std::nullopt;
            if (request.family == FontLibrary::PRIMARY_FAMILY && primaryFamily) {
                FontLibrary::FontFile file = *_primary;
                file.family = *primaryFamily;
                return file;
            }
            if (request.family == FontLibrary::FALLBACK_FAMILY && hasFallback) return _fallback;
            return std::nullopt;
        };
    }
    int RequestsFor(char32_t codePoint) const {
        int n = 0;
        for (const auto& r : _requests) n += r.codePoint == codePoint;
        return n;
    }

    // What the machine has: the primary face under this family name (none: not installed), the
    // fallback family, and a face with every other code point.
    std::optional<std::string> primaryFamily = std::string(FontLibrary::PRIMARY_FAMILY);
    bool hasFallback = true;
    bool coverFallback = false;

    testing_support::LogCapture _logs;
    std::optional<FontLibrary::FontFile> _primary, _fallback;
    std::vector<FontLibrary::Request> _requests;
};

TEST_F(FontLibraryTest, EachOfTheSixLanguagesIsDrawnByItsFamilyInBothWeights) {
    // This is the shared library over the real system fonts, so the fixture's switches have no
    // effect here.
    FontLibrary& fonts = FontLibrary::System();
    ASSERT_NE(fonts.Primary(false), nullptr);
    ASSERT_NE(fonts.Primary(true), nullptr);
    EXPECT_NE(fonts.Primary(false), fonts.Primary(true)) << "bold text needs the bold face";

    struct Case {
        const char* language;
        char32_t codePoint;
        bool fromFallback;
    };
    const Case cases[] = {{"EN", U'W', false}, {"RU", U'Ж', false}, {"DE", U'ß', false},
                          {"PT", U'ã', false}, {"CN", U'游', true},  {"JP", U'の', true}};
    for (const bool bold : {false, true}) {
        for (const Case& c : cases) {
            const FontLibrary::GlyphChoice choice = fonts.Find(c.codePoint, bold);
            ASSERT_NE(choice.face, nullptr) << c.language;
            EXPECT_NE(choice.glyph, 0) << c.language;
            if (c.fromFallback) {
                // The path is compared because the fixture knows the fallback as a file, not as a
                // loaded face. The same regular file is expected for bold text too.
                EXPECT_EQ(choice.face->Path(), _fallback->path) << c.language;
            } else {
                EXPECT_EQ(choice.face, fonts.Primary(bold)) << c.language;
            }
        }
    }
    EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 0);
}

TEST_F(FontLibraryTest, AMissingPrimaryFamilyIsStoodInForAndLoggedOnce) {
    primaryFamily = "Other Sans";
    FontLibrary fonts(Finder());
    ASSERT_NE(fonts.Primary(false), nullptr);
    EXPECT_NE(fonts.Find(U'a', false).glyph, 0);
    // A second lookup gives the warning a chance to repeat; the count below must still be one.
    EXPECT_NE(fonts.Find(U'b', false).glyph, 0);
    EXPECT_EQ(_logs.Count("Fonts: 'DejaVu Sans' is not installed; 'Other Sans' stands in"), 1);
}

TEST_F(FontLibraryTest, WithoutTheFallbackFamilyACodePointIsLookedForAmongTheInstalledFonts) {
    hasFallback = false;
    coverFallback = true;
    FontLibrary fonts(Finder());
    const FontLibrary::GlyphChoice first = fonts.Find(U'游', false);
    ASSERT_NE(first.face, nullptr);
    EXPECT_NE(first.face, fonts.Primary(false));
    EXPECT_NE(first.glyph, 0);
    // The face found for one code point serves the next ones without asking again.
    EXPECT_EQ(fonts.Find(U'戏', true).face, first.face);
    EXPECT_EQ(RequestsFor(U'游'), 1);
    EXPECT_EQ(RequestsFor(U'戏'), 0);
    EXPECT_EQ(_logs.CountContaining("'Droid Sans Fallback' is not installed"), 1);
}

TEST_F(FontLibraryTest, ACodePointNoFontHasIsTheMissingGlyphBoxWarnedOnce) {
    hasFallback = false;
    FontLibrary fonts(Finder());
    // The repeated lookups switch weight, yet one request is expected: the failure is remembered
    // by code point, not by weight. Glyph 0 is the font's missing glyph box, taken from the
    // primary face of the weight asked for.
    for (const bool bold : {false, true, false}) {
        const FontLibrary::GlyphChoice choice = fonts.Find(U'游', bold);
        EXPECT_EQ(choice.face, fonts.Primary(bold));
        EXPECT_EQ(choice.glyph, 0);
    }
    EXPECT_EQ(RequestsFor(U'游'), 1);
    EXPECT_EQ(_logs.Count("Fonts: no installed font has U+6E38"), 1);
}

TEST_F(FontLibraryTest, WithNoFontAtAllNothingIsDrawnAndTheErrorIsLogged) {
    // An empty name makes the finder refuse the primary family, though the real file is still held
    // in the fixture.
    primaryFamily.reset();
    hasFallback = false;
    FontLibrary fonts(Finder());
    EXPECT_EQ(fonts.Primary(false), nullptr);
    EXPECT_EQ(fonts.Primary(true), nullptr);
    // A null face is how Find reports that there is nothing to draw with, so callers must check it
    // before using the glyph.
    EXPECT_EQ(fonts.Find(U'a', false).face, nullptr);
    EXPECT_EQ(_logs.Count("Fonts: no font could be loaded: text is not drawn"), 1);
}

TEST_F(FontLibraryTest, AnUnreadableFontFileIsLoggedAndNotReadAgain) {
    FontLibrary fonts([this](const FontLibrary::Request& request) -> std::optional<FontLibrary::FontFile> {
        _requests.push_back(request);
        // Every request gets the same path, whatever its family, weight or code point. One logged
        // failure therefore shows that the path is remembered as unreadable.
        return FontLibrary::FontFile{"/nonexistent/fidgo-font.ttf", 0, request.family, request.bold};
    });
    EXPECT_EQ(fonts.Primary(false), nullptr);
    EXPECT_EQ(fonts.Find(U'a', false).face, nullptr);
    EXPECT_EQ(fonts.Find(U'b', false).face, nullptr);
    // The bold face is asked for under the same file.
    EXPECT_EQ(fonts.Primary(true), nullptr);
    EXPECT_EQ(_logs.Count("Fonts: '/nonexistent/fidgo-font.ttf' cannot be read"), 1);
}

}  // namespace
