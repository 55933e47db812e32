/*
 * Keeps a pooled row of map buttons in line with the stages of a campaign and slides that row in
 * and out of view. SetCampaign first brings the number of live buttons to the number of stages,
 * then UpdateMapComponents pushes address, lock status and star totals into them; a later refresh
 * can call the latter alone. Taps travel the other way, as a dispatched action with the button's
 * address, and the tap itself selects nothing: the highlight moves when SetSelected is called.
 * Initialize has to come first, since it builds the pool and both slide sequences.
 */
#include "pve/campaign/screen/campaign_map_selector_component.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/model/campaign_extensions.h"

namespace Taviolo {

REGISTER_TYPE(CampaignMapButtonComponent);
REGISTER_TYPE(CampaignMapSelectorComponent);

namespace {
constexpr float FLIP_SCALE_X = 1.5f;
constexpr float FLIP_SCALE_Y = 1.25f;
// Turned this far about y, the button shows no face, so its look can be swapped without a visible
// jump.
constexpr float EDGE_ON_DEGREES = 90.0f;
}  // namespace

// --- A map button

void CampaignMapButtonComponent::Initialize() {
    _button = GetComponent<Button>();
    if (_button) {
        _button->Clicked.Add({this, &CampaignMapButtonComponent::Clicked});
    }
    const Ref<Transform> transform = GetTransform();
    // The tilt about z is read once and put into both rotations, so a button placed at an angle
    // keeps that angle through the flip.
    const float z = transform->LocalEulerAngles().z;
    // Built once and replayed by SetMapData. The turn to edge-on runs from 0.5 s to 0.665 s while
    // the button grows; at 0.665 s the callback swaps locked for unlocked, and the turn back to
    // scale 1 ends at 0.83 s.
    _unlockSequence = Tweens::Sequence(Weak{this})->Reusable()->Unscaled();
    _unlockSequence
        ->Insert(FLIP_AT_S,
                 Tweens::LocalRotate(transform, Quaternion::Euler(0.0f, EDGE_ON_DEGREES, z), FLIP_S))
        ->Insert(FLIP_AT_S, Tweens::Scale(transform, Vector3(FLIP_SCALE_X, FLIP_SCALE_Y, 1.0f), FLIP_S))
        ->Insert(TURN_BACK_AT_S, Tweens::LocalRotate(transform, Quaternion::Euler(0.0f, 0.0f, z), FLIP_S))
        ->Insert(TURN_BACK_AT_S, Tweens::Scale(transform, 1.0f, FLIP_S))
        ->InsertCallback(TURN_BACK_AT_S, {Weak{this}, [this] { ShowLook(true); }});
}

void CampaignMapButtonComponent::Shutdown() {
    if (_unlockSequence) {
        _unlockSequence->Kill();
    }
    _starRegistry->Unload();
    if (_button) {
        _button->Clicked.Clear();
    }
}

// Hides both looks, so the button shows neither a lock nor an open map until SetMapData picks one.
void CampaignMapButtonComponent::Reinitialize() {
    EngineUtil::SetActive(_lockRoot, false);
    EngineUtil::SetActive(_unlockedRoot, false);
}

void CampaignMapButtonComponent::ShowLook(bool unlocked) {
    EngineUtil::SetActive(_lockRoot, !unlocked);
    EngineUtil::SetActive(_unlockedRoot, unlocked);
}

void CampaignMapButtonComponent::SetMapData(const DCampaignAddress& address, int32_t mapDisplayNumber,
                                            LockedStatus lockedStatus, int32_t acquiredStars,
                                            int32_t possibleStars, std::string_view starIcon) {
    // JustUnlocked counts as locked here: the lock is shown first, and the callback in the middle
    // of the flip reveals the open look. Without that start the flip would have nothing to reveal.
    ShowLook(lockedStatus == LockedStatus::Unlocked);
    if (lockedStatus == LockedStatus::JustUnlocked) {
        _unlockSequence->Restart();
    }
    AssetUtil::LoadTextureAssetIntoRawImage(starIcon, _starRegistry.Get(), _starIcon);
    _mapAddress = address;
    // Both labels are filled whatever the status, because the flip can bring up the unlocked one
    // later without another SetMapData call.
    if (_lockedMapLabel) {
        TextUtil::SetNumber(_lockedMapLabel, mapDisplayNumber);
    }
    if (_unlockedMapLabel) {
        _unlockedMapLabel->SetText(_lm->Localize("CAMPAIGN_MAP_TITLE", mapDisplayNumber));
    }
    if (_starsLabel) {
        TextUtil::SetFraction(_starsLabel, acquiredStars, possibleStars);
    }
}

void CampaignMapButtonComponent::SetSelected(bool selected) {
    // The position is set outright and not added to, so repeated calls do not pile up. With the
    // default offset of 16 the root stands at y 16 when selected and at 0 otherwise; its x and z
    // become 0 in both cases.
    _selectedRoot->SetLocalPosition(Vector3(0.0f, selected ? _selectedYOffset : 0.0f, 0.0f));
    // The map in view takes no tap, as a chosen tab: the map stands where the tap would bring it.
    if (_button) {
        _button->SetEnabled(!selected);
    }
}

void CampaignMapButtonComponent::Clicked() {
    _dispatch->Dispatch(DCampaignMapButtonAction{_mapAddress});
}

// --- The row

void CampaignMapSelectorComponent::Initialize(const Ref<WidgetDependencyContainer>& depCon) {
    _playerDc = depCon->Resolve<PlayerDomainController>();
    _gamedataDc = depCon->Resolve<GamedataDomainController>();
    // The archetype serves only as the pattern for copies, so it is hidden; SetCampaign switches
    // on the copies it spawns.
    EngineUtil::SetActive(_mapButtonArchetype, false);
    _mapButtonPool = New<ComponentArchetypePool<CampaignMapButtonComponent>>(
        depCon->DiContainer(), _mapButtonArchetype, BUTTONS_IN_ADVANCE);
    const Ref<RectTransform> rect = Cast<RectTransform>(GetTransform());
    _canvasGroup = GetComponent<CanvasGroup>();
    // Both the fade and the blocking of input in Show need a canvas group, so one is added where
    // the scene object has none.
    if (!_canvasGroup) {
        _canvasGroup = GetSceneObject()->AddComponent<CanvasGroup>();
    }
    // Builds one direction of the slide. The inner callback copies its values, since it runs long
    // after this function's locals are gone.
    const auto slide = [&](float fromY, float fromAlpha, float toY, float toAlpha) {
        const auto sequence = Tweens::Sequence(Weak{this})->Reusable()->Unscaled();
        sequence
            ->InsertCallback(0.0f, {Weak{this},
                                    [this, rect, fromY, fromAlpha] {
                                        // The start values are written at time 0 of each run, so a
                                        // replay begins at its own end of the path even if the
                                        // other slide was stopped halfway.
                                        Vector2 position = rect->AnchoredPosition();
                                        position.y = fromY;
                                        rect->SetAnchoredPosition(position);
                                        _canvasGroup->SetAlpha(fromAlpha);
                                    }})
            ->Insert(0.0f, Tweens::AnchorPosY(rect, toY, _tweenDuration)->SetEase(Ease::OutQuad))
            ->Insert(0.0f, Tweens::Fade(_canvasGroup, toAlpha, _tweenDuration)->SetEase(Ease::OutQuad));
        return sequence;
    };
    // With the default offset, showing goes from y -200 and alpha 0 to y 0 and alpha 1, and hiding
    // runs the same path backwards.
    _showSequence = slide(_tweenYOffset, 0.0f, 0.0f, 1.0f);
    _hideSequence = slide(0.0f, 1.0f, _tweenYOffset, 0.0f);
}

// The null checks on the pool and the sequences let this run even when Initialize never did.
void CampaignMapSelectorComponent::Shutdown() {
    if (_mapButtonPool) {
        _mapButtonPool->Destroy();
    }
    _mapButtonPool = nullptr;
    _playerDc = nullptr;
    _gamedataDc = nullptr;
    for (const Ref<TweenSequence>& sequence : {_showSequence, _hideSequence}) {
        if (sequence) {
            sequence->Kill();
        }
    }
}

void CampaignMapSelectorComponent::SetCampaign(const Gamedata::Campaign* normalCampaign,
                                               const Gamedata::Campaign* hardCampaign,
                                               const StageIds& stageIds) {
    // Which button leaves does not matter, because those that stay are all filled anew below.
    // Going from 5 stages to 3 despawns two, and going from 3 to 5 spawns two.
    while (_mapButtonPool->NumActive() > static_cast<int>(stageIds.size())) {
        _mapButtonPool->DespawnAtIndex(0);
    }
    while (_mapButtonPool->NumActive() < static_cast<int>(stageIds.size())) {
        _mapButtonPool->Spawn()->GetSceneObject()->SetActive(true);
    }
    UpdateMapComponents(normalCampaign, hardCampaign, stageIds);
}

// Refreshes the live buttons without changing their number, so it suits a change of progress
// within the same campaign. For another stage list use SetCampaign, or surplus stages get no
// button and surplus buttons keep their old data.
void CampaignMapSelectorComponent::UpdateMapComponents(const Gamedata::Campaign* normalCampaign,
                                                       const Gamedata::Campaign* hardCampaign,
                                                       const StageIds& stageIds) {
    const int count = std::min(_mapButtonPool->NumActive(), static_cast<int>(stageIds.size()));
    // Returns the stars won and the stars there are for one side of a map. The second is
    // MAX_BATTLE_STARS times the battles of all its nodes: if that constant were 3, nodes with 2
    // and 4 battles would give 18. A map index that is not in the campaign gives 0 possible stars.
    const auto mapStars = [this](const Gamedata::Campaign& campaign, const DCampaignAddress& address) {
        const Gamedata::CampaignMap* map = List(campaign.Maps()).AtOrDefault(address.MapIndex);
        int possible = 0;
        if (map != nullptr) {
            for (const Gamedata::CampaignNode* node : List(map->Nodes())) {
                possible += static_cast<int>(MAX_BATTLE_STARS) * List(node->Battles()).size();
            }
        }
        return std::pair(_playerDc->GetTotalCampaignMapStars(address.CampaignId, address.MapIndex), possible);
    };
    for (int index = 0; index < count; ++index) {
        // A null entry is read as a stage with neither a normal nor a hard side, so the loop still
        // fills its button.
        const Gamedata::CampaignStageIds& stage = OrEmpty(stageIds[index]);
        const DCampaignAddress normal = stage.Normal() != nullptr
                                            ? DCampaignAddress::FromGamedata(*stage.Normal())
                                            : DCampaignAddress::s_invalid;
        const DCampaignAddress hard = stage.Hard() != nullptr ? DCampaignAddress::FromGamedata(*stage.Hard())
                                                              : DCampaignAddress::s_invalid;
        // A side counts only if its campaign was passed in, the stage names it and the id is not
        // 0; mapStars may then take the campaign by reference.
        const bool hasNormal =
            normalCampaign != nullptr && stage.Normal() != nullptr && normal.CampaignId != 0;
        const bool hasHard = hardCampaign != nullptr && stage.Hard() != nullptr && hard.CampaignId != 0;
        int acquired = 0;
        int possible = 0;
        if (hasNormal) {
            const auto [won, all] = mapStars(*normalCampaign, normal);
            acquired += won;
            possible += all;
        }
        // One button stands for both sides, so their totals add up: 10 of 18 normal and 4 of 18
        // hard show as 14 of 36.
        if (hasHard) {
            const auto [won, all] = mapStars(*hardCampaign, hard);
            acquired += won;
            possible += all;
        }
        std::string starIcon;
        if (normalCampaign != nullptr) {
            if (const Gamedata::InventoryItem* star =
                    _gamedataDc->GetInventoryItem(normalCampaign->StarType())) {
                starIcon = Str(star->Icon());
            }
        }
        // The normal side goes first where there is one. This address decides the lock below, is
        // sent on a tap and is what SetSelected compares, so the hard side then affects the stars
        // alone.
        const DCampaignAddress address = hasNormal ? normal : hard;
        using Status = CampaignMapButtonComponent::LockedStatus;
        // A map the server opened behind a reward that waits to be claimed stays locked, as its battles do.
        Status status = Status::Locked;
        if (CampaignExtensions::IsBattleUnlocked(address, _playerDc->GetCampaignProgress(address),
                                                 *_gamedataDc, *_playerDc)) {
            // Recently updated progress with no star yet means the battle has opened but is not
            // won, which earns the flip. Recent progress with 2 stars, or none recent, shows the
            // plain unlocked look.
            const auto recent = _playerDc->GetRecentlyUpdatedCampaignProgress(address);
            status = recent && recent->star_level() == 0 ? Status::JustUnlocked : Status::Unlocked;
        }
        const Ref<CampaignMapButtonComponent> button = _mapButtonPool->GetActiveItem(index);
        button->SetMapData(address, index + 1, status, acquired, possible, starIcon);
        // Done in index order, this leaves the buttons in stage order in the hierarchy, whatever
        // order the pool's spawning and despawning gave them.
        button->GetTransform()->SetAsLastSibling();
    }
}

void CampaignMapSelectorComponent::Show(bool show) {
    // Asking for the present state must not replay the slide. As the row starts out as showing, a
    // first Show(true) does nothing.
    if (show == _showing) {
        return;
    }
    _showing = show;
    (show ? _hideSequence : _showSequence)->Pause();
    (show ? _showSequence : _hideSequence)->Restart();
    // Input follows the request at once and not the end of the slide, so a row on its way out
    // takes no more taps.
    _canvasGroup->SetInteractable(show);
}

// Node and battle are ignored, so the address of a battle selects the button of its map. A button
// with both sides holds the normal address, and a hard address does not match it.
void CampaignMapSelectorComponent::SetSelected(const DCampaignAddress& mapAddress) {
    for (const Ref<CampaignMapButtonComponent>& button : _mapButtonPool->ActiveItems()) {
        button->SetSelected(button->MapAddress().CampaignId == mapAddress.CampaignId &&
                            button->MapAddress().MapIndex == mapAddress.MapIndex);
    }
}

// Counts from 0 in the pool's active order. An index outside the row, such as -1, leaves no button
// selected.
void CampaignMapSelectorComponent::SetSelected(int32_t mapButtonIndex) {
    const auto& buttons = _mapButtonPool->ActiveItems();
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
        buttons[index]->SetSelected(index == mapButtonIndex);
    }
}

}  // namespace Taviolo
