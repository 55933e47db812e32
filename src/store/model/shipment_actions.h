#pragma once

#include <string>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The shipments of the last reply, one list shared by the controller and the screen: the screen sorts it and
/// both replace its entries.
class ShipmentList final : public Object {
public:
    std::vector<Message<Serverproto::Shipment>> Shipments;
};

/// The shipment screen: a shipment was selected, or its refresh or buy-all was asked for.
struct DShipmentViewAction {
    enum class Type { ShipmentSelected, PurchaseRefresh, BuyAll };

    Type ActionType{};
    Message<Serverproto::Shipment> Shipment{};
};

/// A shipment row was tapped.
struct DShipmentItemAction {
    enum class Type { Inspect, Purchase };

    Type ActionType{};
    Message<Serverproto::ShipmentItem> ShipmentItem{};
};

/// What the item buy popup hands back for a shipment item: its id.
class ShipmentBuyContext final : public Object {
public:
    explicit ShipmentBuyContext(std::string shipmentItemId) : ShipmentItemId(std::move(shipmentItemId)) {}

    const std::string ShipmentItemId;
};

/// A player without VIP asked to buy a whole shipment.
struct DShipmentViewVipAction {};

/// The details popup of a store pack that a shipment sells asks for that shipment item to be bought.
struct DPurchaseShipmentStorePack {
    std::string ShipmentItemId{};
};

}  // namespace Taviolo
