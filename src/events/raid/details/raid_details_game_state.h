#pragma once

#include "events/raid/details/raid_details_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Tessark {
class AFeatureScene;
class GameStateMachine;
class SingleAssetRegistry;
struct DTabViewIndexSelectedAction;
namespace UI {
template <class T>
class TabViewController;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class HudController;
class PlayerDomainController;
class RaidDetailsTabView;
class RaidDomainController;
class TelemetryTranslator;

/// One raid, in tabs over its showcase scene, which the state keeps for the summary tab while the player
/// switches tabs.
class RaidDetailsGameState final : public AGameState,
                                   public Handles<DTabViewIndexSelectedAction, DRequestSummarySceneAction> {
public:
    enum class Tabs { Summary, Details, Rewards, Units };

    /// One object for a whole stay: each tab writes itself into it, so that history reopens that tab.
    struct RaidDetailsTransitionContext : GameStateTransitionContext {
        RaidDetailsTransitionContext(Message<Serverproto::RaidDefinition> raidDefinition, Tabs tab)
            : Tab(tab), RaidDefinition(std::move(raidDefinition)) {}

        Tabs Tab;
        Message<Serverproto::RaidDefinition> RaidDefinition;
    };

    /// The controller type of a tab; none for a value outside the four.
    static Type TabControllerType(Tabs tab);
    /// The analytics name of a tab's button.
    static const char* TabButtonName(int tabIndex);

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;

private:
    void HandleDispatchAction(DTabViewIndexSelectedAction action) override;
    void HandleDispatchAction(DRequestSummarySceneAction action) override;

    void LoadTab(Tabs tab, const Ref<RaidDetailsTransitionContext>& context);
    void ShowHud();
    void LoadSummaryScene(const DRequestSummarySceneAction& request);

    Inject<HudController> _hudController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<RaidDomainController> _raidDC{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<PlayerDomainController> _playerDC{this};
    Ref<TabViewController<RaidDetailsTabView>> _tabViewController;
    Ref<RaidDetailsTransitionContext> _tabContext;
    Ref<AFeatureScene> _summaryScene;
    Ref<SingleAssetRegistry> _sceneAssetRegistry;
};

}  // namespace Taviolo
