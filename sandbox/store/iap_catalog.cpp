#include "sandbox/store/iap_catalog.h"

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"

namespace Taviolo::Sandbox {
namespace {

void IapCatalog(World&, const IapCatalogRequest&, IapCatalogResponse& response) {
    for (const IapProduct& product : IAP_PRODUCTS) {
        IapCatalogEntry& entry = *response.add_products();
        entry.set_product_id(product.Id);
        entry.set_price_usd(static_cast<float>(product.PriceUsd));
    }
}
SANDBOX_RPC("iap_catalog", IapCatalog);

/// A transaction that comes again succeeds, so that the client can consume it, but is granted only once.
void BuyStoreItem(World& world, const BuyStoreItemRequest& request, BuyStoreItemResponse& response) {
    const auto* product = std::ranges::find(IAP_PRODUCTS, request.iap_product_id(), &IapProduct::Id);
    RefuseUnless(product != std::end(IAP_PRODUCTS) &&
                 request.iap_validation_request_body() == ProofOf(request.iap_transaction_id()));
    if (world.Number("store.granted." + request.iap_transaction_id())++ == 0) {
        Grant(world, response.mutable_inventory_delta(), world.GemsId(), product->Gems);
    }
}
SANDBOX_RPC("buy_store_item", BuyStoreItem);

}  // namespace
}  // namespace Taviolo::Sandbox
