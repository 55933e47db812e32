/*
 * Plays a stamp reward record on the card over the store. SetData stores the record and builds one
 * tween sequence that creates the slots, stamps the new ones, moves the token tally, grants the
 * rewards and folds the card. The flags in _rewards are shared by the sequence and the shutdown
 * path, so that each reward of the record is granted by just one of them. TickUpdate watches the
 * countdown and asks for the next card once the sequence is over; the answer goes through Refresh,
 * which replays the same sequence with the new record.
 */
#include "store/stamps/stamps_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_actions.h"
#include "net/services/store_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/model/store_actions.h"
#include "store/stamps/stamp_slot_widget.h"
#include "store/stamps/stamps_controller.h"
#include "store/stamps/stamps_info_controller.h"

namespace Taviolo {

REGISTER_VIEW(StampsView);

namespace {

// Takes the presence check as a member pointer, so that the loop in InitStampRewardSequence can
// run over the three kinds of reward.
bool Has(const Serverproto::StoreStampRewardInfo& reward,
         bool (Serverproto::StoreStampRewardInfo::*has)() const) {
    return (reward.*has)();
}

}  // namespace

void StampsView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    auto& fields = Fields();
    _iconRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    fields.StampSlideButton->Clicked.Add({this, &StampsView::ToggleSlide});
    fields.StampsInfoButton->Clicked.Add({this, &StampsView::ShowInfo});
    fields.MainRewardInfoButton->Clicked.Add({this, &StampsView::ShowMainRewardDetails});
    // This slot is the template that InitSlots clones, so it stays hidden itself and the clones
    // are switched on one by one.
    fields.Slot->GetSceneObject()->SetActive(false);
}

void StampsView::ViewShuttingDown() {
    TellWhetherItStandsOpen(false);
    // The sequence grants the rewards as it goes: what it has not reached yet goes to the inventory now, so
    // that leaving the store while it plays loses nothing.
    ApplyRemainingRewards();
    // Comes after the remaining grants, because ApplyReward asks IsStampRewardToGrant about this
    // same record before it adds anything.
    if (_stampReward) {
        _playerDC->StampRewardGranted(*_stampReward);
    }
    if (HasFields()) {
        auto& fields = Fields();
        fields.StampSlideButton->Clicked.Clear();
        fields.StampsInfoButton->Clicked.Clear();
        fields.MainRewardInfoButton->Clicked.Clear();
    }
    DestroySlots();
    _stampsRefreshTimeLeft = nullptr;
    _stampReward = nullptr;
    if (_tween) {
        _tween->Kill();
        _tween = nullptr;
    }
    // Read by the silence callback of a stamp status request that may still be under way.
    _isShutDown = true;
    if (_iconRegistry) {
        _iconRegistry->Unload();
    }
    AView::ViewShuttingDown();
}

// Needs a loaded view and a record that is not null: building the sequence reads the fields and
// dereferences the record straight away.
void StampsView::SetData(const Message<Serverproto::StoreStampRewardInfo>& stampReward) {
    _stampReward = stampReward;
    InitStampRewardSequence(false);
}

// Splits the stamps into those the player had and those just awarded. With 8 slots, 5 stamped and
// 2 awarded: Newly is 3, StampedTill is min(3 + 2 - 1, 7) = 4, NewProgress is true and Unstamped
// is 7 - 4 = 3. Newly is therefore the number of earlier stamps, and also the index of the first
// new one.
StampsView::Counts StampsView::Count() const {
    Counts counts;
    const Serverproto::BasicStampProgressInfo& progress = _stampReward->progress();
    const int slots = progress.stamped_slots_size();
    counts.Stamped = static_cast<int>(std::ranges::count_if(
        progress.stamped_slots(), [](int type) { return type != Serverproto::STAMPTYPE_INVALID; }));
    // A count from outside the card's own slots is held to them, so that the counts below stay in range.
    const int awarded = std::clamp(_stampReward->stamps_awarded_count(), 0, slots);
    counts.Newly = std::max(counts.Stamped - awarded, 0);
    // With nothing awarded this lands one below Newly, for example 4 against 5, and the stamping
    // loop from Newly to StampedTill runs zero times.
    counts.StampedTill = std::min(counts.Newly + awarded - 1, slots - 1);
    counts.NewProgress = counts.Newly < counts.Stamped;
    counts.Unstamped = std::max(slots - 1 - counts.StampedTill, 0);
    return counts;
}

bool StampsView::IsCardFull(const Counts& counts) const {
    // Measured against the record's own total_slots, not against the length of its stamped slot
    // list.
    return counts.Stamped >= _stampReward->progress().total_slots();
}

bool StampsView::ExpiresOnTimer() const {
    // A card whose set is not found in the game data counts as untimed.
    return _stampSet && _stampSet->SetExpiryType() == Gamedata::SetExpiryType::OnTimerExpiry;
}

void StampsView::LogEconomyEvent(const Serverproto::InventoryDelta& delta, const Counts& counts) {
    AnalyticsData data;
    // Gives "5/8" for 5 stamps on a card of 8.
    data["STAMP_CARD_STATUS"] = Format("{0}/{1}", counts.Stamped, _stampReward->progress().total_slots());
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
        .Name = _stampSet ? std::string(Gamedata::Str(_stampSet->Name())) : std::string(),
        .St3 = "STAMPS",
        .Delta = Share(delta),
        .Data = data});
}

void StampsView::ApplyReward(const Serverproto::StoreStampRewardInfo& record,
                             const Serverproto::InventoryDelta& delta, bool withFlyups) {
    // Guards the inventory alone: the flyups below still play for a record that has already been
    // granted.
    if (_playerDC->IsStampRewardToGrant(record)) {
        _dispatchSystem->Dispatch(DInventoryDeltaAction{Share(delta)});
    }
    if (!withFlyups) {
        return;
    }
    const Vector2 centre = Screen::Size() * 0.5f;
    for (const auto& item : delta.items()) {
        _dispatchSystem->Dispatch(
            DHudFlyupPosAction{item.id(), static_cast<int64_t>(item.count()), {centre.x, centre.y, 0}});
    }
}

void StampsView::ApplyRemainingRewards() {
    // The flag starts out true, so a view that shuts down before it got any data leaves here, as
    // does one whose sequence has run to its end.
    if (_isTweenCompleted || !_stampReward) {
        return;
    }
    const Serverproto::StoreStampRewardInfo& reward = *_stampReward;
    const Counts counts = Count();
    // Each is marked before it goes out: granting the set reward leaves the store, which shuts this view
    // down.
    if (reward.has_slot_reward() && !_rewards.SlotApplied) {
        _rewards.SlotApplied = true;
        ApplyReward(reward, reward.slot_reward(), false);
    }
    if (reward.has_cummulative_reward() && !_rewards.CumulativeApplied) {
        _rewards.CumulativeApplied = true;
        ApplyReward(reward, reward.cummulative_reward(), false);
    }
    // The same condition as grantsSet in the sequence: a set reward carried by a card that is not
    // yet full is not granted.
    if (IsCardFull(counts) && reward.has_set_reward() && !_rewards.SetApplied) {
        _rewards.SetApplied = true;
        ApplyReward(reward, reward.set_reward(), false);
    }
}

void StampsView::InitStampRewardSequence(bool isRefresh) {
    const Counts counts = Count();
    const Serverproto::StoreStampRewardInfo& reward = *_stampReward;
    _stampSet = _gamedataDC->GetStampSet(reward.progress().set_id());
    // Both are reset for the new record before its sequence exists. Flags left over from the
    // previous card would make this one skip its grants.
    _isTweenCompleted = false;
    _rewards = {};
    if (counts.NewProgress || isRefresh) {
        _dispatchSystem->Dispatch(DStampRewardedLogAction{_stampReward});
    }
    // The rewards are logged while the sequence is being built, not when each is granted, so
    // closing the card early does not drop their events.
    for (const auto has : {&Serverproto::StoreStampRewardInfo::has_slot_reward,
                           &Serverproto::StoreStampRewardInfo::has_cummulative_reward,
                           &Serverproto::StoreStampRewardInfo::has_set_reward}) {
        if (Has(reward, has)) {
            LogEconomyEvent(has == &Serverproto::StoreStampRewardInfo::has_slot_reward ? reward.slot_reward()
                            : has == &Serverproto::StoreStampRewardInfo::has_cummulative_reward
                                ? reward.cummulative_reward()
                                : reward.set_reward(),
                            counts);
        }
    }
    // Stops the callbacks of an earlier sequence from running against the new record and the reset
    // flags.
    if (_tween) {
        _tween->Kill();
    }
    auto& fields = Fields();
    const float slide = fields.StampSlideDuration;
    // The later callbacks hold this reference rather than read _stampReward, which a fetched card
    // replaces and the shutdown sets to null.
    const Message<Serverproto::StoreStampRewardInfo> record = _stampReward;
    // A full card without a set reward has nothing to reveal.
    const bool grantsSet = IsCardFull(counts) && reward.has_set_reward();
    // Stays paused while the steps are appended; Play at the end of this method starts it.
    _tween = Tweens::Sequence(this)->Keep()->Pause();
    _tween->AppendCallback({this, [this, counts, isRefresh, slide] {
                                InitTimer();
                                InitCummulativeRewardImage();
                                // Has to precede SetCummulativeTally, which divides by the token
                                // total that InitSlots adds up.
                                InitSlots(counts.Newly, isRefresh);
                                Fields().CummulativeTotalRewardCount->GetSceneObject()->SetActive(false);
                                // Equal indices place the bar and the number at their state before
                                // the new stamps, without animation.
                                SetCummulativeTally(counts.Newly, counts.Newly);
                                if (counts.NewProgress || isRefresh) {
                                    Maximise(slide);
                                }
                            }});
    _tween->AppendInterval(slide);
    _tween->AppendCallback({this, [this, counts] {
                                // With Newly 3 and StampedTill 4, slot 3 gets 0 and slot 4 gets
                                // 0.23 as the second argument, so the stamps follow one another.
                                for (int index = counts.Newly; index <= counts.StampedTill; ++index) {
                                    // _slots can be shorter than the counts suggest, since
                                    // InitSlots creates none when the set is unknown or its slot
                                    // count differs from the record's.
                                    if (index >= 0 && index < std::ssize(_slots) && _slots[index]) {
                                        _slots[index]->StampIt(
                                            STAMP_DURATION_S,
                                            STAMP_DURATION_S * static_cast<float>(index - counts.Newly));
                                    }
                                }
                            }});
    // Slots 3 to 4 give 1 * 0.4 = 0.4 seconds before the next step.
    _tween->AppendInterval(static_cast<float>(std::abs(counts.StampedTill - counts.Newly)) *
                           STAMP_WAIT_PER_SLOT_S);
    if (reward.has_slot_reward()) {
        AppendRewardGrant("STAMPS_SPECIAL_SLOT_REWARD", &Rewards::SlotApplied,
                          &Serverproto::StoreStampRewardInfo::slot_reward);
    }
    _tween->AppendInterval(reward.has_slot_reward() ? SLOT_REWARD_WAIT_S : 0.0f);
    // Runs the tally from the tokens of the earlier stamps up to those of all stamps, after the
    // slots have been stamped.
    _tween->AppendCallback({this, [this, counts] { SetCummulativeTally(counts.Stamped, counts.Newly); }});
    _tween->AppendInterval(static_cast<float>(counts.Stamped) * TALLY_WAIT_PER_STAMP_S);
    if (reward.has_cummulative_reward()) {
        AppendRewardGrant("STAMPS_CUMMULATIVE_REWARD", &Rewards::CumulativeApplied,
                          &Serverproto::StoreStampRewardInfo::cummulative_reward);
    }
    _tween->AppendInterval(reward.has_cummulative_reward() ? CUMULATIVE_REWARD_WAIT_S : 0.0f);
    if (grantsSet) {
        _tween->AppendCallback({this, [this] {
                                    _dispatchSystem->Dispatch(
                                        DAlertTextAction{_lm->Localize("STAMPS_FINAL_CHEST_REWARD")});
                                }});
        _tween->AppendInterval(ALERT_WAIT_S);
        _tween->AppendCallback(
            {this, [this, record] {
                 if (_rewards.SetApplied) {
                     return;
                 }
                 _rewards.SetApplied = true;
                 // Decides on the inventory alone; the reveal below is asked for even if the
                 // record has been granted before.
                 if (_playerDC->IsStampRewardToGrant(*record)) {
                     _dispatchSystem->Dispatch(DInventoryDeltaAction{Share(record->set_reward())});
                 }
                 // The store leaves for the reveal here, and this view shuts down inside its own sequence.
                 _dispatchSystem->Dispatch(DStampsViewAction{DStampsViewAction::Type::PackOpening, record});
             }});
    }
    _tween->AppendInterval(static_cast<float>(counts.Unstamped) * UNSTAMPED_WAIT_PER_SLOT_S);
    _tween->AppendCallback({this, &StampsView::Minimise});
    _tween->AppendCallback({this, [this, counts] {
                                // Covers a card that was already out of time when the sequence
                                // began, which TickUpdate does not report. A full card is passed
                                // over here; if a tick saw its timer run out, the flag stays set
                                // and TickUpdate fetches after the sequence.
                                if (ExpiresOnTimer() && _stampsRefreshTimeLeft &&
                                    _stampsRefreshTimeLeft->HasExpired() && !IsCardFull(counts)) {
                                    // This is the fetch that a timer running out during the sequence
                                    // waited for; the tick must not send it a second time.
                                    _isLoadNextStampSet = false;
                                    LoadNextStampSet();
                                }
                            }});
    _tween->OnComplete({this, [this, record] {
                            // Lets TickUpdate send a waiting fetch, and tells
                            // ApplyRemainingRewards that nothing is left to grant.
                            _isTweenCompleted = true;
                            _playerDC->StampRewardGranted(*record);
                        }});
    _tween->Play();
}

void StampsView::AppendRewardGrant(
    std::string_view alertKey, bool Rewards::* applied,
    const Serverproto::InventoryDelta& (Serverproto::StoreStampRewardInfo::*delta)() const) {
    // Copied into a string because the callback runs long after this call, when the characters
    // behind the view may be gone.
    const std::string alert(alertKey);
    _tween->AppendCallback(
        {this, [this, alert] { _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(alert)}); }});
    _tween->AppendInterval(ALERT_WAIT_S);
    const Message<Serverproto::StoreStampRewardInfo> record = _stampReward;
    _tween->AppendCallback({this, [this, record, applied, delta] {
                                // Tested when the step runs, not when it is appended, and set
                                // before the grant so that a shutdown caused by the dispatch does
                                // not repeat it.
                                if (!(_rewards.*applied)) {
                                    _rewards.*applied = true;
                                    ApplyReward(*record, ((*record).*delta)(), true);
                                }
                            }});
}

void StampsView::InitTimer() {
    auto& fields = Fields();
    const bool timed = ExpiresOnTimer();
    fields.TimerRoot->SetActive(timed);
    if (!timed) {
        return;
    }
    // The label is made once and kept over refreshes; a later timed card just sets a new end time
    // on it.
    if (!_stampsRefreshTimeLeft) {
        _stampsRefreshTimeLeft = New<TimerLabel>(fields.TimerLabel, _lm);
    }
    _stampsRefreshTimeLeft->SetExpireTimeUtc(
        Chronos::FromServerTimestampS(_stampReward->progress().end_time()));
    _stampsRefreshTimeLeft->TickUpdate();
    // Remembers a card that arrives already expired, so that TickUpdate does not take it for a
    // timer running out now. The end of the sequence handles that case.
    _timerWasExpired = _stampsRefreshTimeLeft->HasExpired();
}

void StampsView::InitCummulativeRewardImage() {
    if (!_stampSet) {
        return;
    }
    if (const Gamedata::InventoryItem* token =
            _gamedataDC->GetInventoryItem(_stampSet->CumulativeReward(), false)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(token->Icon()), _iconRegistry,
                                                Fields().CummulativeRewardImage);
    }
}

void StampsView::InitSlots(int newly, bool isRefresh) {
    if (!_stampSet) {
        return;
    }
    const auto slots = Gamedata::List(_stampSet->Slots());
    const auto& stamped = _stampReward->progress().stamped_slots();
    // The loop below uses one index for both lists, so a record that does not match the set in
    // length gets no slots at all.
    if (static_cast<int>(slots.size()) != stamped.size()) {
        return;
    }
    auto& fields = Fields();
    _cummulativeRewardTargetCount = 0;
    for (int index = 0; index < stamped.size(); ++index) {
        const Ref<StampSlotWidget> slot = Clone(fields.Slot, fields.SlotsRoot);
        slot->GetSceneObject()->SetActive(true);
        slot->GetTransform()->SetLocalScale({0, 0, 0});
        _cummulativeRewardTargetCount += slots[index]->CumulativeRewardTokens();
        // The comparison marks the slots stamped before this record: with newly at 3, slots 0 to 2
        // pass true and the rest false.
        slot->Initialize(WidgetDependencies(), *_stampSet,
                         static_cast<Serverproto::StampType>(stamped[index]), index < newly, index,
                         isRefresh);
        _slots.push_back(slot);
    }
}

// Refresh calls this before it replays, because InitSlots only appends to _slots. Each widget is
// shut down before its scene object is destroyed.
void StampsView::DestroySlots() {
    for (const auto& slot : _slots) {
        if (slot) {
            slot->ShutDown();
            slot->GetSceneObject()->Destroy();
        }
    }
    _slots.clear();
}

// Adds up the tokens of the slots in front of index, leaving out index itself. Slots worth 10, 10,
// 20 and 10 give 40 for index 3 and 0 for index 0; an index past the end gives the full 50.
uint64_t StampsView::TokensBefore(int index) const {
    if (!_stampSet) {
        return 0;
    }
    // Summed in 64 bits: the slots' 32-bit counts of a downloaded card cannot overflow the sum.
    uint64_t tokens = 0;
    const auto slots = Gamedata::List(_stampSet->Slots());
    for (int slot = 0; slot < static_cast<int>(slots.size()) && slot < index; ++slot) {
        tokens += slots[slot]->CumulativeRewardTokens();
    }
    return tokens;
}

// Mind the order of the arguments, target first. On 5 slots worth 10 tokens each, going from index
// 1 to 3 counts from 10 to 30 and fills the bar to 30 / 50 = 0.6.
void StampsView::SetCummulativeTally(int toIndex, int fromIndex) {
    auto& fields = Fields();
    const uint64_t before = TokensBefore(fromIndex);
    const uint64_t after = TokensBefore(toIndex);
    // A card whose slots carry no tokens divides by 1 instead of 0 and shows an empty bar.
    const float target =
        _cummulativeRewardTargetCount == 0 ? 1.0f : static_cast<float>(_cummulativeRewardTargetCount);
    const float fill = static_cast<float>(after) / target;
    const Ref<Image> bar = fields.ProgressBar;
    // The bar goes by the indices and the number further down by the tokens: a new stamp worth 0
    // tokens starts a bar tween to an unchanged fill while the number stands still.
    if (fromIndex < toIndex) {
        Tweens::To(Callback<float()>{bar, [bar] { return bar->FillAmount(); }},
                   Callback<void(float)>{bar, [bar](float amount) { bar->SetFillAmount(amount); }}, fill,
                   TALLY_DURATION_S);
    } else {
        bar->SetFillAmount(fill);
    }
    // Counted in whole numbers by the tally label: a count near the top of 32 bits would be rounded in a
    // float.
    const Ref<TallyLabelUnsigned> tally = fields.CummulativeRewardTally;
    tally->SetDenominator(_cummulativeRewardTargetCount);
    tally->SetAbbreviated(true, AbbreviationLevel::Thousands);
    if (before != after) {
        tally->SetDuration(TALLY_DURATION_S);
        tally->SetTallyValues(before, after);
        tally->Tally();
    } else {
        tally->SetTallyValues(after, after);
    }
}

void StampsView::ToggleSlide() {
    auto& fields = Fields();
    const StampUiHeight& heights = fields.StampHeight;
    const float current = fields.StampRoot->SizeDelta().y;
    const auto arrow = fields.StampSlideButtonImage;
    const Vector3 scale = arrow->LocalScale();
    arrow->SetLocalScale({scale.x, scale.y > 0 ? -1.0f : 1.0f, scale.z});
    // Swaps the two resting heights without a flag for the state. With 96 and 330, a card at 330
    // goes to 96 + 0 = 96, and one at 96 goes to 96 + 234 = 330.
    SlideTo(heights.min + (heights.max - current), fields.StampSlideDuration);
}

void StampsView::Maximise(float seconds) {
    auto& fields = Fields();
    const Vector3 scale = fields.StampSlideButtonImage->LocalScale();
    // The arrow's sign has to agree with the slide: -1 while unfolded and 1 while folded, since
    // ToggleSlide flips whatever sign it finds.
    fields.StampSlideButtonImage->SetLocalScale({scale.x, -1.0f, scale.z});
    SlideTo(fields.StampHeight.max, seconds);
}

void StampsView::Minimise() {
    auto& fields = Fields();
    const Vector3 scale = fields.StampSlideButtonImage->LocalScale();
    fields.StampSlideButtonImage->SetLocalScale({scale.x, 1.0f, scale.z});
    SlideTo(fields.StampHeight.min, fields.StampSlideDuration);
}

void StampsView::SlideTo(float height, float seconds) {
    const auto root = Fields().StampRoot;
    // Passes the present width along, so that just the height changes.
    Tweens::SizeDelta(root, {root->SizeDelta().x, height}, seconds);
}

void StampsView::ShowInfo() {
    _dispatchSystem->Dispatch(DPopupRequestAction{.PopupControllerType = TypeOf<StampsInfoController>(),
                                                  .Context = nullptr,
                                                  .CanShow = {this, [] { return true; }}});
}

void StampsView::ShowMainRewardDetails() {
    // The button is live from the moment the view loads, so a tap can come before there is a
    // record or a set to read the reward from.
    if (!_stampReward || !_stampReward->has_progress() || !_stampSet || !_stampSet->Reward()) {
        return;
    }
    _dispatchSystem->Dispatch(DStampRewardDetailsAction{_stampSet->Reward()->StampReward()});
}

void StampsView::TickUpdate() {
    // Runs ahead of the early return, so untimed cards report too. With a folded height of 96 the
    // card counts as open above 96.5, which keeps tiny differences at rest from counting.
    TellWhetherItStandsOpen(HasFields() && IsShowing() &&
                            Fields().StampRoot->SizeDelta().y > Fields().StampHeight.min + OPEN_BEYOND);
    if (!_stampsRefreshTimeLeft || !HasFields()) {
        return;
    }
    _stampsRefreshTimeLeft->TickUpdate();
    const bool expired = _stampsRefreshTimeLeft->HasExpired();
    // Reacts to the change from running to expired, not to the expired state, which would ask for
    // a fetch on each tick. ExpiresOnTimer matters because the label of an earlier timed card
    // stays around when an untimed one follows.
    if (expired && !_timerWasExpired && ExpiresOnTimer()) {
        _isLoadNextStampSet = true;
    }
    _timerWasExpired = expired;
    // The fetch waits for the sequence, since its answer replaces the record and the slots being
    // played. Clearing the flag first keeps it to one request per expiry.
    if (_isLoadNextStampSet && _isTweenCompleted) {
        _isLoadNextStampSet = false;
        LoadNextStampSet();
    }
}

void StampsView::TellWhetherItStandsOpen(bool isOpen) {
    // TickUpdate calls this on each tick, so only a change is dispatched. A card that never stood
    // open therefore sends nothing at shutdown.
    if (isOpen == _toldOpen) {
        return;
    }
    _toldOpen = isOpen;
    _dispatchSystem->Dispatch(DStampCardStandsOpenAction{
        .IsOpen = isOpen, .Seconds = HasFields() ? Fields().StampSlideDuration : 0.0f});
}

void StampsView::LoadNextStampSet() {
    _storeService->StampStatus(NewMessage<Serverproto::StampStatuRequest>(),
                               {.success = {this,
                                            [this](const Message<Serverproto::StampStatusResponse>&) {
                                                // The new record is read from the player's data, not
                                                // from the response handed to this callback.
                                                _stampReward = _playerDC->GetStampReward();
                                                Refresh();
                                            }},
                                .failure = {this,
                                            [this](int64_t code) {
                                                LogError(" Couldn't fetch next stamp set error code {0} ",
                                                         code);
                                                // With no next card to show, the expired one is
                                                // hidden rather than left standing.
                                                Show(false);
                                            }},
                                .silence = {this, [this] { return _isShutDown; }}});
}

void StampsView::Refresh() {
    // Hidden first, so that each early return below leaves no outdated card on screen.
    Show(false);
    if (!_stampReward || !_stampReward->has_progress() || !_stampsRefreshTimeLeft) {
        return;
    }
    DestroySlots();
    _stampSet = _gamedataDC->GetStampSet(_stampReward->progress().set_id());
    // Checked before the card is shown again: InitSlots would create no slots for an unknown set,
    // leaving a bare card.
    if (!_stampSet) {
        return;
    }
    Show(true);
    // Passing true unfolds the card and logs it even if the new record brings no new stamps.
    InitStampRewardSequence(true);
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("STAMPS_SLOT_RESTOCK_MESSAGE")});
}

}  // namespace Taviolo
