/*
 * Turns the text and elements of a template into values, objects and references, steered by the
 * kind that each value reports. Lists are split into items, and elements recurse through ReadItem,
 * MakeObject and ReadFields until a text is left to parse or a reference to assign. The text of a
 * reference goes through FindReferent, which chooses between a scene object, art and an asset, and
 * Assign then fits the result to the wanted type. Unreadable input throws ContentError; the loops
 * over attributes and children run each entry in the context's Attempt, so that one bad entry does
 * not keep the next from being read.
 */
#include "engine/assets/templates/value_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/assets/templates/default_fields.h"
#include "engine/assets/templates/field_path.h"
#include "engine/assets/templates/theme.h"
#include "engine/core/strings.h"
#include "engine/render/art/art.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

namespace Engine {
namespace {

constexpr float PERCENT = 100.0f;

struct ArtKind {
    std::string_view ClassName;
    /// What the theme calls its named ones.
    std::string_view ThemeKind;
    Ref<Object> (*Make)(std::string_view description);
};

// Converts the result of an art function to Ref<Object>, which gives all rows of the table below
// one pointer type.
template <auto Function>
Ref<Object> MakeArt(std::string_view description) {
    return Function(description);
}

constexpr ArtKind ART_KINDS[] = {
    {"Sprite", "Picture", &MakeArt<Art::SpriteOf>},         {"Texture", "Picture", &MakeArt<Art::TextureOf>},
    {"RenderTexture", "Picture", &MakeArt<Art::TextureOf>}, {"Mesh", "Mesh", &MakeArt<Art::MeshOf>},
    {"Material", "Material", &MakeArt<Art::MaterialOf>},    {"Font", "Font", &MakeArt<Art::FontOf>},
};

/// Null when the class is no kind of art.
Ref<Object> ArtOf(std::string_view className, std::string_view text) {
    const auto kind = std::ranges::find(ART_KINDS, className, &ArtKind::ClassName);
    if (kind == std::end(ART_KINDS)) {
        return nullptr;
    }
    const Theme& theme = Resources::GetTheme();
    // A text that the theme does not name is taken as the description itself. Only a named one has
    // its theme values substituted.
    const std::string* named = theme.FindValue(kind->ThemeKind, text);
    return kind->Make(named != nullptr ? theme.Substitute(*named) : std::string(text));
}

/// Besides what `ParseValue` reads: a colour of the theme, and any colour followed by "/" and a percentage.
bool ParseThemeColor(std::string_view text, Color& color) {
    const std::size_t slash = text.find('/');
    const std::string* named = Resources::GetTheme().FindValue("Color", text.substr(0, slash));
    float percent = PERCENT;
    // Without a slash, substr(0, npos) is the whole text and the percentage stays 100. The
    // percentage scales the alpha that the colour already has: "/50" on a colour with alpha 0.5
    // gives 0.25.
    if (!ParseValue(named != nullptr ? *named : text.substr(0, slash), color) ||
        (slash != std::string_view::npos && !ParseValue(text.substr(slash + 1), percent))) {
        return false;
    }
    color.a *= percent / PERCENT;
    return true;
}

bool Parse(const Value& value, std::string_view text) {
    if (Color* color = value.As<Color>()) {
        return ParseThemeColor(text, *color);
    }
    // An optional colour may still be empty, so it is given a colour first for the parser to write
    // into.
    if (auto* color = value.As<std::optional<Color>>()) {
        return ParseThemeColor(text, color->emplace());
    }
    return value.Parse(text);
}

bool IsAssetId(std::string_view text) {
    // The slash must come before any space. "ui/star" passes because the missing space counts as
    // npos, the largest position; "disc a/b" fails, and so does a text without a slash, since npos
    // is not less than anything.
    return text.find('/') < text.find(' ');
}

Value RequireField(const std::vector<Field>& fields, std::string_view path, std::string_view owner) {
    const std::optional<Value> value = FieldPath::Resolve(fields, path);
    if (!value) {
        throw ContentError(fmt::format("<{}> has no field \"{}\"", owner, path));
    }
    return *value;
}

/// The field that an element's own text goes to.
Value FieldForText(const std::vector<Field>& fields) {
    // A field called "text" takes precedence; otherwise the first field in the list gets the text,
    // so the order of the fields matters here.
    if (const std::optional<Value> text = FieldPath::Resolve(fields, "text")) {
        return *text;
    }
    if (fields.empty()) {
        throw ContentError("this element takes no text");
    }
    return fields.front().value;
}

}  // namespace

void ValueReader::ReadText(const Value& value, std::string_view text) {
    if (value.Kind() == ValueKind::Reference) {
        Assign(value, text == "none" ? nullptr : FindReferent(value.GetType(), text));
    } else if (value.Kind() == ValueKind::List) {
        ReadList(value, text);
    } else if (!Parse(value, text)) {
        throw ContentError(fmt::format("\"{}\" is no {}", text, value.GetType().Name()));
    }
}

void ValueReader::ReadElement(const Value& value, const TemplateNode& node) {
    // Such an element is a mere wrapper around its items. For a list, a wrapper with two children
    // appends twice, while an element with attributes is itself one item and appends once. For a
    // reference the children are assigned in turn, so the last one that succeeds stays.
    const bool holdsItems = node.Attributes.empty() && !node.Children.empty() &&
                            std::ranges::none_of(node.Children, &TemplateNode::FillsField);
    const bool isList = value.Kind() == ValueKind::List;
    if (holdsItems && (isList || value.Kind() == ValueKind::Reference)) {
        for (const TemplateNode& item : node.Children) {
            _context.Attempt(item.Where, [&] { ReadItem(isList ? value.Append() : value, item); });
        }
        return;
    }
    ReadItem(isList ? value.Append() : value, node);
}

Ref<Object> ValueReader::MakeObject(const TemplateNode& node) {
    // Art comes before classes, so a tag from the art table never reaches the class lookup unless
    // its function returns null.
    if (Ref<Object> art = ArtOf(node.Tag, node.Text)) {
        return art;
    }
    const Type type = _context.FindClass(node.Tag);
    if (!type || type.DerivesFrom(TypeOf<Component>())) {
        throw ContentError(
            fmt::format("<{}> is no piece, and no registered class that can stand here", node.Tag));
    }
    const Ref<Object> object = type.Create();
    const Ref<Asset> asset = Cast<Asset>(object);
    // The order matters: the fields that the template gives are read first, then the defaults are
    // completed, and OnFieldsLoaded runs last, when the asset has both.
    ReadFields(FieldPath::Reachable(*object), node, true);
    if (asset) {
        asset->SetName(std::string(node.ValueOf("name")));
        DefaultFields(_context, nullptr).Complete({asset}, node);
        asset->OnFieldsLoaded();
    }
    return object;
}

void ValueReader::Assign(const Value& reference, const Ref<Object>& target) {
    if (reference.SetReference(target.Get())) {
        return;
    }
    if (const Ref<SceneObject> object = Cast<SceneObject>(target)) {
        // A reference may ask for a component while the text names its object. The first component
        // that the reference accepts is taken.
        for (const Ref<Component>& component : object->Components()) {
            if (reference.SetReference(component.Get())) {
                return;
            }
        }
    } else if (const Ref<Texture> texture = Cast<Texture>(target);
               texture && reference.GetType() == TypeOf<Sprite>()) {
        // A texture is wrapped in a new sprite at each assignment, so two references to one
        // texture get two sprites. The branch below goes the other way and takes the texture out
        // of a sprite.
        reference.SetReference(New<Sprite>(texture).Get());
        return;
    } else if (const Ref<Sprite> sprite = Cast<Sprite>(target);
               sprite && reference.SetReference(sprite->GetTexture().Get())) {
        return;
    }
    throw ContentError(fmt::format("a {} is wanted, and this {} is or has none", reference.GetType().Name(),
                                   target->GetType().Name()));
}

void ValueReader::ReadFields(const std::vector<Field>& fields, const TemplateNode& node, bool mayBeNamed) {
    for (const TemplateAttribute& attribute : node.Attributes) {
        // These attributes describe the element rather than a field, so they are passed over
        // instead of being reported as unknown. A class that does have a field of that name still
        // gets the value.
        const bool isLabel = mayBeNamed && (attribute.Name == "name" || attribute.Name == "unused" ||
                                            attribute.Name == "with");
        if (!isLabel || FieldPath::Resolve(fields, attribute.Name)) {
            _context.Attempt(attribute.Where, [&] {
                ReadText(RequireField(fields, attribute.Name, node.Tag), attribute.Value);
            });
        }
    }
    // Read after the attributes, so for a plain value the inner text wins over an attribute for
    // the same field. An error here leaves the method before any child is read.
    if (!node.Text.empty()) {
        ReadText(FieldForText(fields), node.Text);
    }
    for (const TemplateNode& child : node.Children) {
        _context.Attempt(child.Where, [&] {
            if (child.FillsField()) {
                ReadElement(RequireField(fields, child.Tag, node.Tag), child);
            } else {
                ReadItem(ListFor(fields, child).Append(), child);
            }
        });
    }
}

void ValueReader::ReadItem(const Value& value, const TemplateNode& node) {
    const bool isOnlyText = node.Attributes.empty() && node.Children.empty();
    // The order of the cases decides the meaning. An element named after a class makes that
    // object; a record is read field by field, unless it is a bare text that the record can parse
    // whole.
    if (value.Kind() == ValueKind::Reference && !node.FillsField()) {
        Assign(value, MakeObject(node));
    } else if (value.Kind() == ValueKind::Record && !(isOnlyText && value.CanParse())) {
        ReadFields(value.Fields(), node, false);
    } else if (isOnlyText) {
        ReadText(value, node.Text);
    } else if (value.Kind() == ValueKind::Reference) {
        // The tag names the field here, not a class, so a copy of the node takes the class that
        // the reference wants. With a Material wanted, the element is made as if its tag were
        // "Material".
        TemplateNode object = node;
        object.Tag = value.GetType().Name();
        Assign(value, MakeObject(object));
    } else {
        throw ContentError(fmt::format("<{}> takes only a text", node.Tag));
    }
}

void ValueReader::ReadList(const Value& list, std::string_view text) {
    // A temporary element shows what the list holds and tests whether the whole text is one item.
    // Emptying the list afterwards removes it along with any earlier contents, so a text replaces
    // the list where elements add to it.
    list.Resize(1);
    const Value sample = list.Element(0);
    // Descriptions of art may contain spaces and stay whole, whereas "#A #B" becomes two
    // references. Any semicolon in the text makes semicolons the only separator.
    const bool isOneItem = sample.Kind() == ValueKind::Reference ? !text.starts_with('#') && !IsAssetId(text)
                                                                 : Parse(sample, text);
    const bool splitsAtSpaces = text.find(';') == std::string_view::npos && !isOneItem;
    list.Resize(0);
    for (const std::string& item :
         splitsAtSpaces ? SplitWords(text) : Strings::Split(text, ';', Strings::EmptyPieces::Drop)) {
        ReadText(list.Append(), Strings::Trim(item));
    }
}

// The list whose elements are of the item's class, or else the one that is named as its plural.
Value ValueReader::ListFor(const std::vector<Field>& fields, const TemplateNode& item) {
    const Type type = _context.FindClass(item.Tag);
    for (const Field& field : fields) {
        if (field.value.Kind() != ValueKind::List) {
            continue;
        }
        const Type elementType = FieldPath::ItemTypeOf(field.value);
        // The first list that matches in field order wins. The name comparison works even when the
        // tag is no known class: a "Step" can go into a list named "Steps".
        if (elementType.Name() == item.Tag || (type && type.DerivesFrom(elementType)) ||
            FieldPath::NamesMatch(field.name, item.Tag + "s")) {
            return field.value;
        }
    }
    throw ContentError(fmt::format("there is no list here that holds a <{}>", item.Tag));
}

Ref<Object> ValueReader::FindReferent(Type type, std::string_view text) {
    if (text.starts_with('#')) {
        return FindNamed(text.substr(1));
    }
    // An id such as "ui/star" goes straight to the assets. Other texts are tried as art of the
    // wanted type, and are loaded as assets if that type is no kind of art.
    Ref<Object> art = IsAssetId(text) ? nullptr : ArtOf(type.Name(), text);
    return art ? art : _context.LoadAsset(text);
}

// The nearest object of that name: below this one, then below its parent, and so on up.
Ref<Object> ValueReader::FindNamed(std::string_view name) const {
    const std::size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    // Without a place the loop does not run, and every name fails.
    for (Ref<Transform> above = _place != nullptr ? _place->GetTransform() : nullptr; above;
         above = above->Parent()) {
        // An empty first part means the current level itself, so "#" is the place and "#/Title"
        // looks for Title from there upwards. "root" stands for the topmost object, besides any
        // object that bears the name.
        const bool isMeant = first.empty() || above->Name() == first || (first == "root" && !above->Parent());
        Ref<Transform> found = isMeant ? above : above->FindDescendant(first);
        // For "#Panel/Title", a Panel without a Title resets the result to null, and the search
        // goes on one level up.
        found = found && slash != std::string_view::npos ? found->Find(name.substr(slash + 1)) : found;
        if (found) {
            return found->GetSceneObject();
        }
    }
    throw ContentError(fmt::format("there is no object named \"{}\"", name));
}

}  // namespace Engine
