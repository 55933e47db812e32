// The ranked arena from home: the hub of the player-versus-player modes, its lobby over the squad screen, and
// a ranked battle there and back.

#include "battle/squad/squad_select_game_state.h"
#include "engine/ui/raw_image.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/arena/pvp_mode_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/arena/pvp_mode_view.h"
#include "social/pvp/services/pvp_lobby_controller.h"
#include "support/action_log.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

/// The squad screen's part of the arena, over a lobby that shows nothing.
class BareLobby final : public PvpLobbyController {
public:
    void Initialize(Action completed) override { completed(); }
    void FinishFeatureInitialization(const Message<Serverproto::PvpLobbyResponse>&) override {}
    void TickUpdate() override {}
    void Shutdown() override {}
};

class PvpArena : public BattleJourney {
protected:
    /// Home's Battle button, then the arena's card.
    void OpenHub(int level = 30) {
        SetLevel(level);
        StartAtHome([](Container& game) { game.Bind<PvpLobbyController, BareLobby>(); });
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.PvpButton");
        WaitForView("PvpModeView");
        Settle();
    }

    std::vector<Ref<PvpModeListItem>> Rows() const {
        return FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
    }
};

TEST_F(PvpArena, TheHubListsTheRankedArenaFirstAndLeadsToItsSquad) {
    OpenHub();
    EXPECT_TRUE(IsIn<PvpModeGameState>());
    const auto view = View<PvpModeView>();
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->Rows().empty());
    EXPECT_EQ(view->Rows().front().ModeDataType, PvpModeView::PvpModeData::DataType::PvpArena);
    EXPECT_TRUE(IsShowing("PvpModeView.PvpNode"));
    PhotographAtEveryShape("pvp_mode_hub");

    const auto analytics = WatchAnalytics();
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    WaitForState<SquadSelectGameState>();
    const auto& events = analytics->All<DKelvoSdkLogEventAction>();
    const auto pressed =
        std::ranges::find_if(events, [](const auto& event) { return event.St2 == "BTN_ARENA"; });
    ASSERT_NE(pressed, events.end());
    EXPECT_EQ(pressed->St1, "PROG");
    EXPECT_EQ(pressed->St3, "UI");
}

TEST_F(PvpArena, BelowTheArenasLevelTheHubShowsItLocked) {
    SetLevel(3);
    StartAtHome();
    Enter<PvpModeGameState>(New<PvpModeGameState::TransitionContext>(nullptr, nullptr));
    WaitForView("PvpModeView");
    Settle();
    EXPECT_FALSE(IsShowing("PvpModeView.PvpNode"));
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    Settle();
    EXPECT_TRUE(IsIn<PvpModeGameState>());
    EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("get_current_limited_time_arenas")));
}

}  // namespace
}  // namespace Taviolo
