/*
 * Registers the social services with the container and decides for each whether it is shared or
 * made anew. A binding without Transient gives everyone the same instance, while a Transient one
 * gives each user its own. Anything that must remember state across screens therefore belongs
 * among the shared ones.
 */
#include "social/social_installer.h"

#include "engine/di/container.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/model/profanity_filter.h"
#include "social/chat/services/chat_controller_module.h"
#include "social/chat/services/chat_preview_controller.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/inbox/model/inbox_service.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/pins/book/pin_inventory_filter_sort_controller.h"
#include "social/pvp/services/multiplayer_recovery.h"
#include "social/pvp/services/pvp_lobby_controller.h"
#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"
#include "social/pvp/services/social_pvp_challenge_controller.h"
#include "social/pvp/services/social_pvp_lobby_controller.h"

namespace Taviolo {

void InstallSocial(Container& container) {
    // Shared, so that a change made through one user of a domain controller is seen by the others;
    // Transient would split that state into copies.
    container.Bind<ClubDomainController>();
    container.Bind<ClubWarDomainController>();
    container.Bind<ChatDomainController>();
    container.Bind<ChatPreviewController>().Transient();
    container.Bind<LeaderboardChallengeDomainController>();
    container.Bind<ProfanityFilter>();
    container.Bind<InboxService>();
    container.Bind<ChatControllerModule>().Transient();
    container.Bind<ClubUtil>().Transient();
    // One for the app: its guard holds what is unsure of the club whichever screen sent the change.
    container.Bind<ClubServiceUtility>();
    container.Bind<MultiplayerRecovery>().Transient();
    container.Bind<PinInventoryFilterSortController>().Transient();
    container.Bind<PvpLobbyController>().Transient();
    // Shared, unlike the PvP lobby and challenge controllers around it, so whoever asks for it
    // gets the same instance.
    container.Bind<SocialPvpBattleInviteMessageController>();
    container.Bind<SocialPvpChallengeController>().Transient();
    container.Bind<SocialPvpLobbyController>().Transient();
}

}  // namespace Taviolo
