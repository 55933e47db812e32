#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "home/model/hud_config.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

enum class EventGroupTypes { Normal, LeaderboardChallenge, LimitedTimeArena };

/// The view that shows a group coming to life.
class IEventGroupActivationView {
public:
    virtual ~IEventGroupActivationView() = default;
    virtual void CelebrateEventGroupActivation(uint64_t contentId) = 0;
};

/// One row of the events screen: a group of events, a leaderboard challenge or an arena. The answers given
/// here are those of a row that has no events of its own and needs no activation.
class IEventGroupModel : public Object {
public:
    /// The top bar's item for an event, by the event's content id.
    using CustomHudDataCache = std::map<uint64_t, Ref<HudItemData>>;
    using RewardsHandler = Callback<void(const Message<Serverproto::InventoryDelta>&)>;

    virtual uint64_t ContentId() const = 0;
    virtual EventGroupTypes LayoutType() const = 0;
    virtual std::string NameKey() const = 0;
    virtual std::string DescriptionKey() const = 0;
    virtual std::string ImagePath() const = 0;
    virtual std::string VfxPath() const { return {}; }
    virtual int64_t SortOrder() const = 0;
    virtual std::optional<int64_t> UnlockLevel() const { return std::nullopt; }
    virtual uint64_t StoreDeepLinkTabId() const { return 0; }
    virtual uint64_t MilestoneRewardTableId() const { return 0; }
    virtual DHudConfig GetHudConfig(const GamedataDomainController& gamedataDC,
                                    const CustomHudDataCache& customHudDataCache) const = 0;

    // The colours that the server asks for; null leaves them to the screen.
    virtual Message<Serverproto::Color> DataPanelColor() const { return nullptr; }
    virtual Message<Serverproto::Color> DataFrameColor() const { return nullptr; }

    // The timer. An empty key leaves the timer's own prefix.
    virtual std::pair<DateTime, DateTime> GetStartAndEndDateRanges() const = 0;
    virtual bool IsComplete() const = 0;
    virtual bool ShowTimer() const = 0;
    virtual bool ComingSoon() const { return false; }
    virtual std::string EndsInLocKey() const { return {}; }
    virtual std::string StartsInLocKey() const { return {}; }
    virtual std::string EndedLocKey() const { return {}; }

    // The group's events
    virtual bool IsEmpty() const { return false; }
    virtual bool Contains([[maybe_unused]] uint64_t childContentId) const { return false; }
    virtual bool HasExpiredChildren() const { return false; }
    virtual bool CanInstantWin() const { return false; }
    virtual void Sort([[maybe_unused]] uint64_t highestPriorityId) {}
    /// Appends the ids of the scheduled events that are running.
    virtual void GetActiveEventIDs([[maybe_unused]] std::vector<uint64_t>& ids) const {}
    /// How many more of the item the events can give; none when it is no persistent reward of theirs.
    virtual std::optional<uint64_t> GetRemainingPersistentRewards([[maybe_unused]] uint64_t itemId) const {
        return std::nullopt;
    }

    // Activation
    virtual bool IsActivated() const { return true; }
    virtual void SetIsActivated([[maybe_unused]] bool isActivated) {}
    virtual bool RequiresActivation() const { return false; }
    /// Either argument may be empty.
    virtual void ActivateGroup([[maybe_unused]] const Ref<IEventGroupActivationView>& view,
                               [[maybe_unused]] RewardsHandler handleActivationRewards) {}
    /// Silences an activation that is under way.
    virtual void Shutdown() {}

    // The screen sets the colours.
    Color PanelColor = Color::Clear();
    Color FrameColor = Color::Clear();
    std::vector<uint64_t> ShowcaseItems;
};

}  // namespace Taviolo
