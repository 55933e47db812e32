#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

/// A control that reports clicks: `button->Clicked.Add({this, &ShopView::OnBuyClicked})`.
class Button : public Selectable, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEvent& event) override;

    Event<> Clicked;
};

}  // namespace Engine
