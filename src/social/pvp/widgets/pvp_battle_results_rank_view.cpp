/*
 * Plays the move from an old score to a new one: the leagues of both scores pick the icons and the
 * animation clip, and the score starts counting once the clip is over. SetPvpScore needs the
 * loaded template, while Continue only dispatches an action for others to handle.
 */
#include "social/pvp/widgets/pvp_battle_results_rank_view.h"

#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/pvp/model/pvp_actions.h"

namespace Taviolo {

REGISTER_VIEW(PvpBattleResultsRankView);

void PvpBattleResultsRankView::ViewAssetLoaded() {
    Fields().ContinueButton->Clicked.Add({this, [this] {
                                              _dispatchSystem->Dispatch(DPvpBattleResultsRankViewAction{
                                                  DPvpBattleResultsRankViewAction::Type::Continue});
                                          }});
}

void PvpBattleResultsRankView::ViewShuttingDown() {
    Fields().ContinueButton->Clicked.Clear();
}

void PvpBattleResultsRankView::SetPvpScore(uint64_t oldScore, uint64_t newScore) {
    const Gamedata::PvpRank* oldLeague = _gamedataDc->GetPvpRankFromScore(oldScore);
    const Gamedata::PvpRank* newLeague = _gamedataDc->GetPvpRankFromScore(newScore);
    // Leaves before any field is touched. Continue still works, as ViewAssetLoaded has already
    // wired it.
    if (oldLeague == nullptr || newLeague == nullptr) {
        LogError("No league for the score {0} or {1}", oldScore, newScore);
        return;
    }
    AssetUtil::LoadTextureAssetIntoRawImage(Str(newLeague->Icon()), _assetRegistry, Fields().CurrentRankIcon);
    const Ref<TallyLabelUnsigned>& tally = Fields().ScoreTallyLabel;
    tally->SetTallyValues(oldScore, newScore);
    tally->SetDuration(Fields().TallyDuration);

    const bool changed = oldLeague->Id() != newLeague->Id();
    Fields().NewLeagueLabel->GetSceneObject()->SetActive(changed);
    Ref<AnimationClip> clip = Fields().DidNotRankUpAnimClip;
    if (changed) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(oldLeague->Icon()), _assetRegistry, Fields().OldRankIcon);
        clip = Fields().RankUpAnimClip;
        Fields().NewLeagueLabel->SetText(_lm->Localize(Str(newLeague->RankNameKey())));
    }
    Fields().Animation->Play(clip);
    // With a clip of 2 seconds and an offset of 0.5 the count starts after 2.5 seconds; a negative
    // offset starts it before the clip ends. It then runs for TallyDuration.
    _procrastinator->Delay({Weak{this}, [tally] { tally->Tally(); }},
                           clip->Length() + Fields().TallyEndOfAnimClipOffset);
}

}  // namespace Taviolo
