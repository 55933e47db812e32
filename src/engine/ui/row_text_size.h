#pragma once

#include <string>
#include <utility>

#include "engine/ui/ui_component.h"

namespace Engine {

/// Sits on the name of a choice, a tab or a toggle, so that the names of one row of choices read at one
/// size: each name is measured at the size that it was given, shrunk as far as its words need to fit its
/// box, and every name of the row takes the smallest of those sizes. The choice is the nearest selectable
/// above the name, and its row the choice's parent. A name that someone else sizes anew is measured from
/// that size. Words of another kind that a choice shows beside its name, as a switch's caption beside its
/// Off and On, read at one size with those of their kind alone (`kind`).
class RowTextSize final : public UiComponent {
public:
    /// The size at which the name's words fit its box from its own size; 0 before it is first measured.
    float OwnFit() const { return _ownFit; }
    /// The size that the name was given, before this took it down to its row's.
    float OwnSize() const { return _ownSize; }
    const std::string& Kind() const { return _kind; }
    void SetKind(std::string kind) { _kind = std::move(kind); }

private:
    void OnLateUpdate() override;

    /// The least of the own fits of the names of this one's kind over the choices of its row.
    float RowFit() const;

    SERIALIZED(std::string, _kind);

    /// The size that the name was given, before this took it down to its row's.
    float _ownSize = 0.0f;
    /// The size that this gave the name last.
    float _shownSize = -1.0f;
    float _ownFit = 0.0f;
    std::string _measuredText;
    Vector2 _measuredBox;
};

}  // namespace Engine
