#include "events/season_pass/activities/passport_season_activities_view.h"

#include <string>

#include "support/timed_content_fixture.h"

namespace Taviolo {
namespace {

/// Level i is reached at 100 i xp, for 41 levels.
std::string LevelTable() {
    std::string xp;
    for (int level = 0; level <= 40; ++level) {
        xp += (level > 0 ? ", " : "") + std::to_string(level * 100);
    }
    return "{constants: [{passport_season_level_table: {xp_required: [" + xp + "]}}]}";
}

class PassportSeasonActivitiesBarTest : public TimedContentFixture {
protected:
    PassportSeasonActivitiesBarTest() { _gamedata->SetGamedata(GamedataFromJson(LevelTable())); }

    const Gamedata::PassportSeasonLevelTable& Table() const {
        return Require(_gamedata->Constants().PassportSeasonLevelTable());
    }
};

TEST_F(PassportSeasonActivitiesBarTest, TheBarShowsPagesOfLevelsThatEndAtTheLastLevel) {
    constexpr int LABELS = 5;
    const struct {
        int Level;
        int64_t Xp;
        int FirstLevel;
        float Fill;
    } cases[] = {
        // The first page starts at level 2; the segment of level 2 fills first.
        {1, 150, 2, 0.1f},
        {4, 400, 2, 0.6f},
        {5, 550, 6, 0.1f},
        // Pages start at multiples of five plus one, but the last one ends at level 40.
        {38, 3800, 36, 0.6f},
        // At the top the bar is full beyond its end.
        {40, 4000, 36, 2.0f},
    };
    for (const auto& [level, xp, first, fill] : cases) {
        SCOPED_TRACE(level);
        const auto values = PassportSeasonActivitiesView::GetXpLevelValues(Table(), LABELS, level, xp);
        EXPECT_EQ(values.FirstLevel, first);
        EXPECT_NEAR(values.Fill, fill, 1e-5f);
    }
}

TEST_F(PassportSeasonActivitiesBarTest, ATableShorterThanAPageStartsAtLevelTwo) {
    _gamedata->SetGamedata(
        GamedataFromJson("{constants: [{passport_season_level_table: {xp_required: [0, 0, 10]}}]}"));
    const auto values = PassportSeasonActivitiesView::GetXpLevelValues(Table(), 5, 1, 5);
    EXPECT_EQ(values.FirstLevel, 2);
    EXPECT_NEAR(values.Fill, 0.1f, 1e-5f);
}

TEST(PassportSeasonActivityOrder, GoldActivitiesWaitBehindFreeOnesUntilThePassIsOwned) {
    const auto activity = [](Serverproto::PlayerActivityType type, uint64_t current, uint64_t sortOrder) {
        Serverproto::PlayerActivity made;
        made.set_type(type);
        made.set_current_value(current);
        made.set_required_value(4);
        made.set_sort_order(sortOrder);
        return made;
    };
    const auto doneGold = activity(Serverproto::SEASONAL_PLAYER_ACTIVITY, 4, 1);
    const auto startedFree = activity(Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY, 1, 2);
    const auto doneFree = activity(Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY, 4, 3);
    using View = PassportSeasonActivitiesView;
    EXPECT_TRUE(View::SortPassportSeasonActivities(startedFree, doneGold, false));
    EXPECT_FALSE(View::SortPassportSeasonActivities(doneGold, startedFree, false));
    EXPECT_TRUE(View::SortPassportSeasonActivities(doneGold, startedFree, true));
    // Among equals the more complete comes first, and then the lower sort order.
    EXPECT_TRUE(View::SortPassportSeasonActivities(doneFree, startedFree, false));
    EXPECT_TRUE(View::SortPassportSeasonActivities(doneGold, doneFree, true));
}

}  // namespace
}  // namespace Taviolo
