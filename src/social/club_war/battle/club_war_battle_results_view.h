#pragma once

#include <limits>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/ui/button.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class ClubWarTeamHudWidget;

/// What the victory and the defeat view of a club war attack share: both clubs' scores tallying up, why the
/// battle ended, the server's refusal when there was one, and the ways on.
class AClubWarBattleResultsView : public AStandardView {
public:
    struct ClubWarBattleResultsViewSerializedFields : ViewSerializedFields {
        SERIALIZED(Ref<Taviolo::ClubWarTeamHudWidget>, AttackerScore);
        SERIALIZED(Ref<Taviolo::ClubWarTeamHudWidget>, DefenderScore);
        SERIALIZED_OPTIONAL(Ref<AnimationPlayer>, ShowAnimation);
        SERIALIZED(Ref<Label>, EndReasonLabel);
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<Button>, InventoryButton);
        SERIALIZED(Ref<SceneObject>, AlertContainer);
        SERIALIZED(Ref<Label>, AlertLabel);
        SERIALIZED(Ref<Button>, AlertDismissButton);
        /// What tells of the result as the server counted it, the claim and both clubs' scores: hidden when
        /// the server refused to count it, so that no claim and no empty score stays once the alert is gone.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, CountedResultRoot);
    };
    using SerializedFields = ClubWarBattleResultsViewSerializedFields;
    SerializedFields& Fields() const { return FieldsAs<SerializedFields>(); }

    bool WillHandleBackButton() const final { return false; }

    virtual void TickUpdate() {}
    void SetData(const ClubWarBattleResultsGameState::TransitionContext& context);
    void HideAlert();

    /// The text of the reason, empty for one that needs no telling.
    static const char* EndReasonKey(BattleUpdate::BattleEnded::Reason reason);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void Choose(int type);

    Inject<ABadgingController> _badgingController{this};
};

/// The results of a won attack, with fireworks that go on sounding while it shows.
class ClubWarBattleResultsVictoryView final : public AClubWarBattleResultsView {
public:
    struct SerializedFields : ClubWarBattleResultsViewSerializedFields {
        SERIALIZED(Ref<Button>, DailyActivitiesButton);
        SERIALIZED(Ref<Audio::AudioClipGroup>, FireworkAudio);
        SERIALIZED(float, FireworkAudioPlayTimeS, 0.7f);
    };
    SerializedFields& Fields() const { return FieldsAs<SerializedFields>(); }

    void TickUpdate() override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

    float _fireworkTimer = std::numeric_limits<float>::max();
};

/// The results of a lost attack.
class ClubWarBattleResultsDefeatView final : public AClubWarBattleResultsView {};

}  // namespace Taviolo
