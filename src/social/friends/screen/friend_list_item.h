#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "home/widgets/player_list_item.h"
#include "social/friends/model/friends_actions.h"

namespace Tessark {
class Badge;
namespace UI {
class AnimatedGradientEffect;
}
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class FriendListItem;

/// A button of a friend's row.
struct DFriendListItemAction {
    enum class Type {
        CancelFriendRequest,
        RejectFriendInvite,
        AcceptFriendInvite,
        CollectGift,
        SendGift,
        GiftingLocked,
        NoGift
    };

    Ref<FriendListItem> Item{};
    Type ActionType{};
};

/// A friendly-challenge button of a friend's row.
struct DSocialPvpAction {
    enum class Type { SendChallenge, CancelChallenge, AcceptChallenge, RejectChallenge, ResumeChallenge };

    Type ActionType{};
    Ref<FriendListItem> Item{};
};

/// A row has shown a friend whose friendly-challenge invitations went unanswered.
struct DSocialPvpBattleInviteResetId {
    std::string PlayerId{};
};

/// A friend's gift state changed; each row of that friend shows it again.
struct DSocialFriendListItemAction {
    std::string FriendId{};
    Serverproto::FriendSocialStatusInfo SocialStatusInfo{};
};

/// One row of the friends screen: a friend with the gift buttons, an invitation with its answers, or in the
/// friendly-challenge list a friend with the challenge's buttons.
class FriendListItem final : public PlayerListItem, public Handles<DSocialFriendListItemAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    const Ref<UiColorPalette>& palette) override;
    void Shutdown() override;
    void SetVisible(bool visible) override;

    void SetFriendStatus(Serverproto::FriendStatus status, const Message<Serverproto::Friend>& friendRecord,
                         bool isSocialPvp);
    void SetGiftSendCount(int count);
    const Message<Serverproto::Friend>& Friend() const { return _friend; }

private:
    void HandleDispatchAction(DSocialFriendListItemAction action) override;
    void ShowSocialInfo(const Serverproto::FriendSocialStatusInfo& info);
    static void TintWithButton(const std::vector<Ref<Image>>& images, const Ref<Button>& button,
                               bool isEnabled);
    void ReportMissedInvites();
    void Dispatch(DFriendListItemAction::Type type);
    void DispatchChallenge(DSocialPvpAction::Type type);

    Ref<LocalizationManager> _lm;
    Message<Serverproto::Friend> _friend;
    bool _isVisible = false;
    bool _isSocialPvp = false;

    SERIALIZED(Ref<Label>, _lastLoginLabel);
    SERIALIZED(Ref<Button>, _cancelFriendRequestButton);
    SERIALIZED(Ref<Button>, _rejectFriendInviteButton);
    SERIALIZED(Ref<Button>, _acceptFriendInviteButton);
    SERIALIZED(Ref<Button>, _sendSocialGiftToThisPlayerButton);
    SERIALIZED(Ref<Button>, _collectGiftFromThisPlayerButton);
    /// Tinted with the state of their buttons.
    SERIALIZED(std::vector<Ref<Image>>, _sendGiftButtonUi);
    SERIALIZED(std::vector<Ref<Image>>, _collectGiftButtonUi);
    SERIALIZED_OPTIONAL(Ref<AnimatedGradientEffect>, _sheenEffect);
    /// Shown for friends; what it does is its template's.
    SERIALIZED_OPTIONAL(Ref<Button>, _sendIapGiftToThisPlayerButton);
    SERIALIZED(Ref<Label>, _giftCollectCount);
    SERIALIZED(Ref<Label>, _giftSendCount);
    SERIALIZED(Ref<SceneObject>, _challengeButtonsRoot);
    SERIALIZED(Ref<LabelButton>, _challengeFriendButton);
    SERIALIZED(Ref<Button>, _challengeCancelButton);
    SERIALIZED(Ref<Button>, _challengeAcceptButton);
    SERIALIZED(Ref<Button>, _challengeRejectButton);
    SERIALIZED(Ref<Button>, _challengeResumeButton);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(Ref<SceneObject>, _availableForBattleIcon);
};

}  // namespace Taviolo
