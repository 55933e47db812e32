/*
 * Declares the unit details screen and the two components that let animation timelines call into
 * it. Unit data comes in through the public setters, which take a player's unit message, a game
 * data definition or both, and private helpers are split by section of the screen, from training
 * to skins and the showroom. The chosen unit, its definition and the previewed skin are kept as
 * members, so handlers that run later, on a tap, a drag or a finished load, can work without being
 * passed them again. Timeline signals travel the other way round: from a relay beside the timeline
 * player to the template's root component, and from there as events to the view.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/pressed/press_event_handler.h"
#include "engine/animation/animator.h"
#include "engine/animation/camera/virtual_camera.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/timeline/timeline.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/badges/badge.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/widgets/carousel.h"
#include "player/services/cost_controller.h"
#include "units/presentation/unit_details_world_space_component.h"
#include "units/widgets/unit_details_gear_slot.h"
#include "units/widgets/unit_gear_slot_state_helper.h"
#include "units/widgets/unit_rarity_widget.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class CardUnlockTrackerController;
// An incomplete type is enough here because ScreenHud is merely declared as returning it. Code
// that calls ScreenHud needs the full definition, since the result is returned by value.
struct DHudConfig;
class FeatureLockController;
class GamedataDomainController;
class GraphicsSettings;
class InventoryUtility;
class PlayerDomainController;
class UnitDetailsAbilityListItem;
class UnitStoreCineCameraTransform;
class UnitVfxHandler;

/// The unit details screen: the unit's name, stars, level, promotion or unlock, gear, abilities, skins, stone
/// and favourite over a showroom in which its model stands, turns and celebrates. It reports the player's
/// taps and shows what the controller gives it.
class UnitDetailsView final : public AStandardView, public Handles<UI::DCarouselPipAction> {
public:
    // The serialized fields hold a hero and a villain clip group for Unlock, Promote, Train and
    // GearTierUp. EquipAll has a particle effect field but no clip pair of its own, so code that
    // maps a type to audio must treat it separately. A new value here needs the same decision.
    enum class CelebrationType { Unlock, Promote, Train, GearTierUp, EquipAll };

    // The fields are bound to objects in the screen's template, so renaming one also affects the
    // templates that fill it. Those marked optional may be left unset, and code that reads them
    // has to allow for a null reference or an empty list.
    VIEW_FIELDS(AStandardView) {
        // Header and cycling
        SERIALIZED_OPTIONAL(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Label>, UnitNameLabel);
        // The type is qualified because the field has the same name. Once the field is declared,
        // the bare name inside this struct means the field and no longer the class.
        SERIALIZED(Ref<Taviolo::UnitRarityWidget>, UnitRarityWidget);
        SERIALIZED(Ref<Button>, CycleLeftButton);
        SERIALIZED(Ref<Button>, CycleRightButton);
        SERIALIZED(Ref<Label>, PowerLabel);
        SERIALIZED(Ref<SceneObject>, PowerContainer);
        SERIALIZED(Ref<SceneObject>, FavoriteContainer);
        SERIALIZED(Ref<Button>, FavoriteButton);
        SERIALIZED(Ref<SceneObject>, FavoriteIcon);
        SERIALIZED(Ref<Button>, StatsButton);
        // Categories
        SERIALIZED(Ref<SceneObject>, OriginRoot);
        SERIALIZED_OPTIONAL(Ref<Image>, OriginIcon);
        SERIALIZED_OPTIONAL(Ref<Label>, OriginLabel);
        SERIALIZED(Ref<SpriteSheetNameLookup>, UnitOriginSpriteLookup);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, AffinityContainer);
        SERIALIZED_OPTIONAL(Ref<Image>, AffinityImage);
        SERIALIZED(Ref<Label>, PrimaryCategoriesLabel);
        SERIALIZED(Ref<PressEventHandler>, AffinityPressHandler);
        SERIALIZED(Ref<SpriteSheetNameLookup>, UnitRoleSpriteLookup);
        // Training
        SERIALIZED(Ref<SceneObject>, TrainingContainer);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<Button>, TrainButton);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, TrainingViewBgContainer);
        // Promotion
        SERIALIZED(Ref<SceneObject>, PromotionContainer);
        // The enabled and disabled containers are two faces of the same panel, so a change that
        // shows one has to hide the other.
        SERIALIZED(Ref<SceneObject>, PromoteEnabledContainer);
        SERIALIZED(Ref<SceneObject>, PromoteDisabledContainer);
        SERIALIZED(Ref<SceneObject>, PromotionMaterialImage);
        SERIALIZED(Ref<Label>, PromotionCountLabel);
        SERIALIZED(Ref<CostButton>, PromoteButton);
        SERIALIZED(Ref<Button>, FindButton);
        SERIALIZED(Ref<Button>, PromotionMaterialButton);
        SERIALIZED(Ref<Transform>, ShardsHolder);
        // A unit that is not owned
        SERIALIZED(Ref<SceneObject>, LockedPromoContainer);
        SERIALIZED(Ref<SceneObject>, LockedPromoRawImage);
        SERIALIZED(Ref<Image>, LockedPromoProgress);
        SERIALIZED(Ref<Label>, LockedPromoProgressLabel);
        SERIALIZED(Ref<Label>, LockedDescriptionLabel);
        SERIALIZED(Ref<Button>, LockedPromoFindButton);
        SERIALIZED(Ref<CostButton>, UnlockButton);
        SERIALIZED(Ref<SceneObject>, LockedRarityContainer);
        // The qualified type is needed here too: by this point the bare name would find the
        // UnitRarityWidget field above.
        SERIALIZED(Ref<Taviolo::UnitRarityWidget>, LockedRarityWidget);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, ItemFindLocks);
        // This list and the next are opposites: a change of lock state has to update both, or
        // objects of the previous unit's state stay on screen when the player cycles to another
        // unit.
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, AuxiliaryObjectsToShowWhenLocked);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, AuxiliaryObjectsToShowWhenUnlocked);
        // Gear
        SERIALIZED(Ref<SceneObject>, GearContainer);
        SERIALIZED(std::vector<Ref<UnitDetailsGearSlot>>, GearSlots);
        SERIALIZED(UnitGearSlotStateData, GearSlotStateData);
        SERIALIZED(Ref<Label>, GearTierLabel);
        SERIALIZED(Ref<Button>, EquipAllButton);
        SERIALIZED(Ref<Label>, GearStatsEquippedLabel);
        SERIALIZED(Ref<Button>, GearTierUpButton);
        SERIALIZED(Ref<RawImage>, GearTierMeritItemImage);
        SERIALIZED(Ref<SceneObject>, GearTierMeritItemLock);
        SERIALIZED(Ref<Button>, GearTierMeritItemButton);
        SERIALIZED(Ref<SceneObject>, NoGearTierMeritItem);
        SERIALIZED_OPTIONAL(std::vector<Ref<Graphic>>, CurrentGearTierIndicators);
        // Abilities
        SERIALIZED(Ref<WrappedScrollRect>, AbilityList);
        // Skins
        SERIALIZED(Ref<Button>, SkinsButton);
        SERIALIZED(Ref<SceneObject>, SkinsButtonCloseIndicator);
        SERIALIZED(Ref<SceneObject>, SkinsContainer);
        SERIALIZED(Ref<SceneObject>, SkinOwnedContainer);
        SERIALIZED(Ref<SceneObject>, SkinUnownedContainer);
        SERIALIZED(Ref<Button>, SkinEquipButton);
        SERIALIZED(Ref<Button>, SkinUnequipButton);
        SERIALIZED(Ref<Button>, SkinFindButton);
        SERIALIZED(Ref<Button>, SkinCycleLeftButton);
        SERIALIZED(Ref<Button>, SkinCycleRightButton);
        SERIALIZED(Ref<Carousel>, SkinCycleCarousel);
        SERIALIZED(Ref<Label>, SkinItemCountLabel);
        SERIALIZED(Ref<Label>, SkinItemNameLabel);
        SERIALIZED(Ref<SceneObject>, SkinShard);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, ObjectsToHideWhenShowingSkins);
        // Crafted stone
        SERIALIZED(Ref<SceneObject>, ThaumarStoneContainer);
        SERIALIZED(Ref<Button>, ThaumarStoneButton);
        SERIALIZED(Ref<RawImage>, ThaumarStoneImage);
        // Effects and sounds
        SERIALIZED(UnitDetailsWorldSpaceComponent::SerializedFields, WorldSpaceFields);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, WorldObjectsToHideForCelebration);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, TrainCelebrationVfx);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, EquipSkinVfx);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, StoneEquippedVfx);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, EquipAllCelebrationVfx);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, UnlockAudioHero);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, UnlockAudioVillain);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, PromoteAudioHero);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, PromoteAudioVillain);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, TrainAudioHero);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, TrainAudioVillain);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, GearTierUpAudioHero);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, GearTierUpAudioVillain);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, CelebrationSfxAudioHero);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, CelebrationSfxAudioVillain);
        // Showroom
        SERIALIZED(Ref<Light>, DirectionalLight);
        SERIALIZED(Ref<Light>, PointLight);
        SERIALIZED(Ref<Light>, SpotLight);
        SERIALIZED(Ref<Transform>, rotCamHolder);
        SERIALIZED(Ref<Transform>, rotCamTarget);
        SERIALIZED(Ref<VirtualCamera>, rotCam);
        SERIALIZED(Ref<TimelineDirector>, director);
        SERIALIZED(Ref<TimelineDirector>, directorStore);
        SERIALIZED(Ref<TimelineDirector>, directorUnlockUnitEffect);
        // The two timelines are assets without a player of their own. They need a director to run
        // them, and the way in has to finish before the way out takes its place.
        SERIALIZED(Ref<Timeline>, unlockUnitEffectTransIn);
        SERIALIZED(Ref<Timeline>, unlockUnitEffectTransOut);
        SERIALIZED_OPTIONAL(Ref<Canvas>, BgCanvas);
        SERIALIZED_OPTIONAL(Ref<Camera>, cineCamera);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, DisableObjects);
        SERIALIZED(Ref<VirtualCamera>, CenterCamBack);
        SERIALIZED(Ref<VirtualCamera>, storeZoomVcam);
        SERIALIZED(Ref<VirtualCamera>, storeNoRotZoomVcam);
        SERIALIZED(Ref<VirtualCamera>, storeVcam);
        SERIALIZED(Ref<Button>, ButtonToggleCineView);
        // The toggle has a canvas group apart from UiSections. Hiding the sections for the cinema
        // can therefore leave the button in view, which the player needs to get the interface
        // back.
        SERIALIZED(Ref<CanvasGroup>, CanvasGrpToggleCineView);
        SERIALIZED(Ref<Image>, StartCineViewIcon);
        /// What the cinema's button shows while the cinema plays, in the start icon's stead: the button
        /// brings the interface back, and without it would stand as an empty square.
        SERIALIZED(Ref<Image>, StopCineViewIcon);
        SERIALIZED(std::vector<Ref<CanvasGroup>>, UiSections);
        // Qualified for the same reason as the rarity widget: field and class share one name.
        SERIALIZED_OPTIONAL(Ref<Taviolo::UnitVfxHandler>, UnitVfxHandler);
        /// Where the cameras stand and the lights shine for a model whose template names no places of its
        /// own.
        SERIALIZED_OPTIONAL(Ref<UnitStoreCineCameraTransform>, ShowroomCameraPlacement);
    };

    /// The screen's top bar: the training materials that its Train button spends, and no energy. The cinema
    /// and the unlock hand it back as it was.
    static DHudConfig ScreenHud();

    /// Completes once the showroom's sequences have loaded.
    void Initialize(Action finished);
    void TickUpdate();

    // The overload is chosen by what the caller has: a unit message when there is an instance, or
    // a bare definition when there is none, as for a unit the player does not own.
    void SetUnit(const Message<Serverproto::Unit>& unit, bool playFullIntroAnimation);
    void SetUnit(const Gamedata::Unit* definition, bool playFullIntroAnimation);
    void SetUnitDefinitionData(const Gamedata::Unit* definition);
    // Takes the instance together with its definition, because the instance carries the player's
    // progress while names, abilities and other fixed data belong to the definition.
    void SetUnitInstanceData(const Message<Serverproto::Unit>& unit, const Gamedata::Unit* definition,
                             bool playFullIntroAnimation);
    void EnableCycleButtons(bool enable);
    // Needs the unit as it was and as it is now, so the caller must keep the old state from before
    // the equip is applied. Passing the updated unit twice would leave no difference to animate.
    void PlayGearEquipStatsAnimation(const Serverproto::Unit& oldUnit, const Serverproto::Unit& newUnit);
    void PlayUnitCelebration(CelebrationType type);
    void ShowUiForUpgradeCelebration(bool show);
    void TrainingViewShown(bool shown);
    void SkinEquipped(const Message<Serverproto::Unit>& unit);

    // Returns a reference to the member itself, so it is null until the component has been set and
    // follows later changes. Copy the Ref to hold on to the component.
    const Ref<UnitDetailsWorldSpaceComponent>& WorldSpaceComponent() const { return _worldSpaceComponent; }
    int PreviewSkinIndex() const { return _previewSkinIndex; }
    // Null until a unit or definition has been set, so callers must check it. The pointer is
    // borrowed and must not be deleted.
    const Gamedata::Unit* UnitDefinition() const { return _unitDef; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void HookButtons();
    // The type is a plain int, so the compiler will not notice a value taken from the wrong
    // enumeration.
    void Report(int type);
    void SetUnitNameLabelAndFontVisuals(const Serverproto::Unit* unit);
    void SetTrainingData(const Message<Serverproto::Unit>& unit);
    void SetPromotionData(const Message<Serverproto::Unit>& unit, const Gamedata::Unit& definition);
    void LoadShardsFrame(const Gamedata::Unit& definition);
    // Second half of LoadShardsFrame, run when the frame is ready. The material name is taken by
    // value, so this step owns its string and does not depend on data that may have changed during
    // the load.
    void ShardsFrameLoaded(const Ref<SceneObject>& frame, std::string shardMaterial);
    void PromotionCurrencyResult(const Ref<CostController::InsufficientContext>& context);
    void SetGearData(const Message<Serverproto::Unit>& unit, const Gamedata::Unit& definition);
    void MeritItemClicked();
    void SetThaumarStoneState();
    void RefreshFavoriteIcon();
    void FavoriteClicked();
    void RefreshFavoriteContainer();
    void RefreshThaumarStoneContainer();
    void PromotionMaterialClicked();

    // Abilities
    void BindAbility(const Ref<UnitDetailsAbilityListItem>& row, int index);
    // Gets no index, so it can do only the setup that holds for whatever ability the row shows.
    // What depends on the ability belongs in BindAbility, which receives the index.
    void InitializeAbility(const Ref<UnitDetailsAbilityListItem>& row);
    // Returns nothing, so a caller cannot learn from it whether the celebration played.
    void TryPlayUnitUnlockCelebration();
    Ref<RectTransform> AbilityRowAfterScroll(int index);

    // Skins
    void ShowSkinsPreviewContainer(bool show);
    void SkinsClicked();
    void SetSkinPreview();
    void CycleSkin(int change);
    void HandleDispatchAction(UI::DCarouselPipAction action) override;
    // Check an index here before using it to look up a skin: an index kept from one unit may lie
    // outside another unit's list.
    bool IsValidSkinIndex(int index) const;

    // The showroom
    void LoadUnitModelAndVisuals(const Serverproto::Unit* unit, const Gamedata::Unit* definition,
                                 bool playFullIntroAnimation, int skinIndex = -1);
    void ModelLoaded(const Ref<Transform>& root);
    void ApplyLightSetup();
    void PlaceStoreCameras();
    void ZoomStoreCamIn();
    Routine WaitForStoreIdleThenZoom();
    void SetCineModeCamState(bool enable);
    void OnEnableDisableCineModeTouch(bool enable);
    void ToggleCinematics();
    void EnterCineMode();
    void LeaveCineMode();
    void InitCineCams();
    // Attaches or detaches the drag handlers and works with _isDragHooked, which remembers the
    // current state. Without that record, two calls with true in a row could attach the handlers
    // twice and turn the model twice as far per drag.
    void SetDragging(bool hooked);
    void OnDrag(PointerEvent& event);
    void OnDragEnd(PointerEvent& event);
    Routine CoStartReset();
    // Takes no argument, so the running reset has to be reachable through _coStartReset. A reset
    // left running during a new drag would pull the model back against the player's finger.
    void StopReset();
    void UiSectionIntro();
    void UiSectionOutro();
    void PlayUnlockSequence();
    Routine WaitForUnlockTransIn();
    void PlayUnlockModelPart();
    void PlayCelebrationAudio(CelebrationType type);
    void PlayCelebrationSfxAudio();
    /// Null when the unit is neither a hero nor a villain, which is logged.
    Ref<Audio::AudioClipGroup> PickAudio(const Ref<Audio::AudioClipGroup>& hero,
                                         const Ref<Audio::AudioClipGroup>& villain);
    void RenderBackgroundWithCineCamera();
    Ref<Transform> ModelTransform() const;

    // Members are built in the order declared and destroyed in reverse. The injected objects
    // therefore outlast the references declared below them while the view is being destroyed.
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<ABadgingController> _badgingController{this};
    Inject<CostController> _costController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<CardUnlockTrackerController> _cardUnlockTrackerController{this};
    Inject<GraphicsSettings> _graphicsSettings{this};
    // The five registries are separate so that each picture or frame can be loaded and replaced
    // without disturbing the others.
    Inject<SingleAssetRegistry> _unitPromotionMatAssetRegistry{this};
    Inject<SingleAssetRegistry> _unitPromoShardsFrameRegistry{this};
    Inject<SingleAssetRegistry> _gearTierMeritItemImageAssetRegistry{this};
    Inject<SingleAssetRegistry> _skinItemIconAssetRegistry{this};
    Inject<SingleAssetRegistry> _thaumarStoneAssetRegistry{this};

    Ref<UnitDetailsWorldSpaceComponent> _worldSpaceComponent;
    Message<Serverproto::Unit> _unit;
    // Borrowed from the game data, not owned. It is valid only as long as that data stays loaded,
    // and the same holds for the ability pointers below.
    const Gamedata::Unit* _unitDef = nullptr;
    std::vector<const Gamedata::UnitAbility*> _unitAbilities;
    /// Kept for the categories line, so that its room is reused.
    std::string _primaryCategoryStringBuilder;
    Ref<TweenSequence> _abilityListRevealSequence;
    Ref<TweenSequence> _statsEquippedTween;
    int _previewSkinIndex = 0;
    // Identifies the template on display. Both halves count: two templates are the same only if
    // first and second match, so comparing one half could mistake another unit for the current
    // one.
    std::pair<uint64_t, uint64_t> _displayedUnitTemplate{0, 0};
    Ref<UnitStoreCineCameraTransform> _unitStoreCineCameraTransform;
    Ref<Transform> _modelTransform;
    // The rotations of the model and the platform before the player turned them, which give a
    // reset its target. They have to be captured again for a new model, and before any drag
    // changes them.
    Quaternion _modelInitRot;
    Quaternion _platformInitRot;
    RoutineHandle _coStartReset;
    Ref<SceneObject> _shardsFrame;
    bool _isDragHooked = false;
};

/// The root of the unit details template. The timelines' signals reach the view through its events.
class UnitDetailsViewComponent final : public ViewComponent<UnitDetailsView> {
public:
    Event<> OnEnableCineModeCam;
    // Its bool matches the parameter of the view's method of the same name, which can therefore
    // serve directly as the listener.
    Event<bool> OnEnableDisableCineModeTouch;
    // Carries no value, while the view's PlayUnitCelebration needs a CelebrationType, so the
    // listener has to supply the type itself.
    Event<> OnPlayUnitCelebration;

    void EnableCineModeCam() { OnEnableCineModeCam(); }
    void EnableDisableCineModeTouch(bool enable) { OnEnableDisableCineModeTouch(enable); }
    void PlayUnitCelebration() { OnPlayUnitCelebration(); }
    /// The signals' forms, which carry no value.
    void EnableCineModeTouch() { EnableDisableCineModeTouch(true); }
    void DisableCineModeTouch() { EnableDisableCineModeTouch(false); }

private:
    // Signals find these methods by their names as text, so a rename compiles yet breaks the
    // timelines that use the old name. EnableDisableCineModeTouch is left out because it needs a
    // bool. A signal for EnableCineModeTouch ends as OnEnableDisableCineModeTouch(true), and one
    // for DisableCineModeTouch as the same event with false.
    CALLABLE_BY_NAME(EnableCineModeCam);
    CALLABLE_BY_NAME(EnableCineModeTouch);
    CALLABLE_BY_NAME(DisableCineModeTouch);
    CALLABLE_BY_NAME(PlayUnitCelebration);
};

/// On each of the showroom's timeline players: hands their signals to the view's component above.
class UnitDetailsTimelineSignals final : public Component {
public:
    void EnableCineModeCam();
    void EnableCineModeTouch();
    void DisableCineModeTouch();
    void PlayUnitCelebration();

private:
    // The same four names as on the view's component. A new signal needs a method and an entry in
    // both classes, or it stops at this relay.
    CALLABLE_BY_NAME(EnableCineModeCam);
    CALLABLE_BY_NAME(EnableCineModeTouch);
    CALLABLE_BY_NAME(DisableCineModeTouch);
    CALLABLE_BY_NAME(PlayUnitCelebration);
};

}  // namespace Taviolo
