#include "battle/flow/battle_game_state.h"

#include "app/services/feature_lock_controller.h"

namespace Taviolo {

Ref<BattleConfig> ABattleGameState::CreateConfig() const {
    const bool isAutoUnlocked =
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::AutoBattle, false);
    const bool isQuitUnlocked = _featureLockController->IsUnlocked(QuitLockableFeature(), false);
    const auto config = New<BattleConfig>();
    config->ShowRounds = ShowRounds();
    config->AutoBattleEnabled = AutoBattleEnabled() && isAutoUnlocked;
    config->IgnoreAutoBattlePref = IgnoreAutoBattlePref();
    config->BattleSpeedToggleEnabled = BattleSpeedToggleEnabled() && isAutoUnlocked;
    config->AutoBattleStartsOnPrefKey = AutoBattleStartsOnPrefKey();
    config->DefaultBattleSpeed = DefaultBattleSpeed();
    config->AutoBattleSpeedPlayerPrefKey = AutoBattleSpeedPlayerPrefKey();
    config->ShowCardsImmediately = ShowCardsImmediately();
    config->AllowMenu = AllowMenu();
    config->AllowQuit = AllowQuit() && isQuitUnlocked;
    config->QuitReason = QuitReason();
    config->UseRemoteControlForQuit = UseRemoteControlForQuit();
    config->AllowPause = AllowPause();
    config->ShowEnvironmentImmediately = ShowEnvironmentImmediately();
    config->AllowEmotes = AllowEmotes();
    config->PlayVictoryOnDefeat = PlayVictoryOnDefeat();
    config->AllowReversedPositions = AllowReversedPositions();
    config->ShowClubChatPreview = ShowClubChatPreview();
    return config;
}

}  // namespace Taviolo
