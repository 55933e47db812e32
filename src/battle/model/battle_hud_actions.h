#pragma once

// What the controls of a battle, and of its results screen, report and ask for.

#include <optional>
#include <string>

#include "battle/model/battle_records.h"
#include "gamedata/tables.h"

namespace Engine {
class RectTransform;
}

namespace Taviolo {

class BattleAbilityCardWidget;
class BattleUnit;

struct DBattleAutoBattleAction {
    enum class Type { ToggleSpeed, TogglePlay };
    Type ActionType{};
    std::optional<bool> IsPlayOn{};
};

struct DBattleAbilityCardWidgetAction {
    enum class Type { Click, LongPress };
    Type ActionType{};
    Ref<BattleAbilityCardWidget> BattleAbilityCard{};
};

/// The preference under this key has changed.
struct DBattleAbilityCamerasSettingChangedAction {
    static constexpr const char* PREF_KEY = "BATTLE_ABILITY_CAMERAS_ENABLED";
};

struct DBattleSetAbilityCamerasDisableAction {
    bool ForceDisableAbilityCamera = false;
};

struct DBattleChoiceDecidedAction {
    uint64_t ChoiceId = 0;
    bool Accepted = false;
};

struct DBattleSendEmoteAction {
    uint64_t EmoteId = 0;
};

/// The current turn has lasted long enough to show that the replay has caught up with the battle.
struct DPlayerThinkingHeartbeatAction {};

/// The boss HUD shows this unit's health from now on.
struct DDisableHealthBarAction {
    Ref<BattleUnit> Unit{};
};

struct DShowAuraAction {
    const Gamedata::Aura* Aura = nullptr;
    Ref<RectTransform> Position{};
    Message<BattleBootstrap::Unit> Unit{};
    int32_t AbilityId = 0;
};

struct DHideAuraAction {
    uint64_t AuraId = 0;
};

struct DShowBattleChoiceIconAction {
    Ref<RectTransform> Position{};
    std::string AssetId{};
    std::string NameKey{};
    std::string DescriptionKey{};
    std::string ProgressDescription{};
    uint32_t ProgressCurrent = 0;
    uint32_t ProgressGoal = 0;
    std::string ExpireDurationRemainingDescription{};
    uint32_t ExpireDurationRemaining = 0;
};

struct DShowBattleBuffIconPressedPopupAction {
    std::string BuffIconLocNameKey{};
};

enum class BuffIconType { INVALID };

struct DStartBuffIconTimerAction {
    uint32_t Id = 0;
    uint8_t TargetUnitId = 0;
    float DurationS = 0.0f;
    Taviolo::BuffIconType BuffIconType{};
};

struct DEndBuffIconTimerAction {
    uint32_t Id = 0;
    uint8_t TargetUnitId = 0;
};

struct DBattleResultsViewAction {
    enum class Type { Continue, Inventory, DailyActivities, NextBattle, ReplayBattle };
    Type ActionType{};
};

struct DBattleVictoryViewAction {
    enum class Type { PromptSkipTutorial };
    Type ActionType{};
};

}  // namespace Taviolo
