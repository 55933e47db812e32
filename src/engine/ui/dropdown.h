#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

class TextGraphic;

/// A control that shows one of several texts, and on a click a list to choose from. The rows of the list
/// are copies of the caption.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }

    /// The index of the chosen option; 0 when there are none.
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    const Ref<TextGraphic>& Caption() const { return _caption; }
    void SetCaption(const Ref<TextGraphic>& caption);

    /// The open list, if any. Its rows are named for their options.
    const Ref<SceneObject>& OpenList() const { return _list; }
    void Show();
    void Hide();

    void OnPointerClick(PointerEvent& event) override;

    Event<int> ValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<RectTransform> CreatePanel(const Ref<RectTransform>& screen);
    void CreateRow(const Ref<RectTransform>& content, int index);

    SERIALIZED(std::vector<std::string>, _options);
    SERIALIZED(int, _value);
    SERIALIZED_OPTIONAL(Ref<TextGraphic>, _caption);
    SERIALIZED(int, _visibleRows, 8);
    SERIALIZED(Color, _listColor, 0.11f, 0.13f, 0.2f);
    SERIALIZED(Color, _chosenRowColor, 0.24f, 0.33f, 0.55f);
    Ref<SceneObject> _list;
};

}  // namespace Engine
