/*
 * Builds a table of dialogs, each entry pairing a case name and a dialog id with a callable that
 * raises it through the dispatch system. The fatal errors share one action and differ by its
 * reason, while maintenance and a lost connection dispatch actions of their own. Building the
 * table raises nothing; that waits until a caller invokes an entry's callable.
 */
#include "support/holding_dialogs.h"

#include <algorithm>
#include <stdexcept>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/model/account_actions.h"
#include "framework/rpc/service_actions.h"
#include "framework/states/game_state_actions.h"

namespace Taviolo {
namespace {

using Reason = DFatalAction::ReasonType;
using Ids = SystemDialogManager;

// The reason is captured by value, so the callable outlives this call. The id is kept as a bare
// pointer and must outlive the entry.
HoldingDialog Fatal(std::string name, const char* id, Reason reason, bool closesOnTap = true) {
    return {std::move(name), id,
            [reason](DispatchSystem& dispatch) { dispatch.Dispatch(DFatalAction{reason}); }, closesOnTap};
}

}  // namespace

// Both bans carry the same id, so only the name tells entries apart. The last two leave
// ClosesOnTap at its default, true.
std::vector<HoldingDialog> HoldingDialogs() {
    return {
        Fatal("GeneralFailure", Ids::FATAL_ERROR_DIALOG_ID, Reason::GeneralFailure),
        Fatal("UpdateRequired", Ids::UPDATE_REQUIRED_DIALOG_ID, Reason::InvalidClientVersion, false),
        Fatal("TemporaryBan", Ids::PLAYER_BANNED_DIALOG_ID, Reason::TemporaryBan, false),
        Fatal("PermanentBan", Ids::PLAYER_BANNED_DIALOG_ID, Reason::PermanentBan, false),
        Fatal("InvalidAuthToken", Ids::INVALID_AUTH_TOKEN_DIALOG_ID, Reason::InvalidAuthToken),
        Fatal("DiskFull", Ids::DISK_FULL_DIALOG_ID, Reason::DiskFull),
        Fatal("AssetBundleFail", Ids::ASSET_BUNDLE_FAIL_DIALOG_ID, Reason::AssetBundleFail),
        Fatal("AutoAuthTimedOut", Ids::AUTO_AUTH_TIMED_OUT_DIALOG_ID,
              Reason::AutoAuthenticateTimedOutAndroid),
        // Its button quits the game, which is a way on too.
        Fatal("AccountDeleted", Ids::ACCOUNT_DELETED_DIALOG_ID, Reason::AccountDeletedOrPendingDeletion,
              false),
        {"Maintenance", Ids::SERVER_MAINTENANCE_ID,
         [](DispatchSystem& dispatch) {
             dispatch.Dispatch(
                 DServerInMaintenanceModeAction{.UnderMaintenance = true, .MaintenanceDuration = "1 hour"});
         }},
        {"ConnectionLost", Ids::CONNECTION_FAILURE_DIALOG_ID,
         [](DispatchSystem& dispatch) { dispatch.Dispatch(DServiceNetworkFailureAction{"connectivity"}); }},
    };
}

HoldingDialog HoldingDialogNamed(const std::string& name) {
    const std::vector<HoldingDialog> all = HoldingDialogs();
    const auto found = std::ranges::find(all, name, &HoldingDialog::Name);
    if (found == all.end()) {
        // An unknown name throws here, before the end iterator could be dereferenced.
        throw std::invalid_argument("no holding dialog " + name);
    }
    // Returns a copy, since the table dies with this call.
    return *found;
}

}  // namespace Taviolo
