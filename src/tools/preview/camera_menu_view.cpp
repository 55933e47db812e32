/*
 * Turns the camera menu's controls into dispatched actions, and shows the state that the
 * controller pushes back. The slider and the two toggles send DCameraAction, and a click on a list
 * row sends a Goto with that row's camera. In the other direction the controller calls SetZoom and
 * CameraProxiesChanged. Handlers are added when the view's asset has loaded and removed before the
 * base class shuts down.
 */
#include "tools/preview/camera_menu_view.h"

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tools/preview/camera_controller.h"

namespace Tessark::Vossel {

class Vossel_CameraMenuViewComponent final : public UI::ViewComponent<CameraMenuView> {};
REGISTER_TYPE(Vossel_CameraMenuViewComponent);
REGISTER_TYPE(CameraProxyListItem);

void CameraMenuView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    Fields().ZoomSlider->ValueChanged.Add({this, &CameraMenuView::ZoomChanged});
    // A toggle that goes off sends nothing, so changing from one kind to the other dispatches one
    // action, from the toggle that goes on.
    Fields().RotateToggle->ValueChanged.Add({this, [this](bool isOn) {
                                                 if (isOn) {
                                                     _dispatchSystem->Dispatch(
                                                         DCameraAction(CameraDragAction::Rotate));
                                                 }
                                             }});
    Fields().MoveToggle->ValueChanged.Add({this, [this](bool isOn) {
                                               if (isOn) {
                                                   _dispatchSystem->Dispatch(
                                                       DCameraAction(CameraDragAction::Move));
                                               }
                                           }});
    Fields().CameraProxyList->Initialize<CameraProxyListItem>({this, &CameraMenuView::BindCameraProxy});
    _dispatchSystem->Register(this);
}

void CameraMenuView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().ZoomSlider->ValueChanged.Clear();
    Fields().RotateToggle->ValueChanged.Clear();
    Fields().MoveToggle->ValueChanged.Clear();
    Fields().CameraProxyList->Shutdown();
    AStandardView::ViewShuttingDown();
}

void CameraMenuView::CameraProxiesChanged(const std::vector<Taviolo::VosselCameraInfo>* cameraProxies) {
    // The pointer refers to the caller's own vector, and rows read it when they are bound. The
    // vector must outlive that use, and a change to its size needs another call here.
    _cameraProxies = cameraProxies;
    Fields().CameraProxyList->SetDataCount(static_cast<int>(_cameraProxies->size()), true);
}

void CameraMenuView::SetZoom(float zoomPercent) {
    // The flag keeps a value set by the controller from being dispatched back to it as a Zoom
    // action by ZoomChanged.
    _manuallyUpdatingZoomValue = true;
    Fields().ZoomSlider->SetValue(zoomPercent);
    _manuallyUpdatingZoomValue = false;
}

void CameraMenuView::ZoomChanged(float value) {
    if (!_manuallyUpdatingZoomValue) {
        _dispatchSystem->Dispatch(DCameraAction(DCameraAction::Type::Zoom, nullptr, value));
    }
}

void CameraMenuView::BindCameraProxy(const Ref<UI::WrappedScrollRectListItem>& listItem, int index) {
    const Taviolo::VosselCameraInfo& info = At(*_cameraProxies, index);
    Cast<CameraProxyListItem>(listItem)->SetData(
        info.Name, {this, [this, info] {
                        // The lambda holds its own copy of the info, so a click still works after
                        // the vector has been cleared or has grown.
                        _dispatchSystem->Dispatch(Taviolo::DCameraProxyAction{
                            .Action = Taviolo::DCameraProxyAction::Type::Goto, .CameraInfo = info});
                    }});
}

void CameraMenuView::HandleDispatchAction(DMenuToggleAction action) {
    if (action.ToggledMenu == DMenuToggleAction::MenuType::CameraMenu) {
        Show(!GetSceneObject()->IsActiveSelf());
    }
}

void CameraProxyListItem::SetData(const std::string& name, Action onClick) {
    _envNameLabel->SetText(name);
    // An item can be given data more than once; without the clearing, a click would also run the
    // handlers of its earlier cameras.
    _envButton->Clicked.Clear();
    _envButton->Clicked.Add(std::move(onClick));
}

}  // namespace Tessark::Vossel
