/*
 * Declares the list of tower maps and the row it repeats. The view owns the maps and statuses and
 * binds them to rows by index; a row holds the one map it currently shows and reports taps through
 * the dispatch system. A row has to be initialized before it is given data, and it can be given
 * data again for another map.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Tessark {
class AssetRegistry;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;

/// One tower map of the list: its picture, name, progress and showcase rewards, and whether it is locked,
/// completed or has loot waiting.
class TowerSelectListItem final : public WrappedScrollRectListItem {
public:
    struct ShowcaseItem {
        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(Ref<RawImage>, Image);
        // May be missing, in which case the slot shows its picture but cannot be tapped.
        SERIALIZED_OPTIONAL(Ref<Button>, Button);
    };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    // A null towerStatus marks the map as locked. The status is read during the call and not kept.
    void SetData(const Message<Serverproto::TowerMap>& towerMap, const Serverproto::TowerStatus* towerStatus,
                 bool isFinalMap);
    Ref<RectTransform> ButtonRect() const;

    // Lets the view find which row currently shows a given map.
    const Message<Serverproto::TowerMap>& TowerMap() const { return _towerMap; }

private:
    void Pressed();
    void ShowcasePressed(size_t index);

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<SingleAssetRegistry> _imageAssetRegistry;
    Ref<AssetRegistry> _showcaseItemImagesRegistry;
    // Null until the first SetData; taps before that are ignored.
    Message<Serverproto::TowerMap> _towerMap;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<RawImage>, _image);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<Label>, _progressLabel);
    SERIALIZED(std::vector<ShowcaseItem>, _showcaseItems);
    SERIALIZED(Ref<SceneObject>, _lockContainer);
    SERIALIZED(Ref<SceneObject>, _completedContainer);
    SERIALIZED(Ref<SceneObject>, _badge);
};

/// The list of tower maps.
class TowerSelectView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) { SERIALIZED(Ref<WrappedScrollRect>, TowerListScrollRect); };

    void SetData(std::vector<Message<Serverproto::TowerMap>> towerMaps,
                 Message<Serverproto::TowerStatusResponse> statuses);
    void GoToIndex(int index);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    void BindTowerSelectListItem(const Ref<TowerSelectListItem>& listItem, int dataIndex);
    const Serverproto::TowerStatus* StatusOf(const Serverproto::TowerIdentifier& id) const;

    // The position in this vector is the row's data index, also for GoToIndex.
    std::vector<Message<Serverproto::TowerMap>> _towerMaps;
    Message<Serverproto::TowerStatusResponse> _statuses;
};

}  // namespace Taviolo
