#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/kit/collapsable/collapsable_rich_element.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Taviolo {

/// A section has opened or closed.
struct DCollapsableWidgetAction {
    enum class Type { Collapsed, Expanded };

    Type ActionType = Type::Collapsed;
    uint32_t LayoutIndex = 0;
};

/// A section whose entries slide under its title bar, and out again, as that is tapped. It sets its own
/// height, so the column that holds it needs `control-child-height="false"`.
class CollapsableWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, uint32_t layoutIndex);
    void Shutdown();
    /// Removes all entries.
    void Clear();

    void SetTitleLocKey(std::string_view key);
    void SetTitleText(std::string_view text);
    void AddLocKeyElement(std::string_view key);
    void AddTextElement(std::string_view text);
    void AddRichElement(const IRichDescriptionModel& model);

    /// Takes that state at once, and announces it. Call it after the entries have been added.
    void SetContentCollapsedByDefault(bool collapsed);
    /// Both animate, and announce nothing.
    void ShowContent(bool show);
    void ToggleContent() { ShowContent(!_contentVisible); }

private:
    void WidgetClicked();
    void Announce(bool isExpanded) const;
    std::string Localize(std::string_view key) const;
    void PlaceEntry(const Ref<RectTransform>& entry);
    /// From 0, expanded, to 1.
    void ShowCollapsedBy(float share);

    SERIALIZED(Ref<Label>, _textObjectPrefab);
    SERIALIZED(Ref<CollapsableRichElement>, _richElementPrefab);
    SERIALIZED(Ref<RectTransform>, _contentArea);
    SERIALIZED(float, _itemSpacing);
    SERIALIZED(Ref<Label>, _title);
    SERIALIZED(float, _titleAreaHeight);
    SERIALIZED(float, _topPadding, 30.0f);
    SERIALIZED(Ref<Button>, _titleButton);
    SERIALIZED(Ref<Image>, _toggleArrow);

    Ref<WidgetDependencyContainer> _widgetDependencyContainer;
    std::vector<Ref<CollapsableRichElement>> _currentRichElements;
    std::vector<Ref<RectTransform>> _currentContent;
    Ref<Tween> _collapse;
    float _currentHeight = 0.0f;
    bool _contentVisible = true;
    uint32_t _layoutIndex = 0;
};

/// Stacks sections, which it makes from one archetype and numbers from 0.
class CollapsableWidgetLayout {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    const Ref<CollapsableWidget>& collapsableWidgetTemplate,
                    const Ref<SceneObject>& widgetContainer);
    void Shutdown() { ClearData(); }

    Ref<CollapsableWidget> AddWidget();
    int WidgetCount() const { return static_cast<int>(_collapsableWidgets.size()); }
    /// Removes all sections.
    void ClearData();

private:
    Ref<WidgetDependencyContainer> _dependencies;
    Ref<CollapsableWidget> _collapsableWidgetTemplate;
    Ref<SceneObject> _widgetContainer;
    std::vector<Ref<CollapsableWidget>> _collapsableWidgets;
};

}  // namespace Taviolo
