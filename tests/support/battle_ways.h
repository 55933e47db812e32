#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "pve/model/campaign_address.h"
#include "support/battle_journey.h"

namespace Taviolo {

class PvpModeListItem;

/// The ways into each mode's battle that a player takes, from home to the squad screen, for journeys that
/// start real battles of every kind. Each `Open...Squad` gives the path of the button that starts the battle.
class BattleWays : public BattleJourney {
public:
    static constexpr uint64_t HERO_CAMPAIGN = 10001;
    /// Far above what grows back by itself, so that only what a start takes moves the count.
    static constexpr int64_t PLENTY = 5000;
    static constexpr uint64_t TOWER_ENERGY = 52;
    static constexpr const char* LTA_BATTLE_BUTTON = "LtaSquadSelectView.FooterView._battleButton";

    /// A limited-time arena whose run the player fought in has ended: its podium offers a chest of each board
    /// and rewards raised for gems.
    static void EndTheArenaFoughtIn(Sandbox::World& world);
    /// The warden's room of the expedition's first floor is open, as the club's clearing of the rooms before
    /// it opens it.
    static void OpenWardensRoomOfFirstFloor(Sandbox::World& world);

protected:
    /// A player well on, with heroes strong enough to win every sample battle and plenty of what battles
    /// take.
    void BecomeSeasonedPlayer();
    /// From home, its Battle button, the list of campaigns, and the heroes' campaign, whose map opens with
    /// the details of a battle.
    void OpenHeroesCampaign();
    /// From home, its Battle button and the list of campaigns: gives the heroes' campaign's row.
    Ref<Component> HeroesCampaignRow();
    /// Home's Battle button, the heroes' campaign, the battle's tile, and its squad screen.
    void OpenCampaignSquad(const DCampaignAddress& address);
    /// From home, the heroes' campaign and the battle's tile, whose details open.
    void OpenCampaignBattleDetails(const DCampaignAddress& address);
    void WaitForTower();
    /// The list of towers from home's button, as it has settled.
    void OpenTheTowers();
    /// From the list of towers, the first tower that has a map: its map, once its screen has come in and
    /// settled. Fails fatally where the list shows none.
    void OpenTheFirstTowersMap();
    /// From home, the list of towers and its first map, whose run's floor shows its details.
    void OpenTheFirstTowersFloor();
    /// The tower's first floor, whose details open once its intro has played, and its squad screen.
    void OpenFloorSquad();
    void JoinLanternKeepers(Serverproto::ClubRole role = Serverproto::MEMBER_ROLE);
    /// From home, its Battle button and the list of the modes against other players.
    std::vector<Ref<PvpModeListItem>> OpenPvpModes();
    /// From home, the limited-time arena's row of that list, tapped. Throws when the list has none.
    void TapTheLimitedTimeArenaRow();
    /// On an ended arena's screen, the same screen as a battle that reached the top of the arena opens it:
    /// the podium first, with the raise of the rewards and the footer's button that brings the chests.
    void EnterTheTopPlacesPodium();
    /// The same row's button, untapped.
    Ref<Component> LimitedTimeArenaButton();
    /// Lets the time pass after which the sample limited-time arena opens, and from home its row: its lobby,
    /// over its squad screen.
    void OpenLimitedTimeArenaLobby();
    /// The first tower from home, and its first floor's squad screen. Gives the path of its battle button.
    std::string OpenTowerFloorSquad();
    /// The club's leader has started the raid's Elder tier; from the hub to the squad screen of its battle.
    std::string OpenRaidSquad();
    /// The same for the raid's tier of that index.
    std::string OpenRaidSquadOfTier(uint32_t tierIndex);
    /// A seasoned player of a club whose leader has started the raid's tier of that index.
    void StartTheRaidsTier(uint32_t tierIndex);
    /// The club has set out on the expedition; from home by the floors and the first floor's board, the squad
    /// screen of the battle of a room that can be joined.
    std::string OpenExpeditionSquad();
    /// The club's leader has set out on the expedition at its gentlest difficulty, and the player is a
    /// member.
    void SetOutOnTheExpedition();
    void OpenTheWardensRoom() { Server().Edit(&BattleWays::OpenWardensRoomOfFirstFloor); }
    /// From home, its Club Battles button and the expedition's row of the co-op hub: the floors, or the gate
    /// before the club has set out, once their intro has played.
    void OpenExpeditionFloors();
    /// Once home's Club Battles button has been tapped, the path of the expedition's row of the co-op hub.
    std::string ExpeditionRow();
    /// The floors, and the first floor entered by its button: its board, once its rooms have risen.
    void OpenExpeditionBoard();
    /// Taps the room of the board at (x, y).
    void TapExpeditionRoom(int x, int y);
    /// The squad screen of the dungeon's floor where the sample player stands, the third of the first map.
    std::string OpenClubDungeonSquad();
    /// Signed up for the club's war in its battle phase; from home, the club hub's war button, a rival's
    /// shrine and its first defence's squad screen.
    std::string OpenClubWarSquad();
    /// The hill's lobby, and its first opponent's squad screen.
    std::string OpenKothSquad();
    /// The ranked arena's card, and its squad screen with the lobby over it.
    std::string OpenArenaSquad();
    /// The limited-time arena once it has opened, joined from its squad screen.
    std::string OpenLimitedTimeArenaSquad();
    /// From the friendly mode's list of friends, the first friend, who is online, challenged: the squad
    /// screen once they have taken the challenge up.
    std::string OpenFriendlyChallengeSquad();
    /// From home through the schedule and the lantern group to the squad screen of the co-op event's first
    /// tier, where a partner is searched for or a friend or the club invited. Gives the path of its battle
    /// button.
    std::string OpenTheLanternsCoopSquad();
    /// From home through the schedule and the lantern group to its co-op event's tiers. Gives the path of the
    /// first tier's battle button. The schedule tells the rewards of the tables that ran out on the first
    /// visit only.
    std::string OpenTheLanternsTiers(bool isFirstVisit);

    /// Whether a battle's state shows, with its loading screen gone.
    bool IsFighting() const;
};

}  // namespace Taviolo
