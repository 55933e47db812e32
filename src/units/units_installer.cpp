/*
 * Registers the unit and spell helpers, such as the stat calculator, sorters, filter controllers
 * and description controllers, with the dependency container in one call. InstallUnits has to run
 * before anything that injects one of these types is resolved; UnitTrainingView, for example,
 * injects UnitStatCalculator.
 */
#include "units/units_installer.h"

#include "engine/di/container.h"
#include "units/model/card_progress_tracker_utility.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"
#include "units/model/unit_stat_calculator.h"
#include "units/presentation/unit_visual_sequencer_factory.h"
#include "units/promotion/unit_affinity_pressed_popup_controller.h"
#include "units/services/ability_description_format_util.h"
#include "units/services/card_unlock_tracker_controller.h"
#include "units/services/spell_inventory_filter_sort_controller.h"
#include "units/services/unit_inventory_filter_sort_controller.h"
#include "units/widgets/unit_role_detail_controller.h"
#include "units/widgets/unit_stats_description_controller.h"

namespace Taviolo {

void InstallUnits(Container& container) {
    container.Bind<UnitStatCalculator>().Transient();
    container.Bind<UnitSorter>().Transient();
    container.Bind<SpellSorter>().Transient();
    container.Bind<AbilityDescriptionFormatUtil>().Transient();
    container.Bind<UnitVisualSequencerFactory>().Transient();
    // This binding and the next leave out Transient(), so both trackers keep the container's
    // default lifetime, unlike the rest of the list. Adding or dropping that call changes how long
    // an instance lives and who shares it.
    container.Bind<CardProgressTrackerUtility>();
    container.Bind<CardUnlockTrackerController>();
    container.Bind<UnitInventoryFilterSortController>().Transient();
    container.Bind<SpellInventoryFilterSortController>().Transient();
    container.Bind<UnitAffinityPressedPopupController>().Transient();
    container.Bind<UnitStatsDescriptionController>().Transient();
    container.Bind<UnitRoleDetailController>().Transient();
}

}  // namespace Taviolo
