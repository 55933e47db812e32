#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/controls/toggle_ex.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Engine {
class ParticleSystem;
}

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class ClubDomainController;
class GamedataDomainController;
class PassportSeasonUtility;
class PlayerDomainController;
class PlayerProfileSquadListItem;
class PlayerProfileTrophyListItem;
class PlayerRankSpriteLookup;
class PlayerXpContainer;

/// A player's profile: the badge, collection, ranks, club, squads, trophies and active benefits. It reports
/// every button as a `DPlayerProfileAction`.
class PlayerProfileView final : public AStandardView {
public:
    /// The countdown's labels of one benefit; any may be absent.
    struct BenefitLabels {
        void SetExpiryVisible(bool isExpiryVisible) const;

        SERIALIZED_OPTIONAL(Ref<Label>, ExpiresInDescLabel);
        SERIALIZED_OPTIONAL(Ref<Label>, ExpiryLabel);
        SERIALIZED_OPTIONAL(Ref<Label>, ExpiredLabel);
    };

    /// The VIP and season pass badges of the local or of another player's profile.
    struct ActiveBenefits {
        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(std::vector<Ref<RectTransform>>, BadgePosAnchors);
        SERIALIZED_OPTIONAL(Ref<Button>, VIPBadgeButton);
        SERIALIZED_OPTIONAL(Ref<Button>, PassportBadgeButton);
        SERIALIZED(BenefitLabels, VIPBadgeLabels);
        SERIALIZED(BenefitLabels, PassportLabels);
        SERIALIZED(Ref<RawImage>, PassportImage);
        /// Says that there are none, while neither badge shows, so that the block does not stand empty.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, NoBenefitsRoot);
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Taviolo::PlayerXpContainer>, PlayerXpContainer);
        SERIALIZED(Ref<Button>, UsernameAvatarEditButton);
        SERIALIZED(Ref<Button>, AvatarButton);
        SERIALIZED(Ref<SceneObject>, UsernameAvatarEditIcon);
        SERIALIZED(Ref<Label>, CollectionPowerLabel);
        SERIALIZED(Ref<Label>, PlayerIDLabel);
        SERIALIZED(Ref<Label>, CharacterCountLabel);
        SERIALIZED(Ref<Label>, SpellCountLabel);
        SERIALIZED(Ref<Label>, PinCountLabel);
        SERIALIZED(Ref<Image>, VipImage);
        SERIALIZED(Ref<RawImage>, PvpRankIcon);
        SERIALIZED(Ref<RawImage>, PvpSquadIcon);
        SERIALIZED(Ref<Label>, PvpScore);
        SERIALIZED(Ref<Label>, PvpRank);
        SERIALIZED(Ref<Label>, PvpHighestRank);
        SERIALIZED(Ref<Image>, KothRankIcon);
        SERIALIZED(Ref<Image>, KothSquadIcon);
        SERIALIZED(Ref<Label>, KothRank);
        SERIALIZED(Ref<Taviolo::PlayerRankSpriteLookup>, KothRankConfig);
        SERIALIZED(Ref<RawImage>, ClubImage);
        SERIALIZED(Ref<Label>, ClubName);
        SERIALIZED(Ref<Label>, ClubRole);
        SERIALIZED(Ref<Label>, ClubDonations);
        SERIALIZED(Ref<Button>, ClubButton);
        SERIALIZED(std::vector<Ref<SceneObject>>, ClubVisibilityGroup);
        SERIALIZED_OPTIONAL(Ref<Button>, InviteToClubButton);
        SERIALIZED(Ref<Button>, AddFriendButton);
        SERIALIZED(std::vector<Ref<PlayerProfileSquadListItem>>, Squads);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, AvatarChangedVfx);
        SERIALIZED(ActiveBenefits, ActiveBenefitsLocalPlayer);
        SERIALIZED(ActiveBenefits, ActiveBenefitsRemotePlayer);
        SERIALIZED_OPTIONAL(Ref<ToggleEx>, BenefitsVisibleToggle);
        SERIALIZED(Ref<SceneObject>, TrophyRoot);
        /// Stands in the trophy shelf's place while there is no trophy, so that the column does not stand
        /// empty; its label says whether there is no squad either.
        SERIALIZED(Ref<SceneObject>, ShowcaseEmptyRoot);
        SERIALIZED(Ref<Label>, ShowcaseEmptyLabel);
        SERIALIZED(Ref<WrappedScrollRect>, TrophyScrollRect);
        SERIALIZED(Ref<Label>, TrophyTitleLabel);
        SERIALIZED(std::vector<Ref<RenderTexture>>, RenderTextures);
        SERIALIZED(Ref<Transform>, TrophyLayoutGrp);
    };

    void SetPlayer(const Message<Serverproto::Player>& player);
    void SetClubDonations(uint64_t lifetimeDonations);
    /// `clubAvatar` may be null.
    void SetClub(const std::string& clubName, const Gamedata::InventoryItem* clubAvatar);
    void SetClubEmpty();
    /// Either rank may be null.
    void SetPvpData(const Gamedata::PvpRank* currentSeasonRank, uint64_t currentSeasonScore,
                    const Gamedata::PvpRank* highestRank);
    void SetIsLocalPlayer(bool isLocalPlayer);
    void SetCanChallengeKoth(bool canChallenge, std::optional<Gamedata::GameMode> targetGameMode);
    void ShowFriendInvite(bool show);
    void SetLocalPlayerActiveBenefitsData(const Message<Serverproto::Player>& player);
    void SetRemotePlayerActiveBenefitsData(const Message<Serverproto::Player>& player, bool isClubMate);
    /// Sets the benefits toggle of the local profile without reporting a change.
    void SetActiveBenefitsVisible(bool isVisible);
    void AvatarChanged();
    void TickUpdate();

    const std::vector<const Gamedata::InventoryItem*>& OwnedTrophies() const { return _ownedTrophies; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void Send(int type) const;
    void LayOutBenefits(const ActiveBenefits& benefits, bool showPassport, std::string_view passImage,
                        bool isVip);
    void PassportBadgeClicked();
    /// Offers the invitation into the local player's club when their role may send one and the shown player
    /// is neither in the club nor invited.
    void SetUpClubInvite(const Message<Serverproto::Player>& player, bool isClubMate);
    void TickCountdown(const Ref<TimerLabel>& countdown, const BenefitLabels& labels);
    /// The season's platinum pass when the player owns one, else its gold pass when owned, else none.
    const Gamedata::InventoryItem* PassItem(const Serverproto::Player& player) const;
    void InitializeTrophyRow(const Ref<PlayerProfileTrophyListItem>& row);
    void BindTrophyRow(const Ref<PlayerProfileTrophyListItem>& row, int index);
    Ref<PlayerProfileSquadListItem> SquadRow(Gamedata::GameMode mode) const;
    /// Shows the column's empty card when no squad and no trophy shows.
    void ShowShowcaseIfEmpty();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<SingleAssetRegistry> _assetRegistry{this};
    Inject<SingleAssetRegistry> _passImageRegistry{this};
    Inject<SingleAssetRegistry> _rankIconRegistry{this};
    Ref<TimerLabel> _vipTimerLabel;
    Ref<TimerLabel> _passportTimerLabel;
    const ActiveBenefits* _currentPlayerBenefits = nullptr;
    Message<Serverproto::Player> _player;
    std::vector<const Gamedata::InventoryItem*> _ownedTrophies;
    std::deque<Ref<RenderTexture>> _renderTextures;
};

}  // namespace Taviolo
