#pragma once

#include <cstdint>

#include "engine/animation/animation_player.h"
#include "engine/ui/raw_image.h"
#include "framework/views/view.h"
#include "framework/widgets/tally_label.h"

namespace Tessark {
class Procrastinator;
}

namespace Taviolo {

class GamedataDomainController;

/// Shown before the results when a PvP battle moved the player into another league, up or down: the old
/// league's icon gives way to the new one, and the score counts on after the animation.
class PvpBattleResultsRankView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, RankUpLabel);
        SERIALIZED(Ref<TallyLabelUnsigned>, ScoreTallyLabel);
        SERIALIZED(float, TallyDuration, 0.5f);
        SERIALIZED(float, TallyEndOfAnimClipOffset, 0.0f);
        SERIALIZED(Ref<RawImage>, OldRankIcon);
        SERIALIZED(Ref<RawImage>, CurrentRankIcon);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<AnimationPlayer>, Animation);
        SERIALIZED(Ref<AnimationClip>, RankUpAnimClip);
        SERIALIZED(Ref<AnimationClip>, DidNotRankUpAnimClip);
        SERIALIZED(Ref<Label>, NewLeagueLabel);
    };

    void SetPvpScore(uint64_t oldScore, uint64_t newScore);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Procrastinator> _procrastinator{this};
};

}  // namespace Taviolo
