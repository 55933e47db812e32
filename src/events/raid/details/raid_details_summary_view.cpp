/*
 * Draws a raid's summary screen in one of three modes and turns its button taps into dispatched
 * actions. One of the Show methods first has SetMode switch the broad blocks on or off, then fills
 * labels and corrects single blocks, so SetMode has to run first. The countdowns, the chosen
 * enemy's index and the reason a battle is locked stay in members, which later taps and ticks
 * read. TickUpdate asks for a reload when a countdown runs out. Handlers added on load or while
 * cards are laid out are taken off again in ViewShuttingDown.
 */
#include "events/raid/details/raid_details_summary_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/kit/localization_keys.h"
#include "engine/core/saturating.h"
#include "engine/text/literal_text.h"
#include "engine/tween/tweens.h"
#include "events/raid/details/raid_enemy_info.h"
#include "events/raid/model/raid_utility.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "pve/raid/widgets/raid_health_bar_widget.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"

namespace Taviolo {

REGISTER_VIEW(RaidDetailsSummaryView);
REGISTER_TYPE(RaidDamageClubMemberListItem);

namespace {

constexpr float FULL_HEALTH_PERCENT = 100.0f;
// These two bounds keep a rounded figure from claiming a full or an empty bar while the health is
// merely close to it. ProgressPercent applies them.
constexpr float HIGHEST_SHORT_OF_FULL = 99.99f;
constexpr float LOWEST_ABOVE_NONE = 0.01f;

// Decides the start button's wording and whether forfeiting is offered. The enemy cards do not use
// it: they compare the role with LEADER_ROLE itself, so an officer who is not the leader passes
// here but gets the ordinary member's view of the cards.
bool IsAdmin(Serverproto::ClubRole role) {
    return RaidUtility::IsClubOfficer(role);
}

}  // namespace

// --- A member's row

void RaidDamageClubMemberListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _avatarRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, &RaidDamageClubMemberListItem::Clicked});
}

// The rank counts from 0 and is shown from 1. With three icon colours, ranks 0 to 2 show the
// tinted image and rank 3 shows the label "4". Both branches set both objects, so a row bound
// again to another rank does not keep its former look. With no colours at all, neither object is
// touched.
void RaidDamageClubMemberListItem::SetData(int rank, const std::string& name, uint64_t score,
                                           const std::string& scoreFormat, const std::string& playerId,
                                           const std::string& iconPath) {
    _playerId = playerId;
    TextUtil::SetNumber(_rankLabel, rank + 1);
    // Player names are wrapped as literal text, whereas the score goes through a localized format.
    _playerNameLabel->SetText(LiteralText(name));
    _playerScoreLabel->SetText(Format(scoreFormat, TextUtil::FormatNumber(score)));
    const auto colors = _iconColors.size();
    if (static_cast<size_t>(rank) < colors) {
        EngineUtil::SetActive(_rankImage, true);
        _rankImage->SetColor(_iconColors[static_cast<size_t>(rank)]);
        EngineUtil::SetActive(_rankLabel, false);
    } else if (colors != 0) {
        EngineUtil::SetActive(_rankImage, false);
        EngineUtil::SetActive(_rankLabel, true);
    }
    // A member without a picture shows none, rather than an empty frame.
    _avatarFrame->SetActive(!iconPath.empty());
    EngineUtil::SetActive(_avatar, !iconPath.empty());
    if (!iconPath.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(iconPath, _avatarRegistry, _avatar, 1.0f);
    }
}

void RaidDamageClubMemberListItem::Clicked() {
    // Shutdown clears the dispatcher, so a tap that comes after it does nothing.
    if (_dispatch) {
        _dispatch->Dispatch(DRaidDamageClubMemberListItemAction{_playerId});
    }
}

void RaidDamageClubMemberListItem::Shutdown() {
    _button->Clicked.RemoveAllOf(this);
    _dispatch = nullptr;
    if (_avatarRegistry) {
        // The registry was created for this row alone in Initialize, so the row unloads it before
        // letting go of it.
        _avatarRegistry->Unload();
    }
    _avatarRegistry = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

// --- The summary

float RaidDetailsSummaryView::ProgressPercent(float health) {
    // A health that is no number reads as none left, not as "NaN%".
    if (std::isnan(health)) {
        return 0.0f;
    }
    // Health comes as a fraction, so 0.5 gives 50. Values of 1 and above, and of 0 and below, pass
    // through the two bounds unchanged.
    float percent = health * FULL_HEALTH_PERCENT;
    // A health of 0.99999 gives 99.999, which is held at 99.99 so that a damaged raid does not
    // read as untouched.
    if (percent < FULL_HEALTH_PERCENT) {
        percent = std::min(percent, HIGHEST_SHORT_OF_FULL);
    }
    // A health of 0.00001 gives 0.001, which is raised to 0.01 so that a raid with health left
    // does not read as beaten.
    if (percent > 0.0f) {
        percent = std::max(percent, LOWEST_ABOVE_NONE);
    }
    return percent;
}

// Wires what stays the same while the view lives. The shipment button is left out because its
// action carries an id that only SetData knows. The main countdown is created here, so the Show
// methods need the asset to be loaded first.
void RaidDetailsSummaryView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Localized once and kept, since BindMember passes it to each row it fills.
    _leaderboardScoreFormat = _lm->Localize(fields.LeaderboardScoreFormatLocString);
    fields.LeaderboardScrollRect->Initialize<RaidDamageClubMemberListItem>(
        {this, &RaidDetailsSummaryView::BindMember},
        {this,
         [this](const Ref<RaidDamageClubMemberListItem>& row) { row->Initialize(WidgetDependencies()); }});
    fields.ChatWidget->Initialize(WidgetDependencies(), Serverproto::ClubChannel);
    fields.HealthBar->Initialize(WidgetDependencies());
    using Type = DRaidDetailsSummaryViewAction::Type;
    fields.StartRaidButton->Clicked.Add({this, [this] { Report(Type::StartRaid); }});
    fields.BattleButton->Clicked.Add({this, &RaidDetailsSummaryView::BattleClicked});
    fields.MilestonesButton->Clicked.Add({this, [this] { Report(Type::ViewMilestones); }});
    fields.TicketContributionButton->Clicked.Add({this, [this] { Report(Type::SeeTicketContributions); }});
    fields.ForfeitRaidButton->Clicked.Add({this, [this] { Report(Type::ForfeitRaid); }});
    fields.LeaderboardButton->Clicked.Add({this, [this] { Report(Type::Leaderboard); }});
    fields.StoreButton->Clicked.Add({this, [this] { Report(Type::Store); }});
    fields.LeaderBoardSlideButton->Clicked.Add({this, &RaidDetailsSummaryView::SlideLeaderboard});
    fields.LeaderboardOpenButton->Clicked.Add({this, &RaidDetailsSummaryView::SlideLeaderboard});
    _countdown = New<TimerLabel>(fields.RaidCountdownLabel, WidgetDependencies());
    _badgingController->RegisterBadges(fields.Badges);
}

void RaidDetailsSummaryView::ViewShuttingDown() {
    _countdown = nullptr;
    _attemptsRefreshCountdown = nullptr;
    // The view can be shut down without its fields, and then there is nothing below to detach. The
    // countdowns are dropped before this check, as they do not depend on it.
    if (HasFields()) {
        SerializedFields& fields = Fields();
        fields.ChatWidget->Shutdown();
        fields.HealthBar->Shutdown();
        fields.LeaderboardScrollRect->Shutdown();
        for (const auto& button : AllButtons()) {
            button->Clicked.RemoveAllOf(this);
        }
        _badgingController->UnregisterBadges(fields.Badges);
        // The card buttons are not in AllButtons, because their handlers are added by
        // SetUpEnemyCards. They are detached here one by one, before the card itself shuts down.
        for (const Ref<RaidEnemyInfo>& card : fields.RaidNonSeqEnemies) {
            if (!card) {
                continue;
            }
            if (const Ref<Button> button = card->GetSceneObject()->GetComponent<Button>()) {
                button->Clicked.RemoveAllOf(this);
            }
            card->ShutDown();
        }
    }
    _selectedEnemy = nullptr;
    AStandardView::ViewShuttingDown();
}

// ViewShuttingDown detaches handlers through this list, so a button newly wired in ViewAssetLoaded
// or SetData has to be added here too, or its handler would outlive the view's shutdown.
std::vector<Ref<Button>> RaidDetailsSummaryView::AllButtons() const {
    const SerializedFields& fields = Fields();
    return {fields.StartRaidButton,
            fields.BattleButton,
            fields.MilestonesButton,
            fields.TicketContributionButton,
            fields.ForfeitRaidButton,
            fields.LeaderboardButton,
            fields.StoreButton,
            fields.ShipmentButton,
            fields.LeaderBoardSlideButton,
            fields.LeaderboardOpenButton};
}

// For actions that need no enemy: the battle index is sent as 0. Starting a battle and opening the
// shipment build their actions themselves, because they send the chosen index.
void RaidDetailsSummaryView::Report(DRaidDetailsSummaryViewAction::Type type, uint64_t shipmentId) {
    _dispatchSystem->Dispatch(DRaidDetailsSummaryViewAction{type, 0, shipmentId});
}

void RaidDetailsSummaryView::SetData(const Message<Serverproto::RaidDefinition>& definition) {
    // Without a definition the shipment id is 0, and the button still dispatches its action with
    // that id.
    const uint64_t shipment = definition ? definition->shipment_tab_id() : 0;
    // Removing the old handler first lets SetData be called again without one tap dispatching
    // twice. The shipment id is fixed in the new handler, but the battle index is read at the
    // moment of the tap, so it follows the player's latest choice.
    Fields().ShipmentButton->Clicked.RemoveAllOf(this);
    Fields().ShipmentButton->Clicked.Add(
        {this, [this, shipment] {
             _dispatchSystem->Dispatch(DRaidDetailsSummaryViewAction{
                 DRaidDetailsSummaryViewAction::Type::Shipment, _nonSeqRaidBattleIndex, shipment});
         }});
}

// Sets the starting visibility for a mode. The callers narrow it afterwards: for raids that are
// not STANDARD, ShowUnstarted and ShowInProgress hide the content block that is switched on here.
// Calling this after those steps would bring the blocks back.
void RaidDetailsSummaryView::SetMode(Modes mode, bool admin) {
    SerializedFields& fields = Fields();
    const bool inProgress = mode == Modes::InProgress;
    const bool unstarted = mode == Modes::Unstarted;
    fields.LeaderboardObject->SetActive(!unstarted);
    fields.InProgressContent->SetActive(inProgress);
    fields.RemainingAttemptsContainer->SetActive(inProgress);
    fields.RaidCountdownContainer->SetActive(inProgress);
    EngineUtil::SetActive(fields.BattleButton, inProgress);
    fields.UnstartedContent->SetActive(unstarted);
    EngineUtil::SetActive(fields.StartRaidButton, unstarted);
    for (const auto& object : fields.CooldownContent) {
        object->SetActive(mode == Modes::Finished);
    }
    // Only the non-admin wording is written; for an admin the label keeps the text it already has.
    if (!admin) {
        fields.StartRaidButton->GetLabel()->SetText(_lm->Localize("RAID_START_PREVIEW"));
    }
}

void RaidDetailsSummaryView::SetBadges(uint64_t raidId) {
    SerializedFields& fields = Fields();
    for (const auto& badge : {fields.MilestoneRewardsBadge, fields.StartRaidBadge}) {
        if (badge) {
            badge->SetContextContentId(raidId);
        }
    }
}

void RaidDetailsSummaryView::StartCountdown(DateTime endTime) {
    _endTime = endTime;
    _countdown->SetExpireTimeUtc(endTime);
    // Remembers whether the time still lay ahead when it was shown. TickUpdate asks for a reload
    // only in that case.
    _countdownReloads = endTime > Chronos::SyncedRealTimeUtc();
    _countdown->TickUpdate();
}

// The definition must be present, while the status may be null, in which case no enemy cards are
// laid out. A STANDARD raid shows its description and its unstarted block; other types hide both
// and show the enemies instead.
void RaidDetailsSummaryView::ShowUnstarted(const Message<Serverproto::RaidDefinition>& definition,
                                           const Message<Serverproto::RaidStatus>& status,
                                           Serverproto::ClubRole role) {
    SerializedFields& fields = Fields();
    SetMode(Modes::Unstarted, IsAdmin(role));
    fields.RaidTitleLabel->SetText(_lm->Localize(definition->name_key()));
    fields.DescriptionLabel->SetText(_lm->Localize(definition->description_key()));
    EngineUtil::SetActive(fields.ForfeitRaidButton, false);
    EngineUtil::SetActive(fields.StoreButton, definition->store_tab_deep_link() != 0);
    SetBadges(definition->id());
    const DateTime start = Chronos::FromServerTimestampS(definition->start_timestamp());
    // A start timestamp of 0 means no start time is set, so no countdown appears. A start that has
    // already passed hides it as well.
    const bool upcoming = definition->start_timestamp() != 0 && start >= Chronos::SyncedRealTimeUtc();
    fields.CountdownContent->SetActive(upcoming);
    if (upcoming) {
        StartCountdown(start);
        fields.RaidEndsInLabel->SetText(_lm->Localize("EVENT_GROUP_STARTS_IN"));
    }
    const bool standard = definition->raid_type() == Serverproto::STANDARD;
    EngineUtil::SetActive(fields.DescriptionLabel, standard);
    fields.UnstartedContent->SetActive(standard);
    if (!standard && status) {
        SetUpEnemyCards(*status, role == Serverproto::LEADER_ROLE);
    }
}

// Needs both a definition and a status, as both are read without a check. The tier status may be
// null, which counts as not locked.
void RaidDetailsSummaryView::ShowInProgress(
    const Message<Serverproto::RaidDefinition>& definition, const Message<Serverproto::RaidStatus>& status,
    const Message<Serverproto::TierStatus>& tierStatus, Serverproto::ClubRole role,
    const std::vector<Message<Serverproto::RaidClubMembersDamage>>& membersDamage) {
    SerializedFields& fields = Fields();
    const bool admin = IsAdmin(role);
    SetMode(Modes::InProgress, admin);
    const int32_t tierIndex = status->currently_active_tier_index();
    // An index outside the definition's tiers falls back to an empty default tier instead of
    // reading past the list. That tier has no battle restriction and does not allow a forfeit, so
    // both parts stay hidden.
    const bool knownTier = tierIndex >= 0 && tierIndex < definition->tiers_size();
    const Serverproto::RaidTier& tier =
        knownTier ? definition->tiers(tierIndex) : Serverproto::RaidTier::default_instance();
    const Gamedata::BattleRestriction* restriction =
        tier.battle_restriction() != 0 ? _gamedataDC->GetBattleRestriction(tier.battle_restriction())
                                       : nullptr;

    fields.CountdownContent->SetActive(status->end_time() > 0);
    StartCountdown(Chronos::FromServerTimestampS(status->end_time()));
    fields.RaidEndsInLabel->SetText(_lm->Localize("RAID_ENDS_IN"));
    fields.ProgressPercentLabel->SetText(
        _lm->Localize("RAID_SUMMARY_PROGRESS", ProgressPercent(status->currenthealth())));
    fields.TierLabel->SetText(RaidUtility::TierName(*_lm, tier, tierIndex));
    fields.QuickDescriptionLabel->SetText(_lm->Localize(definition->description_key()));
    fields.RaidTitleLabel->SetText(_lm->Localize(definition->name_key()));
    fields.HealthBar->SetData(status->currenthealth(), status->current_tier_stages(), true);
    SetMembersDamage(membersDamage);

    // Three cases follow, in order of weight. A locked tier forbids the battle whatever attempts
    // are left. A nonzero maximum allows it while attempts remain. A maximum of 0 means attempts
    // are not counted, so the counter is hidden and the battle stays allowed.
    bool battleAllowed = true;
    // Clears the reason from an earlier showing, so that an old lock is not told for a raid that
    // can now be fought.
    _battleLockedReason.reset();
    if (tierStatus && tierStatus->is_locked()) {
        // The server words the reason itself; a tier that it locks without one says at least that its battle
        // cannot be fought now, where the button's tap would bring an empty message.
        _battleLockedReason = tierStatus->locked_description().empty()
                                  ? _lm->Localize(LocalizationKeys::LOCKED_WITHOUT_REASON)
                                  : tierStatus->locked_description();
        fields.RemainingAttemptsContainer->SetActive(false);
        fields.WaitingForRefreshContainer->SetActive(false);
        battleAllowed = false;
    } else if (status->max_attempts() != 0) {
        // The label counts attempts used, not attempts left: with a maximum of 5 and 2 remaining
        // it reads "3/5".
        const int64_t used = Saturating::Sub<int64_t>(status->max_attempts(), status->remaining_attempts());
        fields.AttemptsLabel->SetText(TextUtil::FormatNumber(used) + "/" +
                                      TextUtil::FormatNumber(status->max_attempts()));
        if (status->remaining_attempts() < 1) {
            _battleLockedReason = _lm->Localize("RAID_NO_ATTEMPTS");
        }
        battleAllowed = status->remaining_attempts() > 0;
        // The refresh timer depends only on the server giving a time, so it can show while
        // attempts are still left.
        const bool refreshes = status->next_attempts_refresh_time() != 0;
        fields.WaitingForRefreshContainer->SetActive(refreshes);
        if (refreshes) {
            const DateTime refresh = Chronos::FromServerTimestampS(status->next_attempts_refresh_time());
            _attemptsRefreshCountdown = New<TimerLabel>(fields.RefreshCountdownLabel, WidgetDependencies());
            _attemptsRefreshCountdown->SetExpireTimeUtc(refresh);
            _attemptsRefreshReloads = refresh > Chronos::SyncedRealTimeUtc();
            _attemptsRefreshCountdown->TickUpdate();
        }
    } else {
        fields.RemainingAttemptsContainer->SetActive(false);
        fields.WaitingForRefreshContainer->SetActive(false);
    }
    // BattleClicked reads this flag back to choose between starting the battle and telling the
    // reason it cannot start. Each path above that forbids the battle also sets a reason.
    fields.BattleButton->SetInteractable(battleAllowed);

    SetRequirements(restriction);
    SetBadges(definition->id());
    EngineUtil::SetActive(fields.ForfeitRaidButton, admin && tier.forfeit_raid_allowed());
    EngineUtil::SetActive(fields.StoreButton, definition->store_tab_deep_link() != 0);
    // Overrides the block SetMode switched on: a raid of another type does not show the standard
    // progress content.
    fields.InProgressContent->SetActive(definition->raid_type() == Serverproto::STANDARD);
    if (definition->raid_type() == Serverproto::NON_SEQUENTIAL) {
        SetUpEnemyCards(*status, role == Serverproto::LEADER_ROLE);
    }
}

void RaidDetailsSummaryView::SetUpEnemyCards(const Serverproto::RaidStatus& status, bool clubLeader) {
    SerializedFields& fields = Fields();
    const bool inProgress = status.current_state() == Serverproto::IN_PROGRESS;
    // Starts from the club leader's target, so a battle has an index even if the player has chosen
    // no enemy. The loop below replaces it with the player's own choice when that enemy has a
    // card. Outside a running raid it is -1.
    _nonSeqRaidBattleIndex = inProgress ? status.club_leader_battle_index() : -1;
    _selectedEnemy = nullptr;
    const Ref<RectTransform>& panel = fields.LeaderBoardTransform;
    panel->SetSizeDelta({fields.LeaderBoardWidth.min, panel->SizeDelta().y});
    SlideArrow();

    // By their places; the status itself is shared, so a sorted view of it is laid out.
    std::vector<const Serverproto::UnitBattleState*> enemies;
    for (const Serverproto::UnitBattleState& enemy : status.nonseq_raid_enemies()) {
        enemies.push_back(&enemy);
    }
    // A stable sort keeps enemies with equal battle indexes in the order the server sent them.
    std::stable_sort(enemies.begin(), enemies.end(), [](const auto* left, const auto* right) {
        return left->battle_index() < right->battle_index();
    });
    const int32_t clubTargetIndex = status.club_leader_battle_index();
    for (const Serverproto::UnitBattleState* enemy : enemies) {
        const auto found =
            std::ranges::find_if(fields.RaidNonSeqEnemies, [enemy](const Ref<RaidEnemyInfo>& card) {
                return card && card->DefinitionId() == enemy->definition_id();
            });
        // An enemy whose definition has no card in this view is passed over.
        if (found == fields.RaidNonSeqEnemies.end()) {
            continue;
        }
        const Ref<RaidEnemyInfo> card = *found;
        card->GetSceneObject()->SetActive(true);
        card->GetTransform()->SetParent(fields.EnemyRoot->GetTransform(), Keep::Local);
        card->Initialize(enemy->health_percent(), WidgetDependencies());
        const bool alive = card->IsAlive();
        const int32_t battleIndex = enemy->battle_index();
        const bool selected = inProgress && battleIndex == status.player_battle_index();
        // For the leader, their own choice is the club's target; other members see the index the
        // server gives. With player index 2 and club index 4, a member sees card 2 as selected and
        // card 4 as club target, while the leader sees card 2 as both and card 4 as plain.
        const bool clubTarget = clubLeader ? selected : battleIndex == clubTargetIndex;
        // The order decides which colour wins: defeat hides a selection, and a selection hides the
        // club target. The target mark set below is separate, so a living card can be framed as
        // selected and still carry it.
        const Color frame = !alive       ? fields.ColorDefeated
                            : selected   ? fields.ColorSelect
                            : clubTarget ? fields.ColorClubTarget
                                         : fields.ColorDeSelect;
        if (selected) {
            _selectedEnemy = card;
            _nonSeqRaidBattleIndex = battleIndex;
        }
        card->SetSelectAndAnimState(selected, frame, !selected);
        card->SetClubTarget(inProgress && clubTarget && alive, true);
        if (const Ref<Button> button = card->GetSceneObject()->GetComponent<Button>()) {
            // The cards are laid out anew with each showing, so the former handler goes first. The
            // new one holds copies of the values of this status, and a tap therefore works from
            // what was last laid out.
            button->Clicked.RemoveAllOf(this);
            const Serverproto::RaidTierStates state = status.current_state();
            button->Clicked.Add({this, [this, card, alive, battleIndex, clubTargetIndex, clubLeader, state] {
                                     EnemyTapped(card, alive, battleIndex, clubTargetIndex, clubLeader,
                                                 state);
                                 }});
        }
    }
    // Runs after the loop because it compares each card with the selected enemy, which is settled
    // only then.
    TakeEnemyTaps();
}

// The enemy chosen already takes no tap, as a chosen tab: a tap on it would choose it again. A defeated one
// still tells its state.
void RaidDetailsSummaryView::TakeEnemyTaps() {
    for (const Ref<RaidEnemyInfo>& card : Fields().RaidNonSeqEnemies) {
        if (const Ref<Button> button = card ? card->GetSceneObject()->GetComponent<Button>() : nullptr) {
            button->SetEnabled(card != _selectedEnemy || !card->IsAlive());
        }
    }
}

// Changes the choice on screen only. The new index reaches the rest of the game when BattleClicked
// or the shipment button sends it.
void RaidDetailsSummaryView::EnemyTapped(const Ref<RaidEnemyInfo>& card, bool alive, int32_t battleIndex,
                                         int32_t clubTargetIndex, bool clubLeader,
                                         Serverproto::RaidTierStates raidState) {
    if (!alive) {
        card->ShowStatus();
        return;
    }
    SerializedFields& fields = Fields();
    const bool inProgress = raidState == Serverproto::IN_PROGRESS;
    if (battleIndex != _nonSeqRaidBattleIndex) {
        if (_selectedEnemy) {
            _selectedEnemy->SetSelectAndAnimState(false, fields.ColorDeSelect, false);
            // The card losing the selection keeps its mark if it is the club's target and the
            // player is not the leader. This compares against the old index, so it must come
            // before the index is overwritten below.
            _selectedEnemy->SetClubTarget(
                inProgress && !clubLeader && clubTargetIndex == _nonSeqRaidBattleIndex, false);
        }
        _selectedEnemy = card;
        _nonSeqRaidBattleIndex = battleIndex;
        card->SetSelectAndAnimState(true, inProgress ? fields.ColorSelect : fields.ColorDeSelect, false);
        card->SetClubTarget(inProgress && (clubLeader || clubTargetIndex == battleIndex), false);
        TakeEnemyTaps();
    }
    _dispatchSystem->Dispatch(DAudioEventPlayAction{card->TitanSelectSfx()});
}

// The status's end time serves here as the end of the cooldown, and two labels count down to it:
// the shared one and the cooldown's own. Attempts and forfeiting are hidden, since no battle is
// running.
void RaidDetailsSummaryView::ShowOnCooldown(
    const Message<Serverproto::RaidDefinition>& definition, const Message<Serverproto::RaidStatus>& status,
    Serverproto::ClubRole role,
    const std::vector<Message<Serverproto::RaidClubMembersDamage>>& membersDamage) {
    SerializedFields& fields = Fields();
    SetMode(Modes::Finished, IsAdmin(role));
    fields.RaidTitleLabel->SetText(_lm->Localize(definition->name_key()));
    fields.CooldownDescriptionLabel->SetText(_lm->Localize(definition->description_key()));
    SetMembersDamage(membersDamage);
    const DateTime end = Chronos::FromServerTimestampS(status->end_time());
    fields.CountdownContent->SetActive(true);
    fields.RaidEndsInLabel->SetText(_lm->Localize("RAID_COOLDOWN_ENDS_IN"));
    StartCountdown(end);
    _cooldownCountdown = New<TimerLabel>(fields.CooldownTimerLabel, WidgetDependencies());
    _cooldownCountdown->SetExpireTimeUtc(end);
    _cooldownReloads = end > Chronos::SyncedRealTimeUtc();
    _cooldownCountdown->TickUpdate();
    fields.RemainingAttemptsContainer->SetActive(false);
    fields.WaitingForRefreshContainer->SetActive(false);
    EngineUtil::SetActive(fields.ForfeitRaidButton, false);
    EngineUtil::SetActive(fields.StoreButton, definition->store_tab_deep_link() != 0);
    SetBadges(definition->id());
}

void RaidDetailsSummaryView::SetMembersDamage(
    const std::vector<Message<Serverproto::RaidClubMembersDamage>>& membersDamage) {
    // Stored before the count is set, because BindMember looks up its rows in this list by index.
    _membersDamage = membersDamage;
    Fields().LeaderboardScrollRect->SetDataCount(static_cast<int>(_membersDamage.size()), true);
    Fields().NoClubMemberDamageContainer->SetActive(_membersDamage.empty());
}

// Takes down the notice that SetMembersDamage shows for an empty list, for when the damage is not
// yet known. It has to be called after the Show method, which would put the notice up again.
void RaidDetailsSummaryView::HideNoMembersDamage() {
    Fields().NoClubMemberDamageContainer->SetActive(false);
}

// Each requirement appears only if the filter asks for at least 1 of it. Without a restriction, or
// without a unit filter in it, the whole container is hidden.
void RaidDetailsSummaryView::SetRequirements(const Gamedata::BattleRestriction* restriction) {
    SerializedFields& fields = Fields();
    const Gamedata::UnitFilter* filter = restriction != nullptr ? restriction->UnitFilter() : nullptr;
    if (filter == nullptr) {
        fields.RequirementsContainer->SetActive(false);
        return;
    }
    fields.RequirementsContainer->SetActive(true);
    const auto rarity = static_cast<int64_t>(filter->Rarity());
    EngineUtil::SetActive(fields.StarsRequirementLabel, rarity >= 1);
    if (rarity >= 1) {
        fields.StarsRequirementLabel->SetText(_lm->Localize("RAID_STARS_REQUIRED", std::string()));
    }
    for (size_t i = 0; i < fields.Stars.size(); ++i) {
        // A rarity of 3 lights the stars at 0, 1 and 2. A rarity above the number of star objects
        // simply lights them all.
        fields.Stars[i]->SetActive(static_cast<int64_t>(i) < rarity);
    }
    const auto gearTier = static_cast<int64_t>(filter->GearTier());
    EngineUtil::SetActive(fields.GearRequirementLabel, gearTier >= 1);
    if (gearTier >= 1) {
        fields.GearRequirementLabel->SetText(_lm->Localize("RAID_GEAR_LEVEL_N", gearTier));
    }
    const auto level = static_cast<int64_t>(filter->Level());
    EngineUtil::SetActive(fields.LevelRequirementLabel, level > 0);
    if (level > 0) {
        fields.LevelRequirementLabel->SetText(_lm->Localize("RAID_LEVEL_N", level));
    }
}

// The row's index doubles as its rank, so members are ranked in the order the list arrives; the
// view does not sort them.
void RaidDetailsSummaryView::BindMember(const Ref<RaidDamageClubMemberListItem>& row, int index) {
    const auto& entry = At(_membersDamage, index);
    const Serverproto::PlayerProfileSimple& profile = entry->player_profile();
    std::string iconPath;
    // An avatar id of 0, or one the game data does not know, leaves the path empty, and the row
    // then hides the picture and its frame.
    if (profile.avatar_id() != 0) {
        if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(profile.avatar_id(), false)) {
            iconPath = std::string(Str(item->Icon()));
        }
    }
    row->SetData(index, profile.username(), entry->total_damage(), _leaderboardScoreFormat, profile.id(),
                 iconPath);
}

void RaidDetailsSummaryView::BattleClicked() {
    const SerializedFields& fields = Fields();
    if (fields.BattleButton->Interactable()) {
        _dispatchSystem->Dispatch(DRaidDetailsSummaryViewAction{
            DRaidDetailsSummaryViewAction::Type::StartBattle, _nonSeqRaidBattleIndex, 0});
        return;
    }
    _dispatchSystem->Dispatch(DRaidCantStartBattleAction{_battleLockedReason.value_or(std::string())});
}

void RaidDetailsSummaryView::SlideLeaderboard() {
    SlideArrow();
    SerializedFields& fields = Fields();
    const Ref<RectTransform>& panel = fields.LeaderBoardTransform;
    const Vector2 size = panel->SizeDelta();
    // Swaps between the two widths without a flag: with a range of 200 to 600, a panel at 200 goes
    // to 600 and one at 600 goes to 200.
    const float width = fields.LeaderBoardWidth.min + (fields.LeaderBoardWidth.max - size.x);
    Tweens::SizeDelta(panel, {width, size.y}, fields.LeaderBoardSlideDuration);
}

// The sign of the arrow's horizontal scale is the record of whether the panel is open: positive
// means closed. Each call flips it, so it belongs with a change of the panel's width. The
// empty-list text is faded by its alpha, which leaves its active state alone.
void RaidDetailsSummaryView::SlideArrow() {
    SerializedFields& fields = Fields();
    const Ref<Transform> arrow = fields.LeaderboardToggleImage->GetTransform();
    Vector3 scale = arrow->LocalScale();
    scale.x = scale.x > 0.0f ? -1.0f : 1.0f;
    arrow->SetLocalScale(scale);
    const bool closed = scale.x > 0.0f;
    EngineUtil::SetActive(fields.LeaderboardOpenButton, closed);
    Color color = fields.LeaderboardNoContentText->GetColor();
    color.a = closed ? 0.0f : 1.0f;
    fields.LeaderboardNoContentText->SetColor(color);
}

void RaidDetailsSummaryView::TickUpdate() {
    // The labels are brought up to date before the check below asks whether they have run out.
    for (const auto& countdown : {_countdown, _attemptsRefreshCountdown, _cooldownCountdown}) {
        if (countdown) {
            countdown->TickUpdate();
        }
    }
    // Each countdown reloads the screen once, when it runs out in sight. One whose time had passed when
    // it was shown does not: the server still gave that state, so a reload would bring it back at once
    // and the screen would reload without end.
    const std::pair<Ref<TimerLabel>*, bool> countdowns[] = {
        {&_attemptsRefreshCountdown, _attemptsRefreshReloads},
        {&_countdown, _countdownReloads},
        {&_cooldownCountdown, _cooldownReloads}};
    for (const auto& [countdown, reloads] : countdowns) {
        // The pointer leads to the member itself, so clearing it stops the next tick from asking
        // for the same reload again.
        if (reloads && *countdown && (*countdown)->IsVisible() && (*countdown)->HasExpiredRecently()) {
            *countdown = nullptr;
            Report(DRaidDetailsSummaryViewAction::Type::RaidUpdated);
        }
    }
}

}  // namespace Taviolo
