/*
 * Runs the raid details screen: it keeps one tab controller at a time, the HUD and the summary's
 * showcase scene. Entering stores the context and starts the tab view, whose callback loads the
 * first tab; later tabs arrive as dispatched selections and go through the same LoadTab. The
 * context object is shared by the tabs, so what one of them writes there is seen by the next. The
 * scene is loaded on the summary's first request and then kept until Exiting, so that switching
 * tabs does not load it again.
 */
#include "events/raid/details/raid_details_game_state.h"

#include "app/services/telemetry_translator.h"
#include "engine/scene/scene.h"
#include "events/raid/details/raid_details_tab_view.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/raid/select/raid_select_game_state.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/features/feature_scene.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab_actions.h"
#include "framework/tabs/tab_view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "home/services/hud_controller.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

// Each tab's controller is made by its name.
class RaidDetailsDetailsController;
class RaidDetailsRewardsController;
class RaidDetailsSummaryController;
class RaidDetailsUnitsController;

REGISTER_TYPE(RaidDetailsGameState);

// An index cast from the tab view may match no enumerator. It falls through to the empty type,
// which LoadTab treats as a tab without a controller.
Type RaidDetailsGameState::TabControllerType(Tabs tab) {
    switch (tab) {
        case Tabs::Summary:
            return TypeOf<RaidDetailsSummaryController>();
        case Tabs::Details:
            return TypeOf<RaidDetailsDetailsController>();
        case Tabs::Rewards:
            return TypeOf<RaidDetailsRewardsController>();
        case Tabs::Units:
            return TypeOf<RaidDetailsUnitsController>();
    }
    return {};
}

const char* RaidDetailsGameState::TabButtonName(int tabIndex) {
    switch (static_cast<Tabs>(tabIndex)) {
        case Tabs::Summary:
            return "BTN_SUMMARY";
        case Tabs::Details:
            return "BTN_DETAILS";
        case Tabs::Rewards:
            return "BTN_REWARDS";
        case Tabs::Units:
            return "BTN_UNITS";
    }
    return "";
}

void RaidDetailsGameState::Entering(const Ref<ITransitionContext>& context) {
    _dispatchSystem->Register(this);
    const auto details = Cast<RaidDetailsTransitionContext>(context);
    // Without a raid there is nothing to show, so the player is sent to the raid selection. The
    // tab view and the context stay unset, which is why Exiting and the tab handler check for
    // null.
    if (!details || !details->RaidDefinition) {
        _gameStateMachine->EnterState<RaidSelectGameState>(nullptr, DShowScrimAction::ForStateChange());
        return;
    }
    _tabViewController = Scope().Instantiate<TabViewController<RaidDetailsTabView>>();
    // Set before the tab view is initialized, because its callback leads to ShowHud, which reads
    // this context without a check.
    _tabContext = details;
    const Tabs tab = details->Tab;
    _tabViewController->Initialize(static_cast<int>(tab),
                                   {this, [this, tab, details] { LoadTab(tab, details); }});
    _sceneAssetRegistry = Scope().Instantiate<SingleAssetRegistry>();
}

void RaidDetailsGameState::Exiting() {
    AGameState::Exiting();
    _dispatchSystem->Unregister(this);
    if (_tabViewController) {
        _tabViewController->Shutdown();
        _tabViewController = nullptr;
    }
    if (_sceneAssetRegistry) {
        _sceneAssetRegistry->Unload();
    }
    if (_summaryScene) {
        _summaryScene->Shutdown();
        _summaryScene = nullptr;
    }
}

void RaidDetailsGameState::LoadTab(Tabs tab, const Ref<RaidDetailsTransitionContext>& context) {
    // The previous tab's controller is shut down before the next one is made, so two tabs are not
    // live at once.
    ShutdownController();
    _dispatchSystem->Dispatch(DRaidDetailsShowBackgroundAction{tab == Tabs::Details || tab == Tabs::Units});
    const Type controller = TabControllerType(tab);
    // An unknown tab and a controller that could not be made both end in uncovering the screen,
    // but only the second is logged. The HUD is shown in either case.
    if (!controller || !CreateAndRegisterController(controller, context)) {
        if (controller) {
            LogError("Could not make the raid tab's controller {0}", controller.FullName());
        }
        // No start comes to end the cover of the way here.
        UncoverWithoutAController();
    }
    ShowHud();
}

// Adds the raid's own currency and then the start cost of each tier to a HUD without the usual
// currency and energy. An id of 0 means none, and an id missing from the game data is left out:
// with no raid currency and tier costs 0 and 7, only item 7 is added, if it is known.
void RaidDetailsGameState::ShowHud() {
    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    const auto& definition = *_tabContext->RaidDefinition;
    if (definition.hud_currency_id() != 0) {
        if (const Gamedata::InventoryItem* item =
                _gamedataDC->GetInventoryItem(definition.hud_currency_id())) {
            hud.AppendCustomData(item);
        }
    }
    for (const Serverproto::RaidTier& tier : definition.tiers()) {
        if (tier.start_cost_id() == 0) {
            continue;
        }
        if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(tier.start_cost_id())) {
            hud.AppendCustomData(item);
        }
    }
    _hudController->Configure(hud);
    _hudController->Show(true);
}

void RaidDetailsGameState::HandleDispatchAction(DTabViewIndexSelectedAction action) {
    if (!_tabContext) {
        return;
    }
    // Cleared before LoadTab hands the same context on, so the popup history of the tab being left
    // does not reach the next one.
    _tabContext->PopupHistory.reset();
    const auto status = _raidDC->GetStatusForRaid(_tabContext->RaidDefinition);
    // A raid in progress is logged under the id made from its status, and any other raid under its
    // definition's id: definition 42 without a status is logged as "42".
    const std::string name = status && status->current_state() == Serverproto::IN_PROGRESS
                                 ? _telemetryTranslator->TelemetryActiveRaidId(status)
                                 : std::to_string(_tabContext->RaidDefinition->id());
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .Name = name,
                                .St1 = "PROG",
                                .St2 = TabButtonName(action.TabIndex),
                                .St3 = "RAID",
                                .Data = {{"CLUB_ID", _playerDC->Player()->club_id()}}});
    LoadTab(static_cast<Tabs>(action.TabIndex), _tabContext);
}

void RaidDetailsGameState::HandleDispatchAction(DRequestSummarySceneAction action) {
    // A kept scene is shown again and returned at once. The request's environment path is not
    // compared with the one it was loaded from.
    if (_summaryScene) {
        _summaryScene->Show(true);
        if (action.Callback) {
            action.Callback(_summaryScene);
        }
        return;
    }
    LoadSummaryScene(action);
}

void RaidDetailsGameState::LoadSummaryScene(const DRequestSummarySceneAction& request) {
    if (!_sceneAssetRegistry) {
        return;
    }
    _sceneAssetRegistry->Unload();
    // The request is captured by value, because the load can finish after the caller's reference
    // has gone.
    const auto loaded = [this, request](const Ref<AssetHandle>& handle) {
        Ref<AFeatureScene> scene;
        if (handle && handle->GetScene()) {
            Scene::SetActive(handle->GetScene());
            for (const Ref<SceneObject>& root : handle->GetScene()->Roots()) {
                if (const auto found = root->GetComponent<AFeatureScene>()) {
                    scene = found;
                    break;
                }
            }
        }
        if (!scene) {
            // The summary waits for its scene, so it hears of the failure and goes on without one.
            LogError("Fatal error loading a scene");
            if (request.Callback) {
                request.Callback(nullptr);
            }
            // The kept scene stays null here, so the next request tries the load again.
            return;
        }
        // Dependencies are injected before Initialize, so the scene can use them there.
        scene->GetSceneObject()->InjectFrom(Scope());
        scene->Initialize();
        scene->Show(true);
        // Stored before the callbacks run, so a request made from inside one of them finds this
        // scene and does not start another load. The initializing callback goes first, and the
        // general one then gets a scene that is already set up.
        _summaryScene = scene;
        if (request.InitializeCallback) {
            request.InitializeCallback(scene);
        }
        if (request.Callback) {
            request.Callback(scene);
        }
    };
    // The callback is tied weakly to this state, because the load may outlast it and the lambda
    // works on its members.
    _sceneAssetRegistry->GetAsset(request.EnvironmentPath, false, {Weak{this}, loaded});
}

}  // namespace Taviolo
