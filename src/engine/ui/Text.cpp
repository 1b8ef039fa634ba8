#include "engine/ui/Text.h"

#include "engine/core/EnabledList.h"

namespace engine {

Text::~Text() { EnabledList<Text>::Remove(this); }

const std::vector<Text*>& Text::Enabled() { return EnabledList<Text>::Items(); }

void Text::OnEnable() { EnabledList<Text>::Add(this); }

void Text::OnDisable() { EnabledList<Text>::Remove(this); }

}  // namespace engine
