/*
 * Registers battle services in the given container, three with its default lifetime and two as
 * transient.
 */
#include "battle/battle_installer.h"

#include "battle/services/battle_buff_icon_pressed_popup_controller.h"
#include "battle/services/battle_invite_message_controller.h"
#include "battle/services/battle_restriction_utility.h"
#include "battle/services/battle_state_transition_controller.h"
#include "battle/services/remote_battle_state_transition_controller.h"
#include "engine/di/container.h"

namespace Taviolo {

void InstallBattle(Container& container) {
    container.Bind<BattleStateTransitionController>();
    container.Bind<RemoteBattleStateTransitionController>();
    container.Bind<BattleInviteMessageController>();
    // Transient in the usual sense of dependency injection: each request gets a new object, so
    // state kept in one is not shared.
    container.Bind<BattleRestrictionUtility>().Transient();
    container.Bind<BattleBuffIconPressedPopupController>().Transient();
}

}  // namespace Taviolo
