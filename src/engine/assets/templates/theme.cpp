/*
 * Collects the shared entries of the theme files into maps and answers lookups from them. The
 * constructor sorts each entry through Add, by its tag, into values, styles or pieces; FindPiece
 * later adds pieces from their own files on first use. Nothing is erased from these maps, so the
 * pointers that the lookups return stay valid while the theme lives, even as more pieces are
 * loaded. Substitute draws on the stored values to replace variables in a text.
 */
#include "engine/assets/templates/theme.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

constexpr int MAX_VARIABLE_NESTING = 4;
constexpr std::string_view VALUE_KINDS[] = {"Value", "Color", "Picture", "Mesh", "Material", "Font"};

// For example "Color accent". The kind is part of the key, so a colour and a picture may share a
// name.
std::string KeyOf(std::string_view kind, std::string_view name) {
    return std::string(kind).append(" ").append(name);
}

template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

// An underscore, a dot or a space ends a name, so "$gap.x" refers to "gap".
bool IsNameCharacter(unsigned char character) {
    return std::isalnum(character) != 0 || character == '-';
}

}  // namespace

Theme::Theme(const BundleArchive& files) : _files(files) {
    for (const auto& [name, xml] : files.Files) {
        if (name.starts_with(THEME_FOLDER)) {
            // The tag of the root is not looked at; only its children are entries.
            for (TemplateNode& entry : TemplateNode::Parse(xml, name).Children) {
                Add(std::move(entry));
            }
        }
    }
}

const std::string* Theme::FindValue(std::string_view kind, std::string_view name) const {
    return FindIn(_values, KeyOf(kind, name));
}

const TemplateNode* Theme::FindStyle(std::string_view tag, std::string_view name) const {
    return FindIn(_styles, KeyOf(tag, name));
}

const TemplateNode* Theme::FindPiece(std::string_view tag) {
    // Pieces defined in the theme are here from the start, so they win over a file of the same
    // name.
    if (const auto found = _pieces.find(tag); found != _pieces.end()) {
        return &found->second;
    }
    const auto file =
        _files.Files.find(std::string(PIECES_FOLDER).append(tag).append(BundleArchive::TEMPLATE_EXTENSION));
    if (file == _files.Files.end()) {
        return nullptr;
    }

    TemplateNode root = TemplateNode::Parse(file->second, file->first);
    if (root.Tag != "Define") {
        // A file without a Define is a piece with no parameters: its whole root becomes the body.
        root = TemplateNode{.Tag = "Define", .Where = root.Where, .Children = {root}};
    }
    // A piece that is named after a component class carries that component.
    for (TemplateNode& body : root.Children) {
        // Words of "with" add up, so the body keeps those it has. The question mark makes the
        // class optional, since most piece names need not match one.
        body.Set({"with", fmt::format("{}?", tag), body.Where});
    }
    return &Define(std::string(tag), std::move(root));
}

std::string Theme::Substitute(std::string text) const {
    // A value may itself name variables: with gap as "$base" and base as "8", "$gap" takes two
    // passes. The limit ends a circle of names and also stops on unknown names, which keep their
    // dollar sign.
    for (int pass = 0; pass < MAX_VARIABLE_NESTING && text.find('$') != std::string::npos; ++pass) {
        text = SubstituteVariables(text, [this](std::string_view name) { return FindVariable(name); });
    }
    return text;
}

const std::string* Theme::FindVariable(std::string_view name) const {
    for (const std::string_view kind : {"Value", "Color", "Picture"}) {
        if (const std::string* value = FindValue(kind, name)) {
            return value;
        }
    }
    return nullptr;
}

void Theme::Add(TemplateNode entry) {
    // The name is taken out so that it does not end up among the parameters of a piece or the
    // attributes of a style.
    const std::optional<TemplateAttribute> name = entry.Take("name");
    if (!name) {
        throw TemplateError(entry.Where, "an entry of the theme needs a name");
    }
    bool isNew = true;
    if (entry.Tag == "Define") {
        // Define throws on a second definition by itself, so isNew stays true here.
        Define(name->Value, entry);
    } else if (entry.Tag == "Style") {
        // A style for "Button Image" is stored twice, once under each tag, and without its "for".
        for (const std::string& tag : SplitWords(entry.Take("for").value_or(TemplateAttribute{}).Value)) {
            isNew = _styles.emplace(KeyOf(tag, name->Value), entry).second && isNew;
        }
    } else if (std::ranges::find(VALUE_KINDS, entry.Tag) != std::end(VALUE_KINDS)) {
        isNew = _values.emplace(KeyOf(entry.Tag, name->Value), entry.Text).second;
    } else {
        throw TemplateError(entry.Where, fmt::format("a theme has no <{}>", entry.Tag));
    }
    if (!isNew) {
        throw TemplateError(entry.Where,
                            fmt::format("the theme has a {} \"{}\" already", entry.Tag, name->Value));
    }
}

const TemplateNode& Theme::Define(std::string name, TemplateNode definition) {
    // This is checked before the name is moved from, as the message needs it.
    if (definition.Children.size() != 1 || _pieces.contains(name)) {
        throw TemplateError(definition.Where, fmt::format("<{}> must be defined once, as one element", name));
    }
    return _pieces.emplace(std::move(name), std::move(definition)).first->second;
}

std::string SubstituteVariables(std::string_view text,
                                const std::function<const std::string*(std::string_view)>& find) {
    std::string result;
    // Replaced text goes to the result and is not scanned again; with gap as "8", "1 $gap $x"
    // becomes "1 8 $x" if x is unknown. Each round removes at least the dollar sign, so a lone one
    // cannot stall the loop.
    for (std::size_t dollar = text.find('$'); dollar != std::string_view::npos; dollar = text.find('$')) {
        const auto end = std::find_if_not(text.begin() + dollar + 1, text.end(), IsNameCharacter);
        const std::string_view variable(text.begin() + dollar, end);
        const std::string* value = find(variable.substr(1));
        result.append(text.substr(0, dollar)).append(value != nullptr ? std::string_view(*value) : variable);
        text.remove_prefix(dollar + variable.size());
    }
    return result.append(text);
}

}  // namespace Engine
