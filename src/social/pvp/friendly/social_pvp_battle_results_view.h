#pragma once

#include <limits>
#include <vector>

#include "engine/ui/button.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"
#include "social/pvp/widgets/pvp_battle_results_view.h"

namespace Taviolo {

class PlayerAvatar;
class PlayerDomainController;

/// Both players of a friendly battle, the winner under a shield, and the button to challenge the same
/// friend again. The player is the first entry, the friend the second.
class SocialPvpBattleResultsView final : public AStandardView {
public:
    struct PlayerInfo {
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, Avatar);
        SERIALIZED(Ref<Label>, Level);
        SERIALIZED(Ref<Label>, UserName);
        SERIALIZED(Ref<SceneObject>, WinnerShield);
        SERIALIZED(Ref<SceneObject>, LooserShield);
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<PlayerInfo>, PlayerInfoList);
        SERIALIZED(Ref<Button>, ChallengeAgain);
    };

    bool WillHandleBackButton() const override { return false; }

    void ShowPlayerProfiles(const Message<Serverproto::PlayerProfileSimple>& opponent, bool isVictory);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ShowPlayer(const PlayerInfo& info, const Serverproto::PlayerProfileSimple& profile, bool isWinner);

    Inject<PlayerDomainController> _PlayerDC{this};
};

/// The results of a friendly battle that was won, with fireworks that go on sounding while it shows.
class SocialPvpBattleResultsVictoryView final : public APvpBattleResultsView {
public:
    VIEW_FIELDS(APvpBattleResultsView) {
        SERIALIZED(Ref<Audio::AudioClipGroup>, FireworkAudio);
        SERIALIZED(float, FireworkAudioPlayTimeS, 0.7f);
    };

    void TickUpdate() override;

private:
    void ViewShown() override;

    float _fireworkTimer = std::numeric_limits<float>::max();
};

/// The results of a friendly battle that was lost.
class SocialPvpBattleResultsDefeatView final : public APvpBattleResultsView {};

}  // namespace Taviolo
