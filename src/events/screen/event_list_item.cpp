/*
 * Shows a single event in a pooled row, whether a battle event, an informational one or a tower
 * map, and sends taps to where that kind of event leads. SetData stores the event and its server
 * status, fills the texts, images, showcase and stars, and finishes with SetEventState, which
 * works out whether the event is inactive and sets colours, battles, cooldown and the action
 * button. The kind is found by casting the model, and each kind sets or hides the parts it shares
 * with the others. TickUpdate then runs both timers until new data arrives.
 */
#include "events/screen/event_list_item.h"

#include <algorithm>

#include "app/kit/common_extensions.h"
#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "engine/core/saturating.h"
#include "events/model/event_extensions.h"
#include "events/model/event_model.h"
#include "events/screen/event_screen_actions.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/views/point_at_field.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/server_enums.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "pve/tower/model/tower_map_event_model.h"

namespace Taviolo {

REGISTER_TYPE(EventListItem);

void EventListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _deepLinkHandler = dependencies->Resolve<DeepLinkHandler>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _badgingController->RegisterBadge(_badge);
    _eventImageAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _bannerImageAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _showcaseItemImagesRegistry = dependencies->DiContainer()->Instantiate<AssetRegistry>();
    _enterButton->Clicked.Add({this, &EventListItem::EnterClicked});
    // The action button is optional and shares its handler with the Enter button; EnterClicked
    // tells the kinds of event apart by itself.
    if (_actionButton) {
        _actionButton->Clicked.Add({this, &EventListItem::EnterClicked});
    }
    _eventUiTimer->Initialize(dependencies);
    _cooldownTimerLabel = New<TimerLabel>(_cooldownLabel, _lm);
    // Kept before SetEventState first recolours the book, because an event without an unlocked
    // colour of its own falls back to it.
    _defaultBookImageColor = _bookImage->GetColor();
    for (int i = 0; i < static_cast<int>(_showcaseItems.size()); ++i) {
        const EventShowcaseItem& slot = _showcaseItems[i];
        if (slot.Icon) {
            slot.Icon->Initialize(dependencies);
        }
        if (slot.Button) {
            // Captures the slot's index instead of an item, since the row shows other items after
            // the next SetData.
            slot.Button->Clicked.Add({this, [this, i] { ShowcaseClicked(i); }});
        }
    }
}

// Lasts beyond the current event: SetData gives the badge a new content id but neither registers
// it again nor shows it.
void EventListItem::HideBadge() {
    _badgingController->UnregisterBadge(_badge);
    _badge->GetSceneObject()->SetActive(false);
}

void EventListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    // Unloaded while the references are still held. The null checks cover a row that was never
    // initialized or was already shut down.
    for (const auto& registry : {_eventImageAssetRegistry, _bannerImageAssetRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    if (_showcaseItemImagesRegistry) {
        _showcaseItemImagesRegistry->Unload();
    }
    _eventImageAssetRegistry = nullptr;
    _bannerImageAssetRegistry = nullptr;
    _showcaseItemImagesRegistry = nullptr;
    _eventUiTimer->Shutdown();
    if (_badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    _enterButton->Clicked.RemoveAllOf(this);
    if (_actionButton) {
        _actionButton->Clicked.RemoveAllOf(this);
    }
    for (const EventShowcaseItem& slot : _showcaseItems) {
        if (slot.Icon) {
            slot.Icon->Shutdown();
        }
        if (slot.Button) {
            slot.Button->Clicked.RemoveAllOf(this);
        }
    }
    _dispatch = nullptr;
    _lm = nullptr;
    _gamedataDC = nullptr;
    _playerDC = nullptr;
    _badgingController = nullptr;
    _data = nullptr;
    _eventStatus = nullptr;
}

// The data must not be null, but the status may be: without one the row shows no persistent
// rewards, battles or cooldown. Both are stored first because SetEventState and IsLifetimeComplete
// read them from the members.
void EventListItem::SetData(const Ref<IEventModel>& data, const Message<Serverproto::EventStatus>& status,
                            uint64_t starsEarned, uint64_t maxStars, bool showLock,
                            bool isAutoCompleteEnabled) {
    _data = data;
    _eventStatus = status;
    const IEventModel& model = *data;
    _nameLabel->SetText(_lm->Localize(model.Name()));
    _descriptionLabel->SetText(model.Description().empty() ? std::string()
                                                           : _lm->Localize(model.Description()));
    _badge->SetContextContentId(model.ContentId());
    _coloredPanel->SetColor(model.PanelColor);
    _lockedContainer->SetActive(showLock);
    _towerAutoComplete->SetActive(isAutoCompleteEnabled);

    const auto event = Cast<EventModel>(data);
    // Only a battle event can be permanent; for the other kinds the cast gives null and the flag
    // is false.
    _eventUiTimer->SetDateRanges(EventExtensions::ToDateTime(model.BeginTimestamp()),
                                 EventExtensions::ToDateTime(model.EndTimestamp()),
                                 event && event->Event()->is_permanent());

    const bool hasBanner = !model.BannerImage().empty();
    _bannerContainer->SetActive(hasBanner);
    if (hasBanner) {
        AssetUtil::LoadTextureAssetIntoRawImage(model.BannerImage(), _bannerImageAssetRegistry, _bannerImage);
        _bannerLabel->SetText(_lm->Localize(model.BannerText()));
    }

    _showcaseItemImagesRegistry->Unload();
    // Fetched once and used for the whole loop, so slot count and item ids come from the same
    // list.
    const std::vector<uint64_t> showcase = model.ShowcaseItems();
    for (int j = 0; j < static_cast<int>(_showcaseItems.size()); ++j) {
        const EventShowcaseItem& slot = _showcaseItems[j];
        const bool shown = j < static_cast<int>(showcase.size());
        EngineUtil::SetActive(slot.Root, shown);
        if (!shown) {
            continue;
        }
        ShowShowcaseIcon(slot, _gamedataDC->GetInventoryItem(showcase[j]));
        // There may be fewer labels than slots; a slot past the last label still shows its icon.
        if (j >= static_cast<int>(_persistentRewardAvailableLabel.size())) {
            continue;
        }
        const Ref<Label>& label = _persistentRewardAvailableLabel[j];
        // Kept apart from the count, because a reward that is used up and an item without a reward
        // both leave 0. The first shows the completed text, the second hides the label.
        bool found = false;
        uint64_t remaining = 0;
        if (status) {
            // Several entries can name the same item, and their remainders add up: a goal of 10
            // with 4 earned and a goal of 5 with 7 earned give 6 + 0 = 6.
            for (const auto& reward : status->persistent_rewards()) {
                if (reward.item_id() == showcase[j]) {
                    found = true;
                    // A count past the goal leaves nothing, rather than wrapping round.
                    remaining = Saturating::Add<uint64_t>(
                        remaining, reward.goal() - std::min(reward.goal(), reward.reward_count()));
                }
            }
        }
        EngineUtil::SetActive(label, found);
        if (found) {
            label->SetText(_lm->Localize(
                remaining != 0 ? "ITEM_REWARD_PERSISTENT_AVAILABLE" : "ITEM_REWARD_PERSISTENT_COMPLETED",
                remaining));
        }
    }

    // Stays true for battle events and tower maps. A kind that clears it leaves the star label and
    // bar untouched.
    bool showStars = true;
    if (event) {
        const bool lifetime = event->Event()->lifetime_progress_event();
        EngineUtil::SetActive(_finishedContainer, lifetime && IsLifetimeComplete());
        // A lifetime event has its star label's parent hidden, though the label and bar are still
        // filled in below.
        _starLabelParent->SetActive(!lifetime);
    } else if (Cast<InfoEventModel>(data)) {
        EngineUtil::SetActive(_finishedContainer, false);
        // Has to follow the showcase loop, which may have just switched some of these labels on.
        for (const auto& label : _persistentRewardAvailableLabel) {
            EngineUtil::SetActive(label, false);
        }
        _starLabelParent->SetActive(false);
        showStars = false;
    } else if (Cast<TowerMapEventModel>(data)) {
        EngineUtil::SetActive(_finishedContainer, false);
        _starLabelParent->SetActive(true);
    } else {
        showStars = false;
    }
    if (showStars) {
        TextUtil::SetFraction(_starLabel, starsEarned, maxStars);
        // With 15 of 20 stars the bar stands at 0.75 in the incomplete colour, and from 20 on it
        // takes the complete one. A maximum of 0 gives an empty bar instead of a division by zero.
        const float fill =
            maxStars != 0 ? static_cast<float>(starsEarned) / static_cast<float>(maxStars) : 0.0f;
        _starProgressBar->SetFillAmount(fill);
        _starProgressBar->SetColor(fill >= 1.0f ? _starProgressCompleteColor : _starProgressIncompleteColor);
    }
    SetEventState();
}

// Complete once the next open tier lies past the last one: with three tiers, 2 is still open and 3
// is done. Any other kind of event is never complete in this sense.
bool EventListItem::IsLifetimeComplete() const {
    const auto event = Cast<EventModel>(_data);
    return event && event->Event()->lifetime_progress_event() &&
           _playerDC->GetNextOpenLifetimeEventTier(*event->Event()) >= event->Event()->tiers_size();
}

// Needs _data to be set, and reads the status only where there is one. A battle event returns
// partway through; the code after that serves the other kinds.
void EventListItem::SetEventState() {
    const auto event = Cast<EventModel>(_data);
    // A finished lifetime event looks inactive even while its dates still run.
    const bool inactive = IsLifetimeComplete() || !_data->IsActive();

    Color unlocked = _defaultBookImageColor;
    Color locked = _lockedBookImageColor;
    // The event's own colours replace the row's one by one, so an event may name just one of the
    // two.
    if (event && event->Event()->has_unlocked_color()) {
        unlocked = CommonExtensions::ToColor(event->Event()->unlocked_color());
    }
    if (event && event->Event()->has_locked_color()) {
        locked = CommonExtensions::ToColor(event->Event()->locked_color());
    }
    _bookImage->SetColor(inactive ? locked : unlocked);
    _image->SetColor(inactive ? _lockedImageColor : Color::White());
    AssetUtil::LoadTextureAssetIntoRawImage(_data->Image(), _eventImageAssetRegistry, _image);

    EngineUtil::SetActive(_inactiveContainer, inactive);
    // The preview text belongs to inactive events only; an active one hides the label even if it
    // has a text.
    const bool showPreview = inactive && !_data->PreviewText().empty();
    _previewTextLabel->GetSceneObject()->SetActive(showPreview);
    if (showPreview) {
        _previewTextLabel->SetText(_lm->Localize(_data->PreviewText()));
    }

    if (event) {
        const Serverproto::Event& record = *event->Event();
        // A battle limit of 0 means there is no limit to count against, so the container is
        // hidden.
        const bool showBattles =
            !inactive && _eventStatus && !record.lifetime_progress_event() && record.battle_limit() != 0;
        _battlesRemainingContainer->SetActive(showBattles);
        if (showBattles) {
            // The limit is raised to the remaining count if that is larger, so the unsigned
            // subtraction cannot wrap. A limit of 5 with 3 remaining shows 2 of 5; with 7
            // remaining it shows 0 of 7.
            const uint64_t limit = std::max(record.battle_limit(), _eventStatus->battles_remaining());
            TextUtil::SetFraction(_battlesRemainingLabel, limit - _eventStatus->battles_remaining(), limit);
        }
        const DateTime cooldownEnd =
            _eventStatus ? Chronos::FromServerTimestampS(_eventStatus->next_battle_cooldown_timestamp())
                         : DateTime::Min();
        // A cooldown matters only while there are battles left to wait for; with none remaining it
        // stays hidden even if its time has not passed.
        const bool showCooldown = !inactive && _eventStatus && Chronos::SyncedRealTimeUtc() < cooldownEnd &&
                                  _eventStatus->battles_remaining() != 0;
        _cooldownContainer->SetActive(showCooldown);
        // The furthest date stands for no cooldown, so a timer left from an earlier event cannot
        // run out in this one.
        _cooldownTimerLabel->SetExpireTimeUtc(showCooldown ? cooldownEnd : DateTime::Max());
        EngineUtil::SetActive(_actionButton, false);
        return;
    }
    // The row may have shown a battle event before, so its battles and cooldown are cleared for
    // the other kinds.
    _battlesRemainingContainer->SetActive(false);
    _cooldownContainer->SetActive(false);
    _cooldownTimerLabel->SetExpireTimeUtc(DateTime::Max());
    // An event that only tells of something leads where its link does: without a place to go, no button.
    const auto info = Cast<InfoEventModel>(_data);
    // The test for info comes first and guards the reads after it: a tower map gives null here,
    // and its button is hidden.
    EngineUtil::SetActive(_actionButton,
                          info && !inactive &&
                              _deepLinkHandler->LeadsSomewhere(EnumFromServer<Gamedata::DeepLinkLocation>(
                                                                   info->InfoEvent()->deep_link_location()),
                                                               info->InfoEvent()->deep_link_sublocation()));
}

void EventListItem::TickUpdate() {
    WrappedScrollRectListItem::TickUpdate();
    _eventUiTimer->TickUpdate();
    // Asked before and after the tick, so the container is hidden once, on the very tick in which
    // the cooldown runs out.
    if (_cooldownTimerLabel && !_cooldownTimerLabel->HasExpired()) {
        _cooldownTimerLabel->TickUpdate();
        if (_cooldownTimerLabel->HasExpired()) {
            _cooldownContainer->SetActive(false);
        }
    }
}

Ref<RectTransform> EventListItem::GetDynamicPointAtObject(std::string_view pointAtId) {
    // Any control that the row holds by name; for anything else, the row itself.
    if (const Ref<RectTransform> rect = PointAtField(*this, pointAtId)) {
        return rect;
    }
    return Cast<RectTransform>(GetTransform());
}

void EventListItem::EnterClicked() {
    if (!_data) {
        return;
    }
    // Each kind sends its own action: a battle event its content id, a tower map the ids of both
    // the tower event and the map. A model of none of these kinds does nothing.
    if (const auto event = Cast<EventModel>(_data)) {
        _dispatch->Dispatch(
            DEventListItemAction{DEventListItemAction::Type::EnterBattle, event->ContentId()});
    } else if (const auto info = Cast<InfoEventModel>(_data)) {
        const auto location =
            EnumFromServer<Gamedata::DeepLinkLocation>(info->InfoEvent()->deep_link_location());
        const std::string& sub = info->InfoEvent()->deep_link_sublocation();
        // Asked again at the tap, since the event may have ended after SetEventState last ran, and
        // the Enter button leads here without that check.
        if (info->IsActive() && _deepLinkHandler->LeadsSomewhere(location, sub)) {
            _dispatch->Dispatch(DDeepLinkAction{location, sub, true});
        }
    } else if (const auto map = Cast<TowerMapEventModel>(_data)) {
        _dispatch->Dispatch(DEventListItemAction{DEventListItemAction::Type::TowerEventClicked,
                                                 map->TowerEvent->content_id(),
                                                 map->TowerEventMap->id().map_id()});
    }
}

void EventListItem::ShowcaseClicked(int index) {
    if (!_data) {
        return;
    }
    const std::vector<uint64_t> showcase = _data->ShowcaseItems();
    // A slot can lie past the end of the current event's list, so the index is checked against the
    // items as they are at the tap.
    if (index >= static_cast<int>(showcase.size())) {
        return;
    }
    _dispatch->Dispatch(DPopupRequestAction{
        TypeOf<InventoryItemDetailsController>(),
        New<InventoryItemDetailsController::Context>(
            showcase[index], true, 0,
            InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails, false)});
}

}  // namespace Taviolo
