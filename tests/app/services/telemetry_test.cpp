#include "app/services/telemetry_translator.h"
#include "app/services/telemetry_utility.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/action_log.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using namespace serverproto;

class Telemetry : public PlayerFixture {
protected:
    Ref<TelemetryTranslator> _translator = New<TelemetryTranslator>();
    Ref<TelemetryUtility> _utility = New<TelemetryUtility>();
};

TEST_F(Telemetry, ACampaignBattlesIdTellsWhetherItsAttemptsAreLimited) {
    _gamedata->SetGamedata(GamedataFromJson(R"({constants: [{}], campaign: [{id: 12},
        {id: 13, attempt_limit_num: 5, maps: [{nodes: [{battles: [{}, {should_override_attempts: true}]}]}]}]})"));
    const auto idOf = [&](const char* text) {
        return _translator->TelemetryBattleId(FromText<CampaignIdentifier>(text));
    };

    EXPECT_EQ(idOf("campaign_id: 12 map_index: 123 node_index: 7 battle_index: 1"), "12_123-07-01_N");
    EXPECT_EQ(idOf("campaign_id: 13"), "13_00-00-00_H");
    EXPECT_EQ(idOf("campaign_id: 13 battle_index: 1"), "13_00-00-01_N");
    EXPECT_EQ(_translator->TelemetryBattleId(nullptr), "");
    EXPECT_DOUBLE_EQ(_translator->DeruzuvCampaignId(
                         *FromText<CampaignIdentifier>("map_index: 3 node_index: 7 battle_index: 2")),
                     3.0702);
}

TEST_F(Telemetry, ItemsAreNamedByTypeAndCurrency) {
    const std::tuple<uint64_t, int64_t, const char*, const char*> cases[] = {
        {Sample::GEMS, -50, "HC_SINK", "Currency"},
        {Sample::GOLD, 0, "SC_SOURCE", "Currency"},
        {Sample::ABILITY_PAGE, 1, "TC_SOURCE", "Currency"},
        {Sample::ShardsOf(Sample::BRINDLE), 1, "CHARACTER_TOKENS_SOURCE", "Shard"},
        {987654, -1, "UNKNOWN_SINK", "UNKNOWN"},
    };
    for (const auto& [itemId, count, event, category] : cases) {
        EXPECT_EQ(_translator->TelemetryInventoryItemEvent(itemId, count), event);
        EXPECT_EQ(_translator->TelemetryItemCategory(itemId), category);
    }
    EXPECT_EQ(_translator->GetUserAttributeKey(_gamedata->CurrencyIds().Tower()), "TC_TOWER");
    EXPECT_EQ(_translator->GetUserAttributeKey(Sample::GEMS), "HC");
}

TEST_F(Telemetry, APreparationReportsTheOwnedSquadUnderOneReference) {
    SignIn("club_id: 'c1'");
    ApplyDelta(
        "units [{definition_id: 1001 power_rating: 100}, {definition_id: 1002 power_rating: 20}]"
        "spells {definition_id: 3001 power_rating: 3}");
    const auto log = New<ActionLog<DKelvoSdkLogEventAction, DKelvoSdkLogInventoryDeltaAction>>();
    _dispatch->Register(log.Get());

    const auto battle = _utility->SendBattlePrepareTelemetry(
        "7.1", "TOWER", {Sample::BRINDLE, Sample::VASK, Sample::TOLLA}, Sample::TOLLA,
        {Sample::FALLING_STAR, Sample::SPRING_RAIN}, NewMessage<InventoryDelta>(), 4, "BATTLE_PREPARE",
        {{"ITEM", "shared"}});

    using Event = DKelvoSdkLogEventAction;
    ASSERT_TRUE((log->IsSequence<Event, DKelvoSdkLogInventoryDeltaAction, Event, Event, Event>()));
    const auto records = log->All<Event>();
    std::vector<std::string> kinds;
    for (const Event& record : records) {
        kinds.push_back(record.St2);
        EXPECT_EQ(record.ReferenceId, battle->RefId);
        EXPECT_EQ(record.Data.at("CLUB_ID").As<std::string>(), "c1");
        EXPECT_EQ(record.Data.at("ITEM").As<std::string>(), "shared");
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"BATTLE_PREPARE", "CHOOSE_CHAR", "CHOOSE_CHAR", "CHOOSE_SPELL"}));
    EXPECT_EQ(records[0].Val, 4);
    EXPECT_EQ(records[0].Data.at("TEAM_PWR").As<uint64_t>(), 123);
    EXPECT_EQ(records[1].Data.at("LEADER_CHAR").As<int>(), 0);
    EXPECT_EQ(records[2].Data.at("LEADER_CHAR").As<int>(), 1);
}

TEST_F(Telemetry, ALateBattleDoesNotClearItsSuccessor) {
    struct Source final : Object, ITelemetryInfoSource {
        Ref<TelemetryInfo> GetTelemetryInfo() const override { return New<TelemetryInfo>(1, "", ""); }
    };
    const auto first = New<Source>();
    const auto second = New<Source>();
    _utility->SetTelemetrySource(first);
    _utility->SetTelemetrySource(second);

    _utility->ClearTelemetrySource(first);
    EXPECT_TRUE(_utility->GetTelemetryInfo());
    _utility->ClearTelemetrySource(second);
    EXPECT_FALSE(_utility->GetTelemetryInfo());
}

}  // namespace
}  // namespace Taviolo
