#pragma once

#include <string>

#include "app/kit/pressed/press_event_handler.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

/// One stat of a unit: its icon, name and value, on a background that alternates with the row's place. A
/// finger held on it asks for the stat's description.
class UnitStatListItem final : public WrappedScrollRectListItem {
public:
    struct DData {
        enum class NumberType { Integer = 0, Percentage = 1 };

        DData() = default;
        DData(std::string statName, std::string statDescription, Ref<Sprite> statTexture,
              NumberType typeOfNumber)
            : StatName(std::move(statName)),
              StatDescription(std::move(statDescription)),
              TypeOfNumber(typeOfNumber),
              StatTexture(std::move(statTexture)) {}

        std::string StatName;
        std::string StatDescription;
        double StatValue = 0;
        NumberType TypeOfNumber = NumberType::Integer;
        Ref<Sprite> StatTexture;
    };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;

    void SetStatData(const DData& data);
    /// Whether there is anything to show: a stat of 0 is one that the unit does not have.
    bool IsStatValid() const { return _data.StatValue > 0; }
    const DData& Data() const { return _data; }

private:
    void Pressed();

    Ref<DispatchSystem> _dispatchSystem;
    DData _data;

    SERIALIZED(Color, _evenBgColor, 1, 1, 1, 0.06f);
    SERIALIZED(Color, _oddBgColor, 0, 0, 0, 0.12f);
    SERIALIZED(Ref<Graphic>, _bg);
    SERIALIZED(Ref<Label>, _statNameLabel);
    SERIALIZED(Ref<Label>, _statValueLabel);
    SERIALIZED(Ref<Image>, _statIcon);
    SERIALIZED(Ref<PressEventHandler>, _pressHandler);
};

}  // namespace Taviolo
