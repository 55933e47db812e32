/*
 * Keeps a chosen index in step with a caption, and builds the list of options afresh each time it
 * opens. A click leads to `Show`, which lays a clear screen-wide button under the root canvas,
 * then a clipped, scrolling panel, then one row for each option. A row's click hides the list and
 * goes through `SetValue`, which raises `ValueChanged`. `_list` is set only while the list is
 * open, and `Hide` destroys all of it at once.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_graphic.h"

namespace Engine {
namespace {

constexpr int LIST_SORTING_ORDER = 30000;
constexpr Padding ROW_PADDING{.Left = 20.0f, .Right = 20.0f};

Ref<RectTransform> CreateFilledRect(std::string name, const Ref<Transform>& parent, Color color) {
    const Ref<Graphic> graphic = SceneObject::Create(std::move(name), parent)->AddComponent<Graphic>();
    graphic->SetColor(color);
    graphic->GetRectTransform()->Stretch();
    return graphic->GetRectTransform();
}

}  // namespace

REGISTER_TYPE(Dropdown);

void Dropdown::SetOptions(std::vector<std::string> options) {
    // The rows of an open list hold indices into the old options, so the list goes before these
    // change.
    Hide();
    _options = std::move(options);
    // Clamps the old choice to the new options: index 5 becomes 2 when three are left.
    SetValueWithoutNotify(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    std::vector<std::string> all = _options;
    Lists::Append(all, options);
    SetOptions(std::move(all));
}

void Dropdown::SetValue(int index) {
    const int former = _value;
    SetValueWithoutNotify(index);
    // Compares after clamping: with three options and 2 chosen, asking for 9 raises nothing.
    if (_value != former) {
        ValueChanged(_value);
    }
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With no options the upper bound would be -1, below the lower one, which `std::clamp` does
    // not allow; it is raised to 0.
    _value = std::clamp(index, 0, std::max(static_cast<int>(_options.size()) - 1, 0));
    if (_caption) {
        _caption->SetText(_options.empty() ? "" : _options[_value]);
    }
}

void Dropdown::SetCaption(const Ref<TextGraphic>& caption) {
    _caption = caption;
    SetValueWithoutNotify(_value);
}

void Dropdown::Show() {
    const Ref<Canvas> canvas = HostRect().GetCanvas();
    // An open list stays as it is, and the caption is required because each row clones it.
    if (_list || !canvas || !_caption || _options.empty() || !IsActiveAndEnabled()) {
        return;
    }
    // Covers the screen, so that a tap beside the list closes it and does nothing else.
    const Ref<RectTransform> screen =
        CreateFilledRect("Dropdown List", canvas->RootCanvas()->GetTransform(), Color::Clear());
    _list = screen->GetSceneObject();
    const Ref<Canvas> overlay = _list->AddComponent<Canvas>();
    overlay->SetOverrideSorting(true);
    overlay->SetSortingOrder(LIST_SORTING_ORDER);
    _list->AddComponent<GraphicRaycaster>();
    // Held weakly, since the list hangs under the root canvas and not under this control.
    _list->AddComponent<Button>()->Clicked.Add({Weak{this}, &Dropdown::Hide});

    const Ref<RectTransform> content = CreatePanel(screen);
    for (int index = 0; index < std::ssize(_options); ++index) {
        CreateRow(content, index);
    }
}

void Dropdown::Hide() {
    // `_list` is emptied before the object is destroyed, so a second call finds nothing to do.
    if (const Ref<SceneObject> list = std::exchange(_list, nullptr)) {
        list->Destroy();
    }
}

void Dropdown::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) {
        Show();
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // Brings a loaded index into range and writes its text to the caption.
    SetValueWithoutNotify(_value);
}

void Dropdown::OnDisable() {
    // The list is no child of this object, so disabling the control would otherwise leave it on
    // the screen.
    Hide();
    Selectable::OnDisable();
}

// The panel opens on the side that has room for it. Gives the content that takes the rows.
Ref<RectTransform> Dropdown::CreatePanel(const Ref<RectTransform>& screen) {
    const Rect own = HostRect().BoundsIn(*screen);
    const Rect& area = screen->GetRect();
    const float rowHeight = HostRect().Height();
    const float contentHeight = rowHeight * static_cast<float>(_options.size());
    const float wantedHeight = std::min(contentHeight, rowHeight * static_cast<float>(_visibleRows));
    const float roomBelow = own.y - area.y;
    const float roomAbove = area.YMax() - own.YMax();
    // Down is preferred unless it would show less than up. With 400 wanted, 150 below and 300
    // above, 150 is less than 300, so the panel opens upwards and is 300 high.
    const bool opensDown = roomBelow >= std::min(wantedHeight, roomAbove);

    const Ref<RectTransform> panel = CreateFilledRect("Panel", screen, _listColor);
    panel->SetInsetAndSize(Edge::Left, own.x - area.x, own.width);
    // The inset runs from the screen's edge across the room on the other side and the control
    // itself, so that the panel starts exactly where the control ends.
    panel->SetInsetAndSize(opensDown ? Edge::Top : Edge::Bottom,
                           own.height + (opensDown ? roomAbove : roomBelow),
                           std::min(wantedHeight, opensDown ? roomBelow : roomAbove));
    panel->GetSceneObject()->AddComponent<RectMask>();

    const Ref<RectTransform> content = CreateFilledRect("Content", panel, Color::Clear());
    content->SetInsetAndSize(Edge::Top, 0.0f, contentHeight);
    const Ref<ScrollView> scrollView = panel->GetSceneObject()->AddComponent<ScrollView>();
    scrollView->SetMovementType(ScrollView::MovementType::Clamped);
    scrollView->SetContent(content);
    const auto lastIndex = static_cast<float>(_options.size() - 1);
    // Scrolls towards the chosen row: the position is 1 for the first option and 0 for the last,
    // so index 1 of five gives 0.75.
    scrollView->SetVerticalNormalizedPosition(1.0f -
                                              Math::InverseLerp(0.0f, lastIndex, static_cast<float>(_value)));
    return content;
}

void Dropdown::CreateRow(const Ref<RectTransform>& content, int index) {
    const float height = HostRect().Height();
    const Ref<RectTransform> row =
        CreateFilledRect(_options[index], content, index == _value ? _chosenRowColor : _listColor);
    row->SetInsetAndSize(Edge::Top, height * static_cast<float>(index), height);
    const Ref<Button> button = row->GetSceneObject()->AddComponent<Button>();
    button->Clicked.Add({Weak{this}, &Dropdown::Hide});
    // The index is copied into the handler, as the loop that made the row is over by the time of a
    // click.
    button->Clicked.Add({Weak{this}, [this, index] { SetValue(index); }});

    const Ref<TextGraphic> label = Clone(_caption, row);
    label->GetRectTransform()->Stretch(ROW_PADDING);
    label->SetText(_options[index]);
}

}  // namespace Engine
