/*
 * Turns XML text into a tree of TemplateNode values and holds the lookups and edits on their
 * attributes. Parse lets pugixml build its document, then a NodeReader walks that document once,
 * copying tags, text and attributes and noting a "file:line" for each element. The reader's
 * running line count only moves forward, so elements have to be visited in document order. What
 * pugixml or the reader rejects is thrown as a TemplateError with such a place in front.
 */
#include "engine/assets/templates/template_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "engine/core/strings.h"

namespace Engine {
namespace {

constexpr int MAX_DEPTH = 64;
constexpr std::string_view ORIGIN_START = "<?origin ";
constexpr std::string_view ORIGIN_END = "?>";

/// Converts a parsed document, counting lines as it goes.
class NodeReader {
public:
    NodeReader(std::string_view xml, std::string_view fileName) : _xml(xml), _fileName(fileName) {
        // The marker adds no line break of its own, so its number is the line on which the text
        // after it begins. From "<?origin ui/menu.cpp:12?>" the name becomes "ui/menu.cpp" and
        // counting starts at 12. Taking the last colon lets the path itself contain colons.
        if (xml.starts_with(ORIGIN_START)) {
            const std::string_view origin = xml.substr(0, xml.find(ORIGIN_END)).substr(ORIGIN_START.size());
            const std::size_t colon = origin.rfind(':');
            _fileName = origin.substr(0, colon);
            _line = Strings::Parse<int>(origin.substr(colon + 1)).value_or(1);
        }
    }

    /// Offsets are asked for in ascending order.
    std::string WhereIs(std::ptrdiff_t offset) {
        // Only the stretch since the last call is counted, which keeps a whole document to one
        // pass. An offset before that stretch gives the current line again, and one past the end
        // counts up to the end.
        const std::size_t end = std::clamp<std::size_t>(offset, _counted, _xml.size());
        _line += std::count(_xml.begin() + _counted, _xml.begin() + end, '\n');
        _counted = end;
        return fmt::format("{}:{}", _fileName, _line);
    }

    TemplateNode Read(const pugi::xml_node& element, int depth) {
        // The place is taken before the children are read, because their offsets are larger.
        TemplateNode node{
            .Tag = element.name(), .Text = element.child_value(), .Where = WhereIs(element.offset_debug())};
        // The root has depth 0, so an element at depth 65 is the first to be refused.
        if (depth > MAX_DEPTH) {
            throw TemplateError(node.Where, "elements are nested too deeply");
        }
        node.WrittenTag = node.Tag;
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            // An attribute gets the line of its element's tag, even when it is written on a later
            // line.
            node.Attributes.push_back({attribute.name(), attribute.value(), node.Where});
        }
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element) {
                node.Children.push_back(Read(child, depth + 1));
            }
        }
        return node;
    }

private:
    std::string_view _xml;
    std::string_view _fileName;
    std::ptrdiff_t _line = 1;
    std::size_t _counted = 0;
};

}  // namespace

TemplateError::TemplateError(std::string_view where, std::string_view problem)
    : ContentError(fmt::format("{}: {}", where, problem)) {}

TemplateNode TemplateNode::Parse(std::string_view xml, std::string_view fileName) {
    NodeReader reader(xml, fileName);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
    if (!result) {
        throw TemplateError(reader.WhereIs(result.offset), result.description());
    }
    // The parse flags keep no comments or processing instructions, so neither a closing comment
    // nor the origin marker counts as a second root.
    if (const pugi::xml_node second = document.document_element().next_sibling()) {
        throw TemplateError(reader.WhereIs(second.offset_debug()), "a file has only one root element");
    }
    return reader.Read(document.document_element(), 0);
}

std::string TemplateNode::WithOrigin(std::string_view xml, std::string_view sourcePath, int firstLine) {
    return fmt::format("{}{}:{}{}{}", ORIGIN_START, sourcePath, firstLine, ORIGIN_END, xml);
}

// "lens" and "Camera.lens" fill fields, "Camera" does not. The cast is needed because isupper is
// undefined for negative character values.
bool TemplateNode::FillsField() const {
    return Tag.find('.') != std::string::npos || std::isupper(static_cast<unsigned char>(Tag[0])) == 0;
}

// The pointer goes into Attributes, so Set and Take may invalidate it.
const TemplateAttribute* TemplateNode::Find(std::string_view name) const {
    const auto found = std::ranges::find(Attributes, name, &TemplateAttribute::Name);
    return found != Attributes.end() ? &*found : nullptr;
}

std::string_view TemplateNode::ValueOf(std::string_view name) const {
    const TemplateAttribute* attribute = Find(name);
    return attribute != nullptr ? std::string_view(attribute->Value) : std::string_view();
}

std::vector<TemplateAttribute> TemplateNode::WordsOf(std::string_view name) const {
    std::vector<TemplateAttribute> words;
    for (const TemplateAttribute& attribute : Attributes) {
        if (attribute.Name != name) {
            continue;
        }
        for (std::string& word : SplitWords(attribute.Value)) {
            words.push_back({attribute.Name, std::move(word), attribute.Where, attribute.PieceUse});
        }
    }
    return words;
}

void TemplateNode::Set(TemplateAttribute attribute) {
    // The name refers to the parameter, not to an entry of the list, so it stays valid while Take
    // erases the old one. A replaced attribute moves to the end of the order.
    const std::string& name = attribute.Name;
    if (name != "field" && name != "style" && name != "unused" && name != "with") {
        Take(name);
    }
    Attributes.push_back(std::move(attribute));
}

std::optional<TemplateAttribute> TemplateNode::Take(std::string_view name) {
    const auto found = std::ranges::find(Attributes, name, &TemplateAttribute::Name);
    if (found == Attributes.end()) {
        return std::nullopt;
    }
    TemplateAttribute attribute = std::move(*found);
    Attributes.erase(found);
    return attribute;
}

std::vector<std::string> SplitWords(std::string_view text) {
    return Strings::SplitAtAny(text, " \t\r\n", Strings::EmptyPieces::Drop);
}

}  // namespace Engine
