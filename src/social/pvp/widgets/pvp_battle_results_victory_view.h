#pragma once

#include <limits>

#include "framework/audio/audio_clip_group.h"
#include "social/pvp/widgets/pvp_battle_results_view.h"

namespace Taviolo {

/// The results of a PvP battle that was won, with fireworks that go on sounding while it shows.
class PvpBattleResultsVictoryView final : public APvpBattleResultsView {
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

/// The results of a PvP battle that was lost.
class PvpBattleResultsDefeatView final : public APvpBattleResultsView {};

}  // namespace Taviolo
