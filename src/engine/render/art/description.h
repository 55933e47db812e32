#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/enum.h"
#include "engine/core/serialized.h"
#include "engine/core/vector.h"

namespace Engine::Art {

/// One line of art, taken apart: "kind some words key=value key=(a value with spaces)". Reading an option
/// uses it up, so that `Finish` can name a misspelt one. Every fault throws `std::invalid_argument`.
class Description {
public:
    struct Option {
        std::string key;
        std::string value;
    };

    explicit Description(std::string_view text);

    const std::string& Kind() const { return _kind; }

    /// Whether the word stands alone in the line.
    bool TakeFlag(std::string_view word);
    /// The words that are left, joined by spaces.
    std::string TakeWords();

    std::optional<std::string> TakeText(std::string_view key);
    /// The comma-separated items of an option; none when it is absent.
    std::vector<std::string> TakeList(std::string_view key);
    std::vector<Color> TakeColors(std::string_view key);
    /// The options whose keys start with the prefix.
    std::vector<Option> TakeAll(std::string_view prefix);

    template <class T>
    T Take(std::string_view key, T fallback) {
        const std::optional<std::string> text = TakeText(key);
        return text ? Parse<T>(*text) : fallback;
    }

    float TakeNumber(std::string_view key, float fallback, float min, float max);

    template <class T>
    T Parse(std::string_view text) const {
        T value{};
        if (!ParseValue(text, value)) {
            Fail("\"" + std::string(text) + "\" is not a valid value");
        }
        return value;
    }

    float InRange(float value, std::string_view key, float min, float max) const;

    /// Fails if anything has not been read.
    void Finish() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    void AddToken(std::string_view token);

    std::string _text;
    std::string _kind;
    std::vector<std::string> _words;
    std::vector<Option> _options;
};

}  // namespace Engine::Art
