/*
 * Looks up the item named by the context and, if it is a profile trophy, loads the celebration
 * view for it. The completed callback runs on either path: just before closing on a bad item, or
 * once the view has its data.
 */
#include "home/trophies/profile_trophy_celebration_controller.h"

#include "gamedata/gamedata_domain_controller.h"
#include "home/trophies/profile_trophy_celebration_view.h"

namespace Taviolo {

REGISTER_TYPE(ProfileTrophyCelebrationController);

void ProfileTrophyCelebrationController::Initialize(const Ref<ITransitionContext>& context,
                                                    Action completed) {
    APopupController::Initialize(context, completed);
    const auto given = Cast<Context>(context);
    // A context of another type counts as item 0, which skips the lookup and ends in the error
    // branch.
    const uint64_t itemId = given ? given->ItemId : 0;
    const Gamedata::InventoryItem* item = itemId != 0 ? _gamedataDC->GetInventoryItem(itemId, true) : nullptr;
    if (item == nullptr || item->Type() != Gamedata::InventoryItemType::ProfileTrophy) {
        LogError("Invalid item for profile trophy celebration {0}", itemId);
        completed();
        Close();
        return;
    }
    LoadView<ProfileTrophyCelebrationView>(
        {this, [item, completed](const Ref<ProfileTrophyCelebrationView>& view) {
             view->SetData(item);
             completed();
         }});
}

}  // namespace Taviolo
