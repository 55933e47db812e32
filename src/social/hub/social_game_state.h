#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ChatChannel;

/// A page of the club search that the player has left behind.
struct DClubPage {
    Message<Serverproto::FilterClubsRequest> Request{};
    int32_t NumClubs = 0;
};

/// The social area: a row of tabs over one feature at a time. Its context says which to open.
class SocialGameState : public AGameState {
public:
    /// In the order of the tab buttons.
    enum class Tab { Club, ClubRequests, Friends, Chat, Invites, SocialPvp };
    enum class Feature { FriendsList, ClubList, ClubHub, ClubRequests, Chat, Invites, SocialPvp };

    struct AContext : GameStateTransitionContext {
        virtual Tab SocialTab() const = 0;
    };

    /// Swaps the feature that is shown. The context may be null.
    struct DLoadSocialFeatureAction {
        SocialGameState::Feature Feature{};
        Ref<AContext> Context{};
    };

    struct FriendsContext : AContext {
        Tab SocialTab() const override { return Tab::Friends; }
    };

    /// The player has followed an invitation link.
    struct FriendsDeepLinkContext : FriendsContext {
        std::string InviteLinkFriendId;
        std::string InviteLinkToken;
    };

    struct ClubContext : AContext {
        Tab SocialTab() const override { return Tab::Club; }
    };

    struct ClubListContext : ClubContext {
        std::string SearchText;
        std::vector<Message<Serverproto::Club>> Clubs;
        Message<Serverproto::FilterClubsRequest> NextPageRequest;
        Message<Serverproto::FilterClubsRequest> ThisPageRequest;
        /// The most recent is last.
        std::vector<DClubPage> PrevPages;
        std::optional<DLoadSocialFeatureAction> BackFeature;
    };

    enum class RosterSortMode { Default };

    /// The hub of the player's own club.
    struct ClubHubContext : ClubContext {
        ClubHubContext(std::string clubId, RosterSortMode rosterSortMode)
            : ClubId(std::move(clubId)), SortMode(rosterSortMode) {}

        std::string ClubId;
        RosterSortMode SortMode;
    };

    struct ClubRequestsContext : AContext {
        Tab SocialTab() const override { return Tab::ClubRequests; }

        Message<Serverproto::Club> Club;
    };

    struct ChatContext : AContext {
        Tab SocialTab() const override { return Tab::Chat; }

        Ref<ChatChannel> Channel;
    };

    struct InvitesContext : AContext {
        Tab SocialTab() const override { return Tab::Invites; }
    };
};

using DLoadSocialFeatureAction = SocialGameState::DLoadSocialFeatureAction;

}  // namespace Taviolo
