/*
 * Fills the two player panels after a friendly battle and repeats the firework sound on the
 * victory screen. ViewAssetLoaded prepares the avatars before ShowPlayerProfiles puts data into
 * them, and ViewShuttingDown undoes that and the button's listener. The victory view keeps its own
 * count-down, started in ViewShown and spent in TickUpdate.
 */
#include "social/pvp/friendly/social_pvp_battle_results_view.h"

#include "engine/text/literal_text.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "home/widgets/player_avatar.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "social/friends/screen/friend_list_item.h"

namespace Taviolo {

REGISTER_VIEW(SocialPvpBattleResultsView);
REGISTER_VIEW(SocialPvpBattleResultsVictoryView);
REGISTER_VIEW(SocialPvpBattleResultsDefeatView);

namespace {
constexpr size_t PLAYER_ENTRY = 0;
constexpr size_t OPPONENT_ENTRY = 1;
}  // namespace

void SocialPvpBattleResultsView::ViewAssetLoaded() {
    auto& fields = Fields();
    for (const PlayerInfo& info : fields.PlayerInfoList) {
        info.Avatar->Initialize(WidgetDependencies());
    }
    fields.ChallengeAgain->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DSocialPvpAction{DSocialPvpAction::Type::SendChallenge, nullptr});
         }});
}

void SocialPvpBattleResultsView::ViewShuttingDown() {
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    for (const PlayerInfo& info : fields.PlayerInfoList) {
        info.Avatar->Shutdown();
    }
    fields.ChallengeAgain->Clicked.Clear();
}

void SocialPvpBattleResultsView::ShowPlayerProfiles(const Message<Serverproto::PlayerProfileSimple>& opponent,
                                                    bool isVictory) {
    const std::vector<PlayerInfo>& list = Fields().PlayerInfoList;
    // Index 1 must exist, so a list of 0 or 1 entries shows nobody instead of being read past its
    // end.
    if (list.size() <= OPPONENT_ENTRY) {
        return;
    }
    // The friend gets the negated result, so exactly one of the two is shown as the winner.
    ShowPlayer(list[PLAYER_ENTRY], *ProtoUtil::ToSimpleProfile(_PlayerDC->Record()), isVictory);
    ShowPlayer(list[OPPONENT_ENTRY],
               opponent ? *opponent : Serverproto::PlayerProfileSimple::default_instance(), !isVictory);
}

void SocialPvpBattleResultsView::ShowPlayer(const PlayerInfo& info,
                                            const Serverproto::PlayerProfileSimple& profile, bool isWinner) {
    info.Avatar->SetData(profile);
    info.Level->SetText(_lm->Localize("HOME_PLAYER_LEVEL", profile.level()));
    info.UserName->SetText(LiteralText(profile.username()));
    info.WinnerShield->SetActive(isWinner);
    info.LooserShield->SetActive(!isWinner);
}

void SocialPvpBattleResultsVictoryView::ViewShown() {
    APvpBattleResultsView::ViewShown();
    // Until here the timer holds the largest float, so an earlier tick cannot sound a firework.
    _fireworkTimer = Fields().FireworkAudioPlayTimeS;
}

void SocialPvpBattleResultsVictoryView::TickUpdate() {
    APvpBattleResultsView::TickUpdate();
    _fireworkTimer -= Chronos::DeltaTimeS();
    if (_fireworkTimer <= 0.0f) {
        DispatchAudioPlay(Fields().FireworkAudio);
        // The overshoot is dropped: with 0.05 s left, a tick of 0.1 s gives -0.05, one sound plays
        // and the full time starts again.
        _fireworkTimer = Fields().FireworkAudioPlayTimeS;
    }
}

}  // namespace Taviolo
