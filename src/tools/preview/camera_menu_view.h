#pragma once

#include <vector>

#include "battle/authoring/camera_proxy_actions.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "tools/preview/vossel_actions.h"

namespace Engine {
class Slider;
class Toggle;
}  // namespace Engine

namespace Tessark::Vossel {

/// The camera menu: the zoom, the kind of drag, and the points of view to jump to.
class CameraMenuView final : public UI::AStandardView, public Handles<DMenuToggleAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Slider>, ZoomSlider);
        SERIALIZED(Ref<Toggle>, RotateToggle);
        SERIALIZED(Ref<Toggle>, MoveToggle);
        SERIALIZED(Ref<UI::WrappedScrollRect>, CameraProxyList);
    };

    /// `cameraProxies` is the controller's own list, which outlives the view.
    void CameraProxiesChanged(const std::vector<Taviolo::VosselCameraInfo>* cameraProxies);
    /// Moves the slider without sending its change back.
    void SetZoom(float zoomPercent);
    void HandleDispatchAction(DMenuToggleAction action) override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ZoomChanged(float value);
    void BindCameraProxy(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);

    bool _manuallyUpdatingZoomValue = false;
    const std::vector<Taviolo::VosselCameraInfo>* _cameraProxies = nullptr;
};

/// One point of view in the camera menu.
class CameraProxyListItem final : public UI::WrappedScrollRectListItem {
public:
    void SetData(const std::string& name, Action onClick);

    SERIALIZED(Ref<UI::Label>, _envNameLabel);
    SERIALIZED(Ref<Button>, _envButton);
};

}  // namespace Tessark::Vossel
