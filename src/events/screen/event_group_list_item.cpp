/*
 * Shows one event group in a pooled row and turns taps on it into dispatched actions. Initialize
 * wires the buttons, slots and components once; SetData then runs for each group the row comes to
 * stand for, picks the layout that matches the group's type and refills the row. TickUpdate keeps
 * the countdown and the activation state current between those calls. The click handlers read the
 * stored group at the moment of the tap, so they follow the row's latest data. Shutdown undoes the
 * registrations and drops the references.
 */
#include "events/screen/event_group_list_item.h"

#include "engine/core/saturating.h"
#include "events/model/event_utility.h"
#include "events/screen/event_screen_actions.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/util/engine_util.h"
#include "framework/views/point_at_field.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_icon_widget.h"

namespace Taviolo {

REGISTER_TYPE(EventGroupListItem);

// Shared by the group rows and the event rows. A slot without an icon widget is left alone, and
// SetIcon is reached only with an item that exists.
void ShowShowcaseIcon(const EventShowcaseItem& slot, const Gamedata::InventoryItem* item) {
    if (!slot.Icon) {
        return;
    }
    // Rows are pooled: an item that the game data lacks must not show the icon of the row's last group.
    slot.Icon->GetSceneObject()->SetActive(item != nullptr);
    if (item != nullptr) {
        slot.Icon->SetIcon(*item);
    }
}

// Switches everything the layout owns in one go, including parts that apply only to some groups.
// SetData narrows these down afterwards, so its finer choices have to come after this call.
void EventGroupListItem::Layout::SetActive(bool active) const {
    EngineUtil::SetActive(FinishedContainer, active);
    for (const EventShowcaseItem& slot : ShowcaseItems) {
        EngineUtil::SetActive(slot.Root, active);
    }
    for (const Ref<SceneObject>& object : Objs) {
        EngineUtil::SetActive(object, active);
    }
    for (const Ref<EventGroupListItemComponent>& component : Components) {
        if (component) {
            component->GetSceneObject()->SetActive(active);
        }
    }
}

void EventGroupListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _eventUtility = dependencies->Resolve<EventUtility>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _imageAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _vfxAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _showcaseItemImagesRegistry = dependencies->DiContainer()->Instantiate<AssetRegistry>();
    _badgingController->RegisterBadge(_badge);
    _eventUiTimer->Initialize(dependencies);
    // Read here, before the first SetData can replace the key on the timer; later it could be some
    // group's own text.
    _templateEndedKey = _eventUiTimer->DisabledPrefixLocKey();
    for (const auto& button : {_enterButtonLarge, _enterButtonSmall}) {
        if (button) {
            button->Clicked.Add({this, &EventGroupListItem::EnterClicked});
        }
    }
    _activationButton->Clicked.Add({this, &EventGroupListItem::ActivateClicked});
    for (const Layout& layout : _layouts) {
        for (int i = 0; i < static_cast<int>(layout.ShowcaseItems.size()); ++i) {
            const EventShowcaseItem& slot = layout.ShowcaseItems[i];
            if (slot.Button) {
                // The handler is bound to the slot's position, not to an item, because the items
                // change with every SetData.
                slot.Button->Clicked.Add({this, [this, i] { ShowcaseClicked(i); }});
            }
            if (slot.Icon) {
                slot.Icon->Initialize(dependencies);
            }
        }
        for (const auto& component : layout.Components) {
            if (component) {
                component->Initialize(dependencies);
            }
        }
    }
}

void EventGroupListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    for (const auto& registry : {_imageAssetRegistry, _vfxAssetRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    if (_showcaseItemImagesRegistry) {
        _showcaseItemImagesRegistry->Unload();
    }
    _imageAssetRegistry = nullptr;
    _vfxAssetRegistry = nullptr;
    _showcaseItemImagesRegistry = nullptr;
    // The controller is missing if Initialize never ran, and then no badge was registered.
    if (_badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    // Removes every handler this row added, so a button that outlives it cannot call back into it.
    for (const auto& button : {_enterButtonLarge, _enterButtonSmall, _activationButton}) {
        if (button) {
            button->Clicked.RemoveAllOf(this);
        }
    }
    for (const Layout& layout : _layouts) {
        for (const EventShowcaseItem& slot : layout.ShowcaseItems) {
            if (slot.Button) {
                slot.Button->Clicked.RemoveAllOf(this);
            }
            if (slot.Icon) {
                slot.Icon->Shutdown();
            }
        }
        for (const auto& component : layout.Components) {
            if (component) {
                component->Shutdown();
            }
        }
    }
    _eventUiTimer->Shutdown();
    _dispatch = nullptr;
    _lm = nullptr;
    _gamedataDC = nullptr;
    _eventUtility = nullptr;
    _badgingController = nullptr;
    _playerDc = nullptr;
    _eventGroup = nullptr;
}

// Null when no layout matches the group's type, so callers must check. The pointer leads into
// _layouts and holds only while that vector is unchanged.
const EventGroupListItem::Layout* EventGroupListItem::ChosenLayout() const {
    return _chosenLayout >= 0 ? &_layouts[_chosenLayout] : nullptr;
}

// Expects a non-null model, which is dereferenced at once. Since the row is reused, each part is
// set for both outcomes, shown or hidden, rather than only when the group has something to show.
void EventGroupListItem::SetData(const Ref<IEventGroupModel>& eventGroupModel) {
    _eventGroup = eventGroupModel;
    const IEventGroupModel& model = *eventGroupModel;
    const bool comingSoon = model.ComingSoon();

    // Reset first, so that a group without a matching layout does not keep the choice of the one
    // before. Should two layouts share a type, both are switched on and the later one is chosen.
    _chosenLayout = -1;
    for (int i = 0; i < static_cast<int>(_layouts.size()); ++i) {
        const bool matches = _layouts[i].Type == model.LayoutType();
        _layouts[i].SetActive(matches);
        if (matches) {
            _chosenLayout = i;
        }
    }
    // The daily events' one group, which holds them all and shows no row of its own, has no name.
    _nameLabel->SetText(model.NameKey().empty() ? std::string() : _lm->Localize(model.NameKey()));
    _descriptionLabel->SetText(model.DescriptionKey().empty() ? std::string()
                                                              : _lm->Localize(model.DescriptionKey()));
    _badge->SetContextContentId(model.ContentId());
    EngineUtil::SetActive(_enterButtonSmall, !comingSoon);
    const Layout* layout = ChosenLayout();
    if (layout) {
        // The layout switched this container on with all its other parts; it may stay only for a
        // completed group.
        EngineUtil::SetActive(layout->FinishedContainer, model.IsComplete());
    }

    _eventUiTimer->SetCountdownEndsInPrefixLocKey(model.EndsInLocKey());
    _eventUiTimer->SetCountdownStartsInPrefixLocKey(model.StartsInLocKey());
    // The row stands for one group after another: an ended text is the group's own, or the countdown's.
    _eventUiTimer->SetDisabledPrefixLocKey(model.EndedLocKey().empty() ? _templateEndedKey
                                                                       : model.EndedLocKey());
    // A coming-soon group gets a fixed mode in place of dates, so its date range is not read here.
    if (comingSoon) {
        _eventUiTimer->SetMode(EventUiTimer::Mode::ComingSoon);
    } else {
        const auto [start, end] = model.GetStartAndEndDateRanges();
        _eventUiTimer->SetDateRanges(start, end, !model.ShowTimer());
    }

    const std::optional<int64_t> unlockLevel = model.UnlockLevel();
    const bool locked = IsLevelLocked();
    _activationRoot->SetActive(!locked && model.RequiresActivation());
    ShowEnterAsOpen(!model.RequiresActivation());
    _lockedRoot->SetActive(locked);
    // The 0 only fills the placeholder for a group without an unlock level; such a group is never
    // locked, and the label's root was just hidden.
    _lockedMsgLabel->SetText(_lm->Localize("EVENT_UNLOCKS_AT_PLAYER_LEVEL", unlockLevel.value_or(0)));

    _frameGraphic->SetColor(model.FrameColor);
    _panelGraphic->SetColor(model.PanelColor);

    const Color imageColor = comingSoon ? SHADER_GRAY_COLOR : SHADER_NON_GRAY_COLOR;
    // The tint goes in as a callback with its colour captured by value, so it does not depend on
    // what the row holds when the callback runs.
    AssetUtil::LoadTextureAssetIntoRawImage(model.ImagePath(), _imageAssetRegistry, _image, 1.0f,
                                            {this, [this, imageColor] { _image->SetColor(imageColor); }},
                                            true);

    // Let go before the path is checked, so that a group without an effect does not hold on to the
    // previous group's.
    _vfxAssetRegistry->Unload();
    if (!model.VfxPath().empty()) {
        _vfxAssetRegistry->GetAsset(
            model.VfxPath(), false,
            {this, [this](const Ref<AssetHandle>& handle) {
                 // An effect that does not load leaves the row without one.
                 const auto effect = handle ? handle->GetAsset<SceneObject>() : nullptr;
                 if (effect) {
                     EngineUtil::SetParentAndResetTransform(effect->GetTransform(), _vfxAssetParent);
                 }
             }});
    }

    _showcaseItemImagesRegistry->Unload();
    if (layout) {
        for (int j = 0; j < static_cast<int>(layout->ShowcaseItems.size()); ++j) {
            const EventShowcaseItem& slot = layout->ShowcaseItems[j];
            const bool shown = j < static_cast<int>(model.ShowcaseItems.size());
            // Narrows the layout's slots to the group's items: with four slots and two items,
            // slots 0 and 1 stay and 2 and 3 are hidden. Items beyond the last slot are not shown.
            EngineUtil::SetActive(slot.Root, shown);
            if (!shown) {
                continue;
            }
            const uint64_t itemId = model.ShowcaseItems[j];
            ShowShowcaseIcon(slot, _gamedataDC->GetInventoryItem(itemId));
            // Labels pair with slots by position, and there may be fewer labels than slots.
            if (j < static_cast<int>(_persistentRewardAvailableLabel.size())) {
                const Ref<Label>& label = _persistentRewardAvailableLabel[j];
                const std::optional<uint64_t> remaining = model.GetRemainingPersistentRewards(itemId);
                // No value means the item has no such reward and hides the label, while 0 means it
                // is used up. So 3 picks the available text and 0 the completed one.
                EngineUtil::SetActive(label, remaining.has_value());
                if (remaining) {
                    label->SetText(_lm->Localize(*remaining != 0 ? "ITEM_REWARD_PERSISTENT_AVAILABLE"
                                                                 : "ITEM_REWARD_PERSISTENT_COMPLETED",
                                                 *remaining));
                }
            }
        }
        for (const auto& component : layout->Components) {
            if (component) {
                // Comes after the layout was switched on, so what a component hides in its own
                // content is not switched back on by this SetData.
                component->HandleEventGroupModel(eventGroupModel);
            }
        }
    }
}

void EventGroupListItem::TickUpdate() {
    WrappedScrollRectListItem::TickUpdate();
    _eventUiTimer->TickUpdate();
    // A group still above the player's level offers no activation, on its first tick as on any other.
    if (_eventGroup && !_eventGroup->IsActivated()) {
        // Checked every tick because the player's level can rise while the row is on screen. Once
        // the group is activated this is skipped, which leaves the root as it is for the
        // celebration until FinishEventGroupActivationCelebration hides it.
        _activationRoot->SetActive(!IsLevelLocked() && _eventGroup->RequiresActivation());
    }
    if (_eventGroup) {
        ShowEnterAsOpen(!_eventGroup->RequiresActivation());
    }
}

// A group that waits for its activation opens nothing yet: its Enter stands greyed, and a tap on it still
// says to activate first.
void EventGroupListItem::ShowEnterAsOpen(bool open) {
    // Called on every tick, so the button is touched only when its state really changes.
    if (_enterButtonSmall && _enterButtonSmall->IsInteractable() != open) {
        _enterButtonSmall->SetInteractable(open);
    }
}

// Reaching the level is enough: with an unlock level of 10, a player at 9 is locked out and one at
// 10 is not. A row without a group, or a group without an unlock level, is never locked.
bool EventGroupListItem::IsLevelLocked() const {
    const std::optional<int64_t> unlockLevel = _eventGroup ? _eventGroup->UnlockLevel() : std::nullopt;
    return unlockLevel && Saturating::Cast<int64_t>(_playerDc->Record().level()) < *unlockLevel;
}

float EventGroupListItem::CelebrateEventGroupActivation() {
    _activationAnimation->Restart();
    // The delay counts too: a delay of 0.5 and a duration of 1.5 give 2.0. The root is not hidden
    // here; that takes a call to FinishEventGroupActivationCelebration.
    return _activationAnimation->Delay + _activationAnimation->Duration;
}

void EventGroupListItem::FinishEventGroupActivationCelebration() {
    _activationRoot->SetActive(false);
}

Ref<RectTransform> EventGroupListItem::GetDynamicPointAtObject(std::string_view pointAtId) {
    // Any control that the row holds by name; for anything else, the row itself.
    if (const Ref<RectTransform> rect = PointAtField(*this, pointAtId)) {
        return rect;
    }
    return Cast<RectTransform>(GetTransform());
}

void EventGroupListItem::EnterClicked() {
    _dispatch->Dispatch(DEventGroupListItemAction{DEventGroupListItemAction::Type::Select, _eventGroup});
}

void EventGroupListItem::ActivateClicked() {
    _dispatch->Dispatch(DEventGroupListItemAction{DEventGroupListItemAction::Type::Activate, _eventGroup});
}

void EventGroupListItem::ShowcaseClicked(int index) {
    // The index comes from the slot, and a layout can have more slots than the current group has
    // items.
    if (!_eventGroup || index >= static_cast<int>(_eventGroup->ShowcaseItems.size())) {
        return;
    }
    _dispatch->Dispatch(DPopupRequestAction{
        TypeOf<InventoryItemDetailsController>(),
        New<InventoryItemDetailsController::Context>(
            _eventGroup->ShowcaseItems[index], true, 0,
            InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails, false)});
}

}  // namespace Taviolo
