/*
 * Declares the handlers that run when club calls succeed and bring local state in line with the
 * reply. They are private overrides, so control reaches them through the base class. Two injected
 * controllers give them the player's record and the club roster.
 */
#pragma once

#include "net/stubs/club_service_stub.h"

namespace Taviolo {
// Forward declarations are enough for this header; code that calls into the controllers needs
// their full headers.
class ClubDomainController;
class PlayerDomainController;
}  // namespace Taviolo

namespace Serverproto {

/// Clubs: membership, donations, support, the dungeon and the war.
class ClubService final : public AClubService {
private:
    void CreateClubServiceSuccess(const Message<CreateClubResponse>& response,
                                  bool isCachedResponse) override;
    // Ignores a club that is not the player's own.
    void GetClubServiceSuccess(const Message<ClubResponse>& response, bool isCachedResponse) override;
    void InviteToClubServiceSuccess(const Message<ClubInviteResponse>& response,
                                    bool isCachedResponse) override;
    void GetClubInvitesServiceSuccess(const Message<GetClubInvitesResponse>& response,
                                      bool isCachedResponse) override;
    // Writes the lock fields into the player's record directly, without an action.
    void KickClubMemberServiceSuccess(const Message<KickClubMemberResponse>& response,
                                      bool isCachedResponse) override;
    void DonateClubItemServiceSuccess(const Message<DonateClubItemResponse>& response,
                                      bool isCachedResponse) override;
    // Needs the roster as well as the reply, since listed players who aren't on it don't count for
    // the club's place.
    void ClubDungeonStatusServiceSuccess(const Message<ClubDungeonStatusResponse>& response,
                                         bool isCachedResponse) override;
    void ClubWarOpenRewardServiceSuccess(const Message<ClubWarOpenRewardResponse>& response,
                                         bool isCachedResponse) override;
    // Reports its request as updated, while RequestClubSupportServiceSuccess reports new ones as
    // added.
    void GetPlayerClubSupportStatusServiceSuccess(const Message<GetPlayerClubSupportStatusResponse>& response,
                                                  bool isCachedResponse) override;
    void RequestClubSupportServiceSuccess(const Message<RequestClubSupportResponse>& response,
                                          bool isCachedResponse) override;
    void FulfillClubSupportServiceSuccess(const Message<FulfillClubSupportResponse>& response,
                                          bool isCachedResponse) override;
    void GetClubItemInventoryServiceSuccess(const Message<GetClubItemInventoryResponse>& response,
                                            bool isCachedResponse) override;

    // Serves the membership test and the fields written into the player's record.
    Inject<Taviolo::PlayerDomainController> _playerDc{this};
    // Read for the roster when dungeon progress is built.
    Inject<Taviolo::ClubDomainController> _clubDc{this};
};

}  // namespace Serverproto
