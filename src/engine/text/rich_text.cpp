/*
 * Turns a source string with tags into characters, each pointing at a style, plus a list of link
 * ids. Parser walks the UTF-8 bytes once: at a '<' it tries to read a tag, and whatever is not a
 * valid tag is read as ordinary text. Accepted tags change the parser's counters, stacks or link,
 * and a snapshot of that state is then pushed as a new style for the characters that follow.
 * Characters also record their byte offset in the source, by which they can be traced back to it.
 */
#include "engine/text/rich_text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/text/emoji.h"

namespace Engine {
namespace {

// The closing '>' must lie within this many bytes after the '<', which also bounds the search made
// for a lone '<'.
constexpr size_t MAX_TAG_LENGTH = 128;
constexpr float MIN_TAG_SIZE = 1;
constexpr float MAX_TAG_SIZE = 512;
constexpr std::string_view NO_PARSE_END = "/noparse";

/// A character that ends a line, but a carriage return, which is dropped.
bool IsLineBreak(UChar32 code) {
    constexpr UChar32 NEXT_LINE = 0x85;
    constexpr UChar32 LINE_SEPARATOR = 0x2028;
    constexpr UChar32 PARAGRAPH_SEPARATOR = 0x2029;
    return code == '\n' || code == '\v' || code == '\f' || code == NEXT_LINE || code == LINE_SEPARATOR ||
           code == PARAGRAPH_SEPARATOR;
}

std::string Lowercase(std::string_view text) {
    std::string result(text);
    // Taking the letter as unsigned keeps bytes above 127 from reaching tolower as negative
    // values, for which it is undefined.
    std::ranges::transform(result, result.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return result;
}

std::string_view Unquoted(std::string_view value) {
    const bool isQuoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<Color> ParseTagColor(std::string_view value) {
    static constexpr std::pair<std::string_view, std::string_view> NAMED[] = {
        {"black", "#000000"}, {"blue", "#0000FF"},   {"green", "#00FF00"},
        {"grey", "#808080"},  {"orange", "#FF8000"}, {"red", "#FF0000"},
        {"white", "#FFFFFF"}, {"purple", "#A020F0"}, {"yellow", "#FFEB04"}};
    const std::string name = Lowercase(value);
    // A known name is swapped for its hex form and parsed like one. Anything else must start with
    // '#', so an unknown name yields no colour.
    for (const auto& [known, hex] : NAMED) {
        if (name == known) {
            value = hex;
        }
    }
    Color color;
    if (!value.starts_with('#') || !ParseValue(value, color)) {
        return std::nullopt;
    }
    return color;
}

// With a base of 40, "50%" gives 20, "1.5em" 60, "+10" 50 and "-25%" 30. A sign makes the value a
// change to the base, and the result is clamped, so "-100" gives 1 instead of -60.
std::optional<float> ParseTagSize(std::string_view value, float baseSize) {
    const bool isRelative = value.starts_with('+') || value.starts_with('-');
    // from_chars does not accept a leading plus. A minus is left in place, as it makes the parsed
    // number negative.
    if (value.starts_with('+')) {
        value.remove_prefix(1);
    }
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars also reads "inf" and "nan", which must not get through as sizes.
    if (error != std::errc{} || !std::isfinite(size)) {
        return std::nullopt;
    }
    const std::string_view unit(end, value.data() + value.size());
    if (unit == "%") {
        size *= baseSize / 100;
    } else if (unit == "em") {
        size *= baseSize;
    } else if (!unit.empty() && unit != "px") {
        return std::nullopt;
    }
    return std::clamp(isRelative ? baseSize + size : size, MIN_TAG_SIZE, MAX_TAG_SIZE);
}

// Walks a text once. Each kind of tag nests by itself, so tags may close in any order.
class Parser {
public:
    Parser(std::string_view source, const TextStyle& base, RichText& text)
        : _source(source), _base(base), _text(text) {
        _text.characters.clear();
        _text.styles.clear();
        _text.linkIds.clear();
    }

    void Run() {
        _text.characters.reserve(_source.size());
        // Append refers to the last style, so there has to be one before the first character.
        PushStyle();
        while (_offset < _source.size()) {
            // When ReadTag refuses, the offset has not moved, so the '<' itself is read as a
            // character and the text after it is scanned as usual.
            if (!_base.richText || _source[_offset] != '<' || !ReadTag()) {
                ReadCharacter();
            }
        }
    }

private:
    void ReadCharacter() {
        const auto* bytes = reinterpret_cast<const uint8_t*>(_source.data());
        size_t next = _offset;
        UChar32 code = 0;
        // Malformed bytes come out as U+FFFD and still move next forward, so the walk ends on any
        // input.
        U8_NEXT_OR_FFFD(bytes, next, _source.size(), code);
        // A text of one line breaks only where a tag says, as the game's own texts do: a line break of the
        // text itself, such as one in a player's name, reads as a space there.
        if (!_base.wrap && IsLineBreak(code)) {
            code = ' ';
        }
        // Dropping the carriage return makes "\r\n" a single break, or a single space in a text of
        // one line. The offset still moves past it.
        if (code != '\r') {
            Append(static_cast<char32_t>(_base.uppercase ? u_toupper(code) : code));
        }
        _offset = next;
    }

    // Uses the offset before it advances: a character gets its own first byte, and one that comes
    // from a tag gets the tag's '<' and the style in force before the tag.
    void Append(char32_t code) { _text.characters.push_back({code, _offset, _text.styles.size() - 1}); }

    bool ReadTag() {
        const std::string_view ahead = _source.substr(_offset + 1, MAX_TAG_LENGTH);
        // Stopping at either bracket means that in "1 < 2 <b>" the first '<' meets another before
        // any '>' and stays text.
        const size_t length = ahead.find_first_of("<>");
        if (length == std::string_view::npos || ahead[length] != '>' || !ApplyTag(ahead.substr(0, length))) {
            return false;
        }
        // Counts both brackets: "<b>" has a length of 1 and takes 3 bytes.
        _offset += length + 2;
        PushStyle();
        return true;
    }

    bool ApplyTag(std::string_view tag) {
        // Inside a verbatim span only its end tag is accepted. For others this returns false,
        // which makes ReadTag leave them to be shown as text.
        if (_isVerbatim) {
            _isVerbatim = Lowercase(tag) != NO_PARSE_END;
            return !_isVerbatim;
        }
        if (tag.starts_with('#')) {
            // The short form "<#FF0000>" passes the whole tag as the value, since ParseTagColor
            // needs the '#'.
            return OpenWithValue("color", tag);
        }
        if (tag.starts_with('/')) {
            return Close(Lowercase(tag.substr(1)));
        }
        const size_t equals = tag.find('=');
        if (equals == std::string_view::npos) {
            return Open(Lowercase(tag));
        }
        return OpenWithValue(Lowercase(tag.substr(0, equals)), Unquoted(tag.substr(equals + 1)));
    }

    bool Open(std::string_view name) {
        if (int* depth = DepthOf(name)) {
            ++*depth;
        } else if (name == "br" || name == "br/") {
            Append('\n');
        } else if (name == "noparse") {
            _isVerbatim = true;
        } else {
            return false;
        }
        return true;
    }

    bool OpenWithValue(std::string_view name, std::string_view value) {
        if (name == "color") {
            return PushIfValid(_colors, ParseTagColor(value));
        }
        // Relative sizes count from the base and not from an enclosing tag: "50%" inside "50%" is
        // still half the base. A value that cannot be parsed leaves the tag visible as text.
        if (name == "size") {
            return PushIfValid(_sizes, ParseTagSize(value, _base.size));
        }
        // Links do not nest: a new one replaces the current one, and a closing tag ends linking
        // altogether.
        if (name == "link") {
            _link = static_cast<int>(_text.linkIds.size());
            _text.linkIds.emplace_back(value);
            return true;
        }
        // The tag is split at its first '=', so a sprite tag with a name attribute arrives here as
        // "sprite name". One whose emoji is not found stays as text.
        return (name == "sprite" || name == "sprite name") && AppendEmoji(value);
    }

    bool AppendEmoji(std::string_view name) {
        const std::u32string emoji = FindEmoji(name);
        for (const char32_t code : emoji) {
            Append(code);
        }
        return !emoji.empty();
    }

    bool Close(std::string_view name) {
        // A closing tag with nothing open is accepted and has no effect. Stopping the depth at 0
        // keeps a stray "</b>" from cancelling a later "<b>".
        if (int* depth = DepthOf(name)) {
            *depth = std::max(0, *depth - 1);
        } else if (name == "color") {
            PopIfAny(_colors);
        } else if (name == "size") {
            PopIfAny(_sizes);
        } else if (name == "link") {
            _link = CharacterStyle::NO_LINK;
        } else {
            return name == "noparse";
        }
        return true;
    }

    int* DepthOf(std::string_view name) {
        if (name == "b") {
            return &_bold;
        }
        if (name == "i") {
            return &_italic;
        }
        if (name == "u") {
            return &_underline;
        }
        return name == "nobr" ? &_noBreak : nullptr;
    }

    template <typename T>
    static bool PushIfValid(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) {
            stack.push_back(*value);
        }
        return value.has_value();
    }

    template <typename T>
    static void PopIfAny(std::vector<T>& stack) {
        if (!stack.empty()) {
            stack.pop_back();
        }
    }

    // Records the current state as a new style and leaves earlier ones alone, since characters
    // refer to them by index. Bold or italic from the base cannot be switched off by a closing
    // tag.
    void PushStyle() {
        _text.styles.push_back({.size = _sizes.empty() ? _base.size : _sizes.back(),
                                .color = _colors.empty() ? std::nullopt : std::optional{_colors.back()},
                                .link = _link,
                                .bold = _base.bold || _bold > 0,
                                .italic = _base.italic || _italic > 0,
                                .underline = _underline > 0,
                                .noBreak = _noBreak > 0});
    }

    std::string_view _source;
    const TextStyle& _base;
    RichText& _text;
    size_t _offset = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _link = CharacterStyle::NO_LINK;
    int _bold = 0;
    int _italic = 0;
    int _underline = 0;
    int _noBreak = 0;
    bool _isVerbatim = false;
};

}  // namespace

RichText RichText::Parse(std::string_view source, const TextStyle& base) {
    RichText text;
    ParseInto(source, base, text);
    return text;
}

void RichText::ParseInto(std::string_view source, const TextStyle& base, RichText& text) {
    Parser(source, base, text).Run();
}

// Rebuilds the text from the parsed characters, so tags are gone, while the line breaks and emoji
// they produced remain.
std::string RichText::PlainText() const {
    icu::UnicodeString text;
    for (const Character& character : characters) {
        text.append(static_cast<UChar32>(character.code));
    }
    std::string utf8;
    return text.toUTF8String(utf8);
}

}  // namespace Engine
