#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Engine {
class SceneObject;
class Transform;
class TweenSequence;
}  // namespace Engine

namespace Tessark {
class LocalizationManager;
class SingleAssetRegistry;
namespace UI {
class Label;
class TimerLabel;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

/// Takes turns, over the home screen's club battle labels and a model in the home scene, at the club's raids:
/// with two or more, it turns to the next every `ANIMATION_PERIOD` seconds.
class ClubDungeonLooper final : public Object {
public:
    static constexpr float ANIMATION_PERIOD = 20.0f;
    /// Out and in, each half of it.
    static constexpr float CHANGE_ANIMATION_DURATION = 0.5f;

    /// One teaser of the carousel. Two match when both id and type are the same.
    struct Item {
        enum class Types : int32_t { ClubDungeon = 0, Raid = 1 };

        bool Matches(const Item& other) const { return Id == other.Id && Type == other.Type; }
        /// The scene's default model stands for an item without a model of its own.
        bool UseDefaultAsset() const { return _modelPath.empty(); }
        void GetAsset(Callback<void(const Ref<SceneObject>&)> loaded) const;
        void UnloadAsset() const;

        std::string Title;
        /// The countdown's end, if there is one.
        std::optional<DateTime> Endtime;
        /// For a countdown to a raid's start: the raid's end, which the countdown goes on to once the raid
        /// has begun, until the next home answer tells more.
        std::optional<DateTime> EndtimeOnceStarted;
        int64_t FractionMin = 0;
        int64_t FractionMax = 0;
        /// Shown instead of the fraction when not empty.
        std::string FractionOverride;
        uint64_t Id = 0;
        Types Type = Types::ClubDungeon;
        std::string _modelPath;
        Ref<SingleAssetRegistry> _assetRegistry;
    };

    void Initialize(const Ref<Label>& titleLabel, const Ref<Label>& timerLabel,
                    const Ref<Label>& progressLabel, const Ref<WidgetDependencyContainer>& dependencies);
    void WorldIconLoaded(const Ref<Transform>& assetContainer, const Ref<SceneObject>& defaultAsset);
    /// The status may be null.
    void SetRaidContent(const Message<Serverproto::RaidDefinition>& definition,
                        const Message<Serverproto::RaidStatus>& status);
    /// Drops the teasers of raids that a newer home answer no longer lists; the carousel goes on with the
    /// next one, or stands empty.
    void KeepOnlyRaids(const std::vector<uint64_t>& raidIds);
    void TickUpdate();
    void Shutdown();

    const std::vector<Item>& Items() const { return _items; }
    int CurrentIndex() const { return _currentIndex; }

private:
    void AddItem(const Item& item);
    void ReplaceItem(const Item& item);
    void ShowItem(const Item* item);
    /// The item at the current index takes the widget at once, its model loaded first.
    void ShowCurrentAtOnce();
    void ShowNothing();
    /// Once the countdown on display has run out: a raid that has begun counts down to its end, and a
    /// countdown with nothing after it hides.
    void CountdownRanOut();
    void Next();
    void AssetLoaded(const Ref<SceneObject>& asset);
    /// Whether the teaser on display is the one that loads through `registry`.
    bool IsOnDisplay(const Ref<SingleAssetRegistry>& registry) const;
    static void PutAway(const Ref<SceneObject>& asset);
    void LetTheReplacedGo();
    void OutTransitionComplete();
    void BuildSequences();
    void SetLabelsAlpha(float alpha);

    Ref<Label> _titleLabel;
    Ref<Label> _timerLabel;
    Ref<Label> _progressLabel;
    Ref<TimerLabel> _timerTimerLabel;
    Ref<Transform> _assetContainer;
    Ref<SceneObject> _defaultAsset;
    Ref<SceneObject> _newAsset;
    Ref<LocalizationManager> _lm;
    Ref<WidgetDependencyContainer> _dependencies;
    Ref<TweenSequence> _outTweens;
    Ref<TweenSequence> _inTweens;
    float _timer = 0.0f;
    int _currentIndex = 0;
    std::optional<Item> _previousItem;
    /// The teaser on display that a newer answer replaced, whose model shows until its successor's comes.
    std::optional<Item> _replacedOnDisplay;
    std::vector<Item> _items;
};

}  // namespace Taviolo
