#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Engine {
class Camera;
class Canvas;
class RawImage;
class Transform;
class Tween;
class ValueTween;
}  // namespace Engine

namespace Tessark {
class Procrastinator;
class SingleAssetRegistry;
class UiInputSquish;
namespace Sequencer {
class ASequenceAction;
class Binding;
}  // namespace Sequencer
namespace UI {
class Label;
class SlicedFilledImage;
class TallyLabelSigned;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Engine {
class Container;
}

namespace Taviolo {

class EmoteWidget;
class GamedataDomainController;
class InventoryItemUtil;
class InventoryUtility;
class PackOpeningCardSequencer;

/// One card of a reveal: dealt face down onto an arc, turned by a tap or by itself, and then showing what it
/// holds. A unit, spell or skin shows its model and the shards towards its next goal; anything else its icon
/// or emote, its name and count.
class PackOpeningCardWidget final : public Component {
public:
    /// Shown for a grant of at least `MinItemCount`.
    struct DropRarityEffect {
        SERIALIZED(int32_t, MinItemCount);
        SERIALIZED(Ref<SceneObject>, EffectInstance);
    };

    /// The order of a card sequencer's runtime bindings.
    enum class RuntimeBindingType { Card, CardPos, CardRotation, ThaumarHands };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<SceneObject>& thaumarHands,
                    const Ref<Camera>& worldCamera);
    void ShowCard(const Message<Serverproto::InventoryItem>& item, Vector3 rotationPivot,
                  float rotationAmount, float delayOffset);
    void HideCard();
    /// The tap on the card.
    void PlayReveal();
    void SetRevealAutomatically(bool revealAutomatically) { _revealAutomatically = revealAutomatically; }
    void ShowHelpingHand(bool show);
    void ShowShardInfo(bool show);
    void SetCurrentOwnedShardItemCount(int64_t startingCount);
    bool ItemWillFlyToHud() const;
    void ApplySequencerOverrides(RuntimeBindingType type, Sequencer::Binding& binding);
    void TickUpdate();
    void Shutdown();

    bool IsRevealed() const;
    bool IsPlayingReveal() const;
    uint64_t ItemId() const { return _item ? _item->id() : 0; }
    int64_t ItemCount() const { return _item ? _item->count() : 0; }
    bool IsDealing() const;
    const Ref<Button>& CardButton() const { return _cardButton; }
    /// Dealt, face down, and waiting for a tap.
    bool CardButtonReady() const { return GetSceneObject()->IsActiveSelf() && _cardButton->IsInteractable(); }

private:
    void HandleRevealFinished();
    void UpdatePressEffect();
    void ShowFace(bool face);
    void MakeHelpingHandReady();
    void LoadUnit(const Gamedata::InventoryItem& promotionItem, int64_t count);
    void LoadSpell(const Gamedata::InventoryItem& promotionItem, int64_t count);
    void LoadSkin(const Gamedata::InventoryItem& skinItem, int64_t count);
    /// How the failure logs of a promotion material name what it promotes.
    struct PromotedNames {
        /// Logged when the material promotes nothing known, with the material's id.
        std::string_view NotFound;
        /// Logged when the model of what it promotes does not load, with the promoted definition's id.
        std::string_view NotLoaded;
    };
    /// The shard face of a unit's or a spell's promotion material, and the model of what it promotes: none
    /// when the material promotes nothing known, or when the promoted definition is missing.
    void LoadPromotionMaterial(const Gamedata::InventoryItem& promotionItem, int64_t count,
                               std::optional<uint64_t> promotedId,
                               std::optional<std::string> promotedTemplate, PromotedNames names);
    void LoadItem(const Gamedata::InventoryItem& item, int64_t count);
    void LoadUnknownItem(int64_t count);
    void LoadShardInfo(const Gamedata::InventoryItem& shardItem, int64_t grantedAmount);
    void ShowShardFace(bool shards);
    void LoadModel(const std::string& templateId, Callback<void(bool loaded)> done);
    void LeaveTheModelEmpty();
    void ShowRarityEffect(int64_t itemCount);
    void HideAllRarityEffects();
    Vector3 ScreenPositionOf(const Ref<Transform>& transform) const;

    Ref<Container> _diContainer;
    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<InventoryItemUtil> _inventoryItemUtil;
    Ref<SingleAssetRegistry> _iconAssetRegistry;
    Ref<SingleAssetRegistry> _3dAssetRegistry;
    Ref<Procrastinator> _procrastinator;
    Ref<Camera> _camera;
    Ref<SceneObject> _thaumarHands;
    /// Where the deal puts the card, in its parent's space.
    Vector3 _moveToPos;
    Vector3 _initialRotation;
    Message<Serverproto::InventoryItem> _item;
    bool _shouldTallyShardCount = false;
    Ref<ValueTween> _shardProgressBarTween;
    bool _revealAutomatically = false;
    bool _inIntroDelayState = false;
    /// Counts the deals, so that a delay of an earlier one does nothing.
    int _dealNumber = 0;

    SERIALIZED(Ref<Canvas>, _canvas);
    SERIALIZED(Ref<SceneObject>, _uiFrontRoot);
    SERIALIZED(Ref<SceneObject>, _worldFrontRoot);
    SERIALIZED(Ref<SceneObject>, _uiBackRoot);
    SERIALIZED(Ref<SceneObject>, _worldBackRoot);
    SERIALIZED(Ref<SceneObject>, _helpingHand);
    SERIALIZED(Ref<PackOpeningCardSequencer>, _introSequencer);
    SERIALIZED(Ref<PackOpeningCardSequencer>, _revealSequencer);
    SERIALIZED(Ref<Button>, _cardButton);
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _inputSquish);
    SERIALIZED(float, _revealDurationS, 1.0f);
    SERIALIZED(float, _introDelayS, 0.33f);
    SERIALIZED(std::vector<DropRarityEffect>, _dropRarityEffects);
    SERIALIZED(Ref<SceneObject>, _itemRoot);
    SERIALIZED(Ref<RawImage>, _itemIcon);
    SERIALIZED_OPTIONAL(Ref<EmoteWidget>, _emoteWidget);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _countLabel);
    SERIALIZED(Ref<Transform>, _3dRoot);
    SERIALIZED(Ref<SceneObject>, _shardRoot);
    SERIALIZED(Ref<SceneObject>, _ownedShardRoot);
    SERIALIZED(std::vector<Ref<RawImage>>, _shardIcons);
    SERIALIZED(Ref<Label>, _shardCount);
    SERIALIZED(Ref<Transform>, _particleFlyToDestination);
    SERIALIZED(Ref<SlicedFilledImage>, _shardProgressBar);
    SERIALIZED(Ref<TallyLabelSigned>, _shardProgressCountLabel);
    SERIALIZED(float, _tallyDurationS, 1.0f);
    SERIALIZED(float, _tallyDelayS, 0.3f);
    SERIALIZED(Ref<SceneObject>, _upgradeIndicator);
};

}  // namespace Taviolo
