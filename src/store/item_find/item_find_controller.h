#pragma once

#include "framework/features/feature_controller.h"
#include "store/item_find/item_find_game_state.h"

namespace Taviolo {

class ItemFindControllerModule;
class ItemFindView;

/// Runs the where-to-find screen of one item: loads the view while the item-find module starts, then
/// searches and shows the sources.
class ItemFindController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    void HandleBackButton(const Ref<UI::AView>& view) override;

protected:
    /// The same item is searched again when the player comes back.
    Ref<GameStateTransitionContext> CreateContext() override { return _context; }

private:
    void LoadView(Action finished);
    void FinishInitialization();

    Inject<ItemFindControllerModule> _itemFindModule{this};
    Ref<ItemFindGameState::Context> _context;
    Ref<ItemFindView> _view;
};

}  // namespace Taviolo
