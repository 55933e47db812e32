/*
 * Shows one campaign battle as a map tile and drives its animations. Initialize connects the
 * buttons and builds three chained star reveals; SetData stores the model, fills the widgets and
 * makes the render texture and node model when they are needed. ShowStars, reached from SetData
 * and UpdateProgress, shows the lock, sets the stars at once or plays a reveal. While enabled the
 * tile bobs in one coroutine, and while selected its node model sways in another. Shutdown
 * releases what the first two built.
 */
#include "pve/campaign/map/campaign_battle_tile.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/views/point_at_field.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "pve/campaign/model/campaign_actions.h"

namespace Taviolo {

REGISTER_TYPE(CampaignBattleTile);
REGISTER_TYPE(Campaign3DNode);

namespace {

constexpr float STAR_PUNCH = 2.0f;
constexpr float STAR_PUNCH_S = 0.3f;
// Each time counts from the start of that star's own sequence. Chained sequences start together,
// so three stars light at 0.5, 0.8 and 1.1 seconds.
constexpr float ONE_STAR_AT_S = 0.5f;
constexpr float TWO_STARS_AT_S = 0.8f;
constexpr float THREE_STARS_AT_S = 1.1f;
constexpr float MIN_BOB_SPEED = 1.2f;
constexpr float MAX_BOB_SPEED = 1.6f;
constexpr float MIN_BOB_AMPLITUDE = 2.0f;
constexpr float MAX_BOB_AMPLITUDE = 5.0f;
constexpr float MAX_BOB_PHASE = 360.0f;
/// A bob of at most five units, some three pixels at 720 lines, over seconds moves under a pixel between
/// these, so that more frames would show nothing more; every tile bobs in the same frames.
constexpr float BOB_POSES_A_SECOND = 8.0f;
}  // namespace

// --- Set-up and release

void CampaignBattleTile::Initialize() {
    _button->Clicked.Add({this, &CampaignBattleTile::Clicked});
    _lootPreviewButton->Clicked.Add({this, &CampaignBattleTile::LootPreviewClicked});
    // The order matters, because each sequence is handed the one before it and restarts it:
    // playing the third plays the second, which plays the first.
    _oneStarTween = BuildStarSequence(0, ONE_STAR_AT_S, _oneStarAudio, nullptr);
    _twoStarTween = BuildStarSequence(1, TWO_STARS_AT_S, _twoStarAudio, _oneStarTween);
    _threeStarTween = BuildStarSequence(2, THREE_STARS_AT_S, _threeStarAudio, _twoStarTween);
}

Ref<TweenSequence> CampaignBattleTile::BuildStarSequence(int starIndex, float atS,
                                                         const Ref<Audio::AudioClipGroup>& audio,
                                                         const Ref<TweenSequence>& before) {
    const auto sequence = Tweens::Sequence(Weak{this})->Reusable()->Unscaled();
    if (before) {
        sequence->InsertCallback(0.0f, {Weak{this}, [before] { before->Restart(); }});
    }
    sequence->InsertCallback(atS, {Weak{this}, [this, starIndex, audio] {
                                       // Checked when the callback fires, so a tile with fewer
                                       // than three stars skips the missing ones instead of
                                       // reading past the list's end.
                                       if (!IsValidIndex(_stars, starIndex)) {
                                           return;
                                       }
                                       const Ref<RawImage> star = _stars[starIndex];
                                       // ShowStars has disabled the stars before the reveal, so
                                       // this one must be enabled for its punch to be seen.
                                       star->SetEnabled(true);
                                       PlaySound(audio);
                                       Tweens::PunchScale(star->GetTransform(),
                                                          Vector3(STAR_PUNCH, STAR_PUNCH, STAR_PUNCH),
                                                          STAR_PUNCH_S, {.Vibrato = 10, .Elasticity = 0.5f});
                                   }});
    return sequence;
}

void CampaignBattleTile::Shutdown() {
    // The null checks here and below let Shutdown run on a tile that was not initialized or was
    // never given a battle.
    for (const Ref<TweenSequence>& sequence : {_oneStarTween, _twoStarTween, _threeStarTween}) {
        if (sequence) {
            sequence->Kill();
        }
    }
    if (_nodeRt) {
        _nodeRt->Release();
    }
    _3DrewardRegistry->Unload();
    // Cleared first, as the component belongs to the object destroyed next.
    _campaign3DNode = nullptr;
    if (_nodeObject) {
        _nodeObject->Destroy();
        _nodeObject = nullptr;
    }
    _button->Clicked.Clear();
    _lootPreviewButton->Clicked.Clear();
    _lootIconRegistry->Unload();
    _energyIconRegistry->Unload();
}

// --- Showing a battle

void CampaignBattleTile::SetData(const DModel& model, const DCampaignAddress& campaignAddress) {
    // Stored before anything else, because SetSelected and ShowStars below read the stored model,
    // not the argument.
    _model = model;
    _campaignAddress = campaignAddress;
    _titleLabel->SetText(_model.BattleName);

    const Ref<Transform> nodeRoot = _node3dRoot->GetTransform();
    // Moved out to be the tile's sibling, so the bob, which moves the tile's own transform, leaves
    // the node model still. A tile given a second battle finds it already there.
    if (nodeRoot->Parent() != GetTransform()->Parent()) {
        nodeRoot->SetParent(GetTransform()->Parent(), Keep::Local);
    }
    // Beneath the tile, whose marks stand on it.
    nodeRoot->SetAsFirstSibling();

    EngineUtil::SetActive(_limitedAttemptsContainer, _model.LimitedAttemptsMax != 0);
    UpdateLimitedAttempts(_model.LimitedAttemptsRemaining);
    SetSelected(false);
    ShowStars();
    if (_bonusUnitRestrictionIndicator) {
        EngineUtil::SetActive(_bonusUnitRestrictionIndicator, _model.BonusUnitRestrictionActive);
    }

    EngineUtil::SetActive(_lootPreviewContainer, !_model.LootIcon.empty());
    AssetUtil::LoadTextureAssetIntoRawImage(_model.LootIcon, _lootIconRegistry.Get(), _lootPreviewIcon);
    TextUtil::SetAbbreviatedRange(_lootPreviewLabel, _model.LootCountMin, _model.LootCountMax,
                                  AbbreviationLevel::Thousands);
    // The count shows from a minimum of 2: a range of 1 to 5 keeps it hidden, and 2 to 5 shows it.
    EngineUtil::SetActive(_lootCountRoot, _model.LootCountMin > 1);

    EngineUtil::SetActive(_energyObj, !_model.EnergyIcon.empty());
    if (!_model.EnergyIcon.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(_model.EnergyIcon, _energyIconRegistry.Get(), _energyIcon);
    }
    UpdateBonusLootLabel(_model.ShowBonusLootLabel);
    EngineUtil::SetActive(_bossMarker, _model.IsBoss);

    // Made once and kept for later battles. The camera draws into the texture that the image
    // shows, so both must be given the same one.
    if (!_nodeRt) {
        _nodeRt = New<RenderTexture>(NODE_TEXTURE_SIZE, NODE_TEXTURE_SIZE);
        // Every render texture has its depth buffer, which the node model needs.
        _nodeRt->SetName("campaignNodeRT");
        _nodeImage->SetTexture(_nodeRt);
        _nodeCamera->SetTargetTexture(_nodeRt);
    }
    const Ref<SceneObject>& nodeTemplate =
        _model.CampaignType != Gamedata::CampaignType::Normal ? _eliteNode : _regularNode;
    // The template depends on the campaign type alone, so the clone is kept while the type stays
    // the same, and a new battle of that type reuses it. With no template set, nothing is cloned
    // or destroyed.
    if (nodeTemplate && (!_nodeObject || _currentCampaignType != _model.CampaignType)) {
        _currentCampaignType = _model.CampaignType;
        _campaign3DNode = nullptr;
        if (_nodeObject) {
            _nodeObject->Destroy();
        }
        _nodeObject = nodeTemplate->Clone(nodeRoot);
        _nodeObject->SetActive(true);
        // The clone stands at the root's origin at full scale, whatever placement the template
        // had.
        _nodeObject->GetTransform()->SetLocalPosition(Vector3());
        _nodeObject->GetTransform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
        _campaign3DNode = _nodeObject->GetComponent<Campaign3DNode>();
    }
    // Repeated because the call above ran before a new node model existed; this one gives the
    // fresh clone its unselected mesh and rotation.
    SetSelected(false);
}

void CampaignBattleTile::ShowStars() {
    // A reveal still running belongs to what the tile showed before: a tile handed on to another battle, or
    // told new progress, would otherwise light that battle's stars on this one.
    for (const Ref<TweenSequence>& reveal : {_oneStarTween, _twoStarTween, _threeStarTween}) {
        // Each is paused by itself: the lower sequences run on their own once a reveal has
        // restarted them, so pausing the highest would not stop them.
        if (reveal) {
            reveal->Pause();
        }
    }
    EngineUtil::SetActive(_starsRoot, !_model.Locked);
    EngineUtil::SetActive(_lockRoot, _model.Locked);
    if (_model.Locked) {
        return;
    }
    // The flag stays set in the stored model, so a later UpdateProgress on an unlocked tile plays
    // the reveal again, with the new count.
    if (_model.NewProgressUpdated) {
        for (const Ref<RawImage>& star : _stars) {
            star->SetEnabled(false);
        }
        // One sequence is enough, since it restarts the lower ones. A count of 2 restarts
        // _twoStarTween, which restarts _oneStarTween, and the stars light at 0.5 and 0.8 seconds.
        // A count outside 1 to 3 leaves the stars dark.
        const Ref<TweenSequence> reveal = _model.StarCount == 1   ? _oneStarTween
                                          : _model.StarCount == 2 ? _twoStarTween
                                          : _model.StarCount == 3 ? _threeStarTween
                                                                  : nullptr;
        if (reveal) {
            reveal->Restart();
        }
        return;
    }
    // A count of 2 enables indices 0 and 1 and disables 2, so stars left from an earlier battle go
    // out.
    for (int index = 0; index < static_cast<int>(_stars.size()); ++index) {
        _stars[index]->SetEnabled(index < _model.StarCount);
    }
}

void CampaignBattleTile::SetSelected(bool selected) {
    if (_campaign3DNode) {
        _campaign3DNode->ShowSelectState(selected);
    }
    // Both effects are set on each call, so a tile that changes campaign type also switches off
    // the effect of the type it had.
    if (_vfxHard) {
        EngineUtil::SetActive(_vfxHard, selected && _model.CampaignType == Gamedata::CampaignType::Hard);
    }
    if (_vfxNormal) {
        EngineUtil::SetActive(_vfxNormal, selected && _model.CampaignType == Gamedata::CampaignType::Normal);
    }
    EngineUtil::SetActive(_glow, !selected);
    if (!selected) {
        // Boss comes before limited attempts: a boss battle with a limit of 3 glows in _bossColor.
        // The colour is set only when unselected, as the glow is hidden otherwise.
        _glow->SetColor(_model.IsBoss                    ? _bossColor
                        : _model.LimitedAttemptsMax != 0 ? _eliteColor
                                                         : _normalColor);
    }
}

void CampaignBattleTile::SetStarTexture(const Ref<Texture>& texture) {
    // Loaded before the map showed: a star whose picture could not be had shows the mark in its place.
    for (const Ref<RawImage>& star : _stars) {
        star->ShowPicture(texture);
    }
}

void CampaignBattleTile::UpdateProgress(bool locked, int32_t starCount) {
    _model.Locked = locked;
    _model.StarCount = starCount;
    ShowStars();
}

void CampaignBattleTile::UpdateLimitedAttempts(uint32_t attemptsRemaining) {
    _model.LimitedAttemptsRemaining = attemptsRemaining;
    TextUtil::SetNumber(_limitedAttemptLabel, attemptsRemaining);
}

void CampaignBattleTile::UpdateBonusLootLabel(bool isActive) {
    EngineUtil::SetActive(_bonusLootContainer, isActive);
    _bonusLootLabel->SetText(_lm->Localize("BONUS_LOOT_LABEL"));
}

Ref<RectTransform> CampaignBattleTile::GetTutorialPointAt(std::string_view pointAtId) const {
    return PointAtField(const_cast<CampaignBattleTile&>(*this), pointAtId);
}

// --- Taps and motion

void CampaignBattleTile::PlaySound(const Ref<Audio::AudioClipGroup>& audio) {
    _dispatch->Dispatch(DAudioEventPlayAction{audio, nullptr});
}

void CampaignBattleTile::Clicked() {
    PlaySound(_clickAudio);
    // The tap doesn't change the tile's look; it sends the address, and the selected state comes
    // in through SetSelected.
    _dispatch->Dispatch(DCampaignWorldBattleNodeAction{_campaignAddress});
}

void CampaignBattleTile::LootPreviewClicked() {
    // A preview may have an icon but no item id, and then a tap opens nothing.
    if (!_model.LootId) {
        return;
    }
    const auto context = New<InventoryItemDetailsController::Context>(*_model.LootId, true);
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(), context});
}

void CampaignBattleTile::OnEnable() {
    // After SetData the node root is the tile's sibling, not its child, so it doesn't follow the
    // tile's activation and is switched here and in OnDisable.
    EngineUtil::SetActive(_node3dRoot, true);
    Random& dice = OwnRandom();
    // Rolled again at each enabling, so tiles side by side bob at differing speeds, heights and
    // starting points.
    _bobSpeed = dice.Range(MIN_BOB_SPEED, MAX_BOB_SPEED);
    _bobAmplitude = dice.Range(MIN_BOB_AMPLITUDE, MAX_BOB_AMPLITUDE);
    _bobPhase = dice.Range(0.0f, MAX_BOB_PHASE);
    StartRoutine(Bob());
}

void CampaignBattleTile::OnDisable() {
    EngineUtil::SetActive(_node3dRoot, false);
}

Routine CampaignBattleTile::Bob() {
    while (true) {
        co_await Wait::EndOfFrame{};
        if (Time::IsTickOf(BOB_POSES_A_SECOND)) {
            // The sine's argument is in radians, so speeds of 1.2 to 1.6 make one full bob last
            // about 5.2 to 3.9 seconds. X and z are written as 0, so the tile's place on the map
            // has to come from its parent.
            GetTransform()->SetLocalPosition(
                Vector3(0.0f, _bobAmplitude * std::sin(_bobPhase * _bobSpeed), 0.0f));
        }
        // Advanced in each frame, also when no pose is written, so the bob keeps its speed at a
        // lower pose rate.
        _bobPhase += Chronos::DeltaTimeS();
    }
}

// --- The node model

void Campaign3DNode::OnWake() {
    // Taken before any sway has turned the model, so that deselecting has a rotation to go back
    // to.
    _defaultRotation = GetTransform()->LocalRotation();
}

void Campaign3DNode::ShowSelectState(bool isSelect) {
    EngineUtil::SetActive(_selectedMesh, isSelect);
    EngineUtil::SetActive(_normalMesh, !isSelect);
    // Stopped in both cases: selecting twice would otherwise leave two routines turning the model,
    // and a running sway would overwrite the rotation restored below.
    StopSway();
    if (isSelect) {
        _sway = StartRoutine(Sway());
    } else {
        GetTransform()->SetLocalRotation(_defaultRotation);
    }
}

void Campaign3DNode::StopSway() {
    _sway.Stop();
}

Routine Campaign3DNode::Sway() {
    // Each selection starts the sway from the same angle, not from where the last one stopped.
    _timeElapsed = _startTime;
    while (true) {
        co_await Wait::EndOfFrame{};
        GetTransform()->SetLocalRotation(Quaternion::AngleAxis(
            _maxSwayAngle * std::sin(_timeElapsed * _rotSpeed), Vector3(0.0f, 1.0f, 0.0f)));
        _timeElapsed += Chronos::DeltaTimeS();
    }
}

}  // namespace Taviolo
