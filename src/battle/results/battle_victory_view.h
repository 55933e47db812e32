#pragma once

#include "battle/results/battle_results_view.h"
#include "engine/animation/animation_player.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/badges/badge.h"
#include "framework/time/procrastinator.h"

namespace Taviolo {

/// The server has refused the squad for the next battle.
struct DNextBattleButtonDisableAction {};

/// Follows a battle that was won, with stars, fireworks and the way to the next one.
class BattleVictoryView final : public ABattleResultsView, public Handles<DNextBattleButtonDisableAction> {
public:
    struct AnimatedStar {
        SERIALIZED_OPTIONAL(Ref<Engine::AnimationClip>, AnimationClip);
        /// When each star sounds, in seconds.
        SERIALIZED(std::vector<float>, StarAudioDelay);
    };

    VIEW_FIELDS(ABattleResultsView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Button>, DailyActivitiesButton);
        SERIALIZED(Ref<Button>, SkipTutorialButton);
        SERIALIZED(Ref<CostButton>, NextBattleButton);
        SERIALIZED(Ref<SceneObject>, NextLimitedAttemptsContainer);
        SERIALIZED(Ref<Label>, NextLimitedAttemptsLabel);
        SERIALIZED(Ref<SceneObject>, StarsContainer);
        SERIALIZED(Ref<AnimationPlayer>, StarsAnimation);
        /// For one star, for two, and so on.
        SERIALIZED(std::vector<AnimatedStar>, AnimatedStars);
        SERIALIZED(std::vector<Ref<Audio::AudioClipGroup>>, StarAudio);
        SERIALIZED(Ref<Audio::AudioClipGroup>, FireworkAudio);
        SERIALIZED(float, FireworkAudioPlayTimeS, 0.7f);
    };

    void SetAllowNavigateAway(bool allow);
    void SetAllowTutorialSkip(bool allow);
    /// Either may be null.
    void SetCampaignProgressionData(const Gamedata::BattleNode* current, const Gamedata::BattleNode* next);
    void SetCampaignLimitedAttemptInfo(uint32_t currentAttempts, uint32_t nextAttempts);
    void SetData(const BattleResultsGameState::TransitionContext& context) override;
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    void UpdateCostButtons() override;
    void HandleDispatchAction(DNextBattleButtonDisableAction action) override;

    bool CanFieldASquad(const Gamedata::BattleNode& node) const;
    void AnimateStars();

    Inject<Procrastinator> _procrastinator{this};

    const Gamedata::BattleNode* _nextCampaignNode = nullptr;
    /// The server refused the squad for the next battle: no later change of the purse lights its button
    /// again.
    bool _nextBattleRefused = false;
    int32_t _starCount = 0;
    float _fireworkTimer = std::numeric_limits<float>::max();
};

}  // namespace Taviolo
