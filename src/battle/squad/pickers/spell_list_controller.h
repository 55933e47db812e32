/*
 * Declares the spell picker's controller and its list view together. The controller holds the
 * context that the squad screen supplies and hands its contents to the view through SetSpellList.
 * The view shares ownership of the lists, builds rows from them on demand and reports taps back
 * through dispatched actions. The controller comes first because the view takes its Spells type
 * from it.
 */
#pragma once

#include <memory>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "units/model/card_list_actions.h"
#include "units/widgets/spell_list_item.h"

namespace Taviolo {

// Declared ahead because LoadSpellListView names the view in its callback before the class is
// defined.
class SpellListView;

/// The spell picker of the squad screen. It closes itself when a tapped spell can take the slot; the squad
/// screen receives the same tap and assigns the spell.
class SpellListController : public APopupController, public Handles<DSpellListViewAction> {
public:
    using Spells = std::vector<Message<Serverproto::Spell>>;

    // The list types are written out in full because the member named Spells would otherwise clash
    // with the alias of the same name. The lists may be null, which is treated as empty.
    struct Context : ITransitionContext {
        /// In the order to show.
        std::shared_ptr<const SpellListController::Spells> Spells;
        std::shared_ptr<const SpellListController::Spells> SelectedSpells;
        // Shown after Spells; tapping one of these does not close the picker.
        std::shared_ptr<const SpellListController::Spells> IneligibleSpells;
        std::shared_ptr<const SpellListController::Spells> SpellsWithActiveBonus;
        Message<Serverproto::Spell> SpellBeingReplaced;
        // Not owned, so the record must outlive the popup. Null when no restriction is given.
        const Gamedata::BattleRestriction* BattleRestriction = nullptr;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    // Null until Initialize has run, and also when the context given there was of another type.
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

protected:
    void HandleDispatchAction(DSpellListViewAction action) override;
    // Virtual, so a derived picker can supply its own view while keeping the rest of Initialize.
    virtual void LoadSpellListView(Callback<void(Ref<SpellListView>)> viewLoaded);

    Ref<Context> _context;
};

/// The spell picker's list: the spells on offer, then those the mode does not take.
class SpellListView : public APopupView, public Handles<DSpellListItemAction> {
public:
    using Spells = SpellListController::Spells;

    VIEW_FIELDS(APopupView) { SERIALIZED(Ref<WrappedScrollRect>, ScrollRect); };

    void SetSpellList(std::shared_ptr<const Spells> spells, std::shared_ptr<const Spells> selectedSpells,
                      std::shared_ptr<const Spells> ineligibleSpells,
                      std::shared_ptr<const Spells> activeBonusSpells,
                      const Message<Serverproto::Spell>& spellBeingReplaced,
                      const Gamedata::BattleRestriction* battleRestriction);
    void InitializeListItem(const Ref<SpellListItem>& listItem);
    void BindListItem(const Ref<SpellListItem>& listItem, int index);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    void HandleDispatchAction(DSpellListItemAction action) override;

private:
    // Null until SetSpellList is called; row counting and lookups read that as an empty list.
    std::shared_ptr<const Spells> _spells;
    std::shared_ptr<const Spells> _selectedSpells;
    std::shared_ptr<const Spells> _ineligibleSpells;
    std::shared_ptr<const Spells> _activeBonusSpells;
    Message<Serverproto::Spell> _spellBeingReplaced;
    const Gamedata::BattleRestriction* _battleRestriction = nullptr;
};

}  // namespace Taviolo
