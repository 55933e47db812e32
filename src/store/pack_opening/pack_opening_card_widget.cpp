/*
 * Deals a card face down, lets a tap turn it, and shows the item it holds. ShowCard loads the
 * content and starts the intro sequence; TickUpdate drives the intro, opens the button when it
 * ends, and later notices that the reveal is done and swaps the faces. The button's interactable
 * state guards the turn, and a deal number keeps delayed work of an earlier deal from touching a
 * later one. Initialize must come first, and Shutdown releases what it acquired. The controller is
 * told of progress through dispatched actions.
 */
#include "store/pack_opening/pack_opening_card_widget.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween_animation.h"
#include "engine/core/saturating.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "framework/sequencer/binding.h"
#include "framework/text/text_util.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/sliced_filled_image.h"
#include "framework/widgets/tally_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/widgets/inventory_item_util.h"
#include "social/emotes/widgets/emote_widget.h"
#include "store/pack_opening/pack_opening_actions.h"
#include "store/pack_opening/pack_opening_card_sequencer.h"
#include "store/pack_opening/pack_opening_model_transform_offset.h"

namespace Taviolo {

REGISTER_TYPE(PackOpeningCardWidget);

void PackOpeningCardWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                       const Ref<SceneObject>& thaumarHands, const Ref<Camera>& worldCamera) {
    _camera = worldCamera;
    _canvas->SetWorldCamera(worldCamera);
    _thaumarHands = thaumarHands;
    _diContainer = dependencies->DiContainer();
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _inventoryItemUtil = dependencies->Resolve<InventoryItemUtil>();
    _procrastinator = dependencies->Resolve<Procrastinator>();
    // Pictures and models have separate registries, so that a missing model can be cleared while
    // the shard icons of the same card stay.
    _iconAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _3dAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    // No sequence action takes a dependency container, so the sequencers need no per-action hook.
    _introSequencer->Initialize();
    _revealSequencer->Initialize();
    _cardButton->Clicked.Add({this, &PackOpeningCardWidget::PlayReveal});
    _inventoryItemUtil->CacheInitialColor(_nameLabel);
    if (_emoteWidget) {
        _emoteWidget->Initialize(dependencies, this);
    }
    _shardProgressCountLabel->SetAbbreviated(true);
    _shardProgressCountLabel->SetDuration(_tallyDurationS);
    // One tween serves every deal: it is made paused with a placeholder target, gets its real
    // values from SetCurrentOwnedShardItemCount and is restarted when a reveal ends. It shares its
    // delay and duration with the count label, so that bar and number move together.
    _shardProgressBarTween =
        Tweens::To(
            Callback<float()>{this, [this] { return _shardProgressBar->FillAmount(); }},
            Callback<void(float)>{this, [this](float fill) { _shardProgressBar->SetFillAmount(fill); }}, 0.0f,
            _tallyDurationS)
            ->SetDelay(_tallyDelayS)
            ->SetEase(Ease::Linear)
            ->Reusable()
            ->Pause();
    MakeHelpingHandReady();
}

void PackOpeningCardWidget::MakeHelpingHandReady() {
    // The hand first shows some seconds into a deal that waits for a tap: its nudge and its picture are made
    // now, while the pack loads, so that the frame that shows it only draws.
    for (const auto& animation :
         _helpingHand->GetComponentsInChildren<TweenAnimation>(Search::IncludeInactive)) {
        animation->GetTween();
    }
    Graphic::MakeReadyWithin(*_helpingHand);
}

// The active front root is itself the record of the turned state; no separate flag exists.
// ShowFace is what changes it, and TickUpdate reads it to finish a reveal once.
bool PackOpeningCardWidget::IsRevealed() const {
    return _worldFrontRoot->IsActiveSelf();
}

bool PackOpeningCardWidget::IsPlayingReveal() const {
    return _revealSequencer->IsPlaying();
}

// Covers both the wait before the card moves and the movement itself.
bool PackOpeningCardWidget::IsDealing() const {
    return _inIntroDelayState || _introSequencer->IsPlaying();
}

// Has to follow each change of the button's interactable state, or the card would still squash
// under a finger when a tap does nothing, or stay stiff when it works.
void PackOpeningCardWidget::UpdatePressEffect() {
    if (_inputSquish) {
        _inputSquish->SetEnabled(_cardButton->IsInteractable());
    }
}

void PackOpeningCardWidget::ShowFace(bool face) {
    _uiFrontRoot->SetActive(face);
    _worldFrontRoot->SetActive(face);
    _uiBackRoot->SetActive(!face);
    _worldBackRoot->SetActive(!face);
    // The model is loaded while the card lies face down, so its root stays hidden until the turn.
    _3dRoot->GetSceneObject()->SetActive(face);
}

// Puts the card in its starting state, loads the content, works out its place on the arc and
// starts the deal. ShowShardInfo, ShowHelpingHand and SetCurrentOwnedShardItemCount belong after
// this call, since it resets what they set and the last one reads the new item.
void PackOpeningCardWidget::ShowCard(const Message<Serverproto::InventoryItem>& item, Vector3 rotationPivot,
                                     float rotationAmount, float delayOffset) {
    // A reveal left running from the previous deal would reach its end in TickUpdate and turn the
    // new card over.
    if (_revealSequencer->IsPlaying()) {
        _revealSequencer->Stop();
    }
    _cardButton->SetInteractable(false);
    UpdatePressEffect();
    ShowFace(false);
    _ownedShardRoot->SetActive(true);
    _helpingHand->SetActive(false);
    HideAllRarityEffects();

    _item = item;
    // Skins and the two promotion materials get the shard face with a model, other known items the
    // icon or emote face. An id that the game data lacks still makes a card, with its count.
    if (const Gamedata::InventoryItem* definition = _gamedataDc->GetInventoryItem(item->id())) {
        switch (definition->Type()) {
            case Gamedata::InventoryItemType::UnitSkin:
                LoadSkin(*definition, item->count());
                break;
            case Gamedata::InventoryItemType::SpellMaterial:
                LoadSpell(*definition, item->count());
                break;
            case Gamedata::InventoryItemType::UnitPromotionMaterial:
                LoadUnit(*definition, item->count());
                break;
            default:
                LoadItem(*definition, item->count());
                break;
        }
    } else {
        LoadUnknownItem(item->count());
    }

    GetSceneObject()->SetActive(true);
    const Ref<Transform> transform = GetTransform();
    // The last sequence may have left the card anywhere. RotateAround moves and turns it from
    // where it stands, so without the reset the offsets would add up from deal to deal.
    EngineUtil::ResetLocalTransform(transform);
    transform->RotateAround(rotationPivot, Vector3::Up(), rotationAmount);
    // The place is kept in the cards' root, where it stays on the arc as the canvas scales with a new shape
    // of the window; a point of the world would leave a card dealt during the change off its place.
    _moveToPos = transform->LocalPosition();
    _initialRotation = transform->LocalEulerAngles();

    // The sequence is started at once but TickUpdate does not advance it while this flag is set,
    // which holds the card at the start until its turn comes. The place and rotation are stored
    // above because Play copies them into the sequence's bindings.
    _inIntroDelayState = true;
    _introSequencer->Play(*this, 0.0f);
    // The callback keeps the number of its own deal. If deal 3 is still waiting when HideCard
    // raises the number to 4, the callback compares 3 with 4 and leaves the flag alone.
    const int deal = ++_dealNumber;
    _procrastinator->Delay({this,
                            [this, deal] {
                                // A later deal, or the end of the reveal, takes the place of this one.
                                if (_procrastinator && deal == _dealNumber) {
                                    _inIntroDelayState = false;
                                }
                            }},
                           _introDelayS * delayOffset);
}

// Clears the delay flag and raises the deal number as well as stopping the sequences, so that
// IsDealing turns false at once and a pending delay cannot act on the card's next use.
void PackOpeningCardWidget::HideCard() {
    _introSequencer->Stop();
    _revealSequencer->Stop();
    _inIntroDelayState = false;
    ++_dealNumber;
    GetSceneObject()->SetActive(false);
}

void PackOpeningCardWidget::PlayReveal() {
    // The button is open only between the end of the deal and the start of the turn, so this also
    // rejects calls during a deal and a second call for the same card.
    if (!_cardButton->IsInteractable()) {
        return;
    }
    _helpingHand->SetActive(false);
    _cardButton->SetInteractable(false);
    UpdatePressEffect();
    _revealSequencer->Play(*this, _revealDurationS);
    _dispatch->Dispatch(DPackOpeningCardAction{DPackOpeningCardAction::Type::RevealBegan, this});
}

void PackOpeningCardWidget::ShowHelpingHand(bool show) {
    _helpingHand->SetActive(show);
}

void PackOpeningCardWidget::ShowShardInfo(bool show) {
    _ownedShardRoot->SetActive(show);
}

// Called by the sequencer for its slots, in the order of the enum, just before a sequence plays.
// Values are taken at that moment, so a later change of the card's place does not reach a running
// sequence through here.
void PackOpeningCardWidget::ApplySequencerOverrides(RuntimeBindingType type, Sequencer::Binding& binding) {
    switch (type) {
        case RuntimeBindingType::Card:
            binding.ObjectValue = GetSceneObject();
            break;
        case RuntimeBindingType::CardPos:
            binding.Vector3Value = _moveToPos;
            break;
        case RuntimeBindingType::CardRotation:
            binding.Vector3Value = _initialRotation;
            break;
        case RuntimeBindingType::ThaumarHands:
            binding.ObjectValue = _thaumarHands;
            break;
    }
}

// Must run each frame, since both sequences advance only from here. The intro is handled before
// the reveal, so a reveal that starts as the deal ends gets its first step in the same frame.
void PackOpeningCardWidget::TickUpdate() {
    if (_introSequencer->IsPlaying() && !_inIntroDelayState) {
        _introSequencer->TickUpdate();
        const bool dealt = !_introSequencer->IsPlaying();
        // Taps stay blocked until the tick in which the intro stops playing. This must precede the
        // automatic reveal, because PlayReveal refuses a card whose button is closed.
        _cardButton->SetInteractable(dealt);
        UpdatePressEffect();
        // The exchange uses the request up, so that it turns one card and the next deal waits for
        // a tap again.
        if (dealt && std::exchange(_revealAutomatically, false)) {
            PlayReveal();
        }
    }
    if (_revealSequencer->IsPlaying()) {
        const bool wasExiting = _revealSequencer->IsExiting();
        _revealSequencer->TickUpdate();
        // The turn counts as finished when the sequence enters its exit phase, not when the exit
        // is over. A long frame may jump past the exit altogether, which is why a sequence that
        // has stopped playing counts too.
        if (!wasExiting && (_revealSequencer->IsExiting() || !_revealSequencer->IsPlaying()) &&
            !IsRevealed()) {
            HandleRevealFinished();
        }
    }
    if (_emoteWidget) {
        _emoteWidget->TickUpdate();
    }
}

Vector3 PackOpeningCardWidget::ScreenPositionOf(const Ref<Transform>& transform) const {
    // Without a camera the transform's position is handed on unconverted.
    return _camera ? _camera->WorldToScreenPoint(transform->Position()) : transform->Position();
}

// Turns the card over, reports it, and then sends the fly-up that suits its face. The face is
// swapped first, so that whoever handles the actions finds IsRevealed true and the icons' roots
// active.
void PackOpeningCardWidget::HandleRevealFinished() {
    ShowFace(true);
    _dispatch->Dispatch(DPackOpeningCardAction{DPackOpeningCardAction::Type::RevealFinished, this});
    if (!_item) {
        return;
    }
    if (_itemRoot->IsActiveSelf()) {
        if (ItemWillFlyToHud()) {
            _dispatch->Dispatch(DPackOpeningHudItemFlyupAction{_item->id(), _item->count(),
                                                               _itemIcon->GetTexture(),
                                                               ScreenPositionOf(_itemIcon->GetTransform())});
        }
    } else if (_shardRoot->IsActiveSelf()) {
        // With no shard icon the fly-up still goes out, without a texture and from the card's own
        // position.
        const Ref<RawImage> icon = _shardIcons.empty() ? nullptr : _shardIcons.front();
        _dispatch->Dispatch(DPackOpeningPromoMaterialFlyupAction{
            _item->count(), icon ? icon->GetTexture() : nullptr,
            icon ? ScreenPositionOf(icon->GetTransform()) : ScreenPositionOf(GetTransform()),
            ScreenPositionOf(_particleFlyToDestination)});
        // Consumed here, so the tally runs at most once for a deal. SetCurrentOwnedShardItemCount
        // must therefore have supplied its values, or called the tally off for a full stock,
        // before this point.
        if (std::exchange(_shouldTallyShardCount, false)) {
            _shardProgressCountLabel->Tally(_tallyDelayS);
            _shardProgressBarTween->Restart();
        }
    }
}

void PackOpeningCardWidget::ShowShardFace(bool shards) {
    _shardRoot->SetActive(shards);
    _itemRoot->SetActive(!shards);
}

// A card dealt again for content whose model cannot be found shows none: neither the model of the card
// before, nor one of its that comes late.
void PackOpeningCardWidget::LeaveTheModelEmpty() {
    _3dAssetRegistry->Unload();
}

// Requests the model and reports through `done` whether one arrived; a missing handle and a handle
// without a scene object both count as failure. The result may come after the caller has returned,
// so `done` should capture values and not references to locals.
void PackOpeningCardWidget::LoadModel(const std::string& templateId, Callback<void(bool loaded)> done) {
    _3dAssetRegistry->GetAsset(
        templateId, false,
        {this, [this, done](const Ref<AssetHandle>& handle) {
             const Ref<SceneObject> model = handle ? handle->GetAsset<SceneObject>() : nullptr;
             if (model) {
                 const Ref<Transform> root = model->GetTransform();
                 EngineUtil::SetParentAndResetTransform(root, _3dRoot);
                 // Applied after the parenting, which resets the transform and would wipe the
                 // offset out.
                 if (const auto offset = model->GetComponent<PackOpeningModelTransformOffset>()) {
                     root->SetLocalPosition(offset->Position);
                     root->SetLocalEulerAngles(offset->Rotation);
                     root->SetLocalScale(offset->Scale);
                 }
             }
             done(static_cast<bool>(model));
         }});
}

// Resolves the material to its unit in two steps that can fail separately: no unit id is reported
// as not found, while an id without a definition passes on an empty template and leaves the card
// without a model.
void PackOpeningCardWidget::LoadUnit(const Gamedata::InventoryItem& promotionItem, int64_t count) {
    const auto unitId = _gamedataDc->TryGetUnitDefIdFromPromotionMaterial(promotionItem.Id());
    const Gamedata::Unit* unit = unitId ? _gamedataDc->GetUnitDefinition(*unitId) : nullptr;
    LoadPromotionMaterial(
        promotionItem, count, unitId,
        unit != nullptr ? std::optional(std::string(Gamedata::Str(unit->Template()))) : std::nullopt,
        {.NotFound = "Failed to find unit associated with promotion material id {0}",
         .NotLoaded = "Failed to load unit template for unit with id {0}"});
}

void PackOpeningCardWidget::LoadSpell(const Gamedata::InventoryItem& promotionItem, int64_t count) {
    const auto spellId = _gamedataDc->TryGetSpellDefIdFromPromotionMaterial(promotionItem.Id());
    const Gamedata::Spell* spell = spellId ? _gamedataDc->GetSpellDefinition(*spellId) : nullptr;
    LoadPromotionMaterial(
        promotionItem, count, spellId,
        spell != nullptr ? std::optional(std::string(Gamedata::Str(spell->Template()))) : std::nullopt,
        {.NotFound = "Failed to find spell associated with spell material id {0}",
         .NotLoaded = "Failed to load spell template for spell with id {0}"});
}

void PackOpeningCardWidget::LoadPromotionMaterial(const Gamedata::InventoryItem& promotionItem, int64_t count,
                                                  std::optional<uint64_t> promotedId,
                                                  std::optional<std::string> promotedTemplate,
                                                  PromotedNames names) {
    // The face, count and rarity effect are set before the lookups are checked, so a card whose
    // model cannot be found still shows what was granted.
    ShowShardFace(true);
    LoadShardInfo(promotionItem, count);
    ShowRarityEffect(count);
    if (!promotedId) {
        Log::Error(LogCategory::Ui, names.NotFound, promotionItem.Id());
        LeaveTheModelEmpty();
        return;
    }
    if (!promotedTemplate) {
        LeaveTheModelEmpty();
        return;
    }
    const uint64_t id = *promotedId;
    // Copied into a string that the callback owns, because the load may finish after `names` is
    // gone.
    const std::string failure(names.NotLoaded);
    LoadModel(*promotedTemplate, {this, [id, failure](bool loaded) {
                                      if (!loaded) {
                                          Log::Error(LogCategory::Ui, failure, id);
                                      }
                                  }});
}

void PackOpeningCardWidget::LoadSkin(const Gamedata::InventoryItem& skinItem, int64_t count) {
    ShowShardFace(true);
    LoadShardInfo(skinItem, count);
    ShowRarityEffect(count);
    const auto found = _gamedataDc->TryGetUnitSkinFromItemId(skinItem.Id());
    if (!found || !found->UnitDef || !found->Skin) {
        Log::Error(LogCategory::Ui, "Failed to find unit associated with skin item id {0}", skinItem.Id());
        LeaveTheModelEmpty();
        return;
    }
    // The ids are copied out so that the callback does not hold on to the lookup's result.
    const uint64_t unitId = found->UnitDef->Id();
    const uint64_t skinId = skinItem.Id();
    LoadModel(std::string(Gamedata::Str(found->Skin->Template())),
              {this, [unitId, skinId](bool loaded) {
                   if (!loaded) {
                       Log::Error(
                           LogCategory::Ui,
                           "Failed to load unit skin template for unit with id {0} and skin item id {1}",
                           unitId, skinId);
                   }
               }});
}

void PackOpeningCardWidget::LoadItem(const Gamedata::InventoryItem& item, int64_t count) {
    ShowShardFace(false);
    // This face has no model, so the one of an earlier deal is dropped.
    _3dAssetRegistry->Unload();
    _inventoryItemUtil->SetInventoryItemName(&item, _nameLabel);
    TextUtil::SetNumber(_countLabel, count);
    // An emote takes the place of the icon, whose object is switched off. The widget is reused
    // between deals, so the other branch has to unload the emote and switch the icon on again.
    if (_emoteWidget && item.SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData) {
        _itemIcon->GetSceneObject()->SetActive(false);
        _emoteWidget->GetSceneObject()->SetActive(true);
        _emoteWidget->LoadEmote(&item);
        _emoteWidget->Play(true);
        return;
    }
    if (_emoteWidget) {
        _emoteWidget->UnloadEmote();
        _emoteWidget->GetSceneObject()->SetActive(false);
    }
    _itemIcon->GetSceneObject()->SetActive(true);
    AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(item.Icon()), _iconAssetRegistry, _itemIcon);
}

void PackOpeningCardWidget::LoadUnknownItem(int64_t count) {
    // Content that the game data does not know yet: the plain face with the count alone, and nothing of what
    // the card showed when it was dealt before.
    ShowShardFace(false);
    _3dAssetRegistry->Unload();
    _iconAssetRegistry->Unload();
    _itemIcon->ClearPicture();
    _nameLabel->SetText("");
    TextUtil::SetNumber(_countLabel, count);
    if (_emoteWidget) {
        _emoteWidget->UnloadEmote();
        _emoteWidget->GetSceneObject()->SetActive(false);
    }
    _itemIcon->GetSceneObject()->SetActive(true);
}

// Arms the tally for this deal and halts the label and bar, which may still be moving from the one
// before. The owned amount is not known here; SetCurrentOwnedShardItemCount brings it.
void PackOpeningCardWidget::LoadShardInfo(const Gamedata::InventoryItem& shardItem, int64_t grantedAmount) {
    TextUtil::SetNumber(_shardCount, grantedAmount);
    AssetUtil::LoadTextureAssetIntoRawImages(Gamedata::Str(shardItem.Icon()), _iconAssetRegistry, 1.0f,
                                             _shardIcons);
    _shouldTallyShardCount = true;
    _shardProgressCountLabel->FastForward();
    _shardProgressBarTween->Pause();
}

// Picks the effect with the highest threshold that the count reaches, whatever the order of the
// list: with thresholds 1, 10 and 50, a count of 20 shows the one for 10. Below the lowest
// threshold none is shown, and of two equal thresholds the first listed wins.
void PackOpeningCardWidget::ShowRarityEffect(int64_t itemCount) {
    HideAllRarityEffects();
    const DropRarityEffect* chosen = nullptr;
    for (const auto& effect : _dropRarityEffects) {
        if (effect.MinItemCount <= itemCount && (!chosen || effect.MinItemCount > chosen->MinItemCount)) {
            chosen = &effect;
        }
    }
    if (chosen && chosen->EffectInstance) {
        chosen->EffectInstance->SetActive(true);
    }
}

void PackOpeningCardWidget::HideAllRarityEffects() {
    for (const auto& effect : _dropRarityEffects) {
        if (effect.EffectInstance) {
            effect.EffectInstance->SetActive(false);
        }
    }
}

// Prepares the progress display from the amount owned before this grant; passing the amount after
// it would count the card's shards twice. Without an item it does nothing.
void PackOpeningCardWidget::SetCurrentOwnedShardItemCount(int64_t startingCount) {
    if (!_item) {
        return;
    }
    const uint64_t itemId = _item->id();
    const int64_t count = _item->count();
    // At the maximum there is nothing to count up to: the label says so, the bar is full, and the
    // cleared flag keeps the end of the reveal from starting the tally over them.
    if (startingCount >= static_cast<int64_t>(_inventoryUtility->GetMaxCount(itemId))) {
        _shouldTallyShardCount = false;
        _shardProgressCountLabel->SetText(_lm->Localize("ITEM_OWNED_MAX_SHORT"));
        _shardProgressBar->SetFillAmount(1.0f);
        _upgradeIndicator->SetActive(false);
        return;
    }
    const uint32_t goal = _inventoryUtility->GetNextGoalCount(itemId);
    // Saturates, so a huge grant stops at the largest value and does not wrap to a negative one.
    const int64_t endingCount = Saturating::Add<int64_t>(startingCount, count);
    _shardProgressCountLabel->SetDenominator(goal == 0 ? std::nullopt : std::optional<int64_t>(goal));
    _shardProgressCountLabel->SetTallyValues(startingCount, endingCount);
    // A goal of 0 means that no further goal exists: the label then has no denominator, the bar is
    // full and the upgrade indicator stays off. Otherwise, owning 20 of 50 and gaining 15 moves
    // the bar from 0.4 to 0.7, and gaining 30 reaches the goal and lights the indicator.
    const auto fillAt = [goal](int64_t value) {
        return goal == 0 ? 1.0f : static_cast<float>(value) / static_cast<float>(goal);
    };
    _shardProgressBar->SetFillAmount(fillAt(startingCount));
    _shardProgressBarTween->ChangeValues(fillAt(startingCount), fillAt(endingCount));
    _upgradeIndicator->SetActive(goal != 0 && endingCount >= static_cast<int64_t>(goal));
}

// Decides whether HandleRevealFinished sends the item to the top bar. Types not listed, and items
// without a definition, stay on the card.
bool PackOpeningCardWidget::ItemWillFlyToHud() const {
    const Gamedata::InventoryItem* definition =
        _item ? _gamedataDc->GetInventoryItem(_item->id(), false) : nullptr;
    if (!definition) {
        return false;
    }
    switch (definition->Type()) {
        case Gamedata::InventoryItemType::Currency:
        case Gamedata::InventoryItemType::Energy:
        case Gamedata::InventoryItemType::UnitTrainingMaterial:
        case Gamedata::InventoryItemType::BattleTicket:
            return true;
        default:
            return false;
    }
}

// Undoes Initialize. The procrastinator is dropped and the deal number raised first, so that a
// delay still pending finds itself out of date.
void PackOpeningCardWidget::Shutdown() {
    _procrastinator = nullptr;
    ++_dealNumber;
    // The registries are null if Initialize has not run or Shutdown already has, hence the check.
    for (const auto& registry : {_iconAssetRegistry, _3dAssetRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    _iconAssetRegistry = _3dAssetRegistry = nullptr;
    if (_emoteWidget) {
        _emoteWidget->Shutdown();
    }
    for (const auto& sequencer : {_introSequencer, _revealSequencer}) {
        if (sequencer->IsPlaying()) {
            sequencer->Stop();
        }
        sequencer->Shutdown();
    }
    _cardButton->Clicked.RemoveAllOf(this);
    // The tween's callbacks reach into this widget's progress bar, and a reusable tween outlasts
    // its run, so it has to be ended here.
    KillTween(_shardProgressBarTween);
    _diContainer = nullptr;
    _dispatch = nullptr;
    _lm = nullptr;
    _gamedataDc = nullptr;
    _inventoryUtility = nullptr;
    _inventoryItemUtil = nullptr;
    _camera = nullptr;
}

}  // namespace Taviolo
