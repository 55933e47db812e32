/*
 * Implements the spell picker, both its controller and its list view. The controller passes its
 * context to the view, which shows the eligible spells and then the ineligible ones as one
 * continuous list. A tapped row sends an item action; the view turns it into a view action, and
 * the controller closes the popup if that spell can take the slot. View and controller ask the
 * same evaluator, so the mark on a row and the effect of its tap follow one rule.
 */
#include "battle/squad/pickers/spell_list_controller.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"

namespace Taviolo {

REGISTER_TYPE(SpellListController);
REGISTER_VIEW(SpellListView);

namespace {

using Spells = SpellListController::Spells;

// Compares definition ids and not message identity, so a separate copy of the same spell still
// matches. A null list holds nothing, and null entries are passed over.
bool HoldsDefinition(const std::shared_ptr<const Spells>& spells, uint64_t definitionId) {
    return spells && Lists::Any(*spells, [definitionId](const Message<Serverproto::Spell>& spell) {
               return spell && spell->definition_id() == definitionId;
           });
}

int CountOf(const std::shared_ptr<const Spells>& spells) {
    return spells ? static_cast<int>(spells->size()) : 0;
}

// Returns a reference, so the empty list must be static; a local one would be gone by the time the
// caller reads it.
const Spells& OrNone(const std::shared_ptr<const Spells>& spells) {
    static const Spells NONE;
    return spells ? *spells : NONE;
}

}  // namespace

void SpellListController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // Without a usable context there is nothing to list. The popup closes and still reports
    // completion, so the caller is not left waiting.
    if (!_context) {
        Close();
        completed();
        return;
    }
    LoadSpellListView({this, [this, completed](const Ref<SpellListView>& view) {
                           view->SetSpellList(_context->Spells, _context->SelectedSpells,
                                              _context->IneligibleSpells, _context->SpellsWithActiveBonus,
                                              _context->SpellBeingReplaced, _context->BattleRestriction);
                           view->Show(true);
                           completed();
                       }});
}

void SpellListController::LoadSpellListView(Callback<void(Ref<SpellListView>)> viewLoaded) {
    LoadView<SpellListView>(viewLoaded, false);
}

void SpellListController::HandleDispatchAction(DSpellListViewAction action) {
    if (!_context) {
        return;
    }
    const uint64_t spellId = action.SpellDefinitionId;
    const auto hasId = [spellId](const Message<Serverproto::Spell>& spell) {
        return spell && spell->definition_id() == spellId;
    };
    // Ineligible spells are listed and can be tapped, so the tap has to be checked here; it leaves
    // the picker open.
    const bool isIneligible = _context->IneligibleSpells && Lists::Any(*_context->IneligibleSpells, hasId);
    // The lookup covers only the eligible list. For an id found only among the ineligible spells
    // the evaluator gets the default value, but isIneligible already keeps the popup open in that
    // case.
    const bool isNoLongerEligible = BattleRestrictionEvaluator::IsSpellNoLongerEligibleForSquad(
        Lists::FindOrDefault(OrNone(_context->Spells), hasId), _context->SpellBeingReplaced,
        OrNone(_context->SelectedSpells), _context->BattleRestriction);
    if (!isIneligible && !isNoLongerEligible) {
        Close();
    }
}

void SpellListView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _dispatchSystem->Register(this);
    Fields().ScrollRect->Initialize<SpellListItem>({this, &SpellListView::BindListItem},
                                                   {this, &SpellListView::InitializeListItem});
}

void SpellListView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().ScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void SpellListView::SetSpellList(std::shared_ptr<const Spells> spells,
                                 std::shared_ptr<const Spells> selectedSpells,
                                 std::shared_ptr<const Spells> ineligibleSpells,
                                 std::shared_ptr<const Spells> activeBonusSpells,
                                 const Message<Serverproto::Spell>& spellBeingReplaced,
                                 const Gamedata::BattleRestriction* battleRestriction) {
    // The lists and the restriction are stored before the count is set, because BindListItem reads
    // them as rows are bound.
    _spells = std::move(spells);
    _selectedSpells = std::move(selectedSpells);
    _ineligibleSpells = std::move(ineligibleSpells);
    _activeBonusSpells = std::move(activeBonusSpells);
    _spellBeingReplaced = spellBeingReplaced;
    _battleRestriction = battleRestriction;
    // One row for each spell of both lists: 5 eligible and 2 ineligible spells give 7 rows.
    Fields().ScrollRect->SetDataCount(CountOf(_spells) + CountOf(_ineligibleSpells));
}

void SpellListView::InitializeListItem(const Ref<SpellListItem>& listItem) {
    listItem->Initialize(WidgetDependencies(), Fields().ScrollRect);
}

void SpellListView::BindListItem(const Ref<SpellListItem>& listItem, int index) {
    // Maps one row index onto two lists. With 5 eligible and 2 ineligible spells, index 4 is the
    // last eligible one, index 5 becomes ineligibleIndex 0, and index 7 becomes 2, which is out of
    // range and leaves the row alone.
    const bool eligible = index < CountOf(_spells);
    const int ineligibleIndex = index - CountOf(_spells);
    if (!eligible && !IsValidIndex(OrNone(_ineligibleSpells), ineligibleIndex)) {
        return;
    }
    const Message<Serverproto::Spell>& spell =
        eligible ? (*_spells)[static_cast<size_t>(index)]
                 : (*_ineligibleSpells)[static_cast<size_t>(ineligibleIndex)];
    listItem->SetSpell(spell);
    listItem->SetEligible(eligible);
    // Separate from SetEligible: that tells which list the spell came from, while this depends on
    // the spells already selected and the one being replaced.
    listItem->SetSpellIsNoLongerEligible(BattleRestrictionEvaluator::IsSpellNoLongerEligibleForSquad(
        spell, _spellBeingReplaced, OrNone(_selectedSpells), _battleRestriction));
    listItem->SetSelected(HoldsDefinition(_selectedSpells, spell->definition_id()));
    listItem->SetActiveBonusEnabled(HoldsDefinition(_activeBonusSpells, spell->definition_id()));
}

void SpellListView::HandleDispatchAction(DSpellListItemAction action) {
    // Other lists may send the same action, so only taps from this view's own scroll rect are
    // passed on.
    if (action.OwnerIdentifier == Fields().ScrollRect) {
        _dispatchSystem->Dispatch(DSpellListViewAction{action.SpellDefinitionId});
    }
}

Ref<RectTransform> SpellListView::GetDynamicPointAtObject(std::string_view pointAtId) {
    // Resolves a single id, the first spell not yet selected; other ids and an empty eligible list
    // give null.
    if (pointAtId != "*first_unselected" || CountOf(_spells) == 0) {
        return nullptr;
    }
    int index = 0;
    // Without a selection list the first row is the answer. Otherwise -1 stands for not found: if
    // the first two of three spells are selected the index is 2, and if all three are, the result
    // is null. Ineligible spells are not considered.
    if (_selectedSpells) {
        index = -1;
        for (int candidate = 0; candidate < CountOf(_spells); ++candidate) {
            if (!HoldsDefinition(_selectedSpells,
                                 (*_spells)[static_cast<size_t>(candidate)]->definition_id())) {
                index = candidate;
                break;
            }
        }
        if (index < 0) {
            return nullptr;
        }
    }
    // Scrolls before asking for the row, so that the target is brought into view first. GetItem
    // may still give none, and null is returned then.
    Fields().ScrollRect->GoToIndex(index);
    const Ref<WrappedScrollRectListItem> row = Fields().ScrollRect->GetItem(index);
    return row ? row->GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace Taviolo
