/*
 * Shows a campaign's info text and icons in a popup, with a guide pointing at it when the context
 * asks for one. Initialize gathers the loads as jobs and finishes when they are done, so the guide
 * is placed once the popup's anchor exists. The view keeps one asset registry for each icon slot:
 * made when its asset loads, filled by SetData and unloaded on its way down. Shutdown tells the
 * rest of the game that the popup closed and leaves the guide to finish its effect.
 */
#include "pve/campaign/popups/campaign_info_popup_controller.h"

#include "app/kit/tween_util.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/jobs/job_executor.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/seeker_view.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/popups/campaign_info_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(CampaignInfoPopupController);
REGISTER_VIEW(CampaignInfoPopupView);

void CampaignInfoPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // The context may stay null after this, so Shutdown must do without it.
    if (!_context || _context->Campaign == nullptr) {
        Close();
        completed();
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    if (_context->ShowSeeker) {
        jobs->Add({Weak{this}, [this](Action loaded) {
                       _viewController->Load<SeekerView>({this,
                                                          [this, loaded](const Ref<SeekerView>& seeker) {
                                                              _seekerView = seeker;
                                                              loaded();
                                                          }},
                                                         {this, &CampaignInfoPopupController::IsShutdown},
                                                         false, nullptr, loaded);
                   }});
    }
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadView<CampaignInfoPopupView>(
                       {this, [this, loaded](const Ref<CampaignInfoPopupView>& view) {
                            // The popup is filled before its job reports that it is done, so its
                            // text is in place by the time completed is called.
                            view->SetData(*_context->Campaign);
                            loaded();
                        }});
               }});
    jobs->Execute({this, [this, completed] {
                       const auto view = GetView<CampaignInfoPopupView>();
                       // The guide needs the popup's view for its anchor as well as its own, and
                       // either may be absent here. Missing constants give it empty data instead
                       // of stopping the popup.
                       if (_context->ShowSeeker && _seekerView && view) {
                           _seekerView->Show(true);
                           _seekerView->Configure(
                               OrEmpty(OrEmpty(_gamedataDc->GetConstants()).CampaignInfoSeekerData()),
                               view->SeekerAnchor());
                       }
                       completed();
                   }});
}

void CampaignInfoPopupController::Shutdown() {
    // Emptying the member first means that a later tick no longer drives the guide and a second
    // Shutdown would not release it again.
    if (const Ref<SeekerView> seeker = std::exchange(_seekerView, nullptr)) {
        // The guide vanishes with its own effect, and its view goes once that has played out.
        seeker->DisappearAndHideView();
        // The delay comes from the guide's own layout; without fields to read it from, the delay
        // is 0.
        const float disappearS = seeker->HasFields() ? seeker->Fields().DisappearHideDelayS : 0.0f;
        // The delayed call holds its own references to the controller of views and to the guide,
        // not to this popup, which may be gone by the time it runs.
        const Ref<ViewController> views = _viewController;
        _procrastinator->Delay({seeker, [views, seeker] { views->Release(seeker); }}, disappearS);
    }
    // Sent on each shutdown, whether or not a guide was shown.
    _dispatchSystem->Dispatch(DCampaignInfoPopupClosed{});
    APopupController::Shutdown();
}

void CampaignInfoPopupController::TickUpdate() {
    APopupController::TickUpdate();
    if (_seekerView && _seekerView->IsShowing()) {
        _seekerView->TickUpdate();
    }
}

void CampaignInfoPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // The registries line up with the icon slots by index, which SetData relies on, so it must not
    // run before this.
    for (size_t index = 0; index < Fields().Icons.size(); ++index) {
        _iconRegistries.push_back(WidgetDependencies()->CreateNewSingleAssetRegistry());
    }
}

void CampaignInfoPopupView::ViewShuttingDown() {
    // The textures are unloaded before the references to their registries are dropped.
    for (const Ref<SingleAssetRegistry>& registry : _iconRegistries) {
        registry->Unload();
    }
    _iconRegistries.clear();
    APopupView::ViewShuttingDown();
}

void CampaignInfoPopupView::SetData(const Gamedata::Campaign& campaign) {
    SerializedFields& fields = Fields();
    const Gamedata::CampaignInfo& info = OrEmpty(campaign.Info());
    const auto icons = List(info.Icons());
    // Exactly one of the two contents is active, by whether the campaign has icons.
    EngineUtil::SetActive(fields.NoIconsContent, icons.empty());
    EngineUtil::SetActive(fields.IconsContent, !icons.empty());
    std::string text;
    for (const std::string_view line : List(info.InfoString())) {
        text += _lm->Localize(line);
        text += '\n';
    }
    fields.IconsText->SetText(text);
    fields.Title->SetText(_lm->Localize("CAMPAIGN_INFO", _lm->Localize(Str(campaign.NameKey()))));
    // The text and title are set by now. The icon slots are left as they are, since their content
    // has just been switched off.
    if (icons.empty()) {
        return;
    }
    // Goes over the slots of the layout, not the icons of the campaign. With 4 slots and 2 icons,
    // slots 0 and 1 are filled and the other two hidden; with 6 icons the last two are not shown.
    for (int slot = 0; slot < static_cast<int>(fields.Icons.size()); ++slot) {
        const Icon& icon = fields.Icons[slot];
        const bool shown = slot < icons.size();
        EngineUtil::SetActive(icon.Root, shown);
        if (shown) {
            icon.Text->SetText(_lm->Localize(Str(icons[slot]->Label())));
            AssetUtil::LoadTextureAssetIntoRawImage(Str(icons[slot]->IconPath()), _iconRegistries[slot].Get(),
                                                    icon.Image);
        }
    }
}

void CampaignInfoPopupView::ViewShown() {
    APopupView::ViewShown();
    // Showing the popup again replaces a pop-in that may still be running on the same root.
    if (_popIn) {
        _popIn->Kill();
    }
    _popIn = TweenUtil::CreatePopInSequence(Fields().AnimationRoot);
    _popIn->Restart();
}

void CampaignInfoPopupView::ViewHidden() {
    // Stops the pop-in before the base class hides the view, so that it does not go on moving a
    // hidden popup.
    if (_popIn) {
        _popIn->Kill();
    }
    APopupView::ViewHidden();
}

}  // namespace Taviolo
