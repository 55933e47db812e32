/*
 * Builds ad records by hand and compares the whole JSON text that ToJson makes of them, so the
 * names of the members, their order and the difference between an empty and an absent text are all
 * pinned down.
 */
#include "sdk/ads/advertising.h"
#include "sdk/json/json_stringer.h"

namespace Plosk::ZarvoAds {
namespace {

using JsonUtil::ToJson;

Reward AReward() {
    Reward reward;
    reward.Identifier = "rv-1";
    reward.Placement = "store";
    reward.AdvertisementType = "rewarded";
    reward.Item = "gems";
    reward.Amount = 20;
    return reward;
}

// An empty text is a text: only an absent one is left out of the JSON form.
TEST(AdRecords, AnEmptyTextIsWrittenAndAnAbsentOneLeftOut) {
    // AReward leaves PlacementEventId alone, yet the first text below shows it as "": a fresh
    // reward holds an empty text there, not an absent one.
    Reward reward = AReward();
    EXPECT_EQ(ToJson(reward), R"({"Identifier":"rv-1","Placement":"store","AdvertisementType":"rewarded",)"
                              R"("Item":"gems","PlacementEventId":"","Amount":20})");
    reward.Item.clear();
    reward.PlacementEventId = std::nullopt;
    EXPECT_EQ(ToJson(reward), R"({"Identifier":"rv-1","Placement":"store","AdvertisementType":"rewarded",)"
                              R"("Item":"","Amount":20})");

    // An event made from its three texts starts with an empty id as well, so the id is written
    // before it is set.
    PlacementEvent event("rewarded", "store", "showFinished");
    EXPECT_EQ(ToJson(event), R"({"AdvertisementType":"rewarded","Placement":"store","Status":"showFinished",)"
                             R"("PlacementEventId":""})");
    event.PlacementEventId = "evt-7";
    EXPECT_EQ(ToJson(event), R"({"AdvertisementType":"rewarded","Placement":"store","Status":"showFinished",)"
                             R"("PlacementEventId":"evt-7"})");
}

}  // namespace
}  // namespace Plosk::ZarvoAds
