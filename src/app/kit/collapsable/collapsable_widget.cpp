/*
 * Builds sections that open and close under a title bar, and stacks them in a container. Entries
 * are placed one below the other while a running height is kept, and from that height and a share
 * between open and closed the section's height, the slide of its content and the arrow's angle are
 * worked out. A tap announces the new state and then animates to it, while code can set the state
 * at once. The layout makes, numbers and removes the sections.
 */
#include "app/kit/collapsable/collapsable_widget.h"

#include "engine/ui/canvas.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

namespace {

constexpr float TOGGLE_DURATION_S = 0.2f;
constexpr float EXPANDED_ARROW_DEGREES = -90.0f;

}  // namespace

REGISTER_TYPE(CollapsableWidget);

void CollapsableWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies, uint32_t layoutIndex) {
    _widgetDependencyContainer = dependencies;
    _layoutIndex = layoutIndex;
    EngineUtil::SetActive(_textObjectPrefab, false);
    EngineUtil::SetActive(_richElementPrefab, false);
    // One tween serves both directions: forwards it closes the section, backwards it opens it.
    _collapse =
        Tweens::Count(0.0f, 1.0f, TOGGLE_DURATION_S, {Weak{this}, &CollapsableWidget::ShowCollapsedBy})
            ->Reusable();
    ShowCollapsedBy(0.0f);
    // Must follow the call above, which would leave the top padding in the height of a section
    // that has no entries yet.
    GetComponent<RectTransform>()->SetHeight(_titleAreaHeight);
    _titleButton->Clicked.Set({this, &CollapsableWidget::WidgetClicked});
}

void CollapsableWidget::Shutdown() {
    Clear();
    KillTween(_collapse);
    _titleButton->Clicked.Clear();
}

void CollapsableWidget::Clear() {
    // Rich entries are in both lists, and are shut down here before the second loop destroys their
    // objects.
    for (const Ref<CollapsableRichElement>& rich : std::exchange(_currentRichElements, {})) {
        if (rich) {
            rich->Shutdown();
        }
    }
    for (const Ref<RectTransform>& entry : std::exchange(_currentContent, {})) {
        if (entry) {
            entry->GetSceneObject()->Destroy();
        }
    }
    _currentHeight = 0.0f;
}

void CollapsableWidget::SetTitleLocKey(std::string_view key) {
    SetTitleText(Localize(key));
}

void CollapsableWidget::SetTitleText(std::string_view text) {
    _title->SetText(text);
}

void CollapsableWidget::AddLocKeyElement(std::string_view key) {
    AddTextElement(Localize(key));
}

void CollapsableWidget::AddTextElement(std::string_view text) {
    const Ref<Label> label = Clone(_textObjectPrefab, _contentArea);
    label->SetText(text);
    const Ref<RectTransform> entry = label->GetComponent<RectTransform>();
    entry->SetHeight(label->PreferredHeight());
    PlaceEntry(entry);
}

void CollapsableWidget::AddRichElement(const IRichDescriptionModel& model) {
    const Ref<CollapsableRichElement> element = Clone(_richElementPrefab, _contentArea);
    element->Initialize(_widgetDependencyContainer);
    element->SetContent(Localize(model.TitleKey()), Localize(model.DescriptionKey()), model.IconPath());
    _currentRichElements.push_back(element);
    PlaceEntry(element->GetComponent<RectTransform>());
}

void CollapsableWidget::SetContentCollapsedByDefault(bool collapsed) {
    // The tween is moved along with the display, so that the next toggle starts from this state.
    _collapse->Seek(collapsed ? TOGGLE_DURATION_S : 0.0f);
    ShowCollapsedBy(collapsed ? 1.0f : 0.0f);
    _contentVisible = !collapsed;
    Announce(_contentVisible);
}

void CollapsableWidget::ShowContent(bool show) {
    // Changes as the animation starts, not as it ends, so a tap halfway turns the section back.
    _contentVisible = show;
    if (show) {
        _collapse->PlayBackwards();
    } else {
        _collapse->PlayForward();
    }
}

void CollapsableWidget::WidgetClicked() {
    // Announced before the toggle flips the flag, hence the negation: a tap on an open section
    // reports `Collapsed`.
    Announce(!_contentVisible);
    if (_collapse) {
        ToggleContent();
    }
}

void CollapsableWidget::Announce(bool isExpanded) const {
    using enum DCollapsableWidgetAction::Type;
    _widgetDependencyContainer->DispatchSystem()->Dispatch(
        DCollapsableWidgetAction{isExpanded ? Expanded : Collapsed, _layoutIndex});
}

std::string CollapsableWidget::Localize(std::string_view key) const {
    return _widgetDependencyContainer->LocManager()->Localize(key);
}

// With a spacing of 10, entries 40 and 60 high land at 0 and -50, and the content becomes 120
// high, as the spacing after the last one counts too.
void CollapsableWidget::PlaceEntry(const Ref<RectTransform>& entry) {
    entry->GetSceneObject()->SetActive(true);
    entry->SetAnchoredPosition({0.0f, -_currentHeight});
    _currentContent.push_back(entry);
    _currentHeight += _itemSpacing + entry->Height();
    _contentArea->SetHeight(_currentHeight);
    ShowCollapsedBy(_contentVisible ? 0.0f : 1.0f);
}

void CollapsableWidget::ShowCollapsedBy(float share) {
    // With 200 of content, a title of 80 and a padding of 30, the height goes from 310 at share 0
    // through 180 at 0.5 to 50 at 1. Meanwhile the content moves up by its full 200 and the arrow
    // turns from -90 degrees to 0.
    const float expandedHeight = _currentHeight + _titleAreaHeight + _topPadding;
    GetComponent<RectTransform>()->SetHeight(
        Math::Lerp(expandedHeight, _titleAreaHeight - _topPadding, share));
    _contentArea->SetAnchoredPosition({0.0f, _currentHeight * share});
    _toggleArrow->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, EXPANDED_ARROW_DEGREES * (1.0f - share)});
}

void CollapsableWidgetLayout::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                         const Ref<CollapsableWidget>& collapsableWidgetTemplate,
                                         const Ref<SceneObject>& widgetContainer) {
    _dependencies = dependencies;
    _collapsableWidgetTemplate = collapsableWidgetTemplate;
    _widgetContainer = widgetContainer;
}

Ref<CollapsableWidget> CollapsableWidgetLayout::AddWidget() {
    const Ref<CollapsableWidget> widget = Clone(_collapsableWidgetTemplate, _widgetContainer->GetTransform());
    widget->GetSceneObject()->SetActive(true);
    // Its entries are measured for its width, which the container's layout gives it.
    Canvas::ForceUpdate();
    // The count is read before the section joins the list, so the first gets 0, and numbering
    // starts over after `ClearData`.
    widget->Initialize(_dependencies, WidgetCount());
    return _collapsableWidgets.emplace_back(widget);
}

/// The sections of a cleared layout are never shown again, so they go instead of lying hidden in the
/// container.
void CollapsableWidgetLayout::ClearData() {
    for (const Ref<CollapsableWidget>& widget : std::exchange(_collapsableWidgets, {})) {
        if (widget) {
            widget->Shutdown();
            widget->GetSceneObject()->SetActive(false);
            widget->GetSceneObject()->Destroy();
        }
    }
}

}  // namespace Taviolo
