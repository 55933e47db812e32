#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log.h"
#include "framework/views/shown_to_act_on.h"
#include "framework/views/view_actions.h"
#include "framework/views/view_component.h"
#include "framework/views/widget_dependency_container.h"

/// Declares a view's `SerializedFields`, which extend those of its base class, and `Fields()` to read them:
///
///     VIEW_FIELDS(APopupView) {
///         SERIALIZED(Ref<Label>, TitleLabel);
///     };
#define VIEW_FIELDS(BaseView)                \
    struct SerializedFields;                 \
    SerializedFields& Fields() const {       \
        return FieldsAs<SerializedFields>(); \
    }                                        \
    struct SerializedFields : BaseView::SerializedFields

namespace Tessark {
class AssetRegistry;
}  // namespace Tessark

namespace Tessark::UI {

class FontManager;

/// The classes of depth, lowest drawn first.
enum class ViewDepth { Backdrop, Standard, Hud, Popup, Tutorial, Message, Scrim, System, Debug };

/// A screen, popup or overlay: the logic of one instance of a template. The `ViewController` loads and
/// releases it.
///
/// A released view ends with the frame, like its scene object: every `Ref` to it then tests null, and the
/// callbacks that it owns or holds are gone. So a view and its controller cannot keep each other alive, and a
/// view need not unhook its own buttons.
class AView : public Object, public Loggable<LogCategory::Ui> {
public:
    using SerializedFields = ViewSerializedFields;

    static constexpr float SCREEN_SPACE_Z_SEPARATION = 500.0f;
    static constexpr std::string_view VIEW_BUNDLE_PREFIX = "ui_view_";
    static constexpr const char* DEFAULT_SORTING_LAYER = "Default";
    static constexpr const char* BACKDROP_SORTING_LAYER = "Backdrop";

    virtual ViewDepth Depth() const { return ViewDepth::Standard; }
    virtual RenderMode MainCanvasRenderMode() const { return RenderMode::ScreenSpaceOverlay; }
    virtual bool IgnoreDepthSorting() const { return false; }
    /// A cover of the whole screen, as a scrim, that takes every tap: it stands over the other views of its
    /// depth, so that none of them takes a tap while it is up.
    virtual bool TakesEveryTap() const { return false; }
    /// A popup or a dialog over the screen, under which the scene stands still (see `SceneStill`).
    virtual bool CoversTheScene() const { return false; }
    virtual bool WillHandleBackButton() const { return true; }
    virtual bool CanTriggerContextualMessages() const { return true; }
    virtual bool OverridesContextualMessageInput() const { return false; }

    /// A view that overrides this to share another's template needs no `REGISTER_VIEW` of its own.
    virtual std::string TemplateName() const { return TypeName(); }
    const std::string& TypeName() const { return GetType().Name(); }

    /// Null until the template has loaded.
    Ref<SceneObject> GetSceneObject() const;
    int SortingOrder() const { return _sortingOrder; }
    /// Takes effect with the view controller's next `SortViewDepths`.
    void SetSortingOrder(int sortingOrder) { _sortingOrder = sortingOrder; }
    const Ref<WidgetDependencyContainer>& WidgetDependencies() const { return _widgetDependencyContainer; }

    /// Throws unless `HasFields`, which holds from `ViewAssetLoaded` through `ViewShuttingDown`.
    SerializedFields& Fields() const { return _component->GetSerializedFields(); }
    bool HasFields() const { return static_cast<bool>(_component); }

    virtual bool IsShowing() const;
    void Show(bool show);

    /// Offers the view the back key, and tells whether it took it.
    bool HandleBackButton();

    /// What a tutorial pointer points at: the component in the field of that name, or else the view's own
    /// answer.
    Ref<RectTransform> GetPointAtObject(std::string_view pointAtId);
    Ref<Camera> GetPointAtObjectWorldCamera(std::string_view pointAtId);

    void DispatchAudioPlay(const Ref<Audio::AudioClipGroup>& group);
    void DispatchAudioStop(const Ref<Audio::AudioClipGroup>& group);
    void DispatchMusicPlay(const Ref<Audio::AudioClipGroup>& group);

    void SetMainCanvasDepth();
    void InjectBundledFallbackFont();

    /// The one thing that the view shows for its controls to act on, as it last bound it.
    const ShownToActOn& Shown() const { return _shown; }

protected:
    /// Each is called once, and only for a view whose template has loaded.
    virtual void ViewAssetLoaded() {}
    virtual void ViewShuttingDown() {}

    /// Overrides call these, so that the actions still go out.
    virtual void ViewShown();
    virtual void ViewHidden();

    /// Tells the view's owner, by a `DViewAction`.
    virtual void ProcessBackButton();

    virtual Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId);
    virtual Ref<Camera> GetDynamicPointAtObjectWorldCamera(std::string_view pointAtId);
    virtual void PointAtObjectTriggered([[maybe_unused]] const Ref<RectTransform>& rect) {}

    template <class T>
    T& FieldsAs() const {
        return Require(dynamic_cast<T*>(&Fields()));
    }

    /// Called where the view binds the thing that its controls act on; with no kind, where it shows none.
    void ShowsToActOn(std::string kind, std::string id) { _shown = {std::move(kind), std::move(id)}; }

    /// What is loaded through it is unloaded with the view.
    Inject<AssetRegistry> _assetRegistry{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};
    Inject<FontManager> _fontManager{this};
    Ref<AViewComponent> _component;

private:
    friend class ViewController;

    void Initialize(bool startActive, Action success, Action failure);
    void Shutdown();
    void TakeTemplate(const Ref<SceneObject>& instance);
    void SetUp(bool startActive);
    void LocalizeLabels();

    Ref<WidgetDependencyContainer> _widgetDependencyContainer;
    /// A new view sorts after all others of its class.
    int _sortingOrder = std::numeric_limits<int>::max();
    /// The view's place among those drawn in camera space.
    int _zDepth = 0;
    ShownToActOn _shown;
};

/// A feature's full-screen view.
class AStandardView : public AView {
public:
    ViewDepth Depth() const final { return ViewDepth::Standard; }
};

}  // namespace Tessark::UI
