/*
 * Builds a label's text from table lookups and writes it once at Start. Localize calls BuildText,
 * which takes each replacement from the registered special functions or from Lookup, and then
 * writes to the label found by Label.
 */
#include "game/localization/DLocalizeMe.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/localization/DLocalizationManager.h"

namespace fidgo {
namespace {

// Empty text counts as blank too. The unsigned char parameter matters because isspace is undefined
// for negative values, which UTF-8 bytes can give as plain char.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Ordinal replacement of every occurrence; the search resumes after each inserted text.
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement) {
    // Resuming after the inserted text keeps the loop finite: replacing A by AA in "A-A" gives
    // "AA-AA".
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size())) {
        text.replace(at, find.size(), replacement);
    }
}

}  // namespace

std::map<std::string, DLocalizeMe::Substitute::SpecialFunc>& DLocalizeMe::Substitute::Registry() {
    static std::map<std::string, SpecialFunc> registry;
    return registry;
}

const std::map<std::string, DLocalizeMe::Substitute::SpecialFunc>& DLocalizeMe::Substitute::SpecialResults() {
    return Registry();
}

void DLocalizeMe::Substitute::RegisterSpecial(const std::string& match, SpecialFunc funcReplace) {
    if (funcReplace) {
        Registry()[match] = std::move(funcReplace);
    } else {
        Registry().erase(match);
    }
}

void DLocalizeMe::Start() { Localize(); }

std::string DLocalizeMe::Lookup(const std::string& key) {
    DTextSource* source = textSource.Get();
    if (source == nullptr) source = DLocalizationManager::Instance();
    return source->GetLocalText(key);
}

std::string DLocalizeMe::BuildText() {
    if (substitutes.empty()) return Lookup(code);
    std::string text = code;
    for (const Substitute& substitute : substitutes) {
        // An empty code would match at every position and ReplaceAll would never end.
        if (IsBlank(substitute.code)) continue;
        const auto& specials = Substitute::SpecialResults();
        const auto special = specials.find(substitute.result);
        // A registered special wins over a table key of the same name. Its function is called anew
        // for each build, so the value is current.
        const std::string replacement = special != specials.end() ? special->second() : Lookup(substitute.result);
        // Later substitutes also search the text inserted by earlier ones, so the list order can
        // change the result.
        ReplaceAll(text, substitute.code, replacement);
    }
    return text;
}

engine::Text* DLocalizeMe::Label() {
    // A failed search is remembered as well: a label added afterwards is not picked up.
    if (!_labelSearched) {
        _labelSearched = true;
        engine::Text* label = GetComponent<engine::RichText>();
        if (label == nullptr) label = GetComponent<engine::Text>();
        _label.Reset(label);
    }
    return _label.Get();
}

void DLocalizeMe::Localize() {
    const std::string text = BuildText();
    if (engine::Text* label = Label()) label->SetText(text);
}

}  // namespace fidgo
