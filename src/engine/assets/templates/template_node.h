#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_error.h"

namespace Engine {

/// A problem that says for itself, as "file:line: ...", where it is.
class TemplateError : public ContentError {
public:
    TemplateError(std::string_view where, std::string_view problem);
};

struct TemplateAttribute {
    std::string Name;
    std::string Value;
    /// "file:line".
    std::string Where;
    /// The use of a piece in whose body it was written; 0 outside any.
    int PieceUse = 0;
};

/// One element of a content file. A tag with a capital makes an object; one without fills a field.
struct TemplateNode {
    static constexpr std::string_view PLAIN_OBJECT = "Object";

    std::string Tag;
    std::string Text;
    std::string Where;
    std::vector<TemplateAttribute> Attributes;
    std::vector<TemplateNode> Children;
    /// The tag as it was written, before pieces were expanded.
    std::string WrittenTag;
    /// The uses of pieces that this is the root of.
    std::vector<int> PieceUses;

    /// The root element. Throws `TemplateError`.
    static TemplateNode Parse(std::string_view xml, std::string_view fileName);
    /// Marks text that was cut from a source file, so that `Parse` reports places in that file.
    static std::string WithOrigin(std::string_view xml, std::string_view sourcePath, int firstLine = 1);

    /// Whether the tag, or its last step ("Camera.lens"), names a field.
    bool FillsField() const;

    const TemplateAttribute* Find(std::string_view name) const;
    /// Empty when absent.
    std::string_view ValueOf(std::string_view name) const;
    /// The words of every attribute of that name, each as an attribute of its own.
    std::vector<TemplateAttribute> WordsOf(std::string_view name) const;
    /// Replaces an attribute of the same name, except those that add up: field, style, unused and with.
    void Set(TemplateAttribute attribute);
    std::optional<TemplateAttribute> Take(std::string_view name);
};

/// Splits at white space.
std::vector<std::string> SplitWords(std::string_view text);

}  // namespace Engine
