/*
 * Prepares the container for one expedition battle from the reply that started it, then names the
 * preferences that keep this mode's autobattle choices.
 */
#include "events/expedition/battle/club_expedition_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "events/expedition/battle/club_expedition_battle_end_handler.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

REGISTER_TYPE(ClubExpeditionBattleGameState);

namespace {

/// The battle names its players by one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xFF;

}  // namespace

void ClubExpeditionBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                            Action finished) {
    const auto expedition = Cast<TransitionContext>(context);
    const auto& reply = *expedition->StartBattleResponse;
    // The id is cut to its lowest byte, so a player id of 300 enters the battle as 44. The reply
    // must be there: it was read through its pointer above without a check.
    BattleLib::LocalBattle::Bind(container, reply.player_id() & PLAYER_ID_MASK, reply.bootstrap_bytes());
    container.Bind<IBattleEndHandler, ClubExpeditionBattleEndHandler>(expedition);
    if (finished) {
        // Called last, when both the battle and its end handler are bound.
        finished();
    }
}

std::string ClubExpeditionBattleGameState::AutoBattleStartsOnPrefKey() const {
    return PlayerPrefsKeys::AUTOBATTLE_ENABLED_CLUB_EXPEDITION_PLAYER_PREF_KEY;
}

std::string ClubExpeditionBattleGameState::AutoBattleSpeedPlayerPrefKey() const {
    return PlayerPrefsKeys::AUTOBATTLE_SPEED_CLUB_EXPEDITION_PLAYER_PREF_KEY;
}

}  // namespace Taviolo
