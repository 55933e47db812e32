#pragma once

#include <cstdint>

#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state.h"

namespace Tessark {
struct DTabViewIndexSelectedAction;
}

namespace Taviolo {

class HudController;
class PassportSeasonTabViewController;
class PassportSeasonUtility;
struct DPassportSeasonControllerInitialized;

/// The season pass: its level track and its weekly activities, each in a tab, or the season's preview when
/// none is running.
class PassportSeasonGameState final
    : public AGameState,
      public Handles<DTabViewIndexSelectedAction, DPassportSeasonControllerInitialized> {
public:
    /// In the order of the tab bar.
    enum class Tab { Levels = 0, Activities = 1 };

    struct AContext : GameStateTransitionContext {
        virtual Tab GetTab() const = 0;

        /// A reward to bring into view; 0 for none.
        uint64_t RewardIdHighlight = 0;
    };

    /// Opens on the level track.
    struct LevelsContext final : AContext {
        Tab GetTab() const override { return Tab::Levels; }
    };

    /// Opens on the season's activities, with one of them chosen when its id is not 0.
    struct ActivitiesContext final : AContext {
        ActivitiesContext() = default;
        explicit ActivitiesContext(uint64_t selectedActivityId) : SelectedActivityId(selectedActivityId) {}

        Tab GetTab() const override { return Tab::Activities; }

        uint64_t SelectedActivityId = 0;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    void TickUpdate() override;

    void LoadTab(Tab tab, const Ref<ITransitionContext>& context);

private:
    void HandleDispatchAction(DTabViewIndexSelectedAction action) override;
    void HandleDispatchAction(DPassportSeasonControllerInitialized action) override;

    void ShowHud();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<HudController> _hudController{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Ref<PassportSeasonTabViewController> _tabViewController;
    /// The revenue placement is asked for once a visit.
    bool _dispatchedVgpAction = false;
};

}  // namespace Taviolo
