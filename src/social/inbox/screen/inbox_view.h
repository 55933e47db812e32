/*
 * Declares the inbox screen's view, which holds its own message list and needs its loaded widgets
 * before any of the public methods is called.
 */
#pragma once

#include <vector>

#include "framework/badges/badge.h"
#include "framework/controls/lockable_feature.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "social/inbox/model/inbox_message_entry.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class FeatureLockController;
class InboxMessageListItem;
class PlayerDomainController;

/// The inbox: the list of messages, and the buttons of the daily rewards and of the newsletter.
class InboxView final : public AStandardView {
public:
    using Messages = std::vector<Ref<InboxMessageEntry>>;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(std::vector<Ref<UI::LockableFeature>>, UiLockableFeatures);
        SERIALIZED(Ref<WrappedScrollRect>, MessageScrollRect);
        SERIALIZED(Ref<Label>, EmptyLabel);
        SERIALIZED(Ref<Button>, DailyLoginButton);
        SERIALIZED(Ref<Button>, NewsletterButton);
    };

    // Replaces the whole list; a message added to or removed from the caller's vector shows only
    // after another call.
    void SetMessages(const Messages& messages);
    // Redraws from the stored list, which is enough when only the contents of shared entries have
    // changed.
    void RefreshMessageList();
    void ShowNewsletter(bool show);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void DailyLoginClicked();
    void NewsletterClicked();
    void InitializeRow(const Ref<InboxMessageListItem>& row);
    void BindRow(const Ref<InboxMessageListItem>& row, int index);

    Inject<ABadgingController> _badgingController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<PlayerDomainController> _playerDC{this};
    // Row indexes from the scroll rect refer to this vector, so its size and the data count must
    // change together.
    Messages _messages;
};

}  // namespace Taviolo
