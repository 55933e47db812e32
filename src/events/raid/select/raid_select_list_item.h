/*
 * Declares the picture card of the co-op hub and the three kinds of content it can show. The card
 * owns the widgets and the loaded assets, while a content item answers what to draw and what a tap
 * does. Raids compute their state and texts on construction, whereas the expedition and the
 * dungeon report a fixed InProgress and let empty values hide what they lack. Items keep the data
 * they were built with, so a change on the server or the passing of a start time reaches the card
 * through a new item and another SetData.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class ABadgingController;
class AssetRegistry;
class Badge;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class EventUiTimer;
class FeatureLockController;
class RaidHealthBarWidget;

/// The club dungeon's row of the co-op hub was tapped.
struct DShowClubDungeonAction {};

/// One wide picture card of the co-op hub: a raid, the club expedition or the club dungeon.
class RaidSelectListItem final : public WrappedScrollRectListItem {
public:
    // The state picks the group of elements to show and the kind of time: Preview counts to the
    // opening, CantJoin and InProgress show the time left, and Unstarted shows no time.
    enum class States { Preview = 0, CantJoin = 1, Unstarted = 2, InProgress = 3 };

    /// What one row shows and what a tap on it opens.
    class IContentItem : public Object {
    public:
        /// The badge's content id; 0 shows no badge.
        virtual uint64_t ContentId() const = 0;
        /// Text key of the title.
        virtual std::string Name() const = 0;
        /// Text key of the bottom text.
        virtual std::string BottomText() const = 0;
        /// Already localized.
        virtual std::string BottomLeftText() const = 0;
        // One path for each parallax layer, matched by index. Missing or empty paths hide their
        // layer, and surplus paths are ignored.
        virtual std::vector<std::string> ImagePaths() const = 0;
        // SetData reads this only in the Preview state, so other content may return a default
        // date.
        virtual DateTime StartTime() const = 0;
        // Empty means that no end is known; the card then shows no time left.
        virtual std::optional<DateTime> EndTime() const = 0;
        // An empty path loads no effect.
        virtual std::string VfxPath() const = 0;
        // SetData reads the health and its segments only when ShowHealth is true, so 0 is a
        // harmless answer otherwise.
        virtual float Health() const = 0;
        virtual bool ShowHealth() const = 0;
        virtual int32_t HealthBarSegments() const = 0;
        virtual States State() const = 0;
        // The feature whose lock decides whether the card's locked container is shown.
        virtual Gamedata::LockableFeature LockableFeature() const = 0;
        virtual void Clicked(DispatchSystem& dispatch) = 0;
        // An implementation must write the label even when it has no tagline, or the text of
        // earlier content stays on the card.
        virtual void SetTaglineText(const Ref<Label>& label, LocalizationManager& lm) = 0;
        // True alone shows nothing: BottomText must also be non-empty.
        virtual bool BottomTextVisible() const = 0;
    };

    /// A picture layer that slides as the row crosses the screen.
    struct Parallax {
        // Horizontal anchor, as a fraction of the parent's width, while the card is at the left
        // edge of the screen; ParallaxMax is the one for the right edge.
        SERIALIZED(float, ParallaxMin, 0.0f);
        SERIALIZED(float, ParallaxMax, 1.0f);
        // A layer without an image is skipped both when binding and when sliding.
        SERIALIZED_OPTIONAL(Ref<RawImage>, Image);
        // Serves as the parent of the loaded effect; without it no effect is requested.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, Object);
    };

    /// The player-in-club flag is not used by the row.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, bool playerInClub);
    // Needs a prior Initialize, which supplies the localization, the registries and the timers
    // used here. It may be called again to bind other content.
    void SetData(const Ref<IContentItem>& content, bool wide);
    void SetWide(bool wide);
    void TickUpdate() override;
    void ShowRaidDetails();
    void Shutdown() override;

    // Null until the first SetData and again after Shutdown.
    const Ref<IContentItem>& Content() const { return _content; }

private:
    void ShowElements(const std::vector<Ref<SceneObject>>& objects, bool shown);
    void ShowTimes();
    void LoadEffect(const std::string& path);
    void UpdateParallax();

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<AssetRegistry> _imageAssetRegistry;
    // Holds the effect of the current content and is emptied before another is requested.
    Ref<SingleAssetRegistry> _vfxAssetRegistry;
    Ref<ABadgingController> _badgingController;
    Ref<FeatureLockController> _featureLockController;
    Ref<IContentItem> _content;
    Ref<RectTransform> _rectTransform;
    // Null whenever the content has no time left to show, which TickUpdate relies on.
    Ref<TimerLabel> _timeLeftTimer;
    Ref<WidgetDependencyContainer> _dependencies;

    SERIALIZED(Ref<Label>, _title);
    SERIALIZED(Ref<Label>, _tagline);
    SERIALIZED(Ref<Label>, _earnGearLabel);
    SERIALIZED(Ref<Label>, _tierLabelCenter);
    SERIALIZED(Ref<Label>, _tierLabelLeft);
    SERIALIZED(Ref<Label>, _timeLeftLabelCenter);
    SERIALIZED(Ref<Label>, _timeLeftLabelRight);
    SERIALIZED(Ref<LabelButton>, _enterButton);
    SERIALIZED(Ref<Button>, _mainButton);
    SERIALIZED(Ref<RaidHealthBarWidget>, _healthBarWidget);
    SERIALIZED(std::vector<Ref<SceneObject>>, _notAvailableElements);
    SERIALIZED(std::vector<Ref<SceneObject>>, _unstartedElements);
    SERIALIZED(std::vector<Ref<SceneObject>>, _startedElements);
    SERIALIZED(Ref<EventUiTimer>, _opensInTimer);
    // Width given to the card when SetWide is called with true.
    SERIALIZED(float, _wideWidth, 1080.0f);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _notInClubContainer);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(std::vector<Parallax>, _parallaxImages);
    SERIALIZED(Parallax, _parallaxVFX);
    SERIALIZED(Ref<SceneObject>, _lockedContainer);
    // Zero means that Initialize takes the width from the card's own rectangle; another value is
    // kept as it is.
    SERIALIZED(float, _narrowWidth, 0.0f);
};

/// One raid of the hub, its state decided once from the definition, the club's status and the time.
class RaidSelectRaidContentItem final : public RaidSelectListItem::IContentItem {
public:
    using States = RaidSelectListItem::States;

    /// `player` and `status` may be null.
    RaidSelectRaidContentItem(const Message<Serverproto::Player>& player,
                              Message<Serverproto::RaidDefinition> definition,
                              Message<Serverproto::RaidStatus> status, LocalizationManager& lm, DateTime now);

    uint64_t ContentId() const override { return _definition->id(); }
    std::string Name() const override { return _definition->name_key(); }
    std::string BottomText() const override { return _bottomText; }
    std::string BottomLeftText() const override { return _bottomLeftText; }
    std::vector<std::string> ImagePaths() const override;
    DateTime StartTime() const override { return _startTime; }
    std::optional<DateTime> EndTime() const override { return _endTime; }
    std::string VfxPath() const override { return _definition->vfx_path(); }
    // The health comes from the club's status, so a raid without one reports 0 and, through
    // ShowHealth, no bar.
    float Health() const override { return _status ? _status->currenthealth() : 0.0f; }
    bool ShowHealth() const override;
    int32_t HealthBarSegments() const override { return _status ? _status->current_tier_stages() : 0; }
    States State() const override { return _state; }
    Gamedata::LockableFeature LockableFeature() const override { return Gamedata::LockableFeature::Raids; }
    void Clicked(DispatchSystem& dispatch) override;
    void SetTaglineText(const Ref<Label>& label, LocalizationManager& lm) override;
    bool BottomTextVisible() const override { return _bottomTextVisible; }

private:
    Message<Serverproto::RaidDefinition> _definition;
    // Null when there is no status for this raid; the methods that use it test for that, except
    // Clicked, which passes it on.
    Message<Serverproto::RaidStatus> _status;
    DateTime _startTime;
    // Taken from the status for a running or not joinable raid, and from the definition otherwise.
    std::optional<DateTime> _endTime;
    States _state = States::Unstarted;
    // A text key that SetData localizes, unlike _bottomLeftText, which holds the finished tier
    // name.
    std::string _bottomText;
    // Empty unless the raid is in progress and its active tier is listed in the definition.
    std::string _bottomLeftText;
    bool _bottomTextVisible = false;
};

/// The club expedition's row; it is shown even when the club has no expedition.
class RaidSelectExpeditionItem final : public RaidSelectListItem::IContentItem {
public:
    using States = RaidSelectListItem::States;

    /// Each of `player`, `definition` and `status` may be null.
    RaidSelectExpeditionItem(const Message<Serverproto::Player>& player,
                             Message<Serverproto::ExpeditionDefinition> definition,
                             Message<Serverproto::ExpeditionStatus> status, std::string imagePath);

    // No badge is tied to the expedition, so the card sets its count to zero.
    uint64_t ContentId() const override { return 0; }
    std::string Name() const override { return "CLUB_EXPEDITION_NAME"; }
    std::string BottomText() const override;
    std::string BottomLeftText() const override { return {}; }
    std::vector<std::string> ImagePaths() const override { return {_imagePath}; }
    DateTime StartTime() const override;
    std::optional<DateTime> EndTime() const override;
    std::string VfxPath() const override { return {}; }
    float Health() const override { return 0.0f; }
    bool ShowHealth() const override { return false; }
    int32_t HealthBarSegments() const override { return 0; }
    // Fixed even without an expedition, so the card takes the path that shows the time left, and
    // an empty EndTime then hides it.
    States State() const override { return States::InProgress; }
    Gamedata::LockableFeature LockableFeature() const override {
        return Gamedata::LockableFeature::Expeditions;
    }
    void Clicked(DispatchSystem& dispatch) override;
    void SetTaglineText(const Ref<Label>& label, LocalizationManager& lm) override;
    bool BottomTextVisible() const override { return _bottomTextVisible; }

private:
    Message<Serverproto::ExpeditionDefinition> _definition;
    Message<Serverproto::ExpeditionStatus> _status;
    std::string _imagePath;
    // Set when the player is null or in no club; BottomText decides separately whether there is
    // anything to say.
    bool _bottomTextVisible = false;
};

/// The club dungeon's row, with the attempts the player has left.
class RaidSelectClubDungeonItem final : public RaidSelectListItem::IContentItem {
public:
    using States = RaidSelectListItem::States;

    RaidSelectClubDungeonItem(std::optional<DateTime> endTime, uint64_t currentAttempts, uint64_t maxAttempts,
                              std::string assetPath);

    uint64_t ContentId() const override { return 0; }
    std::string Name() const override { return "CLUB_DUNGEON_NAME"; }
    std::string BottomText() const override { return {}; }
    std::string BottomLeftText() const override { return {}; }
    std::vector<std::string> ImagePaths() const override { return {_assetPath}; }
    // A placeholder, as the fixed InProgress state keeps SetData from asking for it.
    DateTime StartTime() const override { return {}; }
    // With an end the time stands in the centre, since the dungeon has no tier text to put beside
    // it.
    std::optional<DateTime> EndTime() const override { return _endTime; }
    std::string VfxPath() const override { return {}; }
    float Health() const override { return 0.0f; }
    bool ShowHealth() const override { return false; }
    int32_t HealthBarSegments() const override { return 0; }
    States State() const override { return States::InProgress; }
    Gamedata::LockableFeature LockableFeature() const override {
        return Gamedata::LockableFeature::ClubDungeon;
    }
    void Clicked(DispatchSystem& dispatch) override;
    void SetTaglineText(const Ref<Label>& label, LocalizationManager& lm) override;
    // Has no visible effect while BottomText is empty, because SetData requires both.
    bool BottomTextVisible() const override { return true; }

private:
    std::optional<DateTime> _endTime;
    uint64_t _currentAttempts;
    // Zero means that no attempts line is shown at all.
    uint64_t _maxAttempts;
    std::string _assetPath;
};

}  // namespace Taviolo
