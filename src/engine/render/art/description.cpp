/*
 * Splits a line into a kind, bare words and options, then hands them out through the Take methods,
 * which remove what they return. Whatever is left at the end was not understood by the reader, and
 * Finish reports it. TakeWords empties the list of words, so flags have to be taken before it, and
 * Finish comes last.
 */
#include "engine/render/art/description.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

namespace Engine::Art {

Description::Description(std::string_view text) : _text(text) {
    size_t start = 0;
    int depth = 0;
    // Only whitespace outside brackets ends a token: "lit texture=(panel radius=24)" gives two,
    // not three. The loop stops once the depth is negative, so a ")" ahead of its "(" fails even
    // if the counts would even out later.
    for (size_t index = 0; index < text.size() && depth >= 0; ++index) {
        depth += static_cast<int>(text[index] == '(') - static_cast<int>(text[index] == ')');
        if (depth == 0 && std::isspace(static_cast<unsigned char>(text[index])) != 0) {
            AddToken(text.substr(start, index - start));
            start = index + 1;
        }
    }
    if (depth != 0) {
        Fail("the brackets do not match");
    }
    AddToken(text.substr(start));
}

void Description::AddToken(std::string_view token) {
    if (token.empty()) {
        return;
    }
    // The first "=" splits the token and later ones stay in the value. "texture=(panel radius=24)"
    // becomes the key "texture" and the value "panel radius=24", which can be parsed as a
    // description in turn.
    const size_t equals = token.find('=');
    if (_kind.empty()) {
        _kind = token;
    } else if (equals == std::string_view::npos) {
        _words.emplace_back(token);
    } else {
        std::string_view value = token.substr(equals + 1);
        if (value.starts_with('(') && value.ends_with(')')) {
            value = value.substr(1, value.size() - 2);
        }
        _options.push_back({std::string(token.substr(0, equals)), std::string(value)});
    }
}

bool Description::TakeFlag(std::string_view word) {
    return std::erase(_words, word) > 0;
}

std::string Description::TakeWords() {
    return fmt::to_string(fmt::join(std::exchange(_words, {}), " "));
}

std::optional<std::string> Description::TakeText(std::string_view key) {
    // The last one holds, so that a line can be varied by adding to it.
    std::optional<std::string> value;
    // Every match is removed, not just the one that holds, or Finish would reject the earlier
    // duplicates. "radius=8 radius=24" gives "24" and leaves neither.
    std::erase_if(_options, [&](const Option& option) {
        if (option.key == key) {
            value = option.value;
        }
        return option.key == key;
    });
    return value;
}

std::vector<std::string> Description::TakeList(std::string_view key) {
    const std::optional<std::string> text = TakeText(key);
    if (!text) {
        return {};
    }
    // Starting with one item means an option with an empty value gives one empty item, and "3,"
    // gives "3" and an empty one.
    std::vector<std::string> items(1);
    for (const char letter : *text) {
        if (letter == ',') {
            items.emplace_back();
        } else {
            items.back().push_back(letter);
        }
    }
    return items;
}

std::vector<Color> Description::TakeColors(std::string_view key) {
    std::vector<Color> colors;
    for (const std::string& item : TakeList(key)) {
        colors.push_back(Parse<Color>(item));
    }
    return colors;
}

std::vector<Description::Option> Description::TakeAll(std::string_view prefix) {
    // The matching options are moved to the back with their order kept, so a caller that applies
    // them in turn lets the last duplicate win.
    const auto matches = std::ranges::stable_partition(
        _options, [prefix](const Option& option) { return !option.key.starts_with(prefix); });
    std::vector<Option> taken(matches.begin(), matches.end());
    _options.erase(matches.begin(), matches.end());
    return taken;
}

float Description::TakeNumber(std::string_view key, float fallback, float min, float max) {
    const std::optional<std::string> text = TakeText(key);
    return text ? InRange(Parse<float>(*text), key, min, max) : fallback;
}

float Description::InRange(float value, std::string_view key, float min, float max) const {
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(value >= min && value <= max)) {
        Fail(fmt::format("{} must be from {} to {}", key, min, max));
    }
    return value;
}

void Description::Finish() const {
    if (!_options.empty()) {
        Fail(fmt::format("{} has no option \"{}\"", _kind, _options.front().key));
    }
    if (!_words.empty()) {
        Fail(fmt::format("\"{}\" means nothing here", _words.front()));
    }
}

void Description::Fail(std::string_view problem) const {
    throw std::invalid_argument(fmt::format("In \"{}\": {}", _text, problem));
}

}  // namespace Engine::Art
