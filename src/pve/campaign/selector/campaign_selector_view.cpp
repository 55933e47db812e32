/*
 * Draws the campaign list from models that the controller supplies. SetData fills the tabs and
 * star totals, and ShowCampaign fills the rows of one group. The two scrolling groups then call
 * back by index to bind reusable tab and row items. Items do not call the controller: they
 * dispatch actions, and the tabs also listen for the selected index to colour themselves. A row
 * keeps the status read at its last binding and uses it for its look, its taps and its countdown,
 * whose end binds the row again.
 */
#include "pve/campaign/selector/campaign_selector_view.h"

#include "engine/core/strings.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/logging/log.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/item_count_info_popup_controller.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "pve/campaign/model/campaign_actions.h"

namespace Taviolo {

REGISTER_VIEW(CampaignSelectorView);
REGISTER_TYPE(StarCountWidget);
REGISTER_TYPE(CampaignGroupTabListItem);
REGISTER_TYPE(CampaignSelectorListItem);

namespace {
using Modes = CampaignModel::Modes;
// Used in the row's TickUpdate to decide whether a countdown found already ended is still fresh
// enough to bind the row once more.
const TimeSpan REBIND_WINDOW = TimeSpan::FromSeconds(1);
}  // namespace

// --- The view

void CampaignSelectorView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    for (const Ref<StarCountWidget>& widget : fields.StarCounts) {
        widget->Initialize(WidgetDependencies());
    }
    // The first callback binds a tab to the group at an index, and the second prepares the item
    // with its dependencies. The index is checked because it comes from the scroll group, while
    // the list can be replaced by SetData.
    fields.TabGroup->Initialize<CampaignGroupTabListItem>(
        {this,
         [this](const Ref<CampaignGroupTabListItem>& tab, int index) {
             if (tab && IsValidIndex(_campaignGroups, index)) {
                 tab->SetData(_campaignGroups[index], index);
             }
         }},
        {this, [this](const Ref<CampaignGroupTabListItem>& tab) {
             if (tab) {
                 tab->Initialize(WidgetDependencies());
             }
         }});
    fields.CampaignScrollGroup->Initialize<CampaignSelectorListItem>(
        {this,
         [this](const Ref<CampaignSelectorListItem>& row, int index) {
             if (row && IsValidIndex(_campaigns, index)) {
                 row->SetData(_campaigns[index]);
             }
         }},
        {this, [this](const Ref<CampaignSelectorListItem>& row) {
             if (row) {
                 row->Initialize(WidgetDependencies());
             }
         }});
}

// The view may shut down before its asset has arrived, and then there are no fields to release.
// The children go first, before the base class ends the view.
void CampaignSelectorView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().TabGroup->Shutdown();
        Fields().CampaignScrollGroup->Shutdown();
        for (const Ref<StarCountWidget>& widget : Fields().StarCounts) {
            widget->Shutdown();
        }
    }
    AStandardView::ViewShuttingDown();
}

void CampaignSelectorView::SetData(const std::vector<CampaignGroupModel>& groups,
                                   const std::vector<CampaignProgress::Progress>& stars) {
    _allCampaigns = groups;
    _campaignGroups.clear();
    for (const CampaignGroupModel& group : groups) {
        _campaignGroups.push_back(group.Group);
    }
    SerializedFields& fields = Fields();
    fields.TabGroup->SetDataCount(static_cast<int>(_campaignGroups.size()));
    // Only a starting choice. The controller calls ShowGroup after this, which sends the index of
    // the group that really opens.
    _dispatchSystem->Dispatch(DTabViewIndexSelectedAction{0});
    // The asset fixes the number of star widgets, and the data has to fit it. With three widgets
    // and two totals, the third widget is hidden; a total without a star item hides its widget as
    // well.
    for (int index = 0; index < static_cast<int>(fields.StarCounts.size()); ++index) {
        const Ref<StarCountWidget>& widget = fields.StarCounts[index];
        if (IsValidIndex(stars, index) && stars[index].StarItem != nullptr) {
            widget->Show();
            widget->SetData(Str(stars[index].StarItem->Icon()), stars[index].CurrentStars);
        } else {
            widget->Hide();
        }
    }
}

// Matches groups by id. A null or unknown group leaves the rows as they were.
void CampaignSelectorView::ShowCampaign(const Gamedata::CampaignGroup* group) {
    for (const CampaignGroupModel& model : _allCampaigns) {
        if (group != nullptr && model.Group->Id() == group->Id()) {
            _campaigns.clear();
            for (const Ref<CampaignModel>& campaign : model.Campaigns) {
                // Hidden campaigns are dropped here, so a row index counts within _campaigns and
                // not within the group's full list.
                if (!campaign->IsHidden()) {
                    _campaigns.push_back(campaign);
                }
            }
            _isShowingCampaigns = true;
            Fields().CampaignScrollGroup->SetDataCount(static_cast<int>(_campaigns.size()));
            return;
        }
    }
}

void CampaignSelectorView::TickUpdate() {
    if (HasFields()) {
        Fields().CampaignScrollGroup->TickUpdate();
    }
}

// The id is a campaign id written as a number. The answer is null before a group is shown, for
// text that is not a number, and for a campaign outside the shown group.
Ref<RectTransform> CampaignSelectorView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (!_isShowingCampaigns) {
        return nullptr;
    }
    const std::optional<uint64_t> campaignId = Strings::Parse<uint64_t>(pointAtId);
    if (!campaignId) {
        return nullptr;
    }
    for (int index = 0; index < static_cast<int>(_campaigns.size()); ++index) {
        if (_campaigns[index]->Campaign->Id() == *campaignId) {
            // The scroll group may have no item for this index, so the row is tested before its
            // transform is used.
            const auto row = Fields().CampaignScrollGroup->GetItem(index);
            return row ? Cast<RectTransform>(row->GetTransform()) : nullptr;
        }
    }
    return nullptr;
}

// --- Star totals

void StarCountWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _registry = dependencies->CreateNewSingleAssetRegistry();
}

void StarCountWidget::SetData(std::string_view iconAssetPath, int count) {
    AssetUtil::LoadTextureAssetIntoRawImage(iconAssetPath, _registry.Get(), _icon);
    TextUtil::SetNumber(_count, count);
}

void StarCountWidget::Show() {
    GetSceneObject()->SetActive(true);
}

void StarCountWidget::Hide() {
    GetSceneObject()->SetActive(false);
}

// The registry exists only after Initialize, so an item that was never initialized can still be
// shut down.
void StarCountWidget::Shutdown() {
    if (_registry) {
        _registry->Unload();
    }
}

// --- Tabs

void CampaignGroupTabListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _registry = dependencies->CreateNewSingleAssetRegistry();
    // Registration lets the tab hear every change of index, including those sent by the
    // controller. Shutdown undoes it, or the dispatcher would keep a tab that is gone.
    _dispatch->Register(this);
    _button->Clicked.Add({this, &CampaignGroupTabListItem::Select});
}

// The tab has one layout with text and one without, and exactly one is active. The icon goes to
// all the images in _icons, so either layout can show it.
void CampaignGroupTabListItem::SetData(const Gamedata::CampaignGroup* group, int index) {
    _group = group;
    _index = index;
    const std::string_view nameKey = Str(group->NameKey());
    EngineUtil::SetActive(_textLayout, !nameKey.empty());
    EngineUtil::SetActive(_noTextLayout, nameKey.empty());
    if (!nameKey.empty()) {
        _title->SetText(_lm->Localize(nameKey));
    }
    AssetUtil::LoadTextureAssetIntoRawImages(Str(group->Icon()), _registry.Get(), 1.0f, _icons);
}

// One broadcast updates every tab: the tab with the matching index is selected and the others are
// cleared. An index of -1 clears them all.
void CampaignGroupTabListItem::HandleDispatchAction(DTabViewIndexSelectedAction action) {
    SetSelected(action.TabIndex == _index);
}

/// The tab on show cannot be tapped again.
void CampaignGroupTabListItem::SetSelected(bool selected) {
    _bg->SetColor(selected ? _selectedColor : _unselectedColor);
    _button->SetInteractable(!selected);
    if (_glow) {
        EngineUtil::SetActive(_glow, selected);
    }
}

// The index goes first, so the tabs change before the controller fills the list. The controller's
// ShowGroup then sends the same index again, which changes nothing.
void CampaignGroupTabListItem::Select() {
    _dispatch->Dispatch(DTabViewIndexSelectedAction{_index});
    _dispatch->Dispatch(DCampaignSelectorViewAction{_group});
    _dispatch->Dispatch(DAudioEventPlayAction{_clickAudioClipGroup, nullptr});
}

void CampaignGroupTabListItem::Shutdown() {
    if (_registry) {
        _registry->Unload();
    }
    _button->Clicked.Clear();
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
}

// --- Campaign rows

void CampaignSelectorListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    // The showcase picture and the star icon have a registry each, and Shutdown unloads both.
    _imageRegistry = dependencies->CreateNewSingleAssetRegistry();
    _starRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, &CampaignSelectorListItem::Pressed});
    for (const Item& item : _showcaseItems) {
        item.Icon->Initialize(dependencies);
    }
    for (const Item& item : _energyCosts) {
        item.Icon->Initialize(dependencies);
    }
    // These texts do not depend on the campaign, so they are set once here and not at each
    // binding.
    _bonusLabel->SetText(_lm->Localize("ITEM_REWARD_BONUS"));
    _bonusLabel2->SetText(_lm->Localize("ITEM_REWARD_BONUS"));
    _startsInLabel->SetText(_lm->Localize("CAMPAIGN_STARTS_IN"));
}

// Binds the row to a campaign. It runs when the list assigns the row and again when a countdown
// ends, so it must set or clear everything that an earlier binding may have left behind.
void CampaignSelectorListItem::SetData(const Ref<CampaignModel>& campaign) {
    _campaign = campaign;
    const Gamedata::Campaign& data = *campaign->Campaign;
    // The status is read once and kept. Pressed and the countdown use this copy, so what a tap
    // does agrees with what the row shows.
    _status = campaign->GetStatus();
    const Modes mode = _status.Mode;

    // The tint is applied by the callback passed to the load. The mode is captured by value, so
    // the callback uses the mode of the binding that asked for it.
    AssetUtil::LoadTextureAssetIntoRawImage(
        campaign->ShowcaseImage, _imageRegistry.Get(), _image, 1.0f,
        {this, [this, mode] { _image->SetColor(mode == Modes::Active ? _unlockedColor : _lockedColor); }});
    EngineUtil::SetActive(_lockedContent, false);
    _title = _lm->Localize(Str(data.NameKey()));
    _name->SetText(_title);

    const auto showcase = List(data.ShowcaseItems());
    for (int slot = 0; slot < static_cast<int>(_showcaseItems.size()); ++slot) {
        const Item& item = _showcaseItems[slot];
        if (item.Button) {
            // The row is reused, so without this each binding would add another handler and one
            // tap would open the popup several times.
            item.Button->Clicked.Clear();
        }
        // A slot past the end of the list and an item id unknown to gamedata both give null, which
        // hides the slot. With three slots and two known items, slots 0 and 1 are filled and slot
        // 2 is hidden.
        const Gamedata::InventoryItem* definition =
            slot < showcase.size() ? _gamedataDc->GetInventoryItem(showcase[slot]) : nullptr;
        EngineUtil::SetActive(item.Container, definition != nullptr);
        if (definition != nullptr) {
            item.Icon->SetIcon(*definition);
            if (item.Button) {
                item.Button->Clicked.Add({this, &CampaignSelectorListItem::ShowcasePressed});
            }
        }
    }
    for (int slot = 0; slot < static_cast<int>(_energyCosts.size()); ++slot) {
        const Item& item = _energyCosts[slot];
        // Slots without an energy are hidden. Energies beyond the number of slots are not shown.
        const bool shown = IsValidIndex(campaign->RequiredEnergies, slot);
        EngineUtil::SetActive(item.Container, shown);
        if (shown) {
            item.Icon->SetIcon(*campaign->RequiredEnergies[slot]);
        }
    }

    if (campaign->StarItem != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(campaign->StarItem->Icon()), _starRegistry.Get(),
                                                _starIcon);
    } else {
        Log::Error(LogCategory::Ui, "Campaign {0} doesn't have a star item defined", Str(data.NameKey()));
    }
    const CampaignProgress::Stars stars = campaign->GetStars();
    _starCount->SetText(_lm->Localize("CLUB_WAR_DEFENDER_COUNT_RATIO", stars.Current, stars.Max));

    // An active campaign and a closed one show their bonus in different places, so at most one of
    // the two layouts is on.
    EngineUtil::SetActive(_bonusLayout, mode == Modes::Active && campaign->HasBonus());
    EngineUtil::SetActive(_bonusLayout2, mode != Modes::Active && campaign->HasBonus());

    // The list reuses its rows. A countdown kept from the row's first binding would go on writing the label
    // that binding gave it ("Starts in" over nothing, or "Unlocks in") and, once it ended, rebind a campaign
    // that counts to nothing; so each binding counts on its own label, or not at all.
    _unlocksInTimer = nullptr;
    // Reads RequiredTime without a test, so it may be called only where a time is known to be set,
    // as in both branches below. The tick at the end writes the label at once instead of leaving
    // old text until the next frame.
    const auto startCountdown = [this](const Ref<Label>& label) {
        _unlocksInTimer = New<TimerLabel>(label, _lm);
        _unlocksInTimer->SetExpireTimeUtc(*_status.RequiredTime);
        _unlocksInTimer->TickUpdate();
    };
    EngineUtil::SetActive(_lockedContent, mode == Modes::Locked);
    // With a time, the row counts down to the unlock. Without one, it gives a reason: coming soon,
    // or a hint that there is more to learn by tapping.
    if (mode == Modes::Locked) {
        if (_status.RequiredTime) {
            EngineUtil::SetActive(_lockedLabel, false);
            EngineUtil::SetActive(_unlockInContent, true);
            _unlockInLabel->SetText(_lm->Localize("CAMPAIGN_UNLOCKS_IN"));
            startCountdown(_unlockInTimerLabel);
        } else {
            _lockedReason->SetText(_lm->Localize(_status.IsComingSoon ? "EVENT_FACADE_BANNER_COMING_SOON"
                                                                      : "CAMPAIGN_LOCKED_MORE_INFO"));
            EngineUtil::SetActive(_lockedLabel, true);
            EngineUtil::SetActive(_unlockInContent, false);
        }
    }
    EngineUtil::SetActive(_previewContent, mode == Modes::Preview);
    // Each branch sets all three labels, because a reused row may still show those of the other
    // branch.
    if (mode == Modes::Preview) {
        if (_status.RequiredTime) {
            _previewLabel->SetText(_lm->Localize("CAMPAIGN_STARTS_IN"));
            EngineUtil::SetActive(_previewLabel, true);
            EngineUtil::SetActive(_previewLabelLong, false);
            EngineUtil::SetActive(_previewTimerLabel, true);
            startCountdown(_previewTimerLabel);
        } else {
            EngineUtil::SetActive(_previewLabel, false);
            EngineUtil::SetActive(_previewTimerLabel, false);
            EngineUtil::SetActive(_previewLabelLong, true);
            _previewLabelLong->SetText(_lm->Localize("CAMPAIGN_COMING_SOON_MISC"));
        }
    }
    if (_newCampaignMarker) {
        // The marker may be missing from the asset. It is for campaigns that can be played now and
        // have not been seen yet.
        EngineUtil::SetActive(_newCampaignMarker, !campaign->HasSeen && mode == Modes::Active);
    }
}

void CampaignSelectorListItem::TickUpdate() {
    WrappedScrollRectListItem::TickUpdate();
    if (!_unlocksInTimer) {
        return;
    }
    // A countdown that ends by this tick rebinds the row, however long the frame was: a device that slept
    // past the unlock wakes to a long one. One found ended at its binding does not, or it would rebind for
    // ever.
    const bool wasCounting = !_unlocksInTimer->HasExpired();
    _unlocksInTimer->TickUpdate();
    if (_unlocksInTimer->HasExpiredRecently() &&
        (wasCounting || Chronos::SyncedRealTimeUtc() - _unlocksInTimer->ExpireTimeUtc() < REBIND_WINDOW)) {
        // Dropped before the new binding, which makes a new countdown only if the fresh status has
        // a time to count to.
        _unlocksInTimer = nullptr;
        SetData(_campaign);
    }
}

void CampaignSelectorListItem::Pressed() {
    // Closed campaigns answer a tap with their entry requirements, active ones ask the controller
    // to enter them. Hidden needs no action, as ShowCampaign keeps such campaigns out of the rows.
    switch (_status.Mode) {
        case Modes::Preview:
        case Modes::Locked:
            _dispatch->Dispatch(DShowEntryRequirementsAction{_campaign});
            _dispatch->Dispatch(DAudioEventPlayAction{_lockedAudioClipGroup, nullptr});
            break;
        case Modes::Active:
            _dispatch->Dispatch(DCampaignSelectorGotoCampaignAction{_campaign});
            _dispatch->Dispatch(DAudioEventPlayAction{_clickAudioClipGroup, nullptr});
            break;
        case Modes::Hidden:
            break;
    }
}

// Shows all the showcase items in one popup, whichever of them was tapped, including those for
// which the row had no slot. The items carry an id and a guaranteed mark but no count.
void CampaignSelectorListItem::ShowcasePressed() {
    std::vector<Message<Serverproto::ItemCount>> items;
    for (const uint64_t id : List(_campaign->Campaign->ShowcaseItems())) {
        const auto item = NewMessage<Serverproto::ItemCount>();
        item->set_item_id(id);
        item->set_guaranteed(true);
        items.push_back(item);
    }
    // Uses the title localized at the last binding, so the popup bears the campaign's name.
    _dispatch->Dispatch(
        DPopupRequestAction{TypeOf<ItemCountInfoPopupController>(),
                            New<ItemCountInfoPopupController::TransitionContext>(items, _title)});
}

// Registries are tested because they exist only after Initialize. The handlers are cleared so that
// no button still calls into this row, and each icon widget prepared in Initialize is shut down.
void CampaignSelectorListItem::Shutdown() {
    for (const Ref<SingleAssetRegistry>& registry : {_imageRegistry, _starRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    _button->Clicked.Clear();
    for (const Item& item : _showcaseItems) {
        if (item.Button) {
            item.Button->Clicked.Clear();
        }
        item.Icon->Shutdown();
    }
    for (const Item& item : _energyCosts) {
        item.Icon->Shutdown();
    }
}

}  // namespace Taviolo
