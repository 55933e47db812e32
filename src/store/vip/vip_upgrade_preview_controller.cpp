/*
 * Runs the VIP offer popup: it loads the view, turns a tap on buy into a move to the store, and
 * logs how the offer fared. The context given to Initialize names the place the popup was opened
 * from, and both log steps depend on it. The buy step is logged before the state change, while the
 * controller still holds its context.
 */
#include "store/vip/vip_upgrade_preview_controller.h"

#include "gamedata/gamedata_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/screen/store_game_state.h"
#include "store/vip/vip_upgrade_preview_view.h"

namespace Taviolo {

REGISTER_TYPE(VipUpgradePreviewController);

// The names sent do not follow the enum's: HardAttempts goes out as PVE_ATTEMPTS and ClubDungeon
// as CLUB_CRAWL. A new source needs a case here, or it is logged with an empty name.
std::string_view VipUpgradePreviewController::AnalyticsText(Source source) {
    switch (source) {
        case Source::PveEnergy:
            return "PVE_ENERGY";
        case Source::GrandEnergy:
            return "GRAND_ENERGY";
        case Source::HardAttempts:
            return "PVE_ATTEMPTS";
        case Source::ClubDungeon:
            return "CLUB_CRAWL";
        case Source::DailyEvents:
            return "CHALLENGE";
        case Source::Tower:
            return "TOWER";
        case Source::Shipments:
            return "SHIPMENTS";
        case Source::DailyLogin:
            return "DAILY_LOGIN";
        case Source::Store:
            return "STORE";
        case Source::Home:
            return "HOME";
        case Source::PvpLobby:
            return "PVP_LOBBY";
        case Source::InventoryItemDetails:
            return "ITEM_DETAILS";
        case Source::DailyActivity:
            return "DAILY_ACTIVITY";
        case Source::SavedSquads:
            return "SAVED_SQUADS";
        case Source::PlayerProfile:
            return "PLAYER_PROFILE";
        default:
            return {};
    }
}

void VipUpgradePreviewController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // A missing or invalid source is just logged as an error. The popup still opens and can lead
    // to the store, and LogUpsell then stays silent.
    if (!_context || _context->TriggerSource == Source::Invalid) {
        LogError("Invalid context for VipUpgradePreviewController");
    }
    LoadView<VipUpgradePreviewView>({this, [completed](const Ref<VipUpgradePreviewView>&) { completed(); }});
}

void VipUpgradePreviewController::HandleDispatchAction(DVipUpgradePreviewViewAction action) {
    if (action.ActionType != DVipUpgradePreviewViewAction::Type::Buy) {
        return;
    }
    LogUpsell("VIP_UPSELL_ACCEPTED");
    const Gamedata::VipPerks* perks = _gamedataDc->GetVipPerks();
    // Without perks in the game data the link carries item id 0, and the store is entered all the
    // same.
    EnterState<StoreGameState>(
        New<StoreGameState::DeepLinkToItemContext>(perks ? perks->UpgradePreviewDeepLinkStoreDefId() : 0));
}

void VipUpgradePreviewController::ControllerClosing() {
    LogUpsell("VIP_UPSELL_DISMISSED");
}

// For a popup opened from HardAttempts, a tap on buy sends PROG, VIP_UPSELL_ACCEPTED and
// PVE_ATTEMPTS.
void VipUpgradePreviewController::LogUpsell(std::string_view step) const {
    if (!_context || _context->TriggerSource == Source::Invalid) {
        return;
    }
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .St1 = "PROG",
                                .St2 = std::string(step),
                                .St3 = std::string(AnalyticsText(_context->TriggerSource))});
}

}  // namespace Taviolo
