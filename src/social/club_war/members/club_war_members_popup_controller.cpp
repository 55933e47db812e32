/*
 * Builds the rows of the war's member list and answers taps on them. Once the view has loaded, the
 * registered ids held by the war controller are matched against the roster of the club in the
 * context, and the rows go to the view before completion is reported. Taps arrive later as
 * dispatched actions and lead to another game state.
 */
#include "social/club_war/members/club_war_members_popup_controller.h"

#include "gamedata/gamedata_domain_controller.h"
#include "home/profile/player_profile_game_state.h"
#include "home/widgets/player_list_item.h"
#include "player/model/player_domain_controller.h"
#include "social/club_war/members/club_war_members_popup_view.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarMembersPopupController);

void ClubWarMembersPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    LoadView<ClubWarMembersPopupView>(
        {this, [this, completed](const Ref<ClubWarMembersPopupView>& view) {
             std::vector<Ref<PlayerListItemData>> members;
             const std::string& ownId = _playerDc->Record().id();
             if (_context && _context->Club) {
                 const auto& roster = _context->Club->roster();
                 // The outer loop runs over the ids, so rows follow the sign-up list and not the
                 // roster. An id without a roster entry gets no row: three ids with one missing
                 // give two rows.
                 for (const std::string& id : _clubWarDc->GetRegisteredPlayers()) {
                     for (const Serverproto::ClubRosterEntry& entry : roster) {
                         if (entry.player().id() == id) {
                             // An empty own id must not mark a row, since it would equal a roster
                             // entry whose id is empty too.
                             members.push_back(New<PlayerListItemData>(
                                 Share(entry.player()), !ownId.empty() && entry.player().id() == ownId));
                             break;
                         }
                     }
                 }
             }
             view->SetRegisteredMembers(std::move(members));
             completed();
         }});
}

void ClubWarMembersPopupController::HandleDispatchAction(DPlayerListItemClickedAction action) {
    if (action.ActionType == DPlayerListItemClickedAction::Type::Tapped) {
        EnterState<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(action));
    }
}

void ClubWarMembersPopupController::HandleDispatchAction(DPlayerListItemUtilityAction action) {
    if (action.ActionType == DPlayerListItemUtilityAction::Type::SendFriendGift) {
        EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
            OrEmpty(_gamedataDC->Constants().StoreTabs()).FriendGiftItemId()));
    }
}

}  // namespace Taviolo
