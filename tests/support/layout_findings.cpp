/*
 * Searches the layout check's findings, which are kept as plain lines of text, by matching the
 * pieces of a line in their order, and turns a miss at any of the three phone shapes into a test
 * failure.
 */
#include "support/layout_findings.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Taviolo {

bool IsFound(const std::set<std::string>& findings, std::string_view kind, std::string_view screen,
             std::string_view shape, std::string_view part) {
    const std::string prefix = std::string(kind) + ": ";
    const std::string at = std::string(screen) + " at " + std::string(shape) + ": ";
    return std::ranges::any_of(findings, [&](const std::string& finding) {
        if (!finding.starts_with(prefix)) {
            return false;
        }
        const std::string_view rest = std::string_view(finding).substr(prefix.size());
        // With no screen named, `at` is only " at 4x3: " and may stand anywhere after the kind. A
        // named screen must open the rest, so "View" does not match "HomeView at 4x3: ".
        const size_t place = screen.empty() ? rest.find(at) : (rest.starts_with(at) ? 0 : std::string::npos);
        return place != std::string::npos && rest.substr(place + at.size()).find(part) != std::string::npos;
    });
}

void ExpectFoundAtEveryShape(const std::set<std::string>& findings, std::string_view kind,
                             std::string_view screen, std::string_view part) {
    for (const std::string_view shape : LAYOUT_SHAPES) {
        EXPECT_TRUE(IsFound(findings, kind, screen, shape, part))
            << kind << ": " << screen << " at " << shape << ", naming \"" << part
            << "\": " << testing::PrintToString(findings);
    }
}

}  // namespace Taviolo
