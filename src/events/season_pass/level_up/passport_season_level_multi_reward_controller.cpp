/*
 * Shows one level's rewards for one pass, and answers the view's two requests. Initialize needs an
 * active season and a context of its own type before it loads the view; the view then reports taps
 * as actions, which end in a purchase request or a change of game state.
 */
#include "events/season_pass/level_up/passport_season_level_multi_reward_controller.h"

#include "events/season_pass/level_up/passport_season_level_multi_reward_view.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/material_owner.h"
#include "player/model/player_domain_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonLevelMultiRewardController);

void PassportSeasonLevelMultiRewardController::Initialize(const Ref<ITransitionContext>& context,
                                                          Action completed) {
    APopupController::Initialize(context, completed);
    const PassportSeasonUtility::Season season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    // Both failures call completed before closing, so whoever waits for the transition isn't left
    // hanging.
    if (season == nullptr) {
        LogError("No active season for PassportSeasonLevelMultiRewardController");
        completed();
        Close();
        return;
    }
    _context = Cast<Context>(context);
    if (!_context) {
        LogError("The season pass's rewards popup needs the level and the pass to show");
        completed();
        Close();
        return;
    }
    const auto shown = [this, season, completed](const Ref<PassportSeasonLevelMultiRewardView>& view) {
        view->SetRewards(season, _context->TypeOfRewards, _context->RewardLevelDataIndex);
        completed();
    };
    LoadView<PassportSeasonLevelMultiRewardView>({this, shown});
}

void PassportSeasonLevelMultiRewardController::HandleDispatchAction(
    DPassportSeasonLevelMultiRewardViewAction action) {
    using enum DPassportSeasonLevelMultiRewardViewAction::Type;
    // The purchase is passed on as another action and the popup closes without waiting for its
    // outcome. This branch comes first because its item id is 0 and means nothing.
    if (action.ActionType == BuyLevel) {
        _dispatchSystem->Dispatch(DPassportSeasonControllerMultiRewardViewAction{});
        Close();
        return;
    }
    const std::optional<MaterialOwner> owner =
        MaterialOwnerOf(*_gamedataDC, _gamedataDC->GetInventoryItem(action.ItemId));
    // An item that belongs to no unit or spell has no screen to open, and the popup stays as it
    // is.
    if (!owner) {
        return;
    }
    if (owner->What == MaterialOwner::Kind::Unit) {
        EnterState<UnitDetailsGameState>(
            New<UnitDetailsGameState::Context>(_playerDC->PlayerId(), owner->Id));
    } else {
        EnterState<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(owner->Id));
    }
}

}  // namespace Taviolo
