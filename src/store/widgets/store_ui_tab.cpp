/*
 * Runs one tab of the store's strip and, ahead of that, queues the loading of the tabs' icons.
 * AddTabIconLoads stores each texture in the tab data, from which SetData later takes it. SetData
 * also sets the badge's context and the marker for free items. A click merely dispatches the tab's
 * id; the selected look changes through SetSelected. When a free item is still to come,
 * EvaluateFreeIndicator keeps its time and TickUpdate turns the marker on once that has passed.
 */
#include "store/widgets/store_ui_tab.h"

#include <optional>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/input/ui_input_squish.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/views/widget_dependency_container.h"
#include "store/model/store_data.h"

namespace Taviolo {

REGISTER_TYPE(StoreUiTab);

namespace {

// Stands in when ShowFreeIndicator gets no key, or a key whose localized text is empty.
constexpr std::string_view FREE_TEXT_KEY = "STORE_TAB_FREE";

}  // namespace

void AddTabIconLoads(AsyncJobExecutor& jobs, const std::vector<Ref<StoreTabData>>& tabs,
                     const Ref<AssetRegistry>& registry, const Object* owner) {
    for (const auto& tab : tabs) {
        // Tabs that have their icon are skipped, so calling this again with the same tabs requests
        // just those still without one.
        if (tab->IconTexture) {
            continue;
        }
        jobs.Add(AnonymousJob::Work{
            owner, [registry, owner, tab](Action loaded) {
                registry->GetAsset(tab->Tab->icon(), false,
                                   {owner, [tab, loaded](const Ref<AssetHandle>& handle) {
                                        // A failed load leaves the texture null but still calls
                                        // `loaded`, so one bad icon does not keep its job from
                                        // finishing. The captured Ref keeps the tab data alive
                                        // until the answer comes.
                                        tab->IconTexture = handle ? handle->GetAsset<Texture>() : nullptr;
                                        loaded();
                                    }});
            }});
    }
}

void StoreUiTab::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _uiInputReactController = dependencies->Resolve<UiInputReactController>();
    _button->Clicked.Add({this, &StoreUiTab::TabClicked});
    _badgingController->RegisterBadge(_badge);
    // Brings color, button, badge and glow into the unselected state, whatever the template shows.
    SetSelected(false, true);
}

void StoreUiTab::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _button->Clicked.RemoveAllOf(this);
    // Null if Initialize never ran or Shutdown already did, so the badge is unregistered once per
    // registration.
    if (_badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    _lm = nullptr;
    _dispatch = nullptr;
    _badgingController = nullptr;
    _uiInputReactController = nullptr;
}

void StoreUiTab::SetData(const Ref<StoreTabData>& storeTab, const Ref<StoreData>& data) {
    // The id is copied so that TabClicked can name the tab without holding on to its data.
    _storeTabId = storeTab->Tab->id();
    _icon->SetTexture(storeTab->IconTexture);
    // Without a texture the image is made fully transparent, so no blank rectangle shows in its
    // place.
    _icon->SetAlpha(storeTab->IconTexture ? 1.0f : 0.0f);
    // Its icon was loaded before the strip showed: a tab without it says that it did not come.
    if (!storeTab->IconTexture && !storeTab->Tab->icon().empty()) {
        _icon->SetStanding(RawImage::Stand::Failed);
    }
    SetBadgeContext(storeTab, data);
    EvaluateFreeIndicator(*storeTab);
}

void StoreUiTab::SetBadgeContext(const Ref<StoreTabData>& storeTab, const Ref<StoreData>& data) {
    // A special-offer group speaks for several tabs, so its badge gets a list of them; other tabs,
    // or a group without store data, get just their own tab.
    if (storeTab->Tab->item_size() != Serverproto::SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE || !data) {
        _badge->SetContextObject(storeTab);
        return;
    }
    std::vector<Message<Serverproto::StoreTab>> subTabs;
    for (const auto& tab : data->TabData) {
        const auto size = tab->Tab->item_size();
        // The ShouldShowTab test applies to special-offer tabs alone. With one shown special
        // offer, one hidden one and a MAGIC_LEAP tab, the list holds two tabs.
        if ((size == Serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE && data->ShouldShowTab(*tab->Tab)) ||
            size == Serverproto::MAGIC_LEAP) {
            subTabs.push_back(tab->Tab);
        }
    }
    _badge->SetContextObject(std::move(subTabs));
}

// One free item that is already available settles the result; otherwise the earliest coming time
// is kept. At 11:00, with free items due at 14:00 and 12:00, the marker stays off and 12:00 is
// stored for TickUpdate.
void StoreUiTab::EvaluateFreeIndicator(const StoreTabData& storeTab) {
    _freeItemAvailableTime.reset();
    const DateTime now = Chronos::SyncedRealTimeUtc();
    bool hasFree = false;
    for (const auto& item : storeTab.ItemData) {
        if (!item->Item->is_free()) {
            continue;
        }
        hasFree = true;
        const DateTime available =
            Chronos::FromServerTimestampS(item->Item->purchase_limits().limit_elapsed_timestamp());
        // The comparison is strict, as in TickUpdate, so an item due exactly now is stored and
        // shows on a later tick.
        if (available < now) {
            // Drops a time stored for an earlier item in the loop; otherwise TickUpdate would turn
            // the marker on a second time.
            _freeItemAvailableTime.reset();
            ShowFreeIndicator(true, {});
            return;
        }
        if (!_freeItemAvailableTime || available < *_freeItemAvailableTime) {
            _freeItemAvailableTime = available;
        }
    }
    ShowFreeIndicator(false, {});
    if (!hasFree) {
        _freeItemAvailableTime.reset();
    }
}

void StoreUiTab::SetSelected(bool selected, bool immediate) {
    // Must read _isSelected before it is overwritten: the squish is handed over only when a
    // selected tab loses its selection, not when an unselected one is set so again.
    if (_isSelected && !selected && _uiInputReactController && _inputSquish) {
        _uiInputReactController->AddActiveSquish(_inputSquish);
    }
    _isSelected = selected;
    if (_inputSquish) {
        _inputSquish->SetSelected(selected, immediate);
    }
    _image->SetColor(selected ? _selectedColor : _unselectedColor);
    // A selected tab takes no clicks, so it cannot dispatch its own selection again.
    _button->SetInteractable(!selected);
    _badge->GetSceneObject()->SetActive(!selected);
    if (_glow) {
        _glow->SetActive(selected);
    }
}

void StoreUiTab::ShowFreeIndicator(bool show, std::string_view textKey) {
    _freeIndicator->SetActive(show);
    // Without localization, before Initialize or after Shutdown, the marker can still be switched
    // but its text stays as it was.
    if (!show || !_lm) {
        return;
    }
    std::string text = textKey.empty() ? std::string() : _lm->Localize(textKey);
    _freeLabel->SetText(text.empty() ? _lm->Localize(FREE_TEXT_KEY) : text);
}

void StoreUiTab::TabClicked() {
    if (_dispatch) {
        _dispatch->Dispatch(DStoreUiTabAction{_storeTabId});
    }
}

void StoreUiTab::TickUpdate() {
    WrappedScrollRectListItem::TickUpdate();
    // Keeping just the earliest time is enough, because the marker belongs to the tab and not to
    // an item. The reset below makes this fire once.
    if (_freeItemAvailableTime && *_freeItemAvailableTime < Chronos::SyncedRealTimeUtc()) {
        ShowFreeIndicator(true, {});
        _freeItemAvailableTime.reset();
    }
}

}  // namespace Taviolo
