#pragma once

#include "framework/tessark.h"

namespace Tessark {

namespace UI {

class APopupView;
class AView;

/// A view has taken the back key; its owner answers.
struct DViewAction {
    enum class Type { Back };

    Type ActionType = Type::Back;
    Ref<AView> View{};
};

/// A popup's view asks its controller to close.
struct DPopupViewAction {
    enum class Type { Close };

    Type ActionType = Type::Close;
    Ref<APopupView> View{};
};

struct DViewShownAction {
    Ref<AView> View{};
};

struct DViewHiddenAction {
    Ref<AView> View{};
};

}  // namespace UI

struct DViewReleasedAction {
    Type ViewType{};
};

}  // namespace Tessark
