#pragma once

#include <optional>

#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state.h"
#include "framework/tabs/tab_actions.h"

namespace Tessark::UI {
template <class T>
class TabViewController;
}

namespace Taviolo {

class FeatureLockController;
class HudController;
class InventoryTabView;

/// The collection: a tab bar over the units, the spells, the emotes and the pins, each tab shown by its own
/// feature controller.
class InventoryGameState final : public AGameState, public Handles<DTabViewIndexSelectedAction> {
public:
    /// In the order of the tab bar.
    enum class Tab { Characters, Spells, Emotes, Pins };

    struct Context : GameStateTransitionContext {
        /// Indices of -1 leave the choice at its default.
        explicit Context(Tab selectedTab, int32_t unitFilterIndex = -1, int32_t unitSortIndex = -1,
                         int32_t spellFilterIndex = -1, std::optional<float> scrollPosition = std::nullopt)
            : SelectedTab(selectedTab),
              UnitFilterIndex(unitFilterIndex),
              UnitSortIndex(unitSortIndex),
              SpellFilterIndex(spellFilterIndex),
              ScrollPosition(scrollPosition) {}

        Tab SelectedTab;
        int32_t UnitFilterIndex;
        int32_t UnitSortIndex;
        int32_t SpellFilterIndex;
        /// The normalized position of the tab's list.
        std::optional<float> ScrollPosition;
    };

    static std::string_view TabName(Tab tab);

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;

private:
    void HandleDispatchAction(DTabViewIndexSelectedAction action) override;
    void LoadTab(const Ref<Context>& context);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<HudController> _hudController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Ref<UI::TabViewController<InventoryTabView>> _tabViewController;
};

}  // namespace Taviolo
