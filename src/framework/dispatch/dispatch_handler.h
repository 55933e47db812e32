#pragma once

#include "framework/tessark.h"

namespace Tessark {

/// Receives the actions of exactly the type `T`, once its object is registered with the `DispatchSystem`.
template <class T>
class IDispatchHandler {
public:
    virtual void HandleDispatchAction(T action) = 0;

protected:
    ~IDispatchHandler() = default;
};

/// Lists the actions that a class handles, besides those of its bases:
///
///     class Wallet : public Object, public Handles<DEarnAction, DSpendAction> {
///         void HandleDispatchAction(DEarnAction action) override;
///         void HandleDispatchAction(DSpendAction action) override;
///     };
template <class... Actions>
class Handles : public IDispatchHandler<Actions>... {
protected:
    ~Handles() = default;
};

}  // namespace Tessark
