/*
 * Keeps the enabled labels in a shared list and clamps the marked range.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/EnabledList.h"

namespace engine {

Text::~Text() { EnabledList<Text>::Remove(this); }

const std::vector<Text*>& Text::Enabled() { return EnabledList<Text>::Items(); }

void Text::SetMarked(std::size_t start, std::size_t length) {
    start = std::min(start, _text.size());
    // With start clamped first, the subtraction cannot wrap: 5 bytes, start 3 and length 9 give 2.
    length = std::min(length, _text.size() - start);
    _marked = length > 0 ? MarkedRange{start, length} : MarkedRange{};
}

void Text::OnEnable() { EnabledList<Text>::Add(this); }

void Text::OnDisable() { EnabledList<Text>::Remove(this); }

}  // namespace engine
