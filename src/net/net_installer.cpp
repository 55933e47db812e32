/*
 * Registers the networking layer in the container: two transports behind one interface, the
 * service manager, the failure handler and a client for each service. The clients are bound under
 * their own type and as AServiceClient, which lets code work with them as a group without naming
 * them.
 */
#include "net/net_installer.h"

#include "engine/di/container.h"
#include "net/game_service_manager.h"
#include "net/http_game_service_transport.h"
#include "net/rpc_fail_handler.h"
#include "net/services/battle_service.h"
#include "net/services/campaign_service.h"
#include "net/services/chapter_service.h"
#include "net/services/chat_service.h"
#include "net/services/club_service.h"
#include "net/services/core.h"
#include "net/services/event_service.h"
#include "net/services/expedition_service.h"
#include "net/services/home_service.h"
#include "net/services/inventory_service.h"
#include "net/services/item_find_service.h"
#include "net/services/leaderboard_challenge_service.h"
#include "net/services/leaderboard_service.h"
#include "net/services/lta_service.h"
#include "net/services/player_service.h"
#include "net/services/quest_service.h"
#include "net/services/raid_service.h"
#include "net/services/store_service.h"
#include "net/services/tower_service.h"
#include "net/ws_game_service_transport.h"

namespace Taviolo {
namespace {

/// The service manager starts and stops the clients that are bound like this.
template <class... Services>
void BindServices(Container& container) {
    (container.Bind<Services>().template AlsoAs<AServiceClient>(), ...);
}

}  // namespace

void InstallNet(Container& container) {
    // Both transports share IGameServiceTransport, so the id "http" is what tells them apart. The
    // socket transport on the next line is bound without an id.
    container.Bind<IGameServiceTransport, HttpGameServiceTransport>().WithId("http");
    container.Bind<IGameServiceTransport, WsGameServiceTransport>();
    container.Bind<GameServiceManager>().AlsoAs<IServiceManager>();
    container.Bind<RpcFailHandler>();

    using namespace Serverproto;
    // The pack expands to one Bind per listed type, in this order. A new service must be added
    // here, or it gets neither of its two bindings.
    BindServices<BattleService, CampaignService, ChapterService, ChatService, ClubService, Core, EventService,
                 ExpeditionService, HomeService, InventoryService, ItemFindService,
                 LeaderboardChallengeService, LeaderboardService, LtaService, PlayerService, QuestService,
                 RaidService, StoreService, TowerService>(container);
}

}  // namespace Taviolo
