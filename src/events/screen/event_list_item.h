/*
 * Declares a pooled list row that takes its services through Initialize and its content through
 * SetData. What a row shows is kept in plain members, while the scene parts it writes to are
 * serialized fields. TickUpdate and Shutdown override the list item base class, so the row takes
 * part in the list's own update and teardown.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/model/i_event_model.h"
#include "events/screen/event_group_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

// A forward declaration is enough here because the row only holds a Ref to it; code that calls the
// handler needs the full type.
class DeepLinkHandler;

/// One entry of the selected group: a battle event, an info event or a map of a tower event.
class EventListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `status` may be null.
    void SetData(const Ref<IEventModel>& data, const Message<Serverproto::EventStatus>& status,
                 uint64_t starsEarned, uint64_t maxStars, bool showLock, bool isAutoCompleteEnabled);
    void TickUpdate() override;
    void Shutdown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId);
    /// For entries that no badge counts: the row shows none, and the badging controller counts it no more.
    void HideBadge();

private:
    void SetEventState();
    bool IsLifetimeComplete() const;
    void EnterClicked();
    void ShowcaseClicked(int index);

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<PlayerDomainController> _playerDC;
    Ref<DeepLinkHandler> _deepLinkHandler;
    Ref<ABadgingController> _badgingController;
    Ref<SingleAssetRegistry> _eventImageAssetRegistry;
    Ref<SingleAssetRegistry> _bannerImageAssetRegistry;
    Ref<AssetRegistry> _showcaseItemImagesRegistry;
    // Held through the interface because an entry can be of more than one kind.
    Ref<IEventModel> _data;
    // SetData permits a null status, so code that reads this field has to allow for null.
    Message<Serverproto::EventStatus> _eventStatus;
    // Not serialized: as the tier row shows, a TimerLabel is built in code around a Label and the
    // localization manager.
    Ref<TimerLabel> _cooldownTimerLabel;
    // Starts white in code, where its locked counterpart below is a serialized field.
    Color _defaultBookImageColor = Color::White();

    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<EventUiTimer>, _eventUiTimer);
    SERIALIZED(Ref<Button>, _enterButton);
    // Optional, so test it for null before use, like the other optional fields below.
    SERIALIZED_OPTIONAL(Ref<Button>, _actionButton);
    SERIALIZED(Ref<RawImage>, _image);
    SERIALIZED(Ref<Graphic>, _coloredPanel);
    SERIALIZED(Ref<Label>, _previewTextLabel);
    SERIALIZED(Ref<SceneObject>, _battlesRemainingContainer);
    SERIALIZED(Ref<Label>, _battlesRemainingLabel);
    SERIALIZED(Ref<SceneObject>, _cooldownContainer);
    SERIALIZED(Ref<Label>, _cooldownLabel);
    SERIALIZED(Ref<Graphic>, _bookImage);
    SERIALIZED(Ref<SceneObject>, _lockedContainer);
    SERIALIZED(Color, _lockedBookImageColor, Color::White());
    SERIALIZED(Color, _lockedImageColor, Color::Black());
    SERIALIZED(Ref<SceneObject>, _bannerContainer);
    SERIALIZED(Ref<RawImage>, _bannerImage);
    SERIALIZED(Ref<Label>, _bannerLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _finishedContainer);
    SERIALIZED(std::vector<EventShowcaseItem>, _showcaseItems);
    SERIALIZED(std::vector<Ref<Label>>, _persistentRewardAvailableLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _inactiveContainer);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(Ref<Label>, _starLabel);
    SERIALIZED(Ref<SceneObject>, _starLabelParent);
    SERIALIZED(Ref<Image>, _starProgressBar);
    // Both progress colours default to white, so a complete bar looks like an incomplete one until
    // they are given different values.
    SERIALIZED(Color, _starProgressIncompleteColor, Color::White());
    SERIALIZED(Color, _starProgressCompleteColor, Color::White());
    SERIALIZED(Ref<SceneObject>, _towerAutoComplete);
};

}  // namespace Taviolo
