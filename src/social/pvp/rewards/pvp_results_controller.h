#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_envelope.h"
#include "social/pvp/model/pvp_actions.h"

namespace Tessark {
class AsyncJobExecutor;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class APvpBattleResultsView;
class DailyPvpRewardHelper;
class PlayerDomainController;

/// What every player-versus-player results screen opens alike: a pending season pass level-up first, the
/// backdrop that says victory or defeat, and the victory or defeat view with the daily reward widget. The
/// results show once the level-up closes, or at once when there is none; Continue leaves for the state the
/// battle was started from, or home.
class APvpResultsController : public AFeatureController,
                              public Handles<DPvpBattleResultViewAction, DPopupControllerAction> {
public:
    void Shutdown() override;
    void TickUpdate() override;

protected:
    /// Starts the opening: the jobs hold the level-up popup, when one is pending and may be shown, and the
    /// backdrop. The screen adds its own jobs and ends with `FinishOpening`.
    Ref<AsyncJobExecutor> BeginOpening(bool victory, std::optional<DGameStateEnvelope> continueState);
    /// Shows the results unless the level-up popup stands in front of them.
    void FinishOpening();

    /// Loads the victory or defeat view, lets `fill` give it its data, and keeps it as the result view. A
    /// defeat offers the SDK's video at `defeatPlacement`.
    template <class TVictoryView, class TDefeatView>
    void LoadVictoryOrDefeatView(Callback<void(Ref<APvpBattleResultsView>)> fill, std::string defeatPlacement,
                                 Action loaded) {
        const auto keep = [this, fill, defeatPlacement, loaded](const Ref<APvpBattleResultsView>& view) {
            KeepResultView(view, fill, defeatPlacement, loaded);
        };
        if (_victory) {
            LoadAndRegisterView<TVictoryView>({this, keep}, false);
        } else {
            LoadAndRegisterView<TDefeatView>({this, keep}, false);
        }
    }

    /// The localized reason the battle ended, or empty for an ordinary end.
    std::string LocalizedEndReason(int reason) const;

    /// Shows what comes first after the backdrop; by default the result view.
    virtual void ShowResults();

    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Ref<APvpBattleResultsView> _resultView;
    Inject<PlayerDomainController> _playerDc{this};
    Inject<LocalizationManager> _locManager{this};

private:
    void HandleDispatchAction(DPvpBattleResultViewAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;

    void KeepResultView(const Ref<APvpBattleResultsView>& view,
                        const Callback<void(Ref<APvpBattleResultsView>)>& fill,
                        const std::string& defeatPlacement, const Action& loaded);

    std::optional<DGameStateEnvelope> _continueState;
    bool _victory = false;
    bool _showsLevelUp = false;
};

}  // namespace Taviolo
