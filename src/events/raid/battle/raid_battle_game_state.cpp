#include "events/raid/battle/raid_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "events/raid/battle/raid_battle_end_handler.h"
#include "player/model/player_prefs_keys.h"
#include "pve/raid/widgets/raid_important_mutators_widget.h"

namespace Taviolo {

REGISTER_TYPE(RaidBattleGameState);

namespace {

/// The battle names its players by one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xFF;

}  // namespace

void RaidBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                  Action finished) {
    const auto raid = Cast<TransitionContext>(context);
    const auto& reply = *raid->StartBattleResponse;
    BattleLib::LocalBattle::Bind(container, reply.player_id() & PLAYER_ID_MASK, reply.bootstrap_bytes());
    container.Bind<IBattleEndHandler, RaidBattleEndHandler>(raid);
    // The important effects of the battle's top bar ask the container for the raid.
    container.BindInstance<CurrentRaid>(New<CurrentRaid>(raid->RaidDefinition));
    if (finished) {
        finished();
    }
}

std::string RaidBattleGameState::AutoBattleStartsOnPrefKey() const {
    return PlayerPrefsKeys::AUTOBATTLE_ENABLED_RAID_PLAYER_PREF_KEY;
}

std::string RaidBattleGameState::AutoBattleSpeedPlayerPrefKey() const {
    return PlayerPrefsKeys::AUTOBATTLE_SPEED_RAID_PLAYER_PREF_KEY;
}

}  // namespace Taviolo
