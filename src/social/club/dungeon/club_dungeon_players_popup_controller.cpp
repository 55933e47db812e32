/*
 * Turns the player profiles carried by the popup's context into list rows, passes them to the view
 * once it has loaded, and opens a profile when a row is tapped. The context is kept so that
 * GetCurrentContext can return it.
 */
#include "social/club/dungeon/club_dungeon_players_popup_controller.h"

#include "home/profile/player_profile_game_state.h"
#include "home/widgets/player_list_item.h"
#include "player/model/player_domain_controller.h"
#include "social/club/dungeon/club_dungeon_players_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonPlayersPopupController);

void ClubDungeonPlayersPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    LoadView<ClubDungeonPlayersPopupView>(
        {this, [this, completed](const Ref<ClubDungeonPlayersPopupView>& view) {
             std::vector<Ref<PlayerListItemData>> rows;
             const std::string& ownId = _playerDc->Record().id();
             // Without a context of the expected type the list stays empty, and the view still
             // gets its data and shows a count of 0.
             if (_context) {
                 for (const auto& profile : _context->Players) {
                     // The flag marks the row whose profile id equals the local player's.
                     rows.push_back(New<PlayerListItemData>(profile, profile->id() == ownId));
                 }
             }
             view->SetData(std::move(rows));
             completed();
         }});
}

void ClubDungeonPlayersPopupController::HandleDispatchAction(DPlayerListItemClickedAction action) {
    // Other actions from a row are ignored here.
    if (action.ActionType == DPlayerListItemClickedAction::Type::Tapped) {
        EnterState<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(action));
    }
}

}  // namespace Taviolo
