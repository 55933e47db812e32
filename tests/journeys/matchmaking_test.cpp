// The popup of the arena's search for an opponent: it only asks for a cancel, and closes when the squad
// screen reports how the search ended.

#include "battle/model/squad_select_actions.h"
#include "engine/ui/button.h"
#include "social/pvp/arena/matchmaking_popup_controller.h"
#include "support/action_log.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Popup = MatchmakingPopupController;
using Outcome = DSquadSelectMatchmakingAction::Type;

class Matchmaking : public Journey {
protected:
    void OpenSearch() {
        OpenPopup<Popup>(New<Popup::Context>(Localize("PVP_FINDING_MATCH")));
        WaitForView("MatchmakingPopupView");
    }

    size_t CancelsAsked(const ActionLog<DMatchmakingPopupViewAction>& log) const {
        return log.All<DMatchmakingPopupViewAction>().size();
    }
};

TEST_F(Matchmaking, CancellingOnlyAsksAndTheSearchsEndClosesThePopup) {
    for (const Outcome outcome : {Outcome::MatchmakingFailed, Outcome::MatchmakingCanceled}) {
        StartAtHome();
        OpenSearch();
        EXPECT_EQ(Text("MatchmakingPopupView.Label"), "Looking for an opponent of your league…");
        PhotographAtEveryShape("matchmaking_popup");

        const auto cancels = Watch<DMatchmakingPopupViewAction>();
        Tap("MatchmakingPopupView.CancelButton");
        EXPECT_EQ(CancelsAsked(*cancels), 1u);
        EXPECT_FALSE(Cast<Button>(Find("MatchmakingPopupView.CancelButton"))->Interactable());
        // The button can be pressed no more; the back key asks again, and the squad screen sends only one.
        PressBack();
        EXPECT_EQ(CancelsAsked(*cancels), 2u);
        Settle();
        EXPECT_TRUE(View("MatchmakingPopupView"));

        Dispatch(DSquadSelectMatchmakingAction{outcome});
        WaitUntilGone("MatchmakingPopupView");
        Quit();
    }
}

TEST_F(Matchmaking, WithoutItsTextThePopupClosesAtOnce) {
    StartAtHome();
    ExpectError("Invalid context provided to MatchmakingPopupController");
    OpenPopup<Popup>(nullptr);
    Settle();
    EXPECT_FALSE(View("MatchmakingPopupView"));
}

}  // namespace
}  // namespace Taviolo
