/*
 * Rewrites a template's tree until no piece, style, slot or copy is left to expand. Expand handles
 * one element: it swaps a piece for its body, fills in the theme's variables and then does the
 * same for the children, one level deeper. Instantiate builds a body from a definition and the
 * element that uses it, in an order that keeps the piece's own variables apart from what the user
 * passes in. Most helpers empty a list with std::exchange and add back what stays, so order is
 * preserved.
 */
#include "engine/assets/templates/template_expander.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/assets/templates/theme.h"
#include "engine/core/strings.h"

namespace Engine {
namespace {

constexpr int MAX_DEPTH = 64;
constexpr int MAX_NODES = 20'000;
constexpr int MAX_COPIES = 500;

using Arguments = std::vector<TemplateAttribute>;

// Whatever is neither blank nor exactly "false" counts as true, "0" and "no" included.
bool IsTrue(std::string_view value) {
    return !Strings::IsBlank(value) && value != "false";
}

/// Writes the arguments into a tree. An attribute that is left empty by this is dropped.
void Substitute(TemplateNode& node, const Arguments& arguments) {
    // A text that takes in an argument also takes over its position, so that a later error points
    // to where the value was written.
    const auto substitute = [&](std::string& text, std::string& where) {
        text = SubstituteVariables(text, [&](std::string_view name) -> const std::string* {
            const auto argument = std::ranges::find(arguments, name, &TemplateAttribute::Name);
            if (argument == arguments.end()) {
                return nullptr;
            }
            where = argument->Where;
            return &argument->Value;
        });
    };
    for (TemplateAttribute& attribute : std::exchange(node.Attributes, {})) {
        const bool hasVariable = attribute.Value.find('$') != std::string::npos;
        if (hasVariable) {
            substitute(attribute.Value, attribute.Where);
        }
        // An attribute written empty, with no variable, is kept. An emptied `if` must stay as
        // well: if="$icon" with no icon means false, whereas a missing `if` would let the element
        // in.
        if (!hasVariable || !attribute.Value.empty() || attribute.Name == "if") {
            node.Attributes.push_back(std::move(attribute));
        }
    }
    substitute(node.Text, node.Where);
    for (TemplateNode& child : node.Children) {
        Substitute(child, arguments);
    }
}

void MarkPieceUse(TemplateNode& node, int use) {
    for (TemplateAttribute& attribute : node.Attributes) {
        attribute.PieceUse = use;
    }
    for (TemplateNode& child : node.Children) {
        MarkPieceUse(child, use);
    }
}

/// Settles `if` and `unless`.
void DropUnwanted(TemplateNode& node) {
    for (TemplateNode& child : std::exchange(node.Children, {})) {
        const std::optional<TemplateAttribute> wanted = child.Take("if");
        const std::optional<TemplateAttribute> unwanted = child.Take("unless");
        // With both conditions present, both must allow the child. A dropped child goes with its
        // whole subtree, whose own conditions are never looked at.
        if ((!wanted || IsTrue(wanted->Value)) && !(unwanted && IsTrue(unwanted->Value))) {
            DropUnwanted(node.Children.emplace_back(std::move(child)));
        }
    }
}

/// Moves the styles that the theme has for this tag under the element's own attributes.
void ApplyStyles(TemplateNode& node) {
    // The attributes are gathered in order of rising weight: the styles in the order of their
    // words, then the element's own. A word for which the theme has no style under this tag is set
    // as it is, not lost.
    TemplateNode styled;
    for (TemplateAttribute& name : node.WordsOf("style")) {
        const TemplateNode* style = Resources::GetTheme().FindStyle(node.Tag, name.Value);
        for (const TemplateAttribute& attribute : style != nullptr ? style->Attributes : Arguments{name}) {
            styled.Set(attribute);
        }
    }
    for (TemplateAttribute& attribute : node.Attributes) {
        if (attribute.Name != "style") {
            styled.Set(std::move(attribute));
        }
    }
    node.Attributes = std::move(styled.Attributes);
}

// Searches depth first and never returns `tree` itself. The name on a Slot says which guests it
// takes, so a Slot is no match, though its children are searched.
TemplateNode* FindNamed(TemplateNode& tree, std::string_view name) {
    for (TemplateNode& child : tree.Children) {
        if (TemplateNode* found =
                child.ValueOf("name") == name && child.Tag != "Slot" ? &child : FindNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// "Title:color" goes to the body's element named Title, and so on down; any other to the root.
void Override(TemplateNode& body, TemplateAttribute attribute) {
    // In "Title:color" the colon is at 5, so Title gets "color". If the body has no Title, the
    // root gets the full name, and should the root be a piece in turn, its body is searched next.
    // "Title:Label:color" reaches Title as "Label:color".
    const std::size_t colon = attribute.Name.find(':');
    TemplateNode* target =
        colon != std::string::npos ? FindNamed(body, attribute.Name.substr(0, colon)) : nullptr;
    if (target != nullptr) {
        attribute.Name.erase(0, colon + 1);
    }
    (target != nullptr ? *target : body).Set(std::move(attribute));
}

/// Puts in the place of each `<Slot>` the guests that ask for it.
void FillSlots(TemplateNode& node, std::vector<TemplateNode>& guests) {
    for (TemplateNode& child : std::exchange(node.Children, {})) {
        if (child.Tag != "Slot") {
            FillSlots(node.Children.emplace_back(std::move(child)), guests);
            continue;
        }
        // The first Slot that fits takes all its guests, and the rest go back for later ones. A
        // guest without `slot` fits a Slot without a name. The Slot itself disappears, along with
        // anything inside it.
        for (TemplateNode& guest : std::exchange(guests, {})) {
            if (guest.FillsField() || guest.ValueOf("slot") != child.ValueOf("name")) {
                guests.push_back(std::move(guest));
            } else {
                node.Children.emplace_back(std::move(guest)).Take("slot");
            }
        }
    }
}

}  // namespace

TemplateNode TemplateExpander::Expand(TemplateNode node, int depth) {
    // Depth stops a piece that contains itself further down, while the count runs over the whole
    // expansion and stops trees that grow wide.
    if (depth > MAX_DEPTH || ++_nodeCount > MAX_NODES) {
        throw TemplateError(node.Where, "the template is too large, or a piece contains itself");
    }
    if (!node.FillsField()) {
        ExpandPieces(node);
    }
    const Theme& theme = Resources::GetTheme();
    // This comes after the pieces, so that variables brought in by a body or a style are filled in
    // too.
    for (TemplateAttribute& attribute : node.Attributes) {
        attribute.Value = theme.Substitute(std::move(attribute.Value));
    }
    node.Text = theme.Substitute(std::move(node.Text));
    ExpandChildren(node, depth);
    return node;
}

void TemplateExpander::ExpandPieces(TemplateNode& node) {
    // A body whose root has the piece's own tag means the class of that name.
    std::vector<std::string> expanded;
    // If the piece Button has an Image as its root, the next round looks up Image. If its root is
    // a Button, the tag is already listed and the loop ends, which also stops two pieces that lead
    // to each other.
    while (std::ranges::find(expanded, node.Tag) == expanded.end()) {
        expanded.push_back(node.Tag);
        // Styles go first, so that what they set can serve as arguments to the piece.
        if (node.Find("style") != nullptr) {
            ApplyStyles(node);
        }
        if (const TemplateNode* definition = _context.FindPiece(node.Tag)) {
            node = Instantiate(*definition, std::move(node));
        }
    }
}

void TemplateExpander::ExpandChildren(TemplateNode& node, int depth) {
    for (TemplateNode& child : std::exchange(node.Children, {})) {
        const std::optional<TemplateAttribute> copies =
            child.FillsField() ? std::nullopt : child.Take("copies");
        if (!copies) {
            node.Children.push_back(Expand(std::move(child), depth + 1));
            continue;
        }
        // Text that is no number becomes -1 and fails the check below; 0 is allowed and leaves no
        // element.
        const int count = Strings::Parse<int>(copies->Value).value_or(-1);
        if (count < 0 || count > MAX_COPIES) {
            throw TemplateError(copies->Where, fmt::format("copies must be from 0 to {}", MAX_COPIES));
        }
        for (int index = 0; index < count; ++index) {
            TemplateNode copy = child;
            // With copies="3", `i` runs from 0 to 2 and `n` from 1 to 3. They are written in
            // before Expand, so a piece can receive them as arguments.
            Substitute(copy, {{"i", std::to_string(index), child.Where},
                              {"n", std::to_string(index + 1), child.Where}});
            node.Children.push_back(Expand(std::move(copy), depth + 1));
        }
    }
}

TemplateNode TemplateExpander::Instantiate(const TemplateNode& definition, TemplateNode use) {
    // Text inside the element serves as the `text` argument, so a piece with that parameter
    // decides where it goes. It is moved out, and the body keeps its own text below.
    if (!use.Text.empty() && definition.Find("text") != nullptr) {
        use.Set({"text", std::exchange(use.Text, {}), use.Where});
    }
    Arguments arguments;
    // A definition's attributes are its parameters, with their defaults as values. Taking them out
    // of `use` leaves only the overrides there.
    for (const TemplateAttribute& parameter : definition.Attributes) {
        arguments.push_back(use.Take(parameter.Name).value_or(parameter));
    }

    // A definition must have at least one child; only the first is used.
    TemplateNode body = definition.Children.front();
    const int pieceUse = _context.NextPieceUse();
    // The order from here on matters. Marks go on before the overrides, which keep their own.
    // Conditions need their variables filled in, and dropping comes before Override, so that no
    // override lands on an element about to go. Guests come last, so this piece's arguments and
    // conditions do not touch them.
    MarkPieceUse(body, pieceUse);
    Substitute(body, arguments);
    DropUnwanted(body);
    for (TemplateAttribute& attribute : use.Attributes) {
        Override(body, std::move(attribute));
    }
    FillSlots(body, use.Children);
    // Guests that no Slot took, among them those that fill a field, become children of the body's
    // root.
    std::ranges::move(use.Children, std::back_inserter(body.Children));

    body.Text = use.Text.empty() ? body.Text : use.Text;
    // The root now stands for the element as it was written, so its position, written tag and
    // earlier piece uses carry over, with this use added at the end.
    body.Where = use.Where;
    body.WrittenTag = use.WrittenTag;
    body.PieceUses = use.PieceUses;
    body.PieceUses.push_back(pieceUse);
    return body;
}

}  // namespace Engine
