#include "events/events_installer.h"

#include "engine/di/container.h"
#include "events/arena/services/lta_pvp_lobby_controller.h"
#include "events/arena/services/lta_squad_select_controller.h"
#include "events/daily/model/daily_activity_energy_util.h"
#include "events/daily/widgets/daily_pvp_reward_hosts.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/expedition/services/exp_squad_select_controller.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_utility.h"
#include "events/model/quests_domain_controller.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/season_pass/model/passport_season_utility.h"

namespace Taviolo {

void InstallEvents(Container& container) {
    container.Bind<EventDomainController>();
    container.Bind<RaidDomainController>();
    container.Bind<ExpeditionDomainController>();
    container.Bind<QuestsDomainController>();
    container.Bind<EventUtility>().Transient();
    container.Bind<PassportSeasonUtility>().Transient();
    container.Bind<DailyActivityEnergyUtil>().Transient();
    // Keeps the daily PvP star rewards open at once, so that one tap is answered once.
    container.Bind<DailyPvpRewardHosts>();
    // The arena's squad screen and its lobby, made anew for each entry.
    container.Bind<LtaSquadSelectController>().Transient();
    container.Bind<LtaPvpLobbyController>().Transient();
    // The squad screen of an expedition's rooms, made anew for each entry.
    container.Bind<ExpSquadSelectController>().Transient();
}

}  // namespace Taviolo
