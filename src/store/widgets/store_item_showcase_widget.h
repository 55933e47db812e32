#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Engine {
class Graphic;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class Label;
class TimerLabel;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class StoreItemBuyButtons;
class StoreItemData;
class StoreTileCountdown;

/// The large featured tile of a tab: a model of what the offer is about, its texts, its frame, its buy
/// control and countdown, and a line on its limit or on how much of its material the player owns.
class StoreItemShowcaseWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown();
    void TickUpdate();
    void Show(bool show);
    void SetData(const Ref<StoreItemData>& itemData);

    /// The model that an offer shows; empty for none.
    std::string Get3dAssetName(const StoreItemData* itemData) const;

private:
    void ModelLoaded(const Ref<SceneObject>& model);
    void SetBottomLabel();
    bool SetPurchaseLimitText(const Serverproto::StoreItem& item);
    bool SetOwnedCountText(const Serverproto::StoreItem& item);
    void BuyClicked();
    void DetailsClicked();
    void Report(int actionType, uint64_t costItemId);

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<SingleAssetRegistry> _modelRegistry;
    Ref<Object> _ownerIdentifier;
    Ref<StoreItemData> _itemData;
    Ref<StoreTileCountdown> _countdown;
    Color _defaultFrameColor = Color::White();
    Ref<SceneObject> _model;

    SERIALIZED(Ref<SceneObject>, _3dRoot);
    SERIALIZED(Ref<Transform>, _3dAssetRoot);
    SERIALIZED(Ref<Button>, _detailsButton);
    SERIALIZED(Ref<StoreItemBuyButtons>, _buyButtons);
    SERIALIZED(std::vector<Ref<Graphic>>, _coloredFramePieces);
    SERIALIZED(Ref<Label>, _packNameLabel);
    SERIALIZED(Ref<Label>, _packSubtitleLabel);
    SERIALIZED(Ref<Label>, _bottomLabel);
    SERIALIZED(Ref<RectTransform>, _timerRoot);
    SERIALIZED(Ref<Label>, _timerLabel);
    SERIALIZED(Ref<RectTransform>, _stickerRoot);
    SERIALIZED(Ref<Label>, _stickerLabel);
};

}  // namespace Taviolo
