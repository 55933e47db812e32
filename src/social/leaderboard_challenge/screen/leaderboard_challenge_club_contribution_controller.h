#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ClubService;
class EventService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DialogManager;
class LeaderboardChallengeClubContributionView;
class LeaderboardChallengeDomainController;

/// A tap on the club contribution popup's way to the club.
struct DLeaderboardChallengeClubContributionViewAction {
    enum class Type { OpenClub = 0 };

    Type ActionType{};
    std::string Id{};
};

/// How many points each member of a club gave to a challenge, opened from the club's row of the challenge's
/// club standings, with the way to the club's hub.
class LeaderboardChallengeClubContributionController final
    : public APopupController,
      public Handles<DLeaderboardChallengeClubContributionViewAction> {
public:
    struct Context : GameStateTransitionContext {
        Context(Serverproto::LeaderboardChallengeIdentifier challenge, std::string clubId)
            : LeaderboardChallenge(std::move(challenge)), ClubId(std::move(clubId)) {}

        Serverproto::LeaderboardChallengeIdentifier LeaderboardChallenge;
        std::string ClubId;
    };

    /// One member's share.
    class ClubContribution final : public Object {
    public:
        ClubContribution(Message<Serverproto::PlayerProfileSimple> player, uint64_t points, bool isClubLeader)
            : Player(std::move(player)), Points(points), IsClubLeader(isClubLeader) {}

        Message<Serverproto::PlayerProfileSimple> Player;
        uint64_t Points;
        bool IsClubLeader;
    };

    static std::vector<Ref<ClubContribution>> ConvertToLeaderboardEntries(
        const google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneRewardClubMemberEntry>& entries,
        const Serverproto::Club& club);

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override;

private:
    void HandleDispatchAction(DLeaderboardChallengeClubContributionViewAction action) override;

    /// Ends the start and shows the alert of a failed request, whose acknowledgement closes the popup. A
    /// second failure adds nothing.
    void Failed(const Action& completed);

    Inject<Serverproto::EventService> _eventService{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDC{this};
    Ref<DialogManager> _dialogManager;
    Inject<LocalizationManager> _lm{this};
    Ref<Context> _context;
    Message<Serverproto::LeaderboardChallengeDefinition> _definition;
    Ref<LeaderboardChallengeClubContributionView> _view;
    /// Holds the player's taps from the popup's start until its list shows or a read has failed.
    ScrimHold _loadScrim;
    Message<Serverproto::GetEventMilestoneContributionsResponse> _clubContributions;
    Message<Serverproto::Club> _club;
};

}  // namespace Taviolo
