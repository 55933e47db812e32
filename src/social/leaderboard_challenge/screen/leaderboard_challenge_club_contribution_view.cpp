/*
 * Draws the club contribution popup: a header with the club's name, crest and member count, above
 * a scrolling list of members. Loading the asset wires the list to the view's callbacks, and
 * `SetData` later stores the entries and tells the list how many there are. The list then asks for
 * rows by index, and `BindRow` fills each from the stored entries. Taps leave as dispatched
 * actions, so neither the row nor the view changes screens itself.
 */
#include "social/leaderboard_challenge/screen/leaderboard_challenge_club_contribution_view.h"

#include "app/kit/tween_util.h"
#include "engine/scene/scene_object.h"
#include "engine/text/literal_text.h"
#include "engine/tween/tween_sequence.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_avatar.h"
#include "player/model/player_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"

namespace Taviolo {

REGISTER_VIEW(LeaderboardChallengeClubContributionView);
REGISTER_TYPE(LeaderboardChallengeContributionListItem);

void LeaderboardChallengeContributionListItem::Initialize(
    const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _avatar->Initialize(dependencies);
    _button->Clicked.Add({this, &LeaderboardChallengeContributionListItem::Tapped});
}

// Undoes `Initialize`. With `_dispatch` cleared, a late call to `Tapped` does nothing.
void LeaderboardChallengeContributionListItem::Shutdown() {
    _button->Clicked.Clear();
    _avatar->Shutdown();
    _dispatch = nullptr;
}

void LeaderboardChallengeContributionListItem::SetData(const Ref<ClubContribution>& entry, bool highlight,
                                                       int index) {
    // A row can be bound again to another entry, so the tap handler reads the entry from here and
    // is not tied to one player when the row is initialized.
    _target = entry;
    const Serverproto::PlayerProfileSimple& player = *entry->Player;
    _points->SetText(_lm->Localize("LC_SCORE", entry->Points));
    _playerName->SetText(LiteralText(player.username()));
    _avatar->SetData(player);
    _level->SetText(std::to_string(player.level()));
    _clubLeaderIcon->SetActive(entry->IsClubLeader);
    // The highlight wins over the striping. Otherwise index 0 takes the even color, index 1 the
    // odd one, and so on.
    _background->SetColor(highlight ? _highlightColor : index % 2 == 0 ? _evenColor : _oddColor);
}

void LeaderboardChallengeContributionListItem::Tapped() {
    if (_dispatch && _target) {
        // `LeaderboardChallengeController` answers this by opening the player's profile, since the
        // target is not a club.
        _dispatch->Dispatch(DLeaderboardChallengeShowTargetAction{_target->Player->id(), false});
    }
}

void LeaderboardChallengeClubContributionView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _clubAvatarRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    auto& fields = Fields();
    // The callbacks must be in place before `SetData` gives the list a count, because rows are
    // created and filled through them.
    fields.ClubMemberRect->Initialize<LeaderboardChallengeContributionListItem>(
        {this, &LeaderboardChallengeClubContributionView::BindRow},
        {this, &LeaderboardChallengeClubContributionView::InitializeRow});
    fields.GotoClubButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DLeaderboardChallengeClubContributionViewAction{
                 DLeaderboardChallengeClubContributionViewAction::Type::OpenClub,
                 _club ? _club->id() : std::string()});
         }});
}

void LeaderboardChallengeClubContributionView::ViewShown() {
    APopupView::ViewShown();
    if (const Ref<CanvasGroup>& root = Fields().AnimationRoot) {
        // The popup can be shown again while an earlier animation still runs. That one is killed
        // first so that two sequences do not drive the same root.
        if (_popInTween) {
            _popInTween->Kill();
        }
        _popInTween = TweenUtil::CreatePopInSequence(root);
        if (_popInTween) {
            _popInTween->Restart();
        }
    }
}

void LeaderboardChallengeClubContributionView::ViewShuttingDown() {
    // The view may be shut down before its asset has loaded, and then there are no fields to
    // unhook.
    if (HasFields()) {
        Fields().GotoClubButton->Clicked.Clear();
        Fields().ClubMemberRect->Shutdown();
    }
    if (_popInTween) {
        _popInTween->Kill();
    }
    _popInTween = nullptr;
    if (_clubAvatarRegistry) {
        _clubAvatarRegistry->Unload();
    }
    _data.clear();
    APopupView::ViewShuttingDown();
}

void LeaderboardChallengeClubContributionView::SetData(std::vector<Ref<ClubContribution>> clubContributions,
                                                       const Message<Serverproto::Club>& club) {
    _club = club;
    // Stored before `SetDataCount`, since binding a row reads `_data`.
    _data = std::move(clubContributions);
    auto& fields = Fields();
    fields.ClubName->SetText(club ? LiteralText(club->name()) : std::string());
    fields.ClubMemberRect->SetDataCount(static_cast<int>(_data.size()), true);
    TextUtil::SetFraction(fields.ClubMembersFraction, club ? club->roster_size() : 0,
                          _gamedataDC->Constants().ClubMaxRosterSize());
    // The sticky row is an index into the previous data, so it is dropped before the new one is
    // looked for. If the player has no entry, no row stays pinned.
    fields.ClubMemberRect->ClearSticky();
    for (size_t index = 0; index < _data.size(); ++index) {
        if (IsOwn(*_data[index])) {
            fields.ClubMemberRect->MakeSticky(static_cast<int>(index));
            break;
        }
    }
    if (club) {
        // An avatar id without an inventory item gives null, and the crest's image is then left as
        // it is.
        if (const Gamedata::InventoryItem* crest =
                _gamedataDC->GetInventoryItem(club->settings().avatar_id(), false)) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(crest->Icon()), _clubAvatarRegistry,
                                                    fields.ClubAvatar);
        }
    }
}

bool LeaderboardChallengeClubContributionView::IsOwn(const ClubContribution& entry) const {
    // Used both to pin the player's row and to highlight it, so the two agree.
    return entry.Player && entry.Player->id() == _playerDC->Record().id();
}

void LeaderboardChallengeClubContributionView::InitializeRow(
    const Ref<LeaderboardChallengeContributionListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void LeaderboardChallengeClubContributionView::BindRow(
    const Ref<LeaderboardChallengeContributionListItem>& row, int index) {
    // Guards against an index outside the current entries, for which the row keeps what it showed
    // before.
    if (!IsValidIndex(_data, index)) {
        return;
    }
    const Ref<ClubContribution>& entry = _data[static_cast<size_t>(index)];
    row->SetData(entry, IsOwn(*entry), index);
}

}  // namespace Taviolo
