/*
 * Shows the tower maps as a scrolling list of rows and answers requests to point at one of them.
 * SetData on the view stores the maps and statuses, and the list then calls the bind method with a
 * data index. Binding works out the map's status and whether it is the tower's last map, and hands
 * both to the row. A row keeps its map, so that taps on it or on its showcase items can be
 * dispatched with the right identifiers.
 */
#include "pve/tower/select/tower_select_view.h"

#include <algorithm>
#include <charconv>

#include "engine/core/strings.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "pve/tower/model/tower_identifiers.h"
#include "pve/tower/select/tower_select_controller.h"

namespace Taviolo {

REGISTER_VIEW(TowerSelectView);
REGISTER_TYPE(TowerSelectListItem);

namespace {

constexpr std::string_view POINT_AT_MAP = "*tower";
// A target such as "*tower:12:3" splits into the marker, tower id 12 and map id 3. Further parts
// are tolerated and ignored.
constexpr size_t POINT_AT_PARTS = 3;

/// The whole text as an unsigned 64-bit number.
bool ParseId(std::string_view text, uint64_t& value) {
    // from_chars stops at the first character that is not a digit, so "12a" parses as 12 but
    // leaves end short of the text's end and is refused. Empty text, a sign, a leading space and a
    // number beyond 64 bits are refused as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// --- A row

void TowerSelectListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _imageAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _showcaseItemImagesRegistry = dependencies->Resolve<AssetRegistry>();
    _button->Clicked.Add({this, &TowerSelectListItem::Pressed});
    for (size_t i = 0; i < _showcaseItems.size(); ++i) {
        if (_showcaseItems[i].Button) {
            // The handler captures the slot index, not an item, since the row can be given another
            // map later. ShowcasePressed looks the item up in whichever map is set at the time of
            // the tap.
            _showcaseItems[i].Button->Clicked.Add({this, [this, i] { ShowcasePressed(i); }});
        }
    }
}

// Drops the loaded images before letting go of the registries that hold them. Both registries are
// null before Initialize has run, hence the checks.
void TowerSelectListItem::Shutdown() {
    if (_imageAssetRegistry) {
        _imageAssetRegistry->Unload();
    }
    if (_showcaseItemImagesRegistry) {
        _showcaseItemImagesRegistry->Unload();
    }
    _imageAssetRegistry = nullptr;
    _showcaseItemImagesRegistry = nullptr;
    _dispatch = nullptr;
    _lm = nullptr;
    _gamedataDC = nullptr;
    _button->Clicked.Clear();
    for (const ShowcaseItem& item : _showcaseItems) {
        if (item.Button) {
            item.Button->Clicked.Clear();
        }
    }
}

// Needs Initialize first, as it uses the services resolved there. Each call sets every container
// on or off again, so nothing from a previously shown map lingers. With 10 nodes, no status shows
// the lock, current node 4 shows 4 of 10, and node 12 shows 10 of 10 with the badge until the loot
// is claimed.
void TowerSelectListItem::SetData(const Message<Serverproto::TowerMap>& towerMap,
                                  const Serverproto::TowerStatus* towerStatus, bool isFinalMap) {
    _towerMap = towerMap;
    _nameLabel->SetText(_lm->Localize(towerMap->name_key()));
    _descriptionLabel->SetText(_lm->Localize(towerMap->description_key()));
    const auto nodeCount = static_cast<uint64_t>(towerMap->nodes_size());
    const bool claimed = towerStatus != nullptr && towerStatus->claimed_progression_loot();
    EngineUtil::SetActive(_lockContainer, towerStatus == nullptr);
    // A claimed last map does not get the completed mark; only the tower's earlier maps do.
    EngineUtil::SetActive(_completedContainer, claimed && !isFinalMap);
    EngineUtil::SetActive(_progressLabel, towerStatus != nullptr);
    if (towerStatus != nullptr) {
        // A run past the last floor has climbed them all, and shows that many.
        _progressLabel->SetText(_lm->Localize("TOWER_SELECT_PROGRESS",
                                              std::min(towerStatus->current_node(), nodeCount), nodeCount));
    }
    EngineUtil::SetActive(_badge,
                          towerStatus != nullptr && towerStatus->current_node() >= nodeCount && !claimed);
    AssetUtil::LoadTextureAssetIntoRawImage(towerMap->image(), _imageAssetRegistry, _image);
    // Images loaded for the map shown before are released here, ahead of loading the new ones.
    _showcaseItemImagesRegistry->Unload();
    for (size_t k = 0; k < _showcaseItems.size(); ++k) {
        // With 4 slots and 2 showcase items, slots 2 and 3 are hidden. Once the loot is claimed
        // all slots are hidden.
        const bool shown = k < static_cast<size_t>(towerMap->showcase_items_size()) && !claimed;
        EngineUtil::SetActive(_showcaseItems[k].Root, shown);
        if (!shown) {
            continue;
        }
        const Gamedata::InventoryItem* item =
            _gamedataDC->GetInventoryItem(towerMap->showcase_items(static_cast<int>(k)));
        if (item != nullptr) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _showcaseItemImagesRegistry,
                                                    _showcaseItems[k].Image);
        }
    }
}

Ref<RectTransform> TowerSelectListItem::ButtonRect() const {
    return _button->GetRectTransform();
}

void TowerSelectListItem::Pressed() {
    if (_towerMap && _dispatch) {
        _dispatch->Dispatch(DTowerSelectListItemAction{Share(_towerMap->id())});
    }
}

void TowerSelectListItem::ShowcasePressed(size_t index) {
    // The index was fixed when the buttons were wired, so it may lie beyond the items of the map
    // now set.
    if (!_towerMap || !_dispatch || index >= static_cast<size_t>(_towerMap->showcase_items_size())) {
        return;
    }
    _dispatch->Dispatch(
        InventoryItemDetailsController::Request(_towerMap->showcase_items(static_cast<int>(index)), true));
}

// --- The list

void TowerSelectView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    // The second callback gives a row its services, which it must have before the bind callback
    // calls SetData on it.
    Fields().TowerListScrollRect->Initialize<TowerSelectListItem>(
        {this, &TowerSelectView::BindTowerSelectListItem},
        {this, [this](const Ref<TowerSelectListItem>& row) { row->Initialize(WidgetDependencies()); }});
    Fields().TowerListScrollRect->SetDataCount(-1);
}

void TowerSelectView::ViewShuttingDown() {
    // The view can be shut down without its fields being there. The list is shut down ahead of the
    // base class, while the fields can still be reached.
    if (HasFields()) {
        Fields().TowerListScrollRect->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

void TowerSelectView::SetData(std::vector<Message<Serverproto::TowerMap>> towerMaps,
                              Message<Serverproto::TowerStatusResponse> statuses) {
    // Both members are replaced before the count is set, because binding a row reads them.
    _towerMaps = std::move(towerMaps);
    _statuses = std::move(statuses);
    Fields().TowerListScrollRect->SetDataCount(static_cast<int>(_towerMaps.size()), true);
}

void TowerSelectView::GoToIndex(int index) {
    Fields().TowerListScrollRect->GoToIndex(index);
}

// The pointer leads into _statuses and is valid only until SetData replaces that message. Null
// means the map has no status, which a row shows as locked.
const Serverproto::TowerStatus* TowerSelectView::StatusOf(const Serverproto::TowerIdentifier& id) const {
    if (!_statuses) {
        return nullptr;
    }
    for (const Serverproto::TowerStatus& status : _statuses->statuses()) {
        if (TowerIdentifiers::Equal(status.id(), id)) {
            return &status;
        }
    }
    return nullptr;
}

void TowerSelectView::BindTowerSelectListItem(const Ref<TowerSelectListItem>& listItem, int dataIndex) {
    const Message<Serverproto::TowerMap>& map = At(_towerMaps, dataIndex);
    // A map is final when no other map of its tower has a higher map_id. In a tower with maps 1, 2
    // and 3, map 2 finds map 3 and is not final, while map 3 finds none. The order of the list
    // does not matter.
    bool isFinalMap = true;
    for (const auto& other : _towerMaps) {
        if (other->id().tower_id() == map->id().tower_id() && other->id().map_id() > map->id().map_id()) {
            isFinalMap = false;
            break;
        }
    }
    listItem->SetData(map, StatusOf(map->id()), isFinalMap);
}

Ref<RectTransform> TowerSelectView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    uint64_t towerId = 0;
    uint64_t mapId = 0;
    if (parts.size() >= POINT_AT_PARTS && parts[0] == POINT_AT_MAP && ParseId(parts[1], towerId) &&
        ParseId(parts[2], mapId)) {
        for (size_t i = 0; i < _towerMaps.size(); ++i) {
            const Serverproto::TowerIdentifier& id = _towerMaps[i]->id();
            if (id.tower_id() != towerId || id.map_id() != mapId) {
                continue;
            }
            // Scrolling comes first, so that the wanted map is bound to a row by the time the rows
            // are searched.
            GoToIndex(static_cast<int>(i));
            for (const auto& row :
                 Fields().TowerListScrollRect->GetComponentsInChildren<TowerSelectListItem>()) {
                if (row->TowerMap() == _towerMaps[i]) {
                    return row->ButtonRect();
                }
            }
            break;
        }
    }
    // Reached by targets of another form, by ids that match no map, and when no row holds the
    // matching map.
    return AStandardView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
