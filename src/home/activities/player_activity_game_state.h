#pragma once

#include <cstdint>
#include <map>

#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state.h"
#include "gamedata/tables.h"

namespace Tessark {
class GameStateMachine;
struct DTabViewIndexSelectedAction;
namespace UI {
template <class T>
class TabViewController;
}
}  // namespace Tessark

namespace Taviolo {

class DailyActivityEnergyUtil;
class FeatureLockController;
class HudController;
class PassportSeasonUtility;
class PlayerActivityTabView;
class PlayerDomainController;

/// The player's season-pass, daily, club and lifetime activities, each in a tab.
class PlayerActivityGameState final : public AGameState, public Handles<DTabViewIndexSelectedAction> {
public:
    /// In the order of the tab bar.
    enum class Tab { PassportSeason, Daily, Club, Achievements };

    struct AContext : GameStateTransitionContext {
        virtual Tab GetTab() const = 0;

        // 0 for none.
        uint64_t SelectedActivityId = 0;
        uint64_t RewardIdHighlight = 0;
    };

    struct PassportSeasonContext final : AContext {
        PassportSeasonContext() = default;
        explicit PassportSeasonContext(Ref<GameStateTransitionContext> passportContext)
            : PassportContext(std::move(passportContext)) {}

        Tab GetTab() const override { return Tab::PassportSeason; }

        /// What the season pass's own screen opens with; null for its levels.
        Ref<GameStateTransitionContext> PassportContext;
    };

    struct DailyContext final : AContext {
        explicit DailyContext(uint64_t selectedActivityId = 0) { SelectedActivityId = selectedActivityId; }

        Tab GetTab() const override { return Tab::Daily; }
    };

    struct ClubContext final : AContext {
        Tab GetTab() const override { return Tab::Club; }
    };

    struct AchievementContext final : AContext {
        explicit AchievementContext(uint64_t selectedActivityId = 0) {
            SelectedActivityId = selectedActivityId;
        }

        Tab GetTab() const override { return Tab::Achievements; }
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    bool CanBeNavigatedBackInto() const override { return _allowBackNav; }

    /// The tab that opens without a context.
    Ref<AContext> ChooseOpeningContext() const;

    /// The controller type of each tab; the season pass's is the preview of the next season.
    static Type TabControllerType(Tab tab);

private:
    void HandleDispatchAction(DTabViewIndexSelectedAction action) override;
    void LoadTab(Tab tab, const Ref<AContext>& context);

    static const std::map<Tab, Gamedata::LockableFeature>& TabToLockableFeature();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<HudController> _hudController{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<DailyActivityEnergyUtil> _energyUtil{this};
    Inject<PlayerDomainController> _playerDc{this};
    Ref<TabViewController<PlayerActivityTabView>> _tabViewController;
    bool _allowBackNav = true;
};

}  // namespace Taviolo
