#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/bundle_archive.h"
#include "engine/assets/templates/template_node.h"

namespace Engine {

/// What all templates share: named colours, values and art, styles, and the elements defined as pieces. The
/// files of `theme/` are read at once; one of `pieces/` when it is first used.
class Theme {
public:
    static constexpr std::string_view THEME_FOLDER = "theme/";
    static constexpr std::string_view PIECES_FOLDER = "pieces/";

    /// `files` outlives the theme. Throws `TemplateError`.
    explicit Theme(const BundleArchive& files);

    /// Each gives null for an unknown name. `kind` is "Value", "Color", "Picture", "Mesh", "Material" or
    /// "Font".
    const std::string* FindValue(std::string_view kind, std::string_view name) const;
    const TemplateNode* FindStyle(std::string_view tag, std::string_view name) const;
    /// A `<Define>`: its attributes are the parameters with their defaults, its one child the body.
    const TemplateNode* FindPiece(std::string_view tag);

    /// Replaces each "$name" that names a value, a colour or a picture.
    std::string Substitute(std::string text) const;

private:
    const std::string* FindVariable(std::string_view name) const;
    void Add(TemplateNode entry);
    const TemplateNode& Define(std::string name, TemplateNode definition);

    const BundleArchive& _files;
    // The first two by kind or tag, a space, and the name.
    std::map<std::string, std::string> _values;
    std::map<std::string, TemplateNode> _styles;
    std::map<std::string, TemplateNode, std::less<>> _pieces;
};

/// Replaces each "$name" for which `find` gives a text.
std::string SubstituteVariables(std::string_view text,
                                const std::function<const std::string*(std::string_view)>& find);

}  // namespace Engine
