/*
 * Shows a row of modifier icons and the title and description of one of them. SetData picks the
 * first entry to describe; after that a tap dispatches its index to the controller, which calls
 * back into ShowDetails and Choose. Those two are separate steps, so a caller has to make both to
 * keep text and icons in agreement.
 */
#include "pve/raid/important_effects/important_effects_view.h"

#include <iterator>

#include "pve/raid/important_effects/important_effects_controller.h"

namespace Taviolo {

REGISTER_VIEW(ImportantEffectsView);

void ImportantEffectsView::SetData(const std::vector<ImportantMutatorData>& entries) {
    ShowMutators(Fields().EffectWidgets, entries);
    if (!entries.empty()) {
        const auto lastActive =
            std::ranges::find_if(entries.rbegin(), entries.rend(), &ImportantMutatorData::Active);
        ShowDetails(lastActive != entries.rend() ? *lastActive : entries.front());
        // A reverse iterator's distance to rend is its forward index plus one. With entries 0 and
        // 2 of four active, the search stops at 2, the distance is 3 and the index is 2.
        Choose(lastActive != entries.rend() ? static_cast<int>(std::distance(lastActive, entries.rend())) - 1
                                            : 0);
    }
}

void ImportantEffectsView::Choose(int index) {
    for (int each = 0; each < std::ssize(Fields().EffectWidgets); ++each) {
        if (const Ref<Button> button = Fields().EffectWidgets[each]->GetComponent<Button>()) {
            // Enabling all the others also releases the icon that was chosen before.
            button->SetEnabled(each != index);
        }
    }
}

void ImportantEffectsView::ShowDetails(const ImportantMutatorData& entry) {
    const char* format = entry.Active ? "IMPORTANT_EFFECT_ACTIVE_TITLE" : "IMPORTANT_EFFECT_INACTIVE_TITLE";
    Fields().EffectTitle->SetText(_lm->Localize(format, _lm->Localize(entry.TitleKey)));
    Fields().DescriptionText->SetText(_lm->Localize(entry.DescKey));
}

void ImportantEffectsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    for (int index = 0; index < std::ssize(Fields().EffectWidgets); ++index) {
        const Ref<RaidImportantMutatorWidget>& widget = Fields().EffectWidgets[index];
        widget->Initialize(WidgetDependencies());
        if (const Ref<Button> button = widget->GetComponent<Button>()) {
            // The index is captured by value, so each button keeps its own position after the loop
            // has moved on.
            button->Clicked.Add(
                {this, [this, index] { _dispatchSystem->Dispatch(DImportantEffectsViewAction{index}); }});
        }
    }
}

void ImportantEffectsView::ViewShuttingDown() {
    for (const Ref<RaidImportantMutatorWidget>& widget : Fields().EffectWidgets) {
        if (const Ref<Button> button = widget->GetComponent<Button>()) {
            // Removes only this view's handlers, and does so before the widget is shut down.
            button->Clicked.RemoveAllOf(this);
        }
        widget->Shutdown();
    }
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo
