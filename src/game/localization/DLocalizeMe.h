#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace fidgo {

class DTextSource;

// Puts a looked-up text into the label on its own object when the object starts. Without
// substitutes the label shows the text of `code`; with substitutes `code` is a template whose
// substitute codes are replaced, in list order, by their results. Labels do not follow later
// language changes.
class DLocalizeMe : public engine::Component {
public:
    class Substitute {
    public:
        using SpecialFunc = std::function<std::string()>;

        // The text to find in the template.
        std::string code;
        // The key of the replacement, or the name of a registered special result.
        std::string result;

        // Registers `funcReplace` under `match`, replacing an earlier one; an empty function
        // removes the registration.
        static void RegisterSpecial(const std::string& match, SpecialFunc funcReplace);
        static const std::map<std::string, SpecialFunc>& SpecialResults();

    private:
        static std::map<std::string, SpecialFunc>& Registry();
    };

    // The table to look in; the localisation manager when empty.
    engine::Ref<DTextSource> textSource;
    // The key, or with substitutes the template text.
    std::string code;
    std::vector<Substitute> substitutes;

    // Builds the text and writes it to the label (a rich text label before a plain one). An
    // object without a label gets the lookup and no write.
    void Localize();
    // The text Localize writes.
    std::string BuildText();

protected:
    void Start() override;

private:
    std::string Lookup(const std::string& key);
    engine::Text* Label();

    engine::Ref<engine::Text> _label;
    bool _labelSearched = false;
};

}  // namespace fidgo
