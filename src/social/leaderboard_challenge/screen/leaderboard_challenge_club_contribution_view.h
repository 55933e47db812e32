/*
 * Declares the popup's view and the row it repeats for each member. The view owns the entries and
 * hands one to a row whenever the list binds it, together with the row's index and whether it is
 * the player's own. Both types share the controller's `ClubContribution`, so the data passes from
 * the controller to a row without being converted again.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_club_contribution_controller.h"

namespace Tessark {
class DispatchSystem;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Engine {
class TweenSequence;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerAvatar;
class PlayerDomainController;

/// One member's row of a club's contributions: who, their level, their points.
class LeaderboardChallengeContributionListItem final : public WrappedScrollRectListItem {
public:
    using ClubContribution = LeaderboardChallengeClubContributionController::ClubContribution;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    // `highlight` marks the player's own row, and `index` matters only for the alternating
    // background.
    void SetData(const Ref<ClubContribution>& entry, bool highlight, int index);

private:
    void Tapped();

    SERIALIZED(Ref<Label>, _points);
    SERIALIZED(Ref<Label>, _playerName);
    SERIALIZED(Ref<Label>, _level);
    SERIALIZED(Ref<Taviolo::PlayerAvatar>, _avatar);
    SERIALIZED(Ref<Image>, _background);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<SceneObject>, _clubLeaderIcon);
    // The three colors default to white, so rows look alike until the asset sets them.
    SERIALIZED(Color, _highlightColor, Color::White());
    SERIALIZED(Color, _evenColor, Color::White());
    SERIALIZED(Color, _oddColor, Color::White());
    Ref<LocalizationManager> _lm;
    // The entry shown at the moment, replaced on each binding. Null until the first one, when a
    // tap does nothing.
    Ref<ClubContribution> _target;
    Ref<DispatchSystem> _dispatch;
};

/// A club's members with the points each gave to a challenge, the player's row pinned, and the way to the
/// club.
class LeaderboardChallengeClubContributionView final : public APopupView {
public:
    using ClubContribution = LeaderboardChallengeClubContributionController::ClubContribution;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, ClubMemberRect);
        SERIALIZED(Ref<RawImage>, ClubAvatar);
        SERIALIZED(Ref<Label>, ClubName);
        SERIALIZED(Ref<Label>, ClubMembersFraction);
        SERIALIZED(Ref<Button>, GotoClubButton);
        // May be absent from the asset, in which case the popup appears without its animation.
        SERIALIZED_OPTIONAL(Ref<CanvasGroup>, AnimationRoot);
    };

    // Needs the asset to be loaded, as it writes straight to the fields. `club` may be null: the
    // name is then empty and the member count 0.
    void SetData(std::vector<Ref<ClubContribution>> clubContributions,
                 const Message<Serverproto::Club>& club);

    const std::vector<Ref<ClubContribution>>& Data() const { return _data; }

private:
    void ViewAssetLoaded() override;
    void ViewShown() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<LeaderboardChallengeContributionListItem>& row);
    void BindRow(const Ref<LeaderboardChallengeContributionListItem>& row, int index);
    bool IsOwn(const ClubContribution& entry) const;

    Message<Serverproto::Club> _club;
    std::vector<Ref<ClubContribution>> _data;
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    // Holds the crest's texture for this view, and is unloaded when the view shuts down.
    Ref<SingleAssetRegistry> _clubAvatarRegistry;
    Ref<TweenSequence> _popInTween;
};

}  // namespace Taviolo
