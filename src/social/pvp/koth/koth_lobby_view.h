/*
 * Declares the lobby view, its serialized layout and the little state it keeps between frames. The
 * owner passes a response to SetData and calls TickUpdate regularly, as the cooldown, the refresh
 * lock and the payout countdown advance only there. Public methods that touch the layout check for
 * fields first, so they can be called while none are loaded.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/badges/badge.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"
#include "social/pvp/model/koth_lobby_rules.h"

namespace Tessark {
class ABadgingController;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class ClubSupportRequestButton;
class GamedataDomainController;
class KothLobbyOpponentWidget;
class PlayerDomainController;
class PlayerRankSpriteLookup;

/// The hill's lobby: the player's place and defence, the day's attempts and the attack cooldown, the
/// opponents on offer, the band's daily payout and the count-down to it.
class KothLobbyView final : public AStandardView {
public:
    // Both limits come from KothLobbyRules, so a change there reaches users of the view's names as
    // well.
    static constexpr float REFRESH_OPPONENT_COOLDOWN_S = KothLobbyRules::REFRESH_OPPONENT_COOLDOWN_S;
    static constexpr uint64_t HIDE_REFRESH_UNDER_S = KothLobbyRules::HIDE_REFRESH_UNDER_S;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Button>, InventoryButton);
        SERIALIZED(Ref<Button>, ShipmentButton);
        // Optional fields may be null after loading, so every use needs a test; the plain
        // serialized ones are used without one.
        SERIALIZED_OPTIONAL(Ref<Button>, LeaderboardButton);
        SERIALIZED(Ref<Button>, RewardsButton);
        SERIALIZED(Ref<Button>, RefreshOpponentsButton);
        // The type is qualified because the field has the same name, which would otherwise hide
        // the type inside this class.
        SERIALIZED(Ref<Taviolo::ClubSupportRequestButton>, ClubSupportRequestButton);
        SERIALIZED_OPTIONAL(Ref<Button>, BattleHistoryButton);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<SceneObject>, InfoContainer);
        SERIALIZED(std::vector<Ref<Button>>, InfoCloseButtons);
        SERIALIZED(std::vector<Ref<Taviolo::KothLobbyOpponentWidget>>, OpponentWidgets);
        SERIALIZED(Ref<Label>, PlayerRankLabel);
        SERIALIZED(Ref<Label>, PlayerDefensePower);
        SERIALIZED(Ref<Button>, SetDefenseButton);
        SERIALIZED_OPTIONAL(Ref<Image>, RankIcon);
        SERIALIZED_OPTIONAL(Ref<Taviolo::PlayerRankSpriteLookup>, RankSpriteLookup);
        SERIALIZED(Ref<Label>, AttemptsLabel);
        SERIALIZED(Ref<SceneObject>, CooldownContainer);
        SERIALIZED(Ref<Label>, CooldownTimerLabel);
        SERIALIZED(Ref<SceneObject>, RefreshCooldownContainer);
        SERIALIZED(Ref<CostButton>, RefreshCooldownButton);
        SERIALIZED(Ref<Button>, RefreshCooldownForAdButton);
        SERIALIZED(std::vector<Ref<Label>>, RewardAmount);
        // Paired by index with RewardAmount. The two lists need the same length, or SetData leaves
        // the payout display untouched.
        SERIALIZED(std::vector<Ref<RawImage>>, RewardIcon);
        SERIALIZED(Ref<Label>, RewardPayoutTime);
    };

    void SetData(const Serverproto::KothLobbyResponse& data, uint64_t defensePowerRating,
                 const google::protobuf::RepeatedPtrField<Serverproto::ItemCount>& dailyPayout);
    void TickUpdate();
    void EnableCooldown(bool enable);
    void ToggleInfo();
    void RefreshOpponents();

    bool IsInfoShown() const;
    // Returns the stored flag, not the timer's state, so after the cooldown expires it stays true
    // until the next TickUpdate.
    bool IsCooldownShown() const { return _cooldownShown; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ProcessBackButton() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void Send(int type);
    /// The first opponent widget while it is shown.
    Ref<KothLobbyOpponentWidget> ShownFirstOpponent() const;

    Inject<ABadgingController> _badgingController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDC{this};
    // Both timers exist from ViewAssetLoaded to ViewShuttingDown and are null outside that span.
    Ref<TimerLabel> _cooldownTimer;
    // Started by RefreshOpponents and advanced by TickUpdate. It isn't touched by SetData, so new
    // opponents arriving early don't unlock the button.
    KothLobbyRules::RefreshLock _refreshOpponentsCooldownS;
    Ref<TimerLabel> _payoutCountdownTimer;
    bool _cooldownShown = false;
};

}  // namespace Taviolo
