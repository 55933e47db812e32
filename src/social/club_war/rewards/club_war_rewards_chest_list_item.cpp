/*
 * Shows a chest as closed or opened, depending on whether it carries a profile, and turns a tap
 * into a dispatched action. Initialize must run before SetData, since an opened chest needs the
 * localization manager and the asset registry it sets up. The model of an opened chest arrives
 * later through a callback, by which time the row may show another chest.
 */
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"

#include "engine/scene/scene_object.h"
#include "engine/text/literal_text.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"
#include "social/club_war/model/club_war_actions.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarRewardsChestListItem);

void ClubWarRewardsChestListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _locManager = dependencies->LocManager();
    // Each row creates its own registry, so Shutdown unloads this row's model without touching
    // those of other rows.
    _openedChestRegistry = dependencies->CreateNewSingleAssetRegistry();
    _clickHandler->Clicked.Add({this, &ClubWarRewardsChestListItem::Clicked});
}

void ClubWarRewardsChestListItem::SetData(const Message<Serverproto::ClubWarReward>& chest) {
    _chest = chest;
    const bool open = IsOpen();
    // Both containers are set on every bind, because a reused row may come from a chest in the
    // other state.
    _unopenedContainer->SetActive(!open);
    _openedContainer->SetActive(open);
    // A closed chest has no opener to name and requests no model.
    if (!open) {
        return;
    }
    _playerName->SetText(LiteralText(_chest->profile().username()));
    _chestName->SetText(_locManager->Localize(_chest->name_key()));
    // A row bound to another chest before the model arrives drops it.
    const Message<Serverproto::ClubWarReward> shown = _chest;
    _openedChestRegistry->GetAsset(_chest->image(), false,
                                   {this, [this, shown](const Ref<AssetHandle>& handle) {
                                        // A load that failed, or an asset that is no scene object,
                                        // leaves the chest without a model; the name and opener
                                        // stay.
                                        const auto model = handle ? handle->GetAsset<SceneObject>() : nullptr;
                                        if (!model || _chest != shown) {
                                            return;
                                        }
                                        model->GetTransform()->SetParent(_openedRoot->GetTransform(),
                                                                         Keep::Local);
                                    }});
}

void ClubWarRewardsChestListItem::Clicked() {
    if (!_dispatch) {
        return;
    }
    using enum DClubWarRewardsChestListItemAction::ActionType;
    // The state is read at the tap, so a chest opened since the last tap is inspected and not
    // opened again.
    _dispatch->Dispatch(DClubWarRewardsChestListItemAction{IsOpen() ? Inspect : Open, _chest});
}

void ClubWarRewardsChestListItem::Shutdown() {
    // Still null if the row was never initialized.
    if (_openedChestRegistry) {
        _openedChestRegistry->Unload();
    }
    _clickHandler->Clicked.Clear();
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
