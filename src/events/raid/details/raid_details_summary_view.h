/*
 * Declares the summary page of a raid and the rows of its club damage list. One of three Show
 * methods puts the page into its state, passing in the raid's definition, its status and the
 * player's club role. Between those calls TickUpdate keeps the countdowns going. What the player
 * does is passed on through Report as a typed action, so the view itself decides nothing about the
 * raid. The damage rows are bound by index, from a list that the view keeps.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/raid/details/raid_details_actions.h"
#include "framework/controls/interactable_override_button.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
// The types declared ahead here and below are named only inside Ref or Inject in this header, so
// it needs no full definitions. Code that calls their methods has to include their own headers.
class ABadgingController;
class Badge;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class ChatPreviewIconWidget;
class RaidEnemyInfo;
class RaidHealthBarWidget;

/// One club member's damage in the running tier, with their rank, name and picture.
class RaidDamageClubMemberListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    // Of these arguments only the player's id has a field in the row. The rest must reach the
    // labels and images during this call, because the row has nowhere to read them from later. The
    // score is an unsigned 64-bit number, so a total above 4,294,967,295 still fits.
    void SetData(int rank, const std::string& name, uint64_t score, const std::string& scoreFormat,
                 const std::string& playerId, const std::string& iconPath);
    void Shutdown() override;

private:
    void Clicked();

    Ref<DispatchSystem> _dispatch;
    // Empty until the first SetData, and afterwards the id given by the latest one, so a tap means
    // the member the row shows now.
    std::string _playerId;
    Ref<SingleAssetRegistry> _avatarRegistry;

    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<Label>, _playerNameLabel);
    SERIALIZED(Ref<Label>, _playerScoreLabel);
    SERIALIZED(Ref<Image>, _rankImage);
    // The number of colors comes from the asset and not from the code, so an index taken from a
    // rank has to be checked against the size.
    SERIALIZED(std::vector<Color>, _iconColors);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<RawImage>, _avatar);
    SERIALIZED(Ref<SceneObject>, _avatarFrame);
};

/// The summary of a raid: not begun (its start), running (tier, health, attempts, requirements, members'
/// damage, battle and forfeit) or cooling down. Its buttons and countdowns report to the controller.
class RaidDetailsSummaryView final : public AStandardView {
public:
    // The view's own division of a raid's life, separate from the server's RaidTierStates that
    // EnemyTapped receives. The numeric values of the two must not be mixed.
    enum class Modes { Unstarted, InProgress, Finished };

    // Both widths default to 0, which would leave a slide no distance to cover, so the asset has
    // to supply them.
    struct LeaderBoardWidth {
        SERIALIZED(float, min, 0.0f);
        SERIALIZED(float, max, 0.0f);
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, RaidTitleLabel);
        SERIALIZED(Ref<Label>, RaidEndsInLabel);
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Label>, RaidCountdownLabel);
        SERIALIZED(Ref<SceneObject>, CountdownContent);
        SERIALIZED(Ref<SceneObject>, RaidCountdownContainer);
        SERIALIZED(Ref<SceneObject>, LeaderboardObject);
        SERIALIZED(Ref<SceneObject>, InProgressContent);
        SERIALIZED(Ref<Label>, TierLabel);
        SERIALIZED(Ref<Label>, QuickDescriptionLabel);
        SERIALIZED(Ref<Label>, ProgressPercentLabel);
        SERIALIZED(Ref<WrappedScrollRect>, LeaderboardScrollRect);
        SERIALIZED(Ref<SceneObject>, NoClubMemberDamageContainer);
        SERIALIZED(Ref<SceneObject>, RequirementsContainer);
        SERIALIZED(Ref<Label>, StarsRequirementLabel);
        SERIALIZED(Ref<Label>, GearRequirementLabel);
        SERIALIZED(Ref<Label>, LevelRequirementLabel);
        SERIALIZED(std::vector<Ref<SceneObject>>, Stars);
        SERIALIZED(Ref<RaidHealthBarWidget>, HealthBar);
        SERIALIZED(Ref<SceneObject>, RemainingAttemptsContainer);
        SERIALIZED(Ref<SceneObject>, WaitingForRefreshContainer);
        SERIALIZED(Ref<Label>, AttemptsLabel);
        SERIALIZED(Ref<Label>, RefreshCountdownLabel);
        SERIALIZED(std::string, LeaderboardScoreFormatLocString);
        SERIALIZED(Ref<ChatPreviewIconWidget>, ChatWidget);
        SERIALIZED(Ref<SceneObject>, UnstartedContent);
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<Label>, CooldownTimerLabel);
        SERIALIZED(std::vector<Ref<SceneObject>>, CooldownContent);
        SERIALIZED(Ref<Label>, CooldownDescriptionLabel);
        SERIALIZED(Ref<Button>, StoreButton);
        SERIALIZED(Ref<Button>, MilestonesButton);
        SERIALIZED(Ref<LabelButton>, StartRaidButton);
        SERIALIZED(Ref<InteractableOverrideButton>, BattleButton);
        SERIALIZED(Ref<Button>, ForfeitRaidButton);
        // Fields marked optional can be missing from an asset, so test them for null before use.
        SERIALIZED_OPTIONAL(Ref<Badge>, MilestoneRewardsBadge);
        SERIALIZED_OPTIONAL(Ref<Badge>, StartRaidBadge);
        SERIALIZED(Ref<Button>, LeaderboardButton);
        SERIALIZED(Ref<Button>, ShipmentButton);
        SERIALIZED(Ref<Button>, TicketContributionButton);
        SERIALIZED(Ref<Button>, LeaderBoardSlideButton);
        SERIALIZED(Ref<Image>, LeaderboardToggleImage);
        SERIALIZED(Ref<RectTransform>, LeaderBoardTransform);
        // The type is written with its class name because the field bears the same name.
        // Unqualified, the name would change its meaning inside this struct, which C++ does not
        // permit.
        SERIALIZED(RaidDetailsSummaryView::LeaderBoardWidth, LeaderBoardWidth);
        SERIALIZED(float, LeaderBoardSlideDuration, 0.3f);
        SERIALIZED(Ref<Button>, LeaderboardOpenButton);
        SERIALIZED(Ref<Label>, LeaderboardNoContentText);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, RaidEnemy);
        SERIALIZED(Ref<SceneObject>, EnemyRoot);
        SERIALIZED(std::vector<Ref<RaidEnemyInfo>>, RaidNonSeqEnemies);
        SERIALIZED(Color, ColorSelect);
        SERIALIZED(Color, ColorDeSelect);
        SERIALIZED(Color, ColorClubTarget);
        SERIALIZED(Color, ColorDefeated);
    };

    void SetData(const Message<Serverproto::RaidDefinition>& definition);
    // The view has no field for the role, so it comes with each Show call. A change of role shows
    // only after another such call.
    void ShowUnstarted(const Message<Serverproto::RaidDefinition>& definition,
                       const Message<Serverproto::RaidStatus>& status, Serverproto::ClubRole role);
    /// `tierStatus` may be null, when it could not be fetched: the battle is then allowed by attempts only.
    void ShowInProgress(const Message<Serverproto::RaidDefinition>& definition,
                        const Message<Serverproto::RaidStatus>& status,
                        const Message<Serverproto::TierStatus>& tierStatus, Serverproto::ClubRole role,
                        const std::vector<Message<Serverproto::RaidClubMembersDamage>>& membersDamage);
    /// Says nothing of who has fought, for a list that the server did not give.
    void HideNoMembersDamage();
    // Takes the members' damage as ShowInProgress does, but no tier status.
    void ShowOnCooldown(const Message<Serverproto::RaidDefinition>& definition,
                        const Message<Serverproto::RaidStatus>& status, Serverproto::ClubRole role,
                        const std::vector<Message<Serverproto::RaidClubMembersDamage>>& membersDamage);
    void TickUpdate();

    /// The boss's health as the summary shows it, in per cent: 100 and 0 only at the very ends.
    static float ProgressPercent(float health);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void SetMode(Modes mode, bool admin);
    void SetMembersDamage(const std::vector<Message<Serverproto::RaidClubMembersDamage>>& membersDamage);
    // A raw pointer, so null can stand for a tier without a restriction, the same convention that
    // the units tab's controller uses.
    void SetRequirements(const Gamedata::BattleRestriction* restriction);
    void SetBadges(uint64_t raidId);
    void StartCountdown(DateTime endTime);
    void BindMember(const Ref<RaidDamageClubMemberListItem>& row, int index);
    // The shipment id defaults to 0, so callers name one only for an action that concerns a
    // shipment.
    void Report(DRaidDetailsSummaryViewAction::Type type, uint64_t shipmentId = 0);
    void BattleClicked();
    void SlideLeaderboard();
    /// Mirrors the panel's arrow, and shows what suits a closed or an open panel.
    void SlideArrow();
    std::vector<Ref<Button>> AllButtons() const;
    /// The cards of a raid fought in any order, in the order of the enemies' places.
    void SetUpEnemyCards(const Serverproto::RaidStatus& status, bool clubLeader);
    void TakeEnemyTaps();
    // The state of the raid at the time the cards were set up travels with the tap, since the view
    // keeps only the chosen card and its battle index as fields.
    void EnemyTapped(const Ref<RaidEnemyInfo>& card, bool alive, int32_t battleIndex, int32_t clubTargetIndex,
                     bool clubLeader, Serverproto::RaidTierStates raidState);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<ABadgingController> _badgingController{this};
    DateTime _endTime;
    Ref<TimerLabel> _countdown;
    Ref<TimerLabel> _attemptsRefreshCountdown;
    Ref<TimerLabel> _cooldownCountdown;
    // Whether each countdown still had time left when it was shown: only those reload the screen.
    bool _countdownReloads = false;
    bool _attemptsRefreshReloads = false;
    bool _cooldownReloads = false;
    // Kept because rows are bound by index, which can happen after the call that delivered the
    // list has returned.
    std::vector<Message<Serverproto::RaidClubMembersDamage>> _membersDamage;
    // An optional that holds an empty string still tests true. To lift the lock, reset it and do
    // not assign an empty text.
    std::optional<std::string> _battleLockedReason;
    std::string _leaderboardScoreFormat;
    // Battle indexes start at 0, so -1 marks that none is chosen. It agrees with the null card
    // below.
    int32_t _nonSeqRaidBattleIndex = -1;
    Ref<RaidEnemyInfo> _selectedEnemy;
};

}  // namespace Taviolo
