#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// The sandbox sells nothing for real money.
void IapCatalog(World&, const IapCatalogRequest&, IapCatalogResponse&) {}
SANDBOX_RPC("iap_catalog", IapCatalog);

}  // namespace
}  // namespace Taviolo::Sandbox
