#pragma once

#include <string>

namespace fidgo {

// Marks a singleton whose object is instantiated from a template when none exists. A class
// carries it by declaring
//     static TemplateAttribute Template() { return TemplateAttribute("TemplateName"); }
// An empty name stands for the class's full type name.
class TemplateAttribute {
public:
    TemplateAttribute() = default;
    explicit TemplateAttribute(std::string name) : Name(std::move(name)) {}

    std::string Name;
};

template <class T>
concept HasTemplateAttribute = requires {
    { T::Template() } -> std::convertible_to<TemplateAttribute>;
};

}  // namespace fidgo
