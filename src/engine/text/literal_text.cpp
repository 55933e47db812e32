#include "engine/text/literal_text.h"

#include "engine/core/strings.h"

namespace Engine {
namespace {

constexpr std::string_view VERBATIM_START = "<noparse>";
constexpr std::string_view VERBATIM_END = "</noparse>";

}  // namespace

std::string LiteralText(std::string_view text) {
    std::string literal(VERBATIM_START);
    literal.reserve(text.size() + VERBATIM_START.size() + VERBATIM_END.size());
    for (size_t index = 0; index < text.size(); ++index) {
        const std::string_view rest = text.substr(index, VERBATIM_END.size());
        if (rest.size() == VERBATIM_END.size() && Strings::EqualsIgnoreCase(rest, VERBATIM_END)) {
            // The end tag's '<' is written between two spans, where a '<' followed by another is no tag.
            literal += VERBATIM_END;
            literal += '<';
            literal += VERBATIM_START;
            continue;
        }
        literal += text[index];
    }
    literal += VERBATIM_END;
    return literal;
}

}  // namespace Engine
