/*
 * Orders header names by their lowercased letters, so a map keyed this way holds one entry for
 * "Location" and "location".
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

struct HeaderNameOrder {
    bool operator()(std::string_view left, std::string_view right) const {
        // Takes an unsigned char because std::tolower is undefined for the negative values a plain
        // char may hold.
        const auto lower = [](unsigned char letter) { return std::tolower(letter); };
        return std::ranges::lexicographical_compare(left, right, {}, lower, lower);
    }

    static bool Same(std::string_view left, std::string_view right) {
        // Names match when neither sorts first, just as the map judges its keys.
        return !HeaderNameOrder()(left, right) && !HeaderNameOrder()(right, left);
    }
};

/// Header values by name, in any case.
using HttpHeaders = std::map<std::string, std::string, HeaderNameOrder>;

}  // namespace Engine
