/*
 * Turns a raid, an expedition or the club dungeon into a row's content, and draws that content in
 * a reusable card. The content constructors keep the server messages, and the raid's also settles
 * its state and end time there and then. SetData reads the content through IContentItem and
 * switches the card's parts on or off, so the card itself needs no knowledge of which kind it
 * shows. Initialize has to run before SetData, TickUpdate then moves the timers and pictures, and
 * Shutdown undoes the registrations. A tap goes back to the content, which dispatches the action
 * that fits it.
 */
#include "events/raid/select/raid_select_list_item.h"

#include <algorithm>
#include <concepts>

#include "app/services/feature_lock_controller.h"
#include "engine/render/screen.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/raid/model/raid_actions.h"
#include "events/raid/model/raid_utility.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "player/model/player_extensions.h"
#include "pve/raid/widgets/raid_health_bar_widget.h"

namespace Taviolo {

REGISTER_TYPE(RaidSelectListItem);

namespace {

/// A time of the definition (unsigned) or of the status (signed), each read whole by its own sign: a status's
/// time below zero is a date before 1970, not "never".
template <std::integral Seconds>
DateTime FromServerSeconds(Seconds seconds) {
    // The template passes the value on in its own type, so overload resolution sees its sign and
    // no cast can turn a negative time into a huge one.
    return Chronos::FromServerTimestampS(seconds);
}

template <std::integral Seconds>
std::optional<DateTime> EndOrNone(Seconds seconds) {
    // Zero means no end here: 0 gives an empty result and the row shows no countdown, while 1
    // already gives a date.
    if (seconds == 0) {
        return std::nullopt;
    }
    return FromServerSeconds(seconds);
}

// A null player counts as having no club, so the test for null must come before the dereference.
bool PlayerHasNoClub(const Message<Serverproto::Player>& player) {
    return !player || !PlayerExtensions::IsInAnyClub(*player);
}

}  // namespace

RaidSelectRaidContentItem::RaidSelectRaidContentItem(const Message<Serverproto::Player>& player,
                                                     Message<Serverproto::RaidDefinition> definition,
                                                     Message<Serverproto::RaidStatus> status,
                                                     LocalizationManager& lm, DateTime now)
    : _definition(std::move(definition)), _status(std::move(status)) {
    // The body reads the members, because the definition and status parameters have been moved
    // from. The player is used here and not kept, so joining a club later needs a new item.
    _bottomTextVisible = PlayerHasNoClub(player);
    _startTime = FromServerSeconds(_definition->start_timestamp());
    // The start time outranks the status: a raid that starts at 12:00 is still a preview at
    // exactly 12:00, whatever its status says. A permanent raid skips this branch even if its
    // start lies ahead.
    if (_startTime >= now && !_definition->permanent()) {
        _state = States::Preview;
        _endTime = EndOrNone(_definition->end_timestamp());
        _bottomText = "RAID_EARN_GEAR";
    } else if (_status && _status->current_state() == Serverproto::UNSTARTED) {
        _state = States::Unstarted;
        _endTime = EndOrNone(_definition->end_timestamp());
    } else if (_status && _status->current_state() == Serverproto::IN_PROGRESS) {
        _state = States::InProgress;
        // A running raid ends when the club's own status says so; the definition's end applies to
        // raids not yet begun.
        _endTime = EndOrNone(_status->end_time());
        const int tierIndex = _status->currently_active_tier_index();
        // A tier the definition does not list cannot be named: the row shows no tier then.
        if (tierIndex >= 0 && tierIndex < _definition->tiers_size()) {
            _bottomLeftText = RaidUtility::TierName(lm, _definition->tiers(tierIndex), tierIndex);
        }
    } else if (_status) {
        // Any status other than unstarted or in progress lands here, so a newly added server state
        // would also show as not joinable.
        _state = States::CantJoin;
        _endTime = FromServerSeconds(_status->end_time());
    } else {
        // Without a status the raid looks the same as an unstarted one, but carries the text that
        // asks for a club. SetData shows it only if the player has none.
        _state = States::Unstarted;
        _endTime = EndOrNone(_definition->end_timestamp());
        _bottomText = "RAID_JOIN_CLUB";
    }
}

std::vector<std::string> RaidSelectRaidContentItem::ImagePaths() const {
    // The two iterators copy the whole range in order. The order matters, since SetData gives path
    // 0 to layer 0, path 1 to layer 1 and so on.
    return {_definition->images_parallax().begin(), _definition->images_parallax().end()};
}

bool RaidSelectRaidContentItem::ShowHealth() const {
    return _status && _status->current_state() == Serverproto::IN_PROGRESS;
}

void RaidSelectRaidContentItem::Clicked(DispatchSystem& dispatch) {
    // The status is passed on as it is and may be null, for example when the player has no club.
    dispatch.Dispatch(DShowRaidDetailsAction{_definition, _status});
}

void RaidSelectRaidContentItem::SetTaglineText(const Ref<Label>& label, LocalizationManager& lm) {
    // The cooldown text replaces the raid's own tagline while the raid cannot be joined.
    label->SetText(lm.Localize(_state == States::CantJoin ? std::string("RAID_ON_COOLDOWN")
                                                          : _definition->tagline_key()));
}

RaidSelectExpeditionItem::RaidSelectExpeditionItem(const Message<Serverproto::Player>& player,
                                                   Message<Serverproto::ExpeditionDefinition> definition,
                                                   Message<Serverproto::ExpeditionStatus> status,
                                                   std::string imagePath)
    : _definition(std::move(definition)),
      _status(std::move(status)),
      _imagePath(std::move(imagePath)),
      _bottomTextVisible(PlayerHasNoClub(player)) {}

std::string RaidSelectExpeditionItem::BottomText() const {
    // The text depends on the definition and its visibility on the club, so a club member without
    // an expedition sees no request to join.
    return _definition ? std::string() : std::string("CLUB_EXPEDITION_JOIN_CLUB");
}

DateTime RaidSelectExpeditionItem::StartTime() const {
    // The default date is a mere placeholder: the state is always InProgress, and SetData asks for
    // the start time only in Preview.
    return _definition ? FromServerSeconds(_definition->start_time()) : DateTime();
}

std::optional<DateTime> RaidSelectExpeditionItem::EndTime() const {
    // With no expedition there is nothing to count down to, and ShowTimes hides the time labels on
    // an empty end.
    if (!_definition) {
        return std::nullopt;
    }
    return FromServerSeconds(_definition->end_time());
}

void RaidSelectExpeditionItem::Clicked(DispatchSystem& dispatch) {
    dispatch.Dispatch(DShowExpeditionAction{_definition, _status});
}

void RaidSelectExpeditionItem::SetTaglineText(const Ref<Label>& label, LocalizationManager&) {
    // The label is cleared rather than left alone, because the card may still hold the tagline of
    // the content it showed before.
    label->SetText("");
}

RaidSelectClubDungeonItem::RaidSelectClubDungeonItem(std::optional<DateTime> endTime,
                                                     uint64_t currentAttempts, uint64_t maxAttempts,
                                                     std::string assetPath)
    : _endTime(endTime),
      _currentAttempts(currentAttempts),
      _maxAttempts(maxAttempts),
      _assetPath(std::move(assetPath)) {}

void RaidSelectClubDungeonItem::Clicked(DispatchSystem& dispatch) {
    dispatch.Dispatch(DShowClubDungeonAction{});
}

void RaidSelectClubDungeonItem::SetTaglineText(const Ref<Label>& label, LocalizationManager&) {
    // A maximum of 0 clears the line instead of showing a fraction such as 0 of 0; with 2 and 3
    // the label gets 2 over 3.
    if (_maxAttempts == 0) {
        label->SetText("");
        return;
    }
    UI::TextUtil::SetFraction(label, static_cast<UI::TextUtil::Number>(_currentAttempts),
                              static_cast<UI::TextUtil::Number>(_maxAttempts));
}

void RaidSelectListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies, bool) {
    _dependencies = dependencies;
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _imageAssetRegistry = dependencies->DiContainer()->Instantiate<AssetRegistry>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    _vfxAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    // Both buttons lead to the same handler. Shutdown has to remove them again, or a card
    // initialized twice would dispatch twice for one tap.
    _enterButton->Clicked.Add({this, &RaidSelectListItem::ShowRaidDetails});
    _mainButton->Clicked.Add({this, &RaidSelectListItem::ShowRaidDetails});
    _healthBarWidget->Initialize(dependencies);
    _opensInTimer->Initialize(dependencies);
    _rectTransform = GetRectTransform();
    // The width laid out in the scene becomes the narrow width, unless one is set already. It is
    // taken once, before SetWide changes the rectangle; reading it again on a later Initialize
    // could record the wide width as the narrow one.
    if (_narrowWidth == 0.0f) {
        _narrowWidth = _rectTransform->SizeDelta().x;
    }
    _badgingController->RegisterBadge(_badge);
}

// Binds the card to new content. The card may have shown something else before, so texts, layers,
// timer, effect and badge are set for the new content even where it has nothing to show.
void RaidSelectListItem::SetData(const Ref<IContentItem>& content, bool wide) {
    _content = content;
    ShowsToActOn("raid", content->Name());
    _title->SetText(_lm->Localize(content->Name()));
    content->SetTaglineText(_tagline, *_lm);

    const std::vector<std::string> paths = content->ImagePaths();
    for (size_t i = 0; i < _parallaxImages.size(); ++i) {
        const Ref<RawImage>& image = _parallaxImages[i].Image;
        if (!image) {
            continue;
        }
        // A layer without a path is hidden: with three layers and two paths, the third is switched
        // off and cannot keep an old picture.
        const bool shown = i < paths.size() && !paths[i].empty();
        if (shown) {
            AssetUtil::LoadTextureAssetIntoRawImage(paths[i], _imageAssetRegistry, image, 1.0f, nullptr,
                                                    true);
        }
        image->GetSceneObject()->SetActive(shown);
    }

    const States state = content->State();
    // Unstarted and not joinable raids share one group of elements. An object placed in several
    // groups ends up as the last of these three calls leaves it.
    ShowElements(_unstartedElements, state == States::Unstarted || state == States::CantJoin);
    ShowElements(_startedElements, state == States::InProgress);
    ShowElements(_notAvailableElements, state == States::Preview);

    const std::string bottomText = content->BottomText();
    // Both conditions must hold: the content may want its text shown yet have none, as the club
    // dungeon does.
    const bool bottomShown = content->BottomTextVisible() && !bottomText.empty();
    _earnGearLabel->GetSceneObject()->SetActive(bottomShown);
    _earnGearLabel->SetText(bottomShown ? _lm->Localize(bottomText) : std::string());

    // Dropping the old timer first keeps TickUpdate from writing the previous content's countdown
    // into the labels.
    _timeLeftTimer = nullptr;
    if (state == States::Preview) {
        if (const std::optional<DateTime> end = content->EndTime()) {
            _opensInTimer->SetDateRanges(content->StartTime(), *end, false);
        }
    } else if (state == States::CantJoin || state == States::InProgress) {
        ShowTimes();
    } else {
        // The time and tier line stands outside the state groups, so a row that showed a running raid
        // before it was bound again would keep that raid's tier and time.
        for (const Ref<Label>& label :
             {_tierLabelLeft, _tierLabelCenter, _timeLeftLabelCenter, _timeLeftLabelRight}) {
            label->GetSceneObject()->SetActive(false);
        }
    }

    _healthBarWidget->GetSceneObject()->SetActive(content->ShowHealth());
    if (content->ShowHealth()) {
        _healthBarWidget->SetData(content->Health(), content->HealthBarSegments(), true);
    }

    LoadEffect(content->VfxPath());

    if (content->ContentId() != 0) {
        // A raid's id ties the badge to that raid, while content with id 0 gets a count of zero so
        // that no earlier count stays.
        _badge->SetContextContentId(content->ContentId());
    } else {
        _badge->SetCount(0);
    }
    SetWide(wide);
    _lockedContainer->SetActive(!_featureLockController->IsUnlocked(content->LockableFeature(), false));
}

void RaidSelectListItem::ShowElements(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) {
        EngineUtil::SetActive(object, shown);
    }
}

// Lays out the tier and the time left on one line. With both, the tier goes left and the time
// right; with only one of them, it takes the centre.
void RaidSelectListItem::ShowTimes() {
    const std::string tierText = _content->BottomLeftText();
    const std::optional<DateTime> end = _content->EndTime();
    // No end means no timer is made, and the tier stands alone in the centre or is hidden if
    // empty.
    if (!end) {
        _timeLeftLabelCenter->GetSceneObject()->SetActive(false);
        _timeLeftLabelRight->GetSceneObject()->SetActive(false);
        _tierLabelLeft->GetSceneObject()->SetActive(false);
        _tierLabelCenter->SetText(tierText);
        _tierLabelCenter->GetSceneObject()->SetActive(!tierText.empty());
        return;
    }
    const bool onLeft = !tierText.empty();
    const Ref<Label>& tierLabel = onLeft ? _tierLabelLeft : _tierLabelCenter;
    const Ref<Label>& timeLabel = onLeft ? _timeLeftLabelRight : _timeLeftLabelCenter;
    _tierLabelLeft->GetSceneObject()->SetActive(onLeft);
    _timeLeftLabelRight->GetSceneObject()->SetActive(onLeft);
    _tierLabelCenter->GetSceneObject()->SetActive(!onLeft);
    _timeLeftLabelCenter->GetSceneObject()->SetActive(!onLeft);
    tierLabel->SetText(tierText);
    _timeLeftTimer = New<TimerLabel>(timeLabel, _dependencies);
    _timeLeftTimer->SetExpireTimeUtc(*end);
    // The first tick fills the label at once, so it does not show old text until the next frame.
    _timeLeftTimer->TickUpdate();
}

void RaidSelectListItem::LoadEffect(const std::string& path) {
    // Unloading comes before the early return, so content without an effect also gets rid of the
    // previous one.
    _vfxAssetRegistry->Unload();
    if (path.empty() || !_parallaxVFX.Object) {
        return;
    }
    _vfxAssetRegistry->GetAsset(path, false, {this, [this](const Ref<AssetHandle>& handle) {
                                                  const auto effect = handle->GetAsset<SceneObject>();
                                                  // The asset may arrive later than the request, so
                                                  // the parent object is tested again along with the
                                                  // loaded effect.
                                                  if (!effect || !_parallaxVFX.Object) {
                                                      return;
                                                  }
                                                  const Ref<Transform> transform = effect->GetTransform();
                                                  transform->SetParent(_parallaxVFX.Object->GetTransform(),
                                                                       Keep::Local);
                                                  // Any offset, turn or scale stored in the effect is
                                                  // reset, so it sits exactly on its parent.
                                                  transform->SetLocalPosition({});
                                                  transform->SetLocalRotation(Quaternion::Identity());
                                                  transform->SetLocalScale({1.0f, 1.0f, 1.0f});
                                              }});
}

void RaidSelectListItem::SetWide(bool wide) {
    _rectTransform->SetWidth(wide ? _wideWidth : _narrowWidth);
}

void RaidSelectListItem::TickUpdate() {
    // A hidden timer is not ticked; in states other than Preview it may never have been given its
    // dates.
    if (_opensInTimer->GetSceneObject()->IsActiveInHierarchy()) {
        _opensInTimer->TickUpdate();
    }
    if (_timeLeftTimer && (_timeLeftLabelCenter->GetSceneObject()->IsActiveSelf() ||
                           _timeLeftLabelRight->GetSceneObject()->IsActiveSelf())) {
        _timeLeftTimer->TickUpdate();
    }
    UpdateParallax();
}

void RaidSelectListItem::UpdateParallax() {
    const float screenWidth = Screen::Size().x;
    // The width is a divisor below, so a screen without a size leaves the layers where they are.
    if (!_rectTransform || screenWidth <= 0.0f) {
        return;
    }
    // Gives 0 at the left edge and 1 at the right; a card beyond an edge stays at that end. On a
    // screen 1080 wide, a card at 270 gives 0.25.
    const float t = std::clamp(EngineUtil::ToScreenPos(_rectTransform).x / screenWidth, 0.0f, 1.0f);
    for (const Parallax& layer : _parallaxImages) {
        if (!layer.Image) {
            continue;
        }
        // With limits 0.4 and 0.6, t = 0.25 gives 0.45. A minimum above the maximum is valid and
        // slides the layer the other way.
        const float x = layer.ParallaxMin + (layer.ParallaxMax - layer.ParallaxMin) * t;
        const Ref<RectTransform> rect = layer.Image->GetRectTransform();
        // Equal minimum and maximum anchors move the layer without stretching it.
        rect->SetAnchors({x, 0.5f}, {x, 0.5f});
    }
}

void RaidSelectListItem::ShowRaidDetails() {
    // A tap before the first SetData or after Shutdown finds no content and does nothing.
    if (_content && _dispatch) {
        _content->Clicked(*_dispatch);
    }
}

void RaidSelectListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _enterButton->Clicked.RemoveAllOf(this);
    _mainButton->Clicked.RemoveAllOf(this);
    if (_imageAssetRegistry) {
        _imageAssetRegistry->Unload();
    }
    if (_vfxAssetRegistry) {
        _vfxAssetRegistry->Unload();
    }
    // The registries are unloaded before they are let go, since Initialize makes new ones and the
    // old could not be reached any more.
    _imageAssetRegistry = nullptr;
    _vfxAssetRegistry = nullptr;
    _opensInTimer->Shutdown();
    if (_badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    _timeLeftTimer = nullptr;
    _content = nullptr;
    _dependencies = nullptr;
}

}  // namespace Taviolo
