#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "events/model/i_event_group_model.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark {
class ABadgingController;
class AssetRegistry;
class Badge;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class EventUiTimer;
class EventUtility;
class GamedataDomainController;
class InventoryItemIconWidget;
class PlayerDomainController;

/// One showcase slot of a group's or an event's row.
struct EventShowcaseItem {
    SERIALIZED(Ref<SceneObject>, Root);
    SERIALIZED(Ref<InventoryItemIconWidget>, Icon);
    SERIALIZED_OPTIONAL(Ref<Button>, Button);
};

/// Shows the item in the slot's icon; an item of none hides the icon.
void ShowShowcaseIcon(const EventShowcaseItem& slot, const Gamedata::InventoryItem* item);

/// A piece of a group's row that only some kinds of group show.
class EventGroupListItemComponent : public Component {
public:
    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
        _lm = dependencies->LocManager();
    }
    virtual void HandleEventGroupModel(const Ref<IEventGroupModel>& model) = 0;
    virtual void Shutdown() {}

protected:
    Ref<LocalizationManager> _lm;
};

/// One event group of the events screen, or a leaderboard challenge or an arena shown as one.
class EventGroupListItem final : public WrappedScrollRectListItem {
public:
    /// What the row shows for one kind of group.
    struct Layout {
        void SetActive(bool active) const;

        SERIALIZED(std::vector<EventShowcaseItem>, ShowcaseItems);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, FinishedContainer);
        SERIALIZED(EventGroupTypes, Type, EventGroupTypes::Normal);
        SERIALIZED(std::vector<Ref<SceneObject>>, Objs);
        SERIALIZED(std::vector<Ref<EventGroupListItemComponent>>, Components);
    };

    /// A coming-soon group's art is drawn grey through this colour.
    static constexpr Color SHADER_GRAY_COLOR{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color SHADER_NON_GRAY_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Ref<IEventGroupModel>& eventGroupModel);
    void TickUpdate() override;
    void Shutdown() override;
    /// Plays the activation and tells how long it lasts.
    float CelebrateEventGroupActivation();
    void FinishEventGroupActivationCelebration();
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId);

    uint64_t EventGroupId() const { return _eventGroup ? _eventGroup->ContentId() : 0; }
    const Ref<Badge>& GroupBadge() const { return _badge; }
    Color DefaultPanelColor() const { return _defaultPanelColor; }
    Color DefaultFrameColor() const { return _defaultFrameColor; }

private:
    void EnterClicked();
    void ActivateClicked();
    void ShowcaseClicked(int index);
    const Layout* ChosenLayout() const;
    /// The player's level is below the group's.
    bool IsLevelLocked() const;
    void ShowEnterAsOpen(bool open);

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<EventUtility> _eventUtility;
    Ref<ABadgingController> _badgingController;
    Ref<PlayerDomainController> _playerDc;
    Ref<SingleAssetRegistry> _imageAssetRegistry;
    Ref<SingleAssetRegistry> _vfxAssetRegistry;
    Ref<AssetRegistry> _showcaseItemImagesRegistry;
    Ref<IEventGroupModel> _eventGroup;
    int _chosenLayout = -1;
    /// The countdown's own ended text, which a group that names none of its own shows.
    std::string _templateEndedKey;

    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED_OPTIONAL(Ref<Button>, _enterButtonLarge);
    SERIALIZED_OPTIONAL(Ref<Button>, _enterButtonSmall);
    SERIALIZED(Ref<RawImage>, _image);
    SERIALIZED(Ref<Graphic>, _frameGraphic);
    SERIALIZED(Ref<Graphic>, _panelGraphic);
    SERIALIZED(Color, _defaultFrameColor, Color::White());
    SERIALIZED(Color, _defaultPanelColor, Color::White());
    SERIALIZED(std::vector<Ref<Label>>, _persistentRewardAvailableLabel);
    SERIALIZED(Ref<EventUiTimer>, _eventUiTimer);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(Ref<SceneObject>, _activationRoot);
    SERIALIZED(Ref<Button>, _activationButton);
    SERIALIZED(Ref<TweenAnimation>, _activationAnimation);
    SERIALIZED(Ref<Transform>, _vfxAssetParent);
    SERIALIZED(Ref<SceneObject>, _lockedRoot);
    SERIALIZED(Ref<Label>, _lockedMsgLabel);
    SERIALIZED(std::vector<Layout>, _layouts);
};

}  // namespace Taviolo
