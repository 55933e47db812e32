/*
 * Checks the text functions behind the preview's browsers: how asset ids become display names, and
 * which ids a search term picks. They are called without an instance, on plain strings, so no
 * screen or container is set up.
 */
#include <gmock/gmock.h>

#include "tools/preview/environment_view.h"
#include "tools/preview/search_view.h"
#include "tools/preview/unit_view.h"

namespace Tessark::Vossel {
namespace {

struct NameCase {
    std::string raw;
    std::string shown;
};

TEST(PreviewNames, UnitsReadWithoutTheirBundleAndPrefixInWordsOfCapitals) {
    // The bundle goes up to the last slash, then a leading u_ in either case: heroes/u_tall_knight
    // becomes u_tall_knight, then Tall Knight. Other short beginnings stay, as c_d shows. Two
    // underscores give two spaces, and one at the very end is kept.
    const std::vector<NameCase> cases = {
        {"heroes/u_tall_knight", "Tall Knight"},
        {"unit_brindle/brindle_winter", "Brindle Winter"},
        {"U_GRIM_Reaper", "Grim Reaper"},
        {"x__y", "X  Y"},
        {"ab_", "Ab_"},
        {"u_", ""},
        {"a/b/c_d", "C D"},
        {"", ""},
    };
    for (const NameCase& name : cases) {
        EXPECT_EQ(UnitView::ParseUnitName(name.raw), name.shown) << name.raw;
    }
}

TEST(PreviewNames, EnvironmentsReadWithoutTheirPrefixAndKeepATrailingUnderscore) {
    const std::vector<NameCase> cases = {
        {"ENV_forest_night", "Forest Night"},
        {"env_desert_ruins_", "Desert Ruins_"},
        {"meadow", "Meadow"},
        {"env_", ""},
        // Search shows whole ids, bundle and all.
        {"env_meadow/meadow", "Meadow/meadow"},
    };
    // A slash starts no new word, so env_meadow/meadow gets one capital.
    for (const NameCase& name : cases) {
        EXPECT_EQ(EnvironmentView::ParseEnvironmentName(name.raw), name.shown) << name.raw;
    }
}

TEST(PreviewSearch, FindsIdsThatHoldTheTermAnywhereWhateverTheCase) {
    const std::vector<std::string> ids = {"unit_vask/vask", "heroes/u_tall_knight", "unit_tolla/tolla",
                                          "unit_brindle/brindle_winter"};
    struct SearchCase {
        std::string term;
        std::vector<std::string> found;
    };
    const std::vector<SearchCase> cases = {
        {"", ids},
        {"VASK", {"unit_vask/vask"}},
        {"heroes", {"heroes/u_tall_knight"}},
        {"unit_", {"unit_vask/vask", "unit_tolla/tolla", "unit_brindle/brindle_winter"}},
        {"ll", {"heroes/u_tall_knight", "unit_tolla/tolla"}},
        // The term is not trimmed.
        {"tolla ", {}},
        {"dragon", {}},
    };
    // Comparing whole vectors also checks that the matches keep the order of the ids.
    for (const SearchCase& search : cases) {
        EXPECT_EQ(SearchView::Search(search.term, ids), search.found) << '"' << search.term << '"';
    }
}

}  // namespace
}  // namespace Tessark::Vossel
