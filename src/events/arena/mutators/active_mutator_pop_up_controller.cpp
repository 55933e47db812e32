#include "events/arena/mutators/active_mutator_pop_up_controller.h"

#include "events/arena/mutators/active_mutator_pop_up_view.h"

namespace Taviolo {

REGISTER_TYPE(ActiveMutatorPopUpController);
REGISTER_VIEW(ActiveMutatorPopUpView);

void ActiveMutatorPopUpController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _currentContext = Cast<Context>(context);
    if (!_currentContext) {
        completed();
        return;
    }
    const Ref<Context> shown = _currentContext;
    LoadView<ActiveMutatorPopUpView>({this, [shown, completed](const Ref<ActiveMutatorPopUpView>& view) {
                                          if (shown->LtaMutators) {
                                              view->SetData(*shown->LtaMutators);
                                          } else if (shown->Mutators) {
                                              view->SetData(*shown->Mutators);
                                          }
                                          view->SetHeader(shown->HeaderStringKey);
                                          completed();
                                      }});
}

void ActiveMutatorPopUpView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().MutatorIcon->Initialize(WidgetDependencies());
}

void ActiveMutatorPopUpView::ViewShuttingDown() {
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
    std::string text;
    for (size_t i = 0; i < mutators.size(); ++i) {
        if (!mutators[i] || mutators[i]->desc_key().empty()) {
            continue;
        }
        text += _lm->Localize(mutators[i]->desc_key());
        if (i + 1 < mutators.size()) {
            text += "\n\n";
        }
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
