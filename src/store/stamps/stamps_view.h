#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"
#include "framework/widgets/tally_label.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Engine {
class Button;
class TweenSequence;
}  // namespace Engine

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class StampSlotWidget;

/// A slot or the card's own reward was tapped: the details of that store item.
struct DStampRewardDetailsAction {
    uint64_t RewardId = 0;
};

/// The stamp card over the store: its slots, the bar of reward tokens and the card's countdown. It plays the
/// stamps that a purchase has earned, grants the rewards that they bring, and fetches the next card when a
/// timed one runs out.
class StampsView final : public AView {
public:
    struct StampUiHeight {
        SERIALIZED(float, min, 96.0f);
        SERIALIZED(float, max, 330.0f);
    };

    static constexpr float STAMP_DURATION_S = 0.23f;
    static constexpr float STAMP_WAIT_PER_SLOT_S = 0.4f;
    static constexpr float ALERT_WAIT_S = 1.2f;
    static constexpr float SLOT_REWARD_WAIT_S = 1.3f;
    static constexpr float CUMULATIVE_REWARD_WAIT_S = 1.2f;
    static constexpr float TALLY_WAIT_PER_STAMP_S = 0.2f;
    static constexpr float UNSTAMPED_WAIT_PER_SLOT_S = 0.15f;
    static constexpr float TALLY_DURATION_S = 0.5f;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Button>, StampSlideButton);
        SERIALIZED(Ref<Button>, StampsInfoButton);
        SERIALIZED(Ref<Button>, MainRewardInfoButton);
        SERIALIZED(Ref<RectTransform>, StampSlideButtonImage);
        SERIALIZED(Ref<RectTransform>, StampRoot);
        SERIALIZED(StampUiHeight, StampHeight);
        SERIALIZED(float, StampSlideDuration, 0.3f);
        SERIALIZED(Ref<Transform>, SlotsRoot);
        SERIALIZED(Ref<StampSlotWidget>, Slot);
        SERIALIZED(Ref<TallyLabelUnsigned>, CummulativeRewardTally);
        SERIALIZED(Ref<Label>, CummulativeTotalRewardCount);
        SERIALIZED(Ref<RawImage>, CummulativeRewardImage);
        SERIALIZED(Ref<Image>, ProgressBar);
        SERIALIZED(Ref<Label>, TimerLabel);
        SERIALIZED(Ref<SceneObject>, TimerRoot);
    };

    /// How much taller than folded the card stands once it is open, rather than folding.
    static constexpr float OPEN_BEYOND = 0.5f;

    ViewDepth Depth() const override { return ViewDepth::Popup; }
    bool WillHandleBackButton() const override { return false; }

    void SetData(const Message<Serverproto::StoreStampRewardInfo>& stampReward);
    void TickUpdate();

    // What the card shows, for those that read it.
    const std::vector<Ref<StampSlotWidget>>& Slots() const { return _slots; }
    bool IsSequenceCompleted() const { return _isTweenCompleted; }
    const Message<Serverproto::StoreStampRewardInfo>& StampReward() const { return _stampReward; }

private:
    /// What the record being played counts.
    struct Counts {
        int Stamped = 0;
        int Newly = 0;
        int StampedTill = 0;
        bool NewProgress = false;
        int Unstamped = 0;
    };

    /// The rewards of the record, and whether each has reached the player's inventory yet.
    struct Rewards {
        bool SlotApplied = false;
        bool CumulativeApplied = false;
        bool SetApplied = false;
    };

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Counts Count() const;
    bool IsCardFull(const Counts& counts) const;
    void InitStampRewardSequence(bool isRefresh);
    /// Appends to the sequence the alert of one of the record's rewards, then its grant, which reaches the
    /// inventory once however the sequence ends.
    void AppendRewardGrant(std::string_view alertKey, bool Rewards::* applied,
                           const Serverproto::InventoryDelta& (Serverproto::StoreStampRewardInfo::*delta)()
                               const);
    void LogEconomyEvent(const Serverproto::InventoryDelta& delta, const Counts& counts);
    void InitTimer();
    void InitCummulativeRewardImage();
    void InitSlots(int newly, bool isRefresh);
    void DestroySlots();
    void SetCummulativeTally(int toIndex, int fromIndex);
    uint64_t TokensBefore(int index) const;
    void ApplyReward(const Serverproto::StoreStampRewardInfo& record,
                     const Serverproto::InventoryDelta& delta, bool withFlyups);
    void ApplyRemainingRewards();
    void ToggleSlide();
    void Maximise(float seconds);
    void Minimise();
    void SlideTo(float height, float seconds);
    void ShowInfo();
    void ShowMainRewardDetails();
    void LoadNextStampSet();
    /// Tells the page beneath when the card comes to stand open over it, shown and taller than folded, and
    /// when it no longer does.
    void TellWhetherItStandsOpen(bool isOpen);
    void Refresh();
    bool ExpiresOnTimer() const;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::StoreService> _storeService{this};

    Message<Serverproto::StoreStampRewardInfo> _stampReward;
    std::vector<Ref<StampSlotWidget>> _slots;
    Ref<TimerLabel> _stampsRefreshTimeLeft;
    bool _isShutDown = false;
    Ref<TweenSequence> _tween;
    uint64_t _cummulativeRewardTargetCount = 1;
    const Gamedata::StampSet* _stampSet = nullptr;
    bool _isLoadNextStampSet = false;
    bool _isTweenCompleted = true;
    bool _timerWasExpired = false;
    /// Whether the page was last told that the card stands open over it.
    bool _toldOpen = false;
    Rewards _rewards;
    Ref<SingleAssetRegistry> _iconRegistry;
};

}  // namespace Taviolo
