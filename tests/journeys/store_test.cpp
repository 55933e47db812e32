// The store: buying with gold, gems, real money or a video, and the reveal of what was bought.

#include "player/model/player_domain_controller.h"
#include "store/model/store_data.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "store/screen/store_view.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr uint64_t PACKS_TAB = 30010;

class Store : public Journey {
protected:
    void Open(uint64_t tabId = PACKS_TAB) {
        SetLevel(3);
        Give(Sample::GOLD, 20000);
        StartAtHome();
        Enter<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(tabId));
        WaitForView("StoreView");
        Settle();
    }

    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }

    /// Turns every card that is dealt, a group at a time, and tells how many each group had.
    std::vector<int> TurnAllCards() {
        std::vector<int> groups;
        const auto view = View<PackOpeningView>();
        while (!view->AllPackItemsShown()) {
            WaitUntil(
                [&] {
                    return std::ranges::any_of(view->Cards(), [](const auto& card) {
                        return card->GetSceneObject()->IsActiveSelf() && !card->IsDealing() &&
                               !card->IsRevealed();
                    });
                },
                "a card to turn");
            int turned = 0;
            for (const auto& card : view->Cards()) {
                if (card->GetSceneObject()->IsActiveSelf() && !card->IsRevealed()) {
                    Tap(card->CardButton());
                    ++turned;
                }
            }
            groups.push_back(turned);
            Tap("PackOpeningView.ContinueButton");
        }
        return groups;
    }
};

TEST_F(Store, ASevenItemPackBoughtWithGoldIsTurnedCardByCard) {
    Open();
    Screenshot("store_packs");
    const int64_t goldBefore = Count(Sample::GOLD);
    Server().ClearCalls();
    // Gold asks for a second tap, to confirm.
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton");
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton");
    WaitForState<PackOpeningGameState>();
    EXPECT_THAT(Server().Calls(), Contains("buy_store_item"));
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - 5000 + 0);
    WaitForView("PackOpeningView");
    Screenshot("pack_opening_cards");
    EXPECT_THAT(TurnAllCards(), ElementsAre(5, 2));
    Screenshot("pack_opening_summary");
    EXPECT_THAT(View<PackOpeningView>()->SummaryItems(), SizeIs(7));
    Tap("PackOpeningView.ContinueButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    EXPECT_EQ(View<StoreView>()->ShownTab()->Tab->id(), PACKS_TAB);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - 5000);
}

}  // namespace
}  // namespace Taviolo
