/*
 * Shows a popup with the icon, descriptions and header of a set of battle mutators. The controller
 * keeps the context, loads the view and fills it from whichever mutator list the context holds,
 * then reports completion. Both list types share one template for their descriptions.
 */
#include "events/arena/mutators/active_mutator_pop_up_controller.h"

#include "events/arena/mutators/active_mutator_pop_up_view.h"

namespace Taviolo {

REGISTER_TYPE(ActiveMutatorPopUpController);
REGISTER_VIEW(ActiveMutatorPopUpView);

void ActiveMutatorPopUpController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _currentContext = Cast<Context>(context);
    // A context of another type loads no view, but completion is still reported so the caller is
    // not left waiting.
    if (!_currentContext) {
        completed();
        return;
    }
    // The callback holds its own reference, so it does not depend on _currentContext when the view
    // arrives.
    const Ref<Context> shown = _currentContext;
    LoadView<ActiveMutatorPopUpView>({this, [shown, completed](const Ref<ActiveMutatorPopUpView>& view) {
                                          if (shown->LtaMutators) {
                                              view->SetData(*shown->LtaMutators);
                                          } else if (shown->Mutators) {
                                              view->SetData(*shown->Mutators);
                                          }
                                          // The header is set whichever list was given, and
                                          // completion comes last, once the content is in place.
                                          view->SetHeader(shown->HeaderStringKey);
                                          completed();
                                      }});
}

void ActiveMutatorPopUpView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().MutatorIcon->Initialize(WidgetDependencies());
}

void ActiveMutatorPopUpView::ViewShuttingDown() {
    // Mirrors the loading order: the icon is shut down before the base view.
    Fields().MutatorIcon->Shutdown();
    APopupView::ViewShuttingDown();
}

void ActiveMutatorPopUpView::SetData(const LtaBattleMutatorIcon::ArenaMutators& mutators) {
    Fields().MutatorIcon->SetData(mutators);
    SetDescriptions(mutators);
}

void ActiveMutatorPopUpView::SetData(const LtaBattleMutatorIcon::BattleMutators& mutators) {
    Fields().MutatorIcon->SetData(mutators);
    SetDescriptions(mutators);
}

template <class TMutators>
void ActiveMutatorPopUpView::SetDescriptions(const TMutators& mutators) {
    // A blank line stands between two descriptions only: a mutator without one adds no empty paragraph.
    std::string text;
    // Null mutators are skipped as well. With descriptions A, none and C the text is A, a blank
    // line, then C; with no description at all the label is cleared.
    for (const auto& mutator : mutators) {
        if (!mutator || mutator->desc_key().empty()) {
            continue;
        }
        if (!text.empty()) {
            text += "\n\n";
        }
        text += _lm->Localize(mutator->desc_key());
    }
    Fields().MutatorDescriptions->SetText(text);
}

void ActiveMutatorPopUpView::SetHeader(std::string_view key) {
    const Ref<Label>& header = Fields().MutatorHeader;
    header->GetSceneObject()->SetActive(!key.empty());
    if (!key.empty()) {
        header->SetText(_lm->Localize(key));
    }
}

}  // namespace Taviolo
