/*
 * Compiles a pattern once with ICU and searches UTF-16 text with it, giving positions in UTF-16
 * units and groups in UTF-8. Each search makes its own matcher and only reads the shared pattern.
 * All of them end in `Search`, whose limit is 1 for a first match and `SIZE_MAX` for every match;
 * it also decides whether a search given up throws.
 */
#include "engine/core/regex.h"

#include <unicode/regex.h>

#include <stdexcept>

#include "engine/core/icu_text.h"
#include "engine/core/strings.h"

namespace Engine {

namespace {

/// In ICU's steps, each of which takes somewhat under a millisecond.
constexpr int32_t SEARCH_LIMIT = 2000;
// Beyond the usual operators, '-' and '&' can mean something inside a set, and '#' and the space
// do so in ICU's free-spacing mode.
constexpr std::string_view METACHARACTERS = "\\^$.|?*+()[]{}#-& ";

}  // namespace

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::string_view pattern, Case letterCase) {
    UErrorCode status = U_ZERO_ERROR;
    const uint32_t flags = letterCase == Case::Ignore ? UREGEX_CASE_INSENSITIVE : 0;
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(Detail::ToIcu(pattern), flags, status));
    if (U_FAILURE(status)) {
        throw std::invalid_argument("Malformed regular expression: " + std::string(pattern));
    }
    _compiled = std::move(compiled);
}

std::string Regex::Escape(std::string_view text) {
    std::string pattern;
    // Going by bytes is enough, as no byte of a longer UTF-8 character equals an ASCII one.
    for (const char c : text) {
        if (METACHARACTERS.find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

bool Regex::IsMatch(std::string_view text) const {
    return Find(text).has_value();
}

std::optional<Regex::Match> Regex::Find(std::string_view text) const {
    std::vector<Match> matches = Search(Strings::ToUtf16(text), 1);
    return matches.empty() ? std::nullopt : std::optional(std::move(matches.front()));
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
    return FindAll(Strings::ToUtf16(text));
}

std::vector<Regex::Match> Regex::FindAll(std::u16string_view text) const {
    return Search(text, SIZE_MAX);
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    const std::u16string units = Strings::ToUtf16(text);
    std::string replaced;
    size_t done = 0;
    // The search runs on `units` itself, so its positions fit the cuts below. Replacing "b" by "x"
    // in "abc" appends "a" and "x", sets `done` to 2, and leaves "c" for the end.
    for (const Match& match : FindAll(units)) {
        replaced += Strings::FromUtf16(units.substr(done, match.Index - done));
        replaced += replacement;
        done = match.Index + match.Length;
    }
    return replaced + Strings::FromUtf16(units.substr(done));
}

std::vector<Regex::Match> Regex::Search(std::u16string_view text, size_t limit) const {
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this text without copying it, so it needs a named variable that
    // outlives the matcher.
    const icu::UnicodeString input = Detail::ToIcu(text);
    const std::unique_ptr<icu::RegexMatcher> matcher(_compiled->pattern->matcher(input, status));
    if (U_FAILURE(status)) {
        return {};
    }
    matcher->setTimeLimit(SEARCH_LIMIT, status);

    std::vector<Match> matches;
    while (matches.size() < limit && matcher->find(status)) {
        Match& match = matches.emplace_back();
        match.Index = matcher->start(status);
        match.Length = matcher->end(status) - match.Index;
        // `groupCount` leaves out group 0, the whole match, hence the `<=`. A group that took no
        // part gives an empty text, which keeps the numbering.
        for (int group = 0; group <= matcher->groupCount(); ++group) {
            match.Groups.push_back(Detail::ToUtf8(matcher->group(group, status)));
        }
    }
    // A search given up finds no more; only one that asks for every match must know of it.
    if (U_FAILURE(status) && limit == SIZE_MAX) {
        throw std::runtime_error("A regular expression search ran away: " + std::string(u_errorName(status)));
    }
    return matches;
}

}  // namespace Engine
