/*
 * Keeps a list of raid teasers and shows one at a time on three labels and a 3D model, turning to
 * the next on a timer. Server answers add, replace or drop teasers, while models load
 * asynchronously, so a model can arrive after its teaser has left the display. Each load callback
 * therefore compares its asset registry with that of the teaser at _currentIndex before it touches
 * the widget. A turn runs in two halves, and the content is swapped between them, while the holder
 * is scaled to nothing and the labels are transparent. Initialize must run before raid content is
 * set, and WorldIconLoaded supplies the holder and default model that the turns need.
 */
#include "social/club/widgets/club_dungeon_looper.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

namespace {

constexpr float HALF_TURN = 180.0f;
constexpr float FULL_TURN = 360.0f;

DateTime FromServer(uint64_t seconds) {
    return Chronos::FromServerTimestampS(seconds);
}

}  // namespace

// --- Items

void ClubDungeonLooper::Item::GetAsset(Callback<void(const Ref<SceneObject>&)> loaded) const {
    // Without a registry the callback runs before GetAsset returns, so callers must have their
    // state ready before they call.
    if (!_assetRegistry) {
        loaded(nullptr);
        return;
    }
    _assetRegistry->GetAsset(_modelPath, false,
                             {Weak{_assetRegistry}, [loaded](const Ref<AssetHandle>& handle) {
                                  loaded(handle ? handle->GetAsset<SceneObject>() : nullptr);
                              }});
}

// Const because the registry changes and not the item. Copies of an item share its registry, so
// unloading through one copy, such as _previousItem, lets the model go for all of them.
void ClubDungeonLooper::Item::UnloadAsset() const {
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
}

// --- Set-up

void ClubDungeonLooper::Initialize(const Ref<Label>& titleLabel, const Ref<Label>& timerLabel,
                                   const Ref<Label>& progressLabel,
                                   const Ref<WidgetDependencyContainer>& dependencies) {
    _titleLabel = titleLabel;
    _timerLabel = timerLabel;
    _progressLabel = progressLabel;
    _dependencies = dependencies;
    _lm = dependencies->LocManager();
    _timerTimerLabel = New<TimerLabel>(timerLabel, dependencies);
}

void ClubDungeonLooper::WorldIconLoaded(const Ref<Transform>& assetContainer,
                                        const Ref<SceneObject>& defaultAsset) {
    _assetContainer = assetContainer;
    _defaultAsset = defaultAsset;
    BuildSequences();
}

void ClubDungeonLooper::SetLabelsAlpha(float alpha) {
    for (const Ref<Label>& label : {_titleLabel, _timerLabel, _progressLabel}) {
        EngineUtil::SetColorAlpha(label, alpha);
    }
}

void ClubDungeonLooper::BuildSequences() {
    // Builds once. Shutdown clears both the sequences and the container, after which
    // WorldIconLoaded can build them again.
    if (_outTweens || !_assetContainer) {
        return;
    }
    // 0.5 s in all gives 0.25 s for each half. The three tweens of a half are all inserted at 0,
    // so they run side by side.
    constexpr float HALF_S = CHANGE_ANIMATION_DURATION / 2.0f;
    const Ref<Transform> holder = _assetContainer;
    // Sets the y angle alone and keeps x and z. The out half goes from 0 to 180 degrees and the in
    // half from 180 to 360, so the holder ends a turn facing as it began.
    const auto turn = [holder](float degrees) {
        Vector3 angles = holder->LocalEulerAngles();
        angles.y = degrees;
        holder->SetLocalEulerAngles(angles);
    };
    const auto fade = [this](float from, float to) {
        return Tweens::Count(from, to, HALF_S, {this, [this](float alpha) { SetLabelsAlpha(alpha); }});
    };
    _outTweens = Tweens::Sequence(this)->Reusable();
    _outTweens->Insert(0.0f, Tweens::Count(0.0f, HALF_TURN, HALF_S, {this, turn})->SetEase(Ease::Linear));
    _outTweens->Insert(0.0f, Tweens::Scale(holder, 0.0f, HALF_S)->SetEase(Ease::Linear));
    _outTweens->Insert(0.0f, fade(1.0f, 0.0f)->SetEase(Ease::Linear));
    // The out half hands over to OutTransitionComplete, which swaps the content and starts the in
    // half.
    _outTweens->OnComplete({this, &ClubDungeonLooper::OutTransitionComplete});
    _inTweens = Tweens::Sequence(this)->Reusable();
    _inTweens->Insert(0.0f, Tweens::Count(HALF_TURN, FULL_TURN, HALF_S, {this, turn})->SetEase(Ease::Linear));
    _inTweens->Insert(0.0f, Tweens::Scale(holder, 1.0f, HALF_S)->SetEase(Ease::Linear));
    _inTweens->Insert(0.0f, fade(0.0f, 1.0f)->SetEase(Ease::Linear));
}

// --- Content

void ClubDungeonLooper::SetRaidContent(const Message<Serverproto::RaidDefinition>& definition,
                                       const Message<Serverproto::RaidStatus>& status) {
    if (!definition) {
        return;
    }
    const DateTime start = FromServer(definition->start_timestamp());
    // The start is the server's, so it is told by the server's clock, not the device's.
    const bool notStarted = start > Chronos::SyncedRealTimeUtc();
    Item item;
    item.Id = definition->id();
    item.Type = Item::Types::Raid;
    item._modelPath = definition->home_screen_model_path();
    // Every answer gets a registry of its own, even for a raid that is listed already. That makes
    // a late load for the older copy recognisable in IsOnDisplay.
    item._assetRegistry = _dependencies->CreateNewSingleAssetRegistry();
    item.Title = _lm->Localize(definition->name_key());
    item.FractionOverride = _lm->Localize("HOME_CLUB_DUNGEON");
    // With a start at 1000, an end at 4600 and the time now 400, the countdown goes to 1000 and
    // keeps 4600 for later. An end that is not after the start is left out. A raid past its start
    // gets a countdown only while its status is in progress with a non-zero end time.
    if (notStarted) {
        item.Endtime = start;
        if (definition->end_timestamp() > definition->start_timestamp()) {
            item.EndtimeOnceStarted = FromServer(definition->end_timestamp());
        }
    } else if (status && status->current_state() == Serverproto::IN_PROGRESS && status->end_time() != 0) {
        item.Endtime = FromServer(static_cast<uint64_t>(status->end_time()));
    }
    ReplaceItem(item);
}

void ClubDungeonLooper::ReplaceItem(const Item& item) {
    const auto found = std::ranges::find_if(_items, [&](const Item& listed) { return listed.Matches(item); });
    if (found == _items.end()) {
        AddItem(item);
        return;
    }
    // Copied before the slot is overwritten, because the old registry is still needed to unload
    // the old model.
    const Item replaced = *found;
    *found = item;
    // A teaser that is not on display just takes its new data; Next loads its model when its turn
    // comes.
    if (found - _items.begin() != _currentIndex) {
        return;
    }
    // Shows the successor before unloading the old model, so the display does not stand empty in
    // between. If A is replaced by B, and B by C before B's model came, this unloads B here and A
    // through LetTheReplacedGo. After a single replacement both calls reach the same registry, so
    // Unload can run twice on it.
    const auto shown = [this, replaced] {
        ShowItem(&_items.at(static_cast<size_t>(_currentIndex)));
        if (!replaced.UseDefaultAsset()) {
            replaced.UnloadAsset();
        }
        LetTheReplacedGo();
    };
    if (item.UseDefaultAsset()) {
        _newAsset = _defaultAsset;
        shown();
        return;
    }
    // The replaced teaser's model stays on display until its successor's comes; a turn away before then
    // lets it go with the turn.
    if (_replacedOnDisplay) {
        // Replaced again before its successor's model came: that load goes, the model on display stays.
        replaced.UnloadAsset();
    } else if (!replaced.UseDefaultAsset()) {
        _replacedOnDisplay = replaced;
    }
    // Captures the registry rather than an index or pointer: indices shift when teasers are
    // dropped, and the vector may move its items when it grows.
    item.GetAsset({this, [this, shown, registry = item._assetRegistry](const Ref<SceneObject>& asset) {
                       if (!IsOnDisplay(registry)) {
                           PutAway(asset);
                           return;
                       }
                       AssetLoaded(asset);
                       shown();
                   }});
}

void ClubDungeonLooper::KeepOnlyRaids(const std::vector<uint64_t>& raidIds) {
    bool wasShownDropped = false;
    // Goes backwards so that erasing an entry does not shift those still to be checked.
    for (size_t i = _items.size(); i-- > 0;) {
        const Item& item = _items[i];
        if (item.Type != Item::Types::Raid || std::ranges::find(raidIds, item.Id) != raidIds.end()) {
            continue;
        }
        const auto index = static_cast<int>(i);
        // The index follows the teaser on display: with index 2 in A, B, C, D, dropping A makes it
        // 1, which is still C. If C itself goes, the index stays and names D, the next one.
        if (index == _currentIndex) {
            wasShownDropped = true;
        } else if (index < _currentIndex) {
            --_currentIndex;
        }
        // Must come before the erase, since item refers into the vector.
        item.UnloadAsset();
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!wasShownDropped) {
        return;
    }
    LetTheReplacedGo();
    // The teaser that takes over gets a full period before the next turn.
    _timer = 0.0f;
    if (_items.empty()) {
        // Back to 0, so the next raid added becomes the current one at once.
        _currentIndex = 0;
        ShowNothing();
        return;
    }
    // Wraps when the last teaser was the one dropped: with index 2 and two teasers left, 2 % 2
    // gives 0.
    _currentIndex %= static_cast<int>(_items.size());
    ShowCurrentAtOnce();
}

void ClubDungeonLooper::ShowCurrentAtOnce() {
    const Item& item = _items.at(static_cast<size_t>(_currentIndex));
    if (item.UseDefaultAsset()) {
        _newAsset = _defaultAsset;
        ShowItem(&item);
        return;
    }
    item.GetAsset({this, [this, registry = item._assetRegistry](const Ref<SceneObject>& asset) {
                       if (!IsOnDisplay(registry)) {
                           PutAway(asset);
                           return;
                       }
                       AssetLoaded(asset);
                       ShowItem(&_items.at(static_cast<size_t>(_currentIndex)));
                   }});
}

// Compares registries and not ids, because a replaced raid keeps its id. The range checks also let
// callbacks that pass this test use _currentIndex directly, even if the list was emptied while the
// model loaded.
bool ClubDungeonLooper::IsOnDisplay(const Ref<SingleAssetRegistry>& registry) const {
    return !_items.empty() && _currentIndex < std::ssize(_items) &&
           _items[static_cast<size_t>(_currentIndex)]._assetRegistry == registry;
}

// A model that comes once the carousel has turned on from its teaser is no other teaser's: it stays out of
// sight until its teaser lets it go.
void ClubDungeonLooper::PutAway(const Ref<SceneObject>& asset) {
    if (asset) {
        asset->SetActive(false);
    }
}

// The widget shows no raid: no title, countdown or line, and the scene's own model.
void ClubDungeonLooper::ShowNothing() {
    _titleLabel->SetText({});
    // Hiding the timer also stops CountdownRanOut, which ignores a hidden countdown.
    _timerLabel->GetSceneObject()->SetActive(false);
    _progressLabel->SetText({});
    _newAsset = _defaultAsset;
    if (_defaultAsset) {
        _defaultAsset->SetActive(true);
    }
}

void ClubDungeonLooper::AddItem(const Item& item) {
    _items.push_back(item);
    // Only a first teaser is shown straight away; later ones wait for their turn in Next.
    if (_items.size() != 1) {
        return;
    }
    if (item.UseDefaultAsset()) {
        ShowItem(&_items.front());
        return;
    }
    item.GetAsset({this, [this, registry = item._assetRegistry](const Ref<SceneObject>& asset) {
                       if (!IsOnDisplay(registry)) {
                           PutAway(asset);
                           return;
                       }
                       AssetLoaded(asset);
                       ShowItem(&_items.at(static_cast<size_t>(_currentIndex)));
                   }});
}

// Prepares the model but leaves it inactive; ShowItem, or the callback in Next, makes it visible.
// A failed load or a missing container falls back to the default model.
void ClubDungeonLooper::AssetLoaded(const Ref<SceneObject>& asset) {
    if (!asset || !_assetContainer) {
        _newAsset = _defaultAsset;
        return;
    }
    asset->SetActive(false);
    asset->GetTransform()->SetParent(_assetContainer, Keep::Local);
    // The model keeps a scale of one and shrinks and grows with its container, which is what the
    // tweens scale.
    asset->GetTransform()->SetLocalScale(Vector3::One());
    _newAsset = asset;
}

// Callers settle _newAsset first, as this activates whatever is in it.
void ClubDungeonLooper::ShowItem(const Item* item) {
    if (item == nullptr) {
        Log::Warning(LogCategory::Ui, "ClubDungeonLooper.ShowItem called with null item");
        return;
    }
    _titleLabel->SetText(item->Title);
    _timerLabel->GetSceneObject()->SetActive(item->Endtime.has_value());
    if (item->Endtime) {
        _timerTimerLabel->SetExpireTimeUtc(*item->Endtime);
        // Ticks at once so that the label does not keep the previous teaser's time until the next
        // update.
        _timerTimerLabel->TickUpdate();
    }
    if (_newAsset) {
        _newAsset->SetActive(true);
        if (_defaultAsset && _defaultAsset != _newAsset) {
            _defaultAsset->SetActive(false);
        }
    }
    // The override wins over the fraction. Without it, 3 and 10 read "3/10", and a zero in either
    // leaves the line empty.
    if (!item->FractionOverride.empty()) {
        _progressLabel->SetText(item->FractionOverride);
    } else if (item->FractionMin != 0 && item->FractionMax != 0) {
        _progressLabel->SetText(Format("{0}/{1}", item->FractionMin, item->FractionMax));
    } else {
        _progressLabel->SetText({});
    }
}

// --- Turning

void ClubDungeonLooper::TickUpdate() {
    if (_timerTimerLabel) {
        _timerTimerLabel->TickUpdate();
        CountdownRanOut();
    }
    // A single teaser still has its countdown ticked above, but there is nothing to turn to.
    if (_items.size() < 2) {
        return;
    }
    _timer += Chronos::DeltaTimeS();
    if (_timer > ANIMATION_PERIOD) {
        _timer = 0.0f;
        Next();
    }
}

// A countdown that has run out would stand empty until the next home answer: a raid that has begun counts
// down to its end, and one whose end has come shows no countdown.
void ClubDungeonLooper::CountdownRanOut() {
    if (!_timerTimerLabel->HasExpiredRecently() || _items.empty() ||
        !_timerLabel->GetSceneObject()->IsActiveSelf()) {
        return;
    }
    Item& item = _items.at(static_cast<size_t>(_currentIndex));
    // The label may still count for another teaser: during the out half _currentIndex already
    // names the next one, while the label keeps the old time until ShowItem runs.
    if (!item.Endtime || *item.Endtime != _timerTimerLabel->ExpireTimeUtc()) {
        return;
    }
    // Moves the raid's end into Endtime and empties the spare. From 1000 and 4600, the first
    // expiry leaves 4600 and the second leaves nothing, which hides the label. The change is made
    // in the list, so it holds when the teaser comes round again.
    item.Endtime = std::exchange(item.EndtimeOnceStarted, std::nullopt);
    if (item.Endtime && *item.Endtime > Chronos::SyncedRealTimeUtc()) {
        _timerTimerLabel->SetExpireTimeUtc(*item.Endtime);
        _timerTimerLabel->TickUpdate();
        return;
    }
    item.Endtime.reset();
    _timerLabel->GetSceneObject()->SetActive(false);
}

void ClubDungeonLooper::Next() {
    // Needs a non-empty list. The copy lets OutTransitionComplete unload the old model once it is
    // out of sight, even if the list has changed by then.
    _previousItem = _items.at(static_cast<size_t>(_currentIndex));
    _currentIndex = (_currentIndex + 1) % static_cast<int>(_items.size());
    const Item& next = _items.at(static_cast<size_t>(_currentIndex));
    if (next.UseDefaultAsset()) {
        _newAsset = _defaultAsset;
    } else {
        // Until the model is there, the default one stands in.
        _newAsset = _defaultAsset;
        next.GetAsset({this, [this, registry = next._assetRegistry](const Ref<SceneObject>& asset) {
                           if (!IsOnDisplay(registry)) {
                               PutAway(asset);
                               return;
                           }
                           AssetLoaded(asset);
                           // While the out half plays, the model just waits in _newAsset for
                           // OutTransitionComplete. Once that half is over, the callback has to
                           // swap it for the default model itself.
                           if (_outTweens && !_outTweens->IsPlaying() && _newAsset) {
                               _newAsset->SetActive(true);
                               if (_defaultAsset && _defaultAsset != _newAsset) {
                                   _defaultAsset->SetActive(false);
                               }
                           }
                       }});
    }
    if (_outTweens) {
        _outTweens->Restart();
    } else {
        // Without sequences, as before WorldIconLoaded, the content changes at once with no
        // animation.
        OutTransitionComplete();
    }
}

void ClubDungeonLooper::OutTransitionComplete() {
    // A newer answer may have dropped teasers while the holder turned away: the one swapped from may be on
    // display again, with its model, or none may be left, which the answer has shown already.
    const Item* current = _items.empty() ? nullptr : &_items.at(static_cast<size_t>(_currentIndex));
    // If the teaser turned to was dropped and the index came back to the old one, both share a
    // registry, and unloading would take away the model on display.
    const bool previousStays =
        _previousItem && current != nullptr && _previousItem->_assetRegistry == current->_assetRegistry;
    const bool letPreviousGo = _previousItem && !_previousItem->UseDefaultAsset() && !previousStays;
    if (letPreviousGo && _defaultAsset) {
        // The model swapped away from is hidden before it is let go.
        _defaultAsset->SetActive(true);
    }
    if (current != nullptr) {
        ShowItem(current);
    }
    if (_inTweens) {
        // Runs even when no teaser is left, because the out half has left the holder at scale 0
        // and the labels transparent.
        _inTweens->Restart();
    }
    if (letPreviousGo) {
        _previousItem->UnloadAsset();
    }
    _previousItem.reset();
    LetTheReplacedGo();
}

void ClubDungeonLooper::LetTheReplacedGo() {
    if (_replacedOnDisplay) {
        _replacedOnDisplay->UnloadAsset();
        _replacedOnDisplay.reset();
    }
}

void ClubDungeonLooper::Shutdown() {
    // Killed first, so that no tween calls back into members that are cleared below.
    for (const Ref<TweenSequence>& sequence : {_outTweens, _inTweens}) {
        if (sequence) {
            sequence->Kill();
        }
    }
    _outTweens = nullptr;
    _inTweens = nullptr;
    for (const Item& item : _items) {
        item.UnloadAsset();
    }
    // With the list empty, IsOnDisplay refuses any load that still comes in, so its callback does
    // not reach the cleared labels.
    _items.clear();
    _previousItem.reset();
    LetTheReplacedGo();
    _timerTimerLabel = nullptr;
    _titleLabel = nullptr;
    _timerLabel = nullptr;
    _progressLabel = nullptr;
    _newAsset = nullptr;
    _defaultAsset = nullptr;
    _assetContainer = nullptr;
    _dependencies = nullptr;
    _lm = nullptr;
}

}  // namespace Taviolo
