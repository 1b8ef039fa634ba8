/*
 * Turns a UI label into the runs and settings that TextLayout works on, and uses such layouts to
 * tell whether a text fits, how large it is and at what size it is drawn. Measuring runs the full
 * layout with no atlas, so lines break by the same rules as in the drawn text. Build picks the
 * font size first, through FontSizeIn and its trial layouts in Fits, and then lays the text out
 * once more in the real box.
 */
#include "engine/render/text/LabelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Rounding in the layout must not make a text that just fits count as overflowing.
constexpr float FIT_TOLERANCE = 0.01f;

// A word cut in two by wrapping does not fit, however small the lines are.
bool FitsIn(const TextLayout& layout, glm::vec2 boxSize) {
    const glm::vec2 size = layout.Size();
    return size.x <= boxSize.x + FIT_TOLERANCE && size.y <= boxSize.y + FIT_TOLERANCE && !layout.IsWordCut();
}

}  // namespace

std::vector<TextLayout::Run> LabelLayout::RunsOf(const Text& label) {
    const auto* rich = dynamic_cast<const RichText*>(&label);
    if (rich == nullptr) return {{label.GetText(), Color::White()}};
    std::vector<TextLayout::Run> runs;
    runs.reserve(rich->Runs().size());
    for (const RichText::Run& run : rich->Runs()) runs.push_back({run.text, run.color.value_or(Color::White())});
    return runs;
}

TextLayout::Settings LabelLayout::SettingsOf(const Text& label, glm::vec2 boxMin, glm::vec2 boxMax, float fontSize) {
    TextLayout::Settings settings;
    settings.fontSize = fontSize;
    settings.bold = label.bold;
    settings.face = label.face;
    settings.alignment = label.alignment;
    settings.verticalAlignment = label.verticalAlignment;
    settings.boxMin = boxMin;
    settings.boxMax = boxMax;
    settings.wrap = label.wrap;
    // Zero or negative spacing falls back to 1, since it would lay the lines on top of each other
    // or upwards.
    settings.lineSpacing = label.lineSpacing > 0 ? label.lineSpacing : 1.0f;
    settings.ellipsis = label.ellipsis;
    return settings;
}

bool LabelLayout::Fits(const Text& label, glm::vec2 boxSize, float fontSize, FontLibrary& fonts) {
    TextLayout::Settings settings = SettingsOf(label, glm::vec2(0.0f), boxSize, fontSize);
    // An ellipsis would shorten the lines until they fit, and the width test would then pass for a
    // text that loses characters.
    settings.ellipsis = false;
    return FitsIn(TextLayout::Build(RunsOf(label), settings, fonts, nullptr), boxSize);
}

float LabelLayout::FontSizeIn(const Text& label, glm::vec2 boxSize, FontLibrary& fonts) {
    const float size = label.fontSize;
    if (!label.bestFit || size <= 0 || Fits(label, boxSize, size, fonts)) return size;
    // Whole sizes from just below the label's own down to its minimum; the largest that fits.
    const float smallest = std::clamp(label.minFontSize, 1.0f, size);
    int lo = static_cast<int>(std::ceil(smallest));
    // 20 gives 19 and 20.5 gives 20: the label's own size has already failed above.
    int hi = static_cast<int>(std::ceil(size)) - 1;
    // The search must start from a size known to fit. Without one the minimum is returned, whether
    // the text fits at it or not.
    if (hi < lo || !Fits(label, boxSize, static_cast<float>(lo), fonts)) return smallest;
    while (lo < hi) {
        // Rounded up, or lo and hi one apart would give mid == lo and the loop might never end.
        // From 10 to 19, with 16 the largest that fits, it tries 15, 17 and 16.
        const int mid = (lo + hi + 1) / 2;
        if (Fits(label, boxSize, static_cast<float>(mid), fonts)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(lo);
}

glm::vec2 LabelLayout::PreferredSize(const Text& label, FontLibrary& fonts, float maxWidth) {
    TextLayout::Settings settings = SettingsOf(label, glm::vec2(0.0f), glm::vec2(maxWidth, 0.0f), label.fontSize);
    settings.wrap = label.wrap && maxWidth > 0;
    settings.ellipsis = false;
    return TextLayout::Build(RunsOf(label), settings, fonts, nullptr).Size();
}

TextLayout LabelLayout::Build(const Text& label, glm::vec2 boxMin, glm::vec2 boxMax, FontLibrary& fonts,
                              GlyphAtlas* atlas) {
    const float size = FontSizeIn(label, boxMax - boxMin, fonts);
    return TextLayout::Build(RunsOf(label), SettingsOf(label, boxMin, boxMax, size), fonts, atlas);
}

float LabelLayout::FontSizeIn(const Text& label, glm::vec2 boxSize) {
    return FontSizeIn(label, boxSize, FontLibrary::System());
}

bool LabelLayout::Fits(const Text& label, glm::vec2 boxSize, float fontSize) {
    return Fits(label, boxSize, fontSize, FontLibrary::System());
}

bool LabelLayout::FitsItsRect(const Text& label) {
    const RectTransform* rect = label.Rect();
    if (rect == nullptr) return true;
    const glm::vec2 box = rect->Size();
    // Best fit may end at a minimum that still overflows, so the chosen size is tested again.
    return Fits(label, box, FontSizeIn(label, box));
}

glm::vec2 LabelLayout::PreferredSize(const Text& label, float maxWidth) {
    return PreferredSize(label, FontLibrary::System(), maxWidth);
}

}  // namespace engine
