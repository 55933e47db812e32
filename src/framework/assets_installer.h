#pragma once

#include "framework/tessark.h"

namespace Tessark {

/// Binds the asset system in the project container. It needs the `DispatchSystem`, the `HttpService` and the
/// `Procrastinator`, and for its prompt the texts and the system dialogs.
void InstallAssets(Container& container);

}  // namespace Tessark
