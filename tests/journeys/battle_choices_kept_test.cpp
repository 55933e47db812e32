// Auto battle and the battle's speed, kept for each kind of battle apart: a battle starts with what the
// player chose in the last battle of its kind, and its end keeps what they chose in it for the next. The
// arena's and the hill's battles start with auto battle off whatever was chosen, and keep only the speed.
// An event's battles keep theirs as the campaign's do.

#include <string>

#include "battle/model/auto_battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "events/screen/event_view.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "sandbox/events/event_content.h"
#include "support/event_ways.h"

namespace Taviolo {
namespace {

using Speed = AutoBattle::Speed;

/// How long the tiers' list takes to bring a tier into view.
constexpr float TIER_SCROLL_S = 0.3f;

enum class Way { Campaign, ClubDungeon, Arena, Hill, Event };

struct Kind {
    const char* Name;
    Way Into;
    /// The keys that keep the choices of battles of this kind.
    const char* SwitchKey;
    const char* SpeedKey;
    /// Whether a battle starts with the switch as kept, rather than always off.
    bool StartsAsKept;
};

class BattleChoicesKept : public EventWays, public testing::WithParamInterface<Kind> {
protected:
    /// From home, the squad screen of a battle of that kind: gives the path of its battle button.
    std::string OpenSquad(Way way) {
        switch (way) {
            case Way::Campaign:
                OpenCampaignSquad({HERO_CAMPAIGN, 0, 1, 0});
                return "SquadSelectView.BattleButton";
            case Way::ClubDungeon:
                return OpenClubDungeonSquad();
            case Way::Arena:
                return OpenArenaSquad();
            case Way::Hill:
                return OpenKothSquad();
            case Way::Event:
                return OpenTheEmberTrialsSquad();
        }
        return {};
    }

    /// The ember group's trial, its first tier's squad screen, for a player some days into the events.
    std::string OpenTheEmberTrialsSquad() {
        BecomeSeasonedPlayer();
        Server().Edit(&PlaySomeOfTheEvents);
        OpenTheEmberGroup();
        TapEntry(Sandbox::EMBER_TRIAL_ID);
        WaitUntil(
            [this] {
                const Ref<ScheduledEventView> schedule = View<ScheduledEventView>();
                return schedule && schedule->ShownList() == AEventView::EventListType::EventTiers;
            },
            "the trial's tiers");
        View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
        Wait(TIER_SCROLL_S);
        Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._enterBattleButton");
        WaitForState<SquadSelectGameState>();
        WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
        Settle();
        return "SquadSelectView.BattleButton";
    }

    Ref<BattleAutoBattleController> Choices() const { return InBattle<BattleAutoBattleController>(); }
};

TEST_P(BattleChoicesKept, ABattleStartsWithTheChoicesOfTheLastOfItsKindAndKeepsItsOwnForTheNext) {
    const Kind& kind = GetParam();
    const std::string battle = OpenSquad(kind.Into);
    ASSERT_FALSE(HasFatalFailure());
    // What the last battle of this kind kept: auto battle on at 1.5x; the other kinds chose otherwise.
    const auto prefs = Get<AccountPrefs>();
    for (const char* other :
         {"autobattle-enabled", "autobattle-enabled-club-dungeon", "autobattle-enabled-pvp",
          "autobattle-enabled-koth", "autobattle-enabled-event"}) {
        prefs->SetPlayerBool(other, false);
    }
    for (const char* other : {"autobattle-speed", "autobattle-speed-club-dungeon", "autobattle-speed-pvp",
                              "autobattle-speed-koth", "autobattle-speed-event"}) {
        prefs->SetPlayerInt(other, static_cast<int>(Speed::Low));
    }
    prefs->SetPlayerBool(kind.SwitchKey, true);
    prefs->SetPlayerInt(kind.SpeedKey, static_cast<int>(Speed::Medium));
    Tap(battle);
    WaitUntil([this] { return IsFighting() && IsShowing("BattleAutoBattleView.SpeedButton"); }, "the battle");
    EXPECT_EQ(Choices()->AutoBattleEnabled(), kind.StartsAsKept);
    EXPECT_EQ(Choices()->Speed(), Speed::Medium);
    EXPECT_EQ(Text("BattleAutoBattleView.SpeedButton"), "1.5x");
    // Chosen in this battle by taps, before auto battle can play it out: auto battle off where it started on,
    // and the next speed. The battle is then fought by cards, and a card played turns auto battle off too.
    if (Choices()->AutoBattleEnabled()) {
        Tap("BattleAutoBattleView.PlayToggle");
        EXPECT_FALSE(Choices()->AutoBattleEnabled());
    }
    Tap("BattleAutoBattleView.SpeedButton");
    EXPECT_EQ(Choices()->Speed(), Speed::High);
    EXPECT_EQ(Text("BattleAutoBattleView.SpeedButton"), "2x");
    FightToTheEnd();
    EXPECT_EQ(prefs->GetPlayerInt(kind.SpeedKey, -1), static_cast<int>(Speed::High));
    // A kind that starts as kept keeps the switch turned off; the others leave what was kept as it was.
    EXPECT_EQ(prefs->GetPlayerBool(kind.SwitchKey), !kind.StartsAsKept);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BattleChoicesKept,
    testing::Values(Kind{"Campaign", Way::Campaign, "autobattle-enabled", "autobattle-speed", true},
                    Kind{"ClubDungeon", Way::ClubDungeon, "autobattle-enabled-club-dungeon",
                         "autobattle-speed-club-dungeon", true},
                    Kind{"Arena", Way::Arena, "autobattle-enabled-pvp", "autobattle-speed-pvp", false},
                    Kind{"Hill", Way::Hill, "autobattle-enabled-koth", "autobattle-speed-koth", false},
                    Kind{"Event", Way::Event, "autobattle-enabled-event", "autobattle-speed-event", true}),
    [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace Taviolo
