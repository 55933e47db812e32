#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A compiled regular expression that knows Unicode. Threads may share one. A search that runs away is given
/// up: a test or a first match then finds nothing more, while a search for every match throws, since a list
/// that stops short would pass for the whole.
class Regex {
public:
    enum class Case { Exact, Ignore };

    struct Match {
        /// Where the match lies, in UTF-16 units.
        int Index = 0;
        int Length = 0;

        /// The whole match, then each group.
        std::vector<std::string> Groups;
    };

    /// Throws `std::invalid_argument` for a malformed pattern.
    explicit Regex(std::string_view pattern, Case letterCase = Case::Exact);

    /// A pattern that matches just `text`.
    static std::string Escape(std::string_view text);

    /// Whether it matches anywhere in `text`.
    bool IsMatch(std::string_view text) const;
    std::optional<Match> Find(std::string_view text) const;
    /// Throws `std::runtime_error` when the search runs away.
    std::vector<Match> FindAll(std::string_view text) const;
    std::vector<Match> FindAll(std::u16string_view text) const;

    /// Replaces every match with `replacement`, taken as it stands. Throws as `FindAll` does.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;

    std::vector<Match> Search(std::u16string_view text, size_t limit) const;

    std::shared_ptr<const Compiled> _compiled;
};

}  // namespace Engine
