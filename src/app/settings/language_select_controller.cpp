/*
 * Marks the current language once the popup's view has loaded, then waits for a choice. Choosing
 * the current language only closes the popup; another one resets the dynamic font atlases, sets
 * the language, forces a content fetch and enters the home state.
 */
#include "app/settings/language_select_controller.h"

#include "app/services/fetch_content_job.h"
#include "app/settings/language_select_view.h"
#include "engine/core/enum.h"
#include "framework/fonts/text_render_extensions.h"
#include "framework/localization/game_language_manager.h"
#include "framework/states/game_state_machine.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

class HomeGameState;

REGISTER_TYPE(LanguageSelectController);

void LanguageSelectController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<LanguageSelectView>({this, [this, completed](const Ref<LanguageSelectView>& view) {
                                      view->MarkCurrentLanguage(_gameLanguageManager->Language());
                                      completed();
                                  }});
}

void LanguageSelectController::HandleDispatchAction(DLanguageSelectAction action) {
    if (action.Language == _gameLanguageManager->Language()) {
        Close();
        return;
    }
    TextRenderExtensions::ResetDynamicFontAtlasAssets();
    _gameLanguageManager->SetLanguage(action.Language);
    // Both requests come before EnterState below, since they apply to the next transition and that
    // call starts it.
    FetchContentJob::s_forceFetch = FetchableContent::All;
    _gameStateMachine->ForceContentFetchNextTransition();
    _kelvoSdkController->SetUserAttribute("LANGUAGE", EnumToString(action.Language));
    EnterState<HomeGameState>();
}

}  // namespace Taviolo
