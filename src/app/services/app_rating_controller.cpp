/*
 * Waits for the first win of the campaign battle that the game data names, and then remembers that
 * a prompt is due until `ShowAppRatingPrompt` is called. That call loads the view under a scrim.
 * An answer, the back key, or a player record that already holds the battle shuts the controller
 * down, and nothing here sets it going again.
 */
#include "app/services/app_rating_controller.h"

#include "app/app_rating/app_rating_view.h"
#include "app/kit/outside_links.h"
#include "engine/device/application.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/services/contextual_message_controller.h"

namespace Taviolo {

REGISTER_TYPE(AppRatingController);

namespace {

const Gamedata::AppRatingData& TriggerOf(const GamedataDomainController& gamedata) {
    return Gamedata::OrEmpty(Gamedata::OrEmpty(gamedata.GetConstants()).AppRatingData());
}

}  // namespace

bool AppRatingController::CampaignIdentifierTriggersAppRating(
    const Gamedata::AppRatingData& trigger, const Serverproto::CampaignIdentifier& identifier) {
    // The trigger's indices are signed bytes, the identifier's are unsigned and 64 bits wide.
    // Without the sign test, -1 would turn into 18446744073709551615 and could equal a real value
    // of the identifier.
    const auto same = [](uint64_t index, int8_t triggerIndex) {
        return triggerIndex >= 0 && index == static_cast<uint64_t>(triggerIndex);
    };
    return identifier.campaign_id() == trigger.Campaign() && same(identifier.map_index(), trigger.Map()) &&
           same(identifier.node_index(), trigger.Node()) && same(identifier.battle_index(), trigger.Battle());
}

void AppRatingController::Initialize(Action finished) {
    _dispatchSystem->Register(this);
    finished();
}

// Also called by the handlers below, so it may run more than once; a second run finds `_view` null
// and releases nothing.
void AppRatingController::Shutdown() {
    _readyToShowAppRatingPrompt = false;
    _isShutdown = true;
    _loadScrim.Release();
    _dispatchSystem->Unregister(this);
    if (_view) {
        _viewController->Release(_view);
    }
    _view = nullptr;
}

bool AppRatingController::IsReadyToShowAppRatingPrompt() const {
    return _readyToShowAppRatingPrompt && !_contextualMessageController->IsCurrentMessageShowing();
}

void AppRatingController::ShowAppRatingPrompt() {
    if (!_readyToShowAppRatingPrompt) {
        return;
    }
    // Cleared before the load starts, so that a second call during it returns early instead of
    // loading another prompt.
    _readyToShowAppRatingPrompt = false;
    _loadScrim.Take(_dispatchSystem.Get());
    const auto loaded = [this](const Ref<AppRatingView>& view) {
        _view = view;
        _loadScrim.Release();
    };
    // The scrim has to come off on failure too. The flag stays cleared, so a failed load is tried
    // again only after another triggering win.
    const auto failed = [this] { _loadScrim.Release(); };
    _viewController->Load<AppRatingView>({this, loaded}, {this, &AppRatingController::IsShutdown}, true,
                                         nullptr, {this, failed});
}

void AppRatingController::HandleDispatchAction(DCampaignFirstTimeCompletedAction action) {
    if (action.CampaignIdentifier &&
        CampaignIdentifierTriggersAppRating(TriggerOf(*_gamedataDC), *action.CampaignIdentifier)) {
        _readyToShowAppRatingPrompt = true;
    }
}

void AppRatingController::HandleDispatchAction(DPlayerChangeAction action) {
    if (!action.Player) {
        return;
    }
    const Gamedata::AppRatingData& trigger = TriggerOf(*_gamedataDC);
    for (const auto& progress : action.Player->campaign_progress()) {
        // The entry's presence is enough to count as won; nothing else in it is looked at.
        if (CampaignIdentifierTriggersAppRating(trigger, progress.campaign_identifier())) {
            Shutdown();
            return;
        }
    }
}

void AppRatingController::HandleDispatchAction(DAppRatingViewAction action) {
    // The prompt is released before the store page opens. `OpenStorePage` needs only the injected
    // services, which `Shutdown` leaves in place.
    Shutdown();
    if (action.ActionType == DAppRatingViewAction::Type::Go) {
        OpenStorePage();
    }
}

void AppRatingController::HandleDispatchAction(UI::DViewAction action) {
    // The test of `_view` keeps a back action that carries no view from matching while no prompt
    // is shown.
    if (action.ActionType == UI::DViewAction::Type::Back && _view && action.View == _view) {
        HandleDispatchAction(DAppRatingViewAction{DAppRatingViewAction::Type::Cancel});
    }
}

void AppRatingController::OpenStorePage() {
    const Gamedata::AppRatingData& data = TriggerOf(*_gamedataDC);
    const bool isSamsungBuild = Application::Identifier() == s_samsungBundleId;
    _outsideLinks->Open(
        std::string(Gamedata::Str(isSamsungBuild ? data.SamsungUrl() : data.GooglePlayUrl())));
}

}  // namespace Taviolo
