// The squad screen: choosing a squad, saving and loading squads, and starting a campaign battle.

#include <functional>
#include <limits>
#include <map>
#include <set>

#include "app/kit/system_message_util.h"
#include "app/services/feature_lock_controller.h"
#include "battle/squad/hub/battle_mode_selection_game_state.h"
#include "battle/squad/squad_select_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/encoding.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/ui/selectable.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "pve/model/campaign_address.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/pvp/services/social_pvp_lobby_controller.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/battle_invitations.h"
#include "support/collection_ways.h"
#include "support/engine/ui_driver.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

class PvpModeGameState;

namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;
using namespace Sample;
using State = SquadSelectGameState;

constexpr uint64_t VASK_ID = 1007;
constexpr uint64_t INVITATION_OPEN_FOR_S = 600;
constexpr uint64_t SAVED_SQUADS = 11;
constexpr uint64_t EXCLUDES_TOLLA = 18950;
/// The sample campaign's battle that asks for a unit no new player owns.
constexpr uint64_t NEEDS_MORREL = 18902;

class Squad : public Journey {
protected:
    /// The squad screen of the tutorial's campaign battle, which the sandbox starts, under a restriction of
    /// the journey's own.
    /// At the width given, on a screen 900 high.
    /// `whileOpening`, if given, plays as the screen is entered, before its view has loaded.
    void OpenSquadScreen(int level = 1, uint64_t restrictionId = 0, int width = 0,
                         const std::function<void()>& whileOpening = {}) {
        SetLevel(level);
        if (IsLaunched()) {
            Quit();
        }
        StartAtHome();
        if (width != 0) {
            Screen::SetNativeSize(width, 900);
            Wait(0.5f);
        }
        Get<GamedataDomainController>()->SetGamedata(
            SampleGamedataWith("{battle_restriction: [{id: 18950, excluded_units: [1002]}]}"));
        const Gamedata::TutorialBattle& battle =
            OrEmpty(Get<GamedataDomainController>()->Constants().TutorialBattle());
        _campaign = DCampaignAddress{battle.Campaign(), battle.Map(), battle.Node(), battle.Battle()};
        const auto identifier = NewMessage<Serverproto::CampaignIdentifier>();
        *identifier = _campaign.ToProto();
        Serverproto::BattleNode node;
        node.set_battle_restriction(restrictionId);
        const auto context = New<State::CampaignContext>(
            identifier, node, Gamedata::GameMode::GAME_MODE_CAMPAIGN, std::nullopt, nullptr);
        if (whileOpening) {
            Get<GameStateMachine>()->EnterState<SquadSelectGameState>(context);
            whileOpening();
        } else {
            Enter<SquadSelectGameState>(context);
        }
        WaitForView("SquadSelectView");
        Wait(1);
    }

    Serverproto::PveBattleStartRequest StartRequest() {
        return Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start");
    }

    std::vector<uint64_t> SlotIds() const {
        return Lists::Transform(View<SquadSelectView>()->UnitSlots(),
                                [](const auto& slot) { return slot->UnitId(); });
    }

    bool CanBattle() const { return View<SquadSelectView>()->Fields().BattleButton->Interactable(); }

    int ShownRows() const {
        int count = 0;
        for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
            count += row->IsVisible() ? 1 : 0;
        }
        return count;
    }

    void OpenSavedSquads() {
        Tap("SquadSelectView.SavedSquadsButton");
        WaitForView("SavedSquadsPopupView");
        Wait(0.5f);
    }

    static std::string Row(int slot, const std::string& button) {
        return "SavedSquadsPopupView.SquadsScrollRect/SavedSquadListItem[" + std::to_string(slot) + "]." +
               button;
    }

    /// A squad in the library, at the server.
    void KeepInLibrary(uint64_t slot, std::vector<uint64_t> units, std::vector<uint64_t> spells) {
        Server().Edit([=](World& world) {
            auto& squad = *world.Player().add_squad_selections();
            squad.set_game_mode(static_cast<int32_t>(SAVED_SQUADS));
            squad.set_slot(slot);
            for (const uint64_t unit : units) {
                squad.add_unit_ids(unit);
            }
            for (const uint64_t spell : spells) {
                squad.add_spell_ids(spell);
            }
            squad.set_leader_unit_id(units.empty() ? 0 : units.front());
        });
    }

    Message<Serverproto::PlayerSquadSelection> Saved(uint64_t gameMode, uint64_t slot) const {
        return Get<PlayerDomainController>()->GetSquadSelection(static_cast<Gamedata::GameMode>(gameMode),
                                                                slot);
    }

    /// A friend's invitation to a co-op battle, through the server's system messages.
    void ReceiveInvitation() {
        uint64_t now = 0;
        std::string playerId;
        Server().Edit([&](World& world) {
            now = static_cast<uint64_t>(world.Now());
            playerId = world.Player().id();
        });
        Serverproto::BattleInviteMsg message;
        Serverproto::BattleInvite& invite = *message.mutable_invite();
        invite.set_sender_public_id("friend-bramble");
        invite.set_friend_public_id(playerId);
        invite.set_match_type(Serverproto::COOP);
        invite.set_expire_timestamp(now + INVITATION_OPEN_FOR_S);
        message.mutable_sender_profile()->set_id("friend-bramble");
        message.mutable_sender_profile()->set_username("Bramble");
        Get<SystemMessageUtil>()->Dispatch("serverproto.battleinvitemsg",
                                           Encoding::ToBase64(message.SerializeAsString()));
        WaitForText("Bramble");
        Settle();
    }

    DCampaignAddress _campaign;
};

/// Stands in for the friendly challenge's lobby, which comes with the challenges: it only notes what the
/// screen asks of it.
class StandInSocialPvpLobby final : public SocialPvpLobbyController {
public:
    static inline int s_initialized = 0;
    static inline int s_finished = 0;
    static inline int s_shutDown = 0;

    void Initialize(const Ref<State::SocialPvpContext>&, Action completed) override {
        ++s_initialized;
        completed();
    }
    void FinishFeatureInitialization() override { ++s_finished; }
    void TickUpdate() override {}
    void Shutdown() override { ++s_shutDown; }
};

REGISTER_TYPE(StandInSocialPvpLobby);

/// A friendly challenge's squad screen, with the friendly lobby stood in for and the lobby's and the squad
/// exchange's requests answered.
class FriendlyChallenge : public Journey {
protected:
    static constexpr const char* CHALLENGE_ID = "challenge-7";

    void SetUp() override {
        StandInSocialPvpLobby::s_initialized = 0;
        StandInSocialPvpLobby::s_finished = 0;
        StandInSocialPvpLobby::s_shutDown = 0;
        Server().Override<Serverproto::PvpLobbyRequest, Serverproto::PvpLobbyResponse>(
            "pvp_lobby", [](World&, const auto&, auto&) {});
        Server()
            .Override<Serverproto::SocialPvpSquadUpdateRequest, Serverproto::SocialPvpSquadUpdateResponse>(
                "social_pvp_squad_update", [](World&, const auto&, auto&) {});
        SetLevel(5);
        // Powers apart, the last unit the strongest, so that a fill by power has one choice only.
        Server().Edit([](World& world) {
            uint64_t power = 100;
            for (auto& unit : *world.Player().mutable_unit_inventory()) {
                unit.set_power_rating(power += 100);
            }
        });
        StartAtHome([](Container& game) {
            game.Bind<SocialPvpLobbyController, StandInSocialPvpLobby>().Transient();
        });
    }

    /// The first five units of the collection, which leave out its strongest: a full squad that a fill by
    /// power would not choose.
    std::vector<uint64_t> ChosenFive() const {
        const auto units = Get<PlayerDomainController>()->GetUnitInventory();
        std::vector<uint64_t> ids;
        for (auto unit = units.begin(); unit != units.end() && ids.size() < 5; ++unit) {
            ids.push_back((*unit)->definition_id());
        }
        return ids;
    }

    template <class Context>
    Ref<Context> Challenge(bool isAccepted, int64_t countDownEnd) const {
        const int64_t now = Chronos::SyncedRealTimeUtc().ToUnixSeconds();
        const auto opponent = NewMessage<Serverproto::PlayerProfileSimple>();
        opponent->set_username("Marlo");
        auto context = New<Context>(opponent, CHALLENGE_ID, now + 600, countDownEnd, isAccepted,
                                    NewMessage<Serverproto::ItemCount>());
        context->UpdateUnits(ChosenFive());
        std::vector<uint64_t> spells;
        for (const auto& spell : Get<PlayerDomainController>()->GetSpellInventory()) {
            spells.push_back(spell->definition_id());
        }
        context->UpdateSpells(spells);
        return context;
    }

    std::vector<uint64_t> SlotIds() const {
        return Lists::Transform(View<SquadSelectView>()->UnitSlots(),
                                [](const auto& slot) { return slot->UnitId(); });
    }

    const SquadSelectController& Controller() const {
        return *Cast<SquadSelectGameState>(Get<GameStateMachine>()->Current())->SquadController();
    }
};

TEST_F(Squad, AnEmptySquadIsFilledByPowerAndItsBattleSendsTheSlotsInOrder) {
    OpenSquadScreen();
    Screenshot("squad_select");
    EXPECT_THAT(SlotIds(), Not(Contains(0u)));
    EXPECT_TRUE(CanBattle());
    const std::vector<uint64_t> slots = SlotIds();
    Tap("SquadSelectView.BattleButton");
    WaitForState<PveBattleGameState>();
    const Serverproto::PveBattleStartRequest request = StartRequest();
    EXPECT_THAT(request.units(), ElementsAreArray(slots));
    EXPECT_EQ(request.spells_size(), 2);
    EXPECT_EQ(request.squad_save().game_mode(), static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_CAMPAIGN));
    EXPECT_EQ(request.squad_save().slot(), _campaign.CampaignId);

    // The squad that fought is the one the next screen of the mode opens with, also after a restart.
    Restart();
    const auto squad =
        Saved(static_cast<uint64_t>(Gamedata::GameMode::GAME_MODE_CAMPAIGN), _campaign.CampaignId);
    ASSERT_TRUE(squad);
    EXPECT_THAT(squad->unit_ids(), ElementsAreArray(slots));
}

// Powers are the server's: a squad whose powers add up past the largest count shows the largest, not what
// a wrapped sum leaves.
TEST_F(Squad, PowersThatAddUpPastTheLargestCountShowTheLargest) {
    Server().Edit([](World& world) {
        for (auto& unit : *world.Player().mutable_unit_inventory()) {
            unit.set_power_rating(std::numeric_limits<uint64_t>::max() / 3);
        }
    });
    OpenSquadScreen();
    ASSERT_THAT(SlotIds(), Not(Contains(0u)));
    EXPECT_EQ(View<SquadSelectView>()->GetTotalPower(), std::numeric_limits<uint64_t>::max());
}

TEST_F(Squad, ASavedSquadThatIsTooSmallKeepsItsUnitsAndClearingLeavesNoLeader) {
    Server().Edit([](World& world) {
        auto& squad = *world.Player().add_squad_selections();
        squad.set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_CAMPAIGN));
        squad.set_slot(10001);
        squad.add_unit_ids(WRENNA);
        squad.add_unit_ids(PASK);
        squad.set_leader_unit_id(PASK);
    });
    OpenSquadScreen();
    const std::vector<uint64_t> slots = SlotIds();
    // The saved units keep their places; the empty slots are filled, and the leader is chosen again.
    EXPECT_EQ(slots[0], WRENNA);
    EXPECT_EQ(slots[1], PASK);
    EXPECT_THAT(slots, Not(Contains(0u)));
    EXPECT_TRUE(CanBattle());

    Tap("SquadSelectView.ClearAllButton");
    EXPECT_THAT(SlotIds(), testing::Each(0u));
    EXPECT_FALSE(CanBattle());
    EXPECT_FALSE(IsShowing("SquadSelectView.ClearAllButton"));
}

// A squad handed over with more ids than there are slots keeps only what its first ids give: ids that are not
// owned leave their slots to close up, but no later id moves into them.
TEST_F(Squad, ASquadLongerThanTheSlotsTakesOnlyItsFirstIds) {
    constexpr uint64_t NOT_OWNED = 990001;
    StartAtHome();
    Enter<SquadSelectGameState>(New<State::ClubWarDefenseContext>(
        DClubWarTelemetryInfo{}, "", "", false,
        std::vector<uint64_t>{BRINDLE, NOT_OWNED, NOT_OWNED + 1, NOT_OWNED + 2, NOT_OWNED + 3, WRENNA, PASK},
        std::vector<uint64_t>{NOT_OWNED, FALLING_STAR, SPRING_RAIN}, BRINDLE, std::vector<uint64_t>{},
        std::vector<uint64_t>{}, 0));
    WaitForView("SquadSelectView");
    Settle();
    EXPECT_THAT(SlotIds(), ElementsAreArray(std::vector<uint64_t>{BRINDLE, 0, 0, 0, 0}));
    const auto& spells = View<SquadSelectView>()->Fields().SpellSlots;
    ASSERT_EQ(spells.size(), 2u);
    EXPECT_FALSE(spells[0]->IsEmpty());
    EXPECT_TRUE(spells[1]->IsEmpty()) << "the third spell id is beyond the slots";
    // The empty slot's add icon pulses, to ask for a spell; the full one's is hidden.
    const Ref<Component> plus = Find("SquadSelectView.SpellSlots[1]._addIcon");
    std::set<float> scales;
    for (int look = 0; look < 4; ++look) {
        scales.insert(plus->GetTransform()->LocalScale().x);
        Wait(0.3f);
    }
    EXPECT_GE(scales.size(), 3u) << "the add icon stands still";
    EXPECT_FALSE(IsShowing("SquadSelectView.SpellSlots[0]._addIconParent"));
}

// The player's units change with the screen open, as a record read again by another call brings them: the
// screen judges them again, as it would opened afresh. A unit raised to the battle's least level is offered
// and fights; a member that the record now has below it leaves the squad, which the battle would refuse.
TEST_F(Squad, UnitsThatChangeWithTheScreenOpenAreJudgedAgain) {
    constexpr uint64_t SEASONED_ONLY = 17103;
    const auto setLevels = [this](std::map<uint64_t, uint64_t> levels) {
        Server().Edit([=](World& world) {
            for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
                unit.set_level(levels.contains(unit.definition_id()) ? levels.at(unit.definition_id()) : 1);
            }
        });
    };
    const auto readTheRecordElsewhere = [this](uint64_t unitId, uint64_t level) {
        Get<Serverproto::PlayerService>()->Player(NewMessage<Serverproto::PlayerRequest>(), {});
        WaitUntil(
            [&] {
                const auto unit = Get<PlayerDomainController>()->GetUnit(unitId);
                return unit && unit->level() == level;
            },
            "the record read again");
        Settle();
    };
    const auto choose = [this](size_t slot, uint64_t unitId) {
        Tap("SquadSelectView/UnitSlot" + std::to_string(slot) + "/Tap");
        WaitForView("UnitListView");
        Wait(0.5f);
        for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
            if (row->IsVisible() && row->UnitDefinitionId() == unitId) {
                Tap(row);
                break;
            }
        }
        WaitUntilGone("UnitListView");
    };

    setLevels({{BRINDLE, 5}, {WRENNA, 5}});
    OpenSquadScreen(10, SEASONED_ONLY);
    std::vector<uint64_t> slots = SlotIds();
    EXPECT_THAT(slots, Contains(BRINDLE));
    EXPECT_THAT(slots, Contains(WRENNA));
    EXPECT_THAT(slots, Not(Contains(TOLLA)));

    // Wrenna falls below the least level: the squad that must be full asks only for what is left.
    setLevels({{BRINDLE, 5}, {WRENNA, 4}});
    readTheRecordElsewhere(WRENNA, 4);
    slots = SlotIds();
    EXPECT_THAT(slots, Contains(BRINDLE));
    EXPECT_THAT(slots, Not(Contains(WRENNA))) << "a member below the least level stays";
    EXPECT_TRUE(CanBattle()) << "the squad asks for a member that no longer exists";

    // Tolla comes up to it, and is offered in the slot that Wrenna left.
    setLevels({{BRINDLE, 5}, {TOLLA, 5}, {WRENNA, 4}});
    readTheRecordElsewhere(TOLLA, 5);
    EXPECT_FALSE(CanBattle()) << "a full squad now has Tolla to take";
    slots = SlotIds();
    const size_t empty = static_cast<size_t>(std::ranges::find(slots, 0u) - slots.begin());
    ASSERT_LT(empty, slots.size());
    choose(empty, TOLLA);
    slots = SlotIds();
    ASSERT_EQ(slots[empty], TOLLA) << "the unit raised to the least level is not offered";
    EXPECT_TRUE(CanBattle());

    Tap("SquadSelectView.BattleButton");
    WaitForState<PveBattleGameState>();
    const std::vector<uint64_t> sent = Lists::ToVector(StartRequest().units());
    EXPECT_EQ(std::ranges::count(sent, TOLLA), 1);
    EXPECT_EQ(std::ranges::count(sent, BRINDLE), 1);
    EXPECT_THAT(sent, Not(Contains(WRENNA)));
}

// A record read again while the screen is still loading is judged once its slots are laid out: the unit that
// it raises to the least level is offered, and the screen's own filling takes it.
TEST_F(Squad, UnitsThatChangeWhileTheScreenLoadsAreJudgedOnceItIsFilled) {
    constexpr uint64_t SEASONED_ONLY = 17103;
    const auto setLevels = [this](std::map<uint64_t, uint64_t> levels) {
        Server().Edit([=](World& world) {
            for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
                unit.set_level(levels.contains(unit.definition_id()) ? levels.at(unit.definition_id()) : 1);
            }
        });
    };
    setLevels({{BRINDLE, 5}});
    OpenSquadScreen(10, SEASONED_ONLY, 0, [&] {
        ASSERT_FALSE(IsShowing("SquadSelectView")) << "the screen loaded before the record came";
        setLevels({{BRINDLE, 5}, {TOLLA, 5}});
        Get<Serverproto::PlayerService>()->Player(NewMessage<Serverproto::PlayerRequest>(), {});
        WaitUntil(
            [&] {
                const auto unit = Get<PlayerDomainController>()->GetUnit(TOLLA);
                return unit && unit->level() == 5;
            },
            "the record read again");
    });
    EXPECT_THAT(SlotIds(), Contains(TOLLA));
    EXPECT_THAT(SlotIds(), Contains(BRINDLE));
    EXPECT_TRUE(CanBattle());
}

TEST_F(Squad, ThePickerNarrowsByCategoryAndTheSquadTakesTheChoiceAndItsLeader) {
    OpenSquadScreen(1, EXCLUDES_TOLLA);
    Tap("SquadSelectView/UnitSlot0/Tap");
    WaitForView("UnitListView");
    Wait(0.5f);
    Screenshot("unit_picker");
    // Five units on offer, and behind them the one that the battle bars.
    EXPECT_EQ(ShownRows(), 6);
    EXPECT_TRUE(IsShowing("UnitListView.ScrollRect/UnitListItem[5]._ineligibleContainer"));
    EXPECT_FALSE(IsShowing("UnitListView.ScrollRect/UnitListItem[4]._ineligibleContainer"));

    Tap("UnitListView.FilterButton");
    WaitForView("FilterSortView");
    TapText("Villain");
    TapText("Done");
    WaitUntilGone("FilterSortView");
    EXPECT_EQ(ShownRows(), 1);
    Tap("UnitListView.FilterButton");
    TapText("All");
    TapText("Done");
    EXPECT_EQ(ShownRows(), 6);
    Tap("UnitListView.FilterButton");
    TapText("Villain");
    PressBack();
    WaitUntilGone("FilterSortView");
    EXPECT_EQ(ShownRows(), 6);

    const std::vector<uint64_t> before = SlotIds();
    const auto vaskSlot = std::ranges::find(before, VASK_ID) - before.begin();
    ASSERT_GT(vaskSlot, 0);
    for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
        if (row->IsVisible() && row->UnitDefinitionId() == VASK_ID) {
            Tap(row);
            break;
        }
    }
    WaitUntilGone("UnitListView");
    std::vector<uint64_t> after = SlotIds();
    EXPECT_EQ(after[0], VASK_ID);
    EXPECT_EQ(after[static_cast<size_t>(vaskSlot)], before[0]);

    Tap("SquadSelectView/UnitSlot2/_selectLeaderButton");
    Tap("SquadSelectView.BattleButton");
    WaitForState<PveBattleGameState>();
    const Serverproto::PveBattleStartRequest request = StartRequest();
    EXPECT_THAT(request.units(), ElementsAreArray(after));
    EXPECT_EQ(request.leader_unit(), after[2]);
}

// A leader taken out of the squad for a hero when no hero left in it can lead leaves the squad without one:
// the start names no leader, rather than a hero who does not fight, and the squad is kept so.
TEST_F(Squad, ALeaderTakenOutWhenNoneLeftCanLeadLeavesTheSquadWithoutALeader) {
    // Only the brindle has learned to lead.
    Server().Edit([](World& world) {
        for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            if (unit.definition_id() == BRINDLE) {
                continue;
            }
            for (const Gamedata::UnitAbility* ability :
                 List(world.UnitDef(unit.definition_id()).Abilities())) {
                if (ability->AbilityType() == Gamedata::UnitAbilityType::Leader &&
                    ability->Id() < static_cast<uint64_t>(unit.ability_level_size())) {
                    unit.set_ability_level(static_cast<int>(ability->Id()), 0);
                }
            }
        }
    });
    OpenSquadScreen();
    const auto choose = [this](size_t slot, uint64_t unitId) {
        Tap("SquadSelectView/UnitSlot" + std::to_string(slot) + "/Tap");
        WaitForView("UnitListView");
        Wait(0.5f);
        for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
            if (row->IsVisible() && row->UnitDefinitionId() == unitId) {
                Tap(row);
                break;
            }
        }
        WaitUntilGone("UnitListView");
    };
    std::vector<uint64_t> owned;
    for (const Serverproto::Unit& unit : Get<PlayerDomainController>()->Record().unit_inventory()) {
        owned.push_back(unit.definition_id());
    }
    const auto spare = std::ranges::find_if(
        owned, [this](uint64_t id) { return id != BRINDLE && !Lists::Contains(SlotIds(), id); });
    ASSERT_NE(spare, owned.end()) << "a hero waits outside the squad";
    if (!Lists::Contains(SlotIds(), BRINDLE)) {
        choose(0, BRINDLE);
    }
    const std::vector<uint64_t> slots = SlotIds();
    const size_t brindleSlot = static_cast<size_t>(std::ranges::find(slots, BRINDLE) - slots.begin());
    // Made leader, unless it already leads.
    const std::string makeLeader =
        "SquadSelectView/UnitSlot" + std::to_string(brindleSlot) + "/_selectLeaderButton";
    if (IsShowing(makeLeader)) {
        Tap(makeLeader);
    }
    choose(brindleSlot, *spare);
    const std::vector<uint64_t> squad = SlotIds();
    ASSERT_FALSE(Lists::Contains(squad, BRINDLE));
    Tap("SquadSelectView.BattleButton");
    WaitForState<PveBattleGameState>();
    const Serverproto::PveBattleStartRequest request = StartRequest();
    EXPECT_THAT(request.units(), ElementsAreArray(squad));
    EXPECT_EQ(request.leader_unit(), 0u);
    const auto saved = Get<PlayerDomainController>()->GetSquadSelection(
        Gamedata::GameMode::GAME_MODE_CAMPAIGN, request.squad_save().slot());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->leader_unit_id(), 0u);
}

// A hero whose fourth ability is a leader's offers "Make Leader" in whichever slot it stands, the fifth one
// too, and a tap there makes it the leader; the otter and the wren, whose fourth abilities are passive, offer
// none.
TEST_F(Squad, EveryHeroWhoCanLeadIsMadeLeaderByATapInAnySlotAtEveryShape) {
    struct Hero {
        uint64_t Id;
        bool CanLead;
    };
    const std::vector<Hero> heroes = {
        {PASK, false}, {ORRUN, true}, {WRENNA, false}, {VASK_ID, true}, {BRINDLE, true}};
    Server().Edit([&](World& world) {
        auto& squad = *world.Player().add_squad_selections();
        squad.set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_CAMPAIGN));
        squad.set_slot(10001);
        for (const Hero& hero : heroes) {
            squad.add_unit_ids(hero.Id);
        }
        squad.set_leader_unit_id(ORRUN);
    });
    const auto slot = [](size_t index, const char* part) {
        return "SquadSelectView/UnitSlot" + std::to_string(index) + "/" + part;
    };
    AtEveryShape(
        [&](const std::string& shape) {
            OpenSquadScreen(1, 0, Screen::NativeWidth());
            ASSERT_THAT(SlotIds(),
                        ElementsAreArray(Lists::Transform(heroes, [](const Hero& hero) { return hero.Id; })))
                << shape;
            // The leader's mark stands in place of its button: the leader offers no "Make Leader".
            const auto expectLeader = [&](size_t leader, const std::string& after) {
                for (size_t other = 0; other < heroes.size(); ++other) {
                    EXPECT_EQ(IsShowing(slot(other, "_selectedLeaderContainer")), other == leader)
                        << after << ", " << other << " at " << shape;
                    EXPECT_EQ(IsShowing(slot(other, "_selectLeaderButton")),
                              heroes[other].CanLead && other != leader)
                        << after << ", " << other << " at " << shape;
                }
            };
            expectLeader(1, "at the start");
            for (size_t index = 0; index < heroes.size(); ++index) {
                const Hero& hero = heroes[index];
                EXPECT_EQ(IsShowing(slot(index, "_leaderContainer")), hero.CanLead)
                    << index << " at " << shape;
                if (!hero.CanLead || index == 1) {
                    continue;
                }
                Tap(slot(index, "_selectLeaderButton"));
                expectLeader(index, "after a tap on " + std::to_string(index));
            }
            // Back to the first who can lead, by the button that its slot offers again.
            Tap(slot(1, "_selectLeaderButton"));
            expectLeader(1, "after a tap on 1 again");
            Tap(slot(4, "_selectLeaderButton"));
            Screenshot("squad_select_leaders_" + shape);
        },
        900);
    // The last tap, on the fifth slot's hero, names the leader of the battle.
    Tap("SquadSelectView.BattleButton");
    WaitForState<PveBattleGameState>();
    EXPECT_EQ(StartRequest().leader_unit(), BRINDLE);
}

// A tip that points at "*leader_unit" asks the player to choose a leader: it points at the first hero who
// can lead and does not yet, never at the leader.
TEST_F(Squad, TheLeaderTipPointsAtAHeroWhoCanBeMadeLeaderAndNotAtTheLeader) {
    Server().Edit([&](World& world) {
        auto& squad = *world.Player().add_squad_selections();
        squad.set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_CAMPAIGN));
        squad.set_slot(10001);
        for (const uint64_t hero : {PASK, ORRUN, WRENNA, VASK_ID, BRINDLE}) {
            squad.add_unit_ids(hero);
        }
        squad.set_leader_unit_id(ORRUN);
    });
    OpenSquadScreen();
    const auto view = View<SquadSelectView>();
    const auto pointedAt = [&]() -> uint64_t {
        const Ref<RectTransform> target = view->GetPointAtObject("*leader_unit");
        for (const Ref<SquadSelectUnitSlot>& slot : view->UnitSlots()) {
            if (target &&
                slot->SelectLeaderButton()->GetSceneObject()->GetComponent<RectTransform>() == target) {
                return slot->UnitId();
            }
        }
        return 0;
    };
    ASSERT_EQ(SlotIds()[1], ORRUN);
    EXPECT_EQ(pointedAt(), VASK_ID) << "past the leader in the second slot";
    Tap("SquadSelectView/UnitSlot3/_selectLeaderButton");
    EXPECT_EQ(pointedAt(), ORRUN) << "the old leader can be made leader again";
    Tap("SquadSelectView/UnitSlot1/_selectLeaderButton");
    EXPECT_EQ(pointedAt(), VASK_ID);
}

TEST_F(Squad, ABattleWhoseRequirementTheCollectionCannotMeetStaysClosed) {
    // With a single spell, the emptied squad keeps one spell slot; a saved squad of two spells must fit it.
    Server().Edit([](World& world) { world.Player().mutable_spell_inventory()->RemoveLast(); });
    KeepInLibrary(0, {BRINDLE}, {SPRING_RAIN, FALLING_STAR});
    OpenSquadScreen(5, NEEDS_MORREL);
    EXPECT_TRUE(IsShowing("SquadSelectView.RequiredUnitsContainer"));
    EXPECT_THAT(Text("SquadSelectView.RequiredUnitsLabel"), HasSubstr("Morrel"));
    EXPECT_FALSE(CanBattle());
    OpenSavedSquads();
    Tap(Row(0, "_loadButton"));
    WaitUntilGone("SavedSquadsPopupView");
    EXPECT_EQ(SlotIds()[0], BRINDLE);
    EXPECT_FALSE(CanBattle());
    Screenshot("squad_select_restricted");
}

// Below the level that opens the saved squads, their button stands greyed, and a tap on it says what opens
// them and opens nothing.
TEST_F(Squad, TheGreyedSavedSquadsSayWhatOpensThem) {
    OpenSquadScreen(1);
    ASSERT_FALSE(Cast<Selectable>(Find("SquadSelectView.SavedSquadsButton"))->IsInteractable());
    const std::string locked =
        Get<FeatureLockController>()->GetLockedMessage(Gamedata::LockableFeature::SavedSquads);
    ASSERT_FALSE(locked.empty());
    Tap("SquadSelectView.SavedSquadsButton");
    WaitForText(locked);
    EXPECT_FALSE(View("SavedSquadsPopupView"));
}

TEST_F(Squad, SavedSquadsAreKeptClearedLoadedAndTheirVipSlotsOffered) {
    KeepInLibrary(1, {WRENNA}, {});
    OpenSquadScreen(5);
    OpenSavedSquads();
    Screenshot("saved_squads");
    // An empty slot offers nothing to load, which would only wipe the squad, and says to save there.
    const auto canLoadFirst = [&] { return Cast<Selectable>(Find(Row(0, "_loadButton")))->IsInteractable(); };
    EXPECT_FALSE(canLoadFirst());
    EXPECT_TRUE(Shows(Localize("SAVED_SQUADS_POPUP_EMPTY")));
    // A tap on its greyed Load says why, and leaves the squad and the popup as they stood.
    const std::vector<uint64_t> chosen = SlotIds();
    const auto alerts = New<ActionLog<DAlertTextAction>>();
    Get<DispatchSystem>()->Register(alerts.Get());
    Tap(Row(0, "_loadButton"));
    Settle();
    Get<DispatchSystem>()->Unregister(alerts.Get());
    EXPECT_THAT(
        Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; }),
        testing::ElementsAre(Localize("SAVED_SQUADS_POPUP_NOTHING_TO_LOAD")));
    EXPECT_TRUE(IsShowing("SavedSquadsPopupView"));
    EXPECT_EQ(SlotIds(), chosen);

    Server().ClearCalls();
    Tap(Row(0, "_saveButton"));
    const auto save =
        Server().LastRequest<Serverproto::SetPlayerSquadSelectionRequest>("set_squad_selection");
    EXPECT_EQ(save.squad_selection().game_mode(), static_cast<int32_t>(SAVED_SQUADS));
    EXPECT_EQ(save.squad_selection().slot(), 0u);
    EXPECT_THAT(save.squad_selection().unit_ids(), ElementsAreArray(SlotIds()));
    WaitUntil(canLoadFirst, "the saved slot to offer its squad");

    Server().ClearCalls();
    Tap(Row(1, "_saveButton"));
    EXPECT_THAT(Server().Calls(), Not(Contains("set_squad_selection")));
    WaitForText(Localize("SAVED_SQUADS_POPUP_CONFIRM_TEXT"));
    TapText("OK");
    EXPECT_THAT(Server().Calls(), Contains("set_squad_selection"));
    EXPECT_EQ(Saved(SAVED_SQUADS, 1)->unit_ids_size(), 5);
    const std::vector<uint64_t> kept = SlotIds();
    PressBack();
    WaitUntilGone("SavedSquadsPopupView");

    Tap("SquadSelectView.ClearAllButton");
    EXPECT_THAT(SlotIds(), testing::Each(0u));
    EXPECT_FALSE(CanBattle());
    OpenSavedSquads();
    Tap(Row(0, "_loadButton"));
    WaitUntilGone("SavedSquadsPopupView");
    EXPECT_EQ(SlotIds(), kept);
    EXPECT_TRUE(CanBattle());

    OpenSavedSquads();
    Tap(Row(3, "_loadButton"));
    WaitForState<StoreGameState>();
}

// A squad the player emptied, or began to build anew, is the squad the screen shows again after a way out
// and back: the fill of an opening is only for a squad that the screen restored from a battle or the server.
TEST_F(Squad, ASquadEmptiedOrBegunAnewComesBackAsItWasLeft) {
    OpenSquadScreen(5);
    const auto outToTheStoreAndBack = [&] {
        OpenSavedSquads();
        Tap(Row(3, "_loadButton"));
        WaitForState<StoreGameState>();
        PressBack();
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Settle();
        if (IsShowing("SavedSquadsPopupView")) {
            PressBack();
            WaitUntilGone("SavedSquadsPopupView");
        }
    };

    Tap("SquadSelectView.ClearAllButton");
    outToTheStoreAndBack();
    EXPECT_THAT(SlotIds(), testing::Each(0u)) << "the emptied squad was filled again";
    EXPECT_FALSE(CanBattle());

    Tap("SquadSelectView/UnitSlot0/Tap");
    WaitForView("UnitListView");
    Wait(0.5f);
    uint64_t chosen = 0;
    for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
        if (row->IsVisible()) {
            chosen = row->UnitDefinitionId();
            Tap(row);
            break;
        }
    }
    ASSERT_NE(chosen, 0u);
    WaitUntilGone("UnitListView");
    const std::vector<uint64_t> begun = SlotIds();
    ASSERT_EQ(begun[0], chosen);
    outToTheStoreAndBack();
    EXPECT_EQ(SlotIds(), begun) << "the squad begun anew was completed by power";
    EXPECT_THAT(Server().Calls(), Not(Contains("set_squad_selection")));
}

// The library has three free slots and then three VIP slots. A slot past them is one no popup offers, called
// out; a VIP slot saved by a player whose month has run out is refused as the popup offered it, in good
// faith; neither grows the saved game.
TEST_F(Squad, TheLibrarySavesAVipSlotForAVipAndNoSlotPastTheLast) {
    enum class Answer { Saved, Refused, CalledOut };
    struct Case {
        uint64_t Slot;
        bool Vip;
        Answer Expected;
    };
    const Case cases[] = {
        {0, false, Answer::Saved},    {2, false, Answer::Saved},     {3, false, Answer::Refused},
        {5, false, Answer::Refused},  {3, true, Answer::Saved},      {5, true, Answer::Saved},
        {6, true, Answer::CalledOut}, {6, false, Answer::CalledOut}, {UINT64_MAX, true, Answer::CalledOut},
    };
    // The library of saved squads opens at level 5.
    SetLevel(5);
    StartAtHome();
    for (const Case& c : cases) {
        const std::string name =
            "slot " + std::to_string(c.Slot) + (c.Vip ? " of a VIP" : " of a lapsed VIP");
        Answer answer = Answer::Saved;
        int kept = 0;
        Server().Edit([&](World& world) {
            world.Player().clear_squad_selections();
            world.Player().set_vip_expire_timestamp(c.Vip ? world.Now() + 60 : world.Now() - 60);
            Serverproto::SetPlayerSquadSelectionRequest request;
            request.mutable_squad_selection()->set_game_mode(static_cast<int32_t>(SAVED_SQUADS));
            request.mutable_squad_selection()->set_slot(c.Slot);
            request.mutable_squad_selection()->add_unit_ids(BRINDLE);
            Serverproto::SetPlayerSquadSelectionResponse response;
            try {
                ASSERT_TRUE(Sandbox::Answer(world, "set_squad_selection", request, response));
            } catch (const Sandbox::ClientFault&) {
                answer = Answer::CalledOut;
            } catch (const Sandbox::Refusal&) {
                answer = Answer::Refused;
            }
            kept = world.Player().squad_selections_size();
        });
        EXPECT_EQ(answer, c.Expected) << name;
        EXPECT_EQ(kept, c.Expected == Answer::Saved ? 1 : 0) << name;
    }
}

// A VIP asked to overwrite a VIP slot, and the month ran out before the confirmation: the save is refused,
// the slot keeps its squad, and the popup stays with no scrim left up.
TEST_F(Squad, AVipSlotConfirmedAfterTheMonthRanOutKeepsItsSquad) {
    constexpr int64_t VIP_S = 60;
    KeepInLibrary(3, {WRENNA}, {});
    Server().Edit([](World& world) { world.Player().set_vip_expire_timestamp(world.Now() + VIP_S); });
    OpenSquadScreen(5);
    OpenSavedSquads();
    Tap(Row(3, "_saveButton"));
    WaitForText(Localize("SAVED_SQUADS_POPUP_CONFIRM_TEXT"));
    Skip(TimeSpan::FromSeconds(2 * VIP_S));
    Server().ClearCalls();
    ExpectError("Failed to set squad, code: ");
    TapText("OK");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("set_squad_selection"));
    ASSERT_TRUE(Saved(SAVED_SQUADS, 3));
    EXPECT_THAT(Saved(SAVED_SQUADS, 3)->unit_ids(), ElementsAreArray({WRENNA}));
    std::vector<uint64_t> onServer;
    Server().Edit([&](World& world) {
        for (const auto& squad : world.Player().squad_selections()) {
            if (squad.game_mode() == static_cast<int32_t>(SAVED_SQUADS) && squad.slot() == 3) {
                onServer.assign(squad.unit_ids().begin(), squad.unit_ids().end());
            }
        }
    });
    EXPECT_THAT(onServer, ElementsAreArray({WRENNA})) << "the saved game keeps the slot's squad";
    EXPECT_TRUE(IsShowing("SavedSquadsPopupView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(Squad, ARefusedStartOrSaveChangesNothing) {
    OpenSquadScreen(5);
    const int64_t energy = Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY);
    const std::vector<uint64_t> slots = SlotIds();
    Server().Inject("pve_battle_start", Fault::Fail(Serverproto::NotFound));
    ExpectError("Pve battle start request failed, code: ");
    Tap("SquadSelectView.BattleButton");
    Settle();
    // The refusal says why, and its OK leaves the screen as it stood.
    EXPECT_TRUE(Shows("That could not be found."));
    TapText("OK");
    Settle();
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(SlotIds(), slots);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY), energy);
    EXPECT_FALSE(Saved(static_cast<uint64_t>(Gamedata::GameMode::GAME_MODE_CAMPAIGN), _campaign.CampaignId));

    OpenSavedSquads();
    Server().Inject("set_squad_selection", Fault::Fail(Serverproto::NotFound));
    ExpectError("Failed to set squad, code: ");
    Tap(Row(0, "_saveButton"));
    Settle();
    EXPECT_FALSE(Saved(SAVED_SQUADS, 0));
    EXPECT_TRUE(IsShowing("SavedSquadsPopupView"));
}

// A friend's invitation is still open when Battle is pressed twice in a row. Its decline is answered late,
// and until then the second press must not start a battle of its own: one start, one cost.
TEST_F(Squad, BattlePressedTwiceWhileAnInvitationIsDeclinedStartsOneBattle) {
    OpenSquadScreen(5);
    ReceiveInvitation();
    ASSERT_TRUE(CanBattle());
    Server().Inject("decline_match", Fault::Delay(TimeSpan::FromSeconds(1)));
    const Vector2 battle = UiDriver::PointOn(Find("SquadSelectView.BattleButton"));
    User().TapAt(battle);
    Wait(0.1f);
    User().TapAt(battle);
    WaitForState<PveBattleGameState>();
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("decline_match")), 1);
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("pve_battle_start")), 1);
    int64_t energy = 0;
    Server().Edit([&energy](World& world) { energy = Sandbox::CountOf(world, PVE_ENERGY); });
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(PVE_ENERGY), energy);
}

// While a campaign battle's start is on its way, a friend's invitation that comes is declined, not offered:
// accepted, it would lead into a second battle. A start the server refuses holds off nothing after it.
TEST_F(Squad, AnInvitationThatComesWhileTheBattleStartsIsDeclined) {
    OpenSquadScreen(5);
    BattleInvitations invitations(Server(), *Get<SystemMessageUtil>());
    constexpr const char* MESSAGE = "BattleInviteMessageView.AcceptButton";

    Server().Inject("pve_battle_start", Fault::Fail(Serverproto::Error));
    ExpectError("Pve battle start request failed");
    Tap("SquadSelectView.BattleButton");
    Settle();
    invitations.Send("friend-bramble", "Bramble");
    WaitForText("Bramble");
    EXPECT_TRUE(IsShowing(MESSAGE)) << "a refused start holds nothing off";
    // The refusal's own word, under the invitation, is taken away before the next start.
    TapText("OK");
    Settle();

    Server().ClearCalls();
    Server().Inject("pve_battle_start", Fault::Delay(TimeSpan::FromSeconds(2)));
    Tap("SquadSelectView.BattleButton");
    Wait(0.3f);
    invitations.Send("friend-sorrel", "Sorrel");
    Wait(0.3f);
    EXPECT_FALSE(IsShowing(MESSAGE));
    WaitForState<PveBattleGameState>();
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("decline_match")), 2);
    EXPECT_EQ(
        Server().LastRequest<Serverproto::DeclineMatchRequest>("decline_match").invite().sender_public_id(),
        "friend-sorrel");
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("pve_battle_start")), 1);
}

// A club war attack with room for two more units of three: two slots open, the third says why it stays
// closed, the count shows what the attack would spend, and a unit that already attacked stays out of it.
TEST_F(Squad, AnAttackWithRoomForTwoUnitsOpensTwoSlotsAndKeepsOutTheUnitThatAttacked) {
    SetLevel(5);
    StartAtHome();
    const auto owned = Get<PlayerDomainController>()->GetUnitInventory();
    ASSERT_GE(owned.size(), 4U);
    const uint64_t attacked = owned.front()->definition_id();
    Enter<SquadSelectGameState>(
        New<State::ClubWarContext>("node-1", "defense-1", std::vector<uint64_t>{attacked},
                                   std::vector<uint64_t>{}, 3, nullptr, DClubWarTelemetryInfo{}, ""));
    WaitForView("SquadSelectView");
    Wait(1);
    const std::vector<uint64_t> slots = SlotIds();
    EXPECT_NE(slots[0], 0U);
    EXPECT_NE(slots[1], 0U);
    EXPECT_EQ(slots[2], 0U);
    EXPECT_THAT(slots, Not(Contains(attacked)));
    EXPECT_EQ(Text("SquadSelectView.UnitCountLabel"), "3 / 3");
    EXPECT_TRUE(CanBattle());

    Tap("SquadSelectView/UnitSlot2/Tap");
    WaitForText(Localize("CLUB_WAR_REACHED_MAX_ATTACK_UNITS"));
    EXPECT_FALSE(View("UnitListView"));

    Tap("SquadSelectView/UnitSlot0/Tap");
    WaitForView("UnitListView");
    Wait(0.5f);
    for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
        if (row->IsVisible() && row->UnitDefinitionId() == attacked) {
            Tap(row);
            break;
        }
    }
    WaitForText(Localize("CLUB_WAR_UNIT_ALREADY_ATTACKED"));
    EXPECT_TRUE(IsShowing("UnitListView")) << "the picker stays for another choice";
    EXPECT_EQ(SlotIds(), slots);
}

// A tower's units carry their state from floor to floor: a fallen unit is left out of the squad, and picked
// by hand it is refused while the picker stays open.
TEST_F(Squad, AUnitThatFellInTheTowerIsLeftOutAndRefusedWhenPicked) {
    SetLevel(5);
    StartAtHome();
    const auto owned = Get<PlayerDomainController>()->GetUnitInventory();
    ASSERT_GE(owned.size(), 2U);
    const uint64_t fallen = owned.front()->definition_id();
    const auto states = New<PersistedPlayerBattleUnits>();
    const auto state = NewMessage<Serverproto::UnitBattleState>();
    state->set_definition_id(fallen);
    state->set_is_alive(false);
    states->Add(state);
    const auto tower = NewMessage<Serverproto::TowerIdentifier>();
    Enter<SquadSelectGameState>(New<State::TowerContext>(states, tower, 0, 0));
    WaitForView("SquadSelectView");
    Wait(1);
    EXPECT_THAT(SlotIds(), Not(Contains(fallen)));
    EXPECT_NE(SlotIds()[0], 0U);

    Tap("SquadSelectView/UnitSlot0/Tap");
    WaitForView("UnitListView");
    Wait(0.5f);
    bool found = false;
    for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
        if (row->IsVisible() && row->UnitDefinitionId() == fallen) {
            found = true;
            Tap(row);
            break;
        }
    }
    ASSERT_TRUE(found) << "the fallen unit is still listed";
    WaitForText(Localize("SQUAD_SELECT_UNIT_DEAD_ALERT"));
    EXPECT_TRUE(IsShowing("UnitListView"));
    EXPECT_THAT(SlotIds(), Not(Contains(fallen)));
}

TEST_F(Squad, TheHubLeadsToTheCampaignsPopupAndToThePlayerVersusPlayerModes) {
    StartAtHome();
    Enter<BattleModeSelectionGameState>(
        New<BattleModeSelectionGameState::TransitionContext>(nullptr, nullptr));
    WaitForView("BattleModeSelectionView");
    Screenshot("battle_mode_selection");
    EXPECT_TRUE(Shows(Localize("BATTLE_MODE_PVP_EVENT_COMING_SOON")));
    Tap("BattleModeSelectionView.CampaignItem");
    WaitForView("HomeBattleSelectionView");
    PressBack();
    WaitUntilGone("HomeBattleSelectionView");
    Tap("BattleModeSelectionView.PvpModeItem");
    WaitForView("PvpModeView");
}

/// The screens at the shapes of the phones that the game is made for.
TEST_F(Squad, TheScreensFitEveryShape) {
    KeepInLibrary(0, {BRINDLE, TOLLA}, {FALLING_STAR});
    AtEveryShape(
        [&](const std::string& name) {
            // Opening the screen starts the app again, at the width of the shape.
            OpenSquadScreen(5, EXCLUDES_TOLLA, Screen::NativeWidth());
            Screenshot(std::string("squad_select_") + name);
            Tap("SquadSelectView/UnitSlot1/Tap");
            WaitForView("UnitListView");
            Wait(0.5f);
            Screenshot(std::string("unit_picker_") + name);
            PressBack();
            WaitUntilGone("UnitListView");
            Tap("SquadSelectView.SpellSlots[0]._button");
            WaitForView("SpellListView");
            Wait(0.5f);
            Screenshot(std::string("spell_picker_") + name);
            PressBack();
            WaitUntilGone("SpellListView");
            OpenSavedSquads();
            Screenshot(std::string("saved_squads_") + name);
            PressBack();
            WaitUntilGone("SavedSquadsPopupView");
            Enter<BattleModeSelectionGameState>(
                New<BattleModeSelectionGameState::TransitionContext>(nullptr, nullptr));
            WaitForView("BattleModeSelectionView");
            Wait(0.5f);
            Screenshot(std::string("battle_mode_selection_") + name);
        },
        900);
}

TEST_F(FriendlyChallenge, AChallengersSquadIsKeptWhileTheChallengeWaitsToBeAccepted) {
    const auto context = Challenge<State::SocialPvpChallengeSendContext>(false, 0);
    const std::vector<uint64_t> squad = context->SquadUnitIds();
    Enter<SquadSelectGameState>(context);
    WaitForView("SquadSelectView");
    Wait(1);
    EXPECT_EQ(StandInSocialPvpLobby::s_initialized, 1);
    EXPECT_EQ(StandInSocialPvpLobby::s_finished, 1);
    EXPECT_EQ(SlotIds(), squad) << "neither wiped nor filled by power";
    EXPECT_EQ(Controller().CanBattle(),
              SquadSelectController::CanBattleResult::SoicalPvpChallengeNotAcceptedYet);
    EXPECT_FALSE(View<SquadSelectView>()->Fields().BattleButton->Interactable());
    EXPECT_THAT(Server().Calls(), Not(Contains("social_pvp_squad_update")));
    EXPECT_EQ(Controller().SocialPvpBattleCountDownTimer(), 0);

    // Left and entered again from its context, the squad is still the one the challenger chose.
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(StandInSocialPvpLobby::s_shutDown, 1);
    EXPECT_EQ(context->SquadUnitIds(), squad);
}

TEST_F(FriendlyChallenge, AnAcceptedChallengeTakesItsCountDownFromTheContextAndSendsTheSquad) {
    const int64_t countDownEnd = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 120;
    const auto context = Challenge<State::SocialPvpChallengAcceptContext>(true, countDownEnd);
    const std::vector<uint64_t> squad = context->SquadUnitIds();
    Enter<SquadSelectGameState>(context);
    WaitForView("SquadSelectView");
    Wait(1);
    EXPECT_EQ(Controller().SocialPvpBattleCountDownTimer(), countDownEnd);
    EXPECT_EQ(SlotIds(), squad);
    EXPECT_EQ(Controller().CanBattle(), SquadSelectController::CanBattleResult::Okay);
    const auto sent =
        Server().LastRequest<Serverproto::SocialPvpSquadUpdateRequest>("social_pvp_squad_update");
    EXPECT_EQ(sent.challenge_id(), CHALLENGE_ID);
    EXPECT_EQ(sent.units_size(), 5);
}

// The friend sees the squad the player has: the fill of an opening and Clear All reach them as a pick does.
TEST_F(FriendlyChallenge, EveryChangeOfTheSquadReachesTheFriend) {
    const auto context = Challenge<State::SocialPvpChallengAcceptContext>(
        true, Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 120);
    std::vector<uint64_t> two = context->SquadUnitIds();
    two.resize(2);
    context->UpdateUnits(two);
    Enter<SquadSelectGameState>(context);
    WaitForView("SquadSelectView");
    Wait(1);
    const auto lastSent = [&] {
        return Server().LastRequest<Serverproto::SocialPvpSquadUpdateRequest>("social_pvp_squad_update");
    };
    std::vector<uint64_t> shown = SlotIds();
    ASSERT_THAT(shown, Not(Contains(0u))) << "the opening fills a squad of two";
    EXPECT_THAT(lastSent().units(), ElementsAreArray(shown)) << "the friend was left with the squad of two";

    Tap("SquadSelectView.ClearAllButton");
    Settle();
    EXPECT_EQ(lastSent().units_size(), 0) << "the friend still sees the squad that was cleared";
    EXPECT_EQ(lastSent().spells_size(), 0);
    EXPECT_EQ(lastSent().leader_unit(), 0u);
}

TEST_F(Squad, WithoutASquadToChooseTheScreenLeadsBackHome) {
    StartAtHome();
    ExpectError("The squad screen needs a squad context");
    Dispatch(DEnterGameStateAction{.State = TypeOf<SquadSelectGameState>(),
                                   .Cover = DShowScrimAction::ForStateChange()});
    WaitForHome();
    EXPECT_FALSE(View("LoadingScrimView"));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
}

/// A squad of the sample collection, for a battle of the heroes' road.
class SquadOfTheCollection : public CollectionWays {
protected:
    static constexpr DCampaignAddress SECOND_BATTLE{10001, 0, 1, 0};
    /// Of the sample upgrades, Tolla has not unlocked her second ability.
    static constexpr int TOLLAS_LOCKED_CARD = 1;

    static bool Shows(const Ref<Component>& card, std::string_view part) {
        const Ref<Transform> found = card->GetTransform()->FindDescendant(part);
        return found && found->GetSceneObject()->IsActiveInHierarchy();
    }
};

// The info of a unit in the squad opens its abilities' cards, the first chosen; a card of an ability that the
// unit has not unlocked is locked, and reads as locked with the description of its first level.
TEST_F(SquadOfTheCollection, AUnitsInfoInTheSquadShowsAnAbilityNotUnlockedAsLocked) {
    StartAsCollector();
    OpenCampaignBattleDetails(SECOND_BATTLE);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    Settle();
    const auto slots = View<SquadSelectView>()->UnitSlots();
    const auto tolla = std::ranges::find_if(
        slots, [](const Engine::Ref<SquadSelectUnitSlot>& slot) { return slot->UnitId() == TOLLA; });
    ASSERT_NE(tolla, slots.end()) << DescribeScreen();
    Tap((*tolla)->GetTransform()->FindDescendant("_infoButton"));
    WaitForView("MiniAbilityDetailsView");
    Settle();
    const auto cards = FindAll<MiniAbilityDetailsListItem>("MiniAbilityDetailsView");
    ASSERT_GT(cards.size(), static_cast<size_t>(TOLLAS_LOCKED_CARD));
    for (size_t index = 0; index < cards.size(); ++index) {
        EXPECT_EQ(Shows(cards[index], "_lockedIcon"), index == TOLLAS_LOCKED_CARD) << "card " << index;
    }
    EXPECT_TRUE(Shows(cards[0], "_selectedIcon"));
    EXPECT_EQ(Text("MiniAbilityDetailsView.CurrentLevelLabel"), "Lv. 1");

    const Gamedata::Unit& definition = *Get<GamedataDomainController>()->GetUnitDefinition(TOLLA);
    const Gamedata::UnitAbility& locked = *definition.Abilities()->Get(TOLLAS_LOCKED_CARD);
    Tap(cards[TOLLAS_LOCKED_CARD]);
    Settle();
    EXPECT_TRUE(Shows(cards[TOLLAS_LOCKED_CARD], "_selectedIcon"));
    EXPECT_FALSE(Shows(cards[0], "_selectedIcon"));
    EXPECT_EQ(Text("MiniAbilityDetailsView.AbilityNameLabel"), Localize(Str(locked.NameKey())));
    EXPECT_EQ(Text("MiniAbilityDetailsView.CurrentLevelLabel"), Localize("UNIT_ABILITY_LOCKED"));
    EXPECT_FALSE(Text("MiniAbilityDetailsView.CurrentLevelDescriptionLabel").empty());
    Tap("MiniAbilityDetailsView.CloseHandlers[0]");
    WaitUntilGone("MiniAbilityDetailsView");
    EXPECT_TRUE(IsShowing("SquadSelectView.BattleButton"));
}

// Each unit's info tells its own numbers: the first ability of two units of the squad reads alike, with the
// numbers of each unit's own stats, however the info was opened before.
TEST_F(SquadOfTheCollection, EachUnitsInfoTellsTheNumbersOfItsOwnAbilities) {
    StartAsCollector();
    OpenCampaignBattleDetails(SECOND_BATTLE);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    Settle();
    const auto descriptionOfTheFirstAbilityOf = [&](const Engine::Ref<SquadSelectUnitSlot>& slot) {
        Tap(slot->GetTransform()->FindDescendant("_infoButton"));
        WaitForView("MiniAbilityDetailsView");
        Settle();
        const std::string text = Text("MiniAbilityDetailsView.CurrentLevelDescriptionLabel");
        Tap("MiniAbilityDetailsView.CloseHandlers[0]");
        WaitUntilGone("MiniAbilityDetailsView");
        return text;
    };
    const auto player = Get<PlayerDomainController>();
    std::vector<std::pair<uint64_t, std::string>> told;
    for (const auto& slot : View<SquadSelectView>()->UnitSlots()) {
        if (slot->UnitId() != 0 && player->GetUnit(slot->UnitId())) {
            told.emplace_back(slot->UnitId(), descriptionOfTheFirstAbilityOf(slot));
        }
    }
    ASSERT_GE(told.size(), 2u) << DescribeScreen();
    for (const auto& [unitId, text] : told) {
        const auto unit = player->GetUnit(unitId);
        const Gamedata::UnitAbility& first = *Serverproto::Definition(*unit)->Abilities()->Get(0);
        const auto& variable = *first.BalanceVars()->Get(0);
        const uint64_t level = std::max<uint64_t>(Serverproto::GetAbilityLevel(*unit, &first), 1);
        const float value = variable.Values()->Get(static_cast<uint32_t>(level - 1)) *
                            static_cast<float>(variable.Offense() ? unit->offense() : 1);
        EXPECT_EQ(text, Format(Localize(Str(first.Levels()->Get(0)->Description())), value))
            << "unit " << unitId;
    }
}

}  // namespace
}  // namespace Taviolo
