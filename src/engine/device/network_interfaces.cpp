/*
 * Lists the machine's network interfaces with their type, state and IP addresses. The system
 * reports one entry per address, so List gathers the entries by name, asking TypeOf once for each
 * new name and AddressOf for every entry.
 */
#include "engine/device/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace Engine::NetworkInterfaces {
namespace {

/// The kernel's hardware type of an Ethernet-like interface, which wireless ones share.
constexpr std::string_view ETHERNET_HARDWARE_TYPE = "1";
/// The number of a hardware type, as the system writes it, with room to spare.
constexpr std::uint64_t HARDWARE_TYPE_MAX_BYTES = 64;

InterfaceType TypeOf(const ifaddrs& entry) {
    if ((entry.ifa_flags & IFF_LOOPBACK) != 0) {
        return InterfaceType::Loopback;
    }
    const std::filesystem::path device = std::filesystem::path("/sys/class/net") / entry.ifa_name;
    std::error_code absent;
    // Wireless is looked for before the hardware type, which would report it as Ethernet. A path
    // that is missing or cannot be checked counts as absent and does not throw.
    if (std::filesystem::exists(device / "wireless", absent) ||
        std::filesystem::exists(device / "phy80211", absent)) {
        return InterfaceType::Wireless80211;
    }
    const std::optional<std::string> type = Files::TryRead(device / "type", HARDWARE_TYPE_MAX_BYTES);
    return type && Strings::Trim(*type) == ETHERNET_HARDWARE_TYPE ? InterfaceType::Ethernet
                                                                  : InterfaceType::Other;
}

// Gives nothing for an entry without an address or of another family, such as the link-layer
// entries that Linux reports; the interface is still listed.
std::optional<UnicastAddress> AddressOf(const sockaddr* address) {
    if (address == nullptr) {
        return std::nullopt;
    }
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address->sa_family == AF_INET) {
        const in_addr& ip = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
        inet_ntop(AF_INET, &ip, text.data(), text.size());
        // The address is in network byte order, so it is converted before its top byte is
        // compared. Everything that starts with 127 counts as loopback, whereas IPv6 has a single
        // such address.
        const bool isLoopback = (ntohl(ip.s_addr) >> 24) == IN_LOOPBACKNET;
        return UnicastAddress{.Text = text.data(), .IsIPv4 = true, .IsLoopback = isLoopback};
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        inet_ntop(AF_INET6, &ip, text.data(), text.size());
        return UnicastAddress{.Text = text.data(), .IsLoopback = IN6_IS_ADDR_LOOPBACK(&ip) != 0};
    }
    return std::nullopt;
}

}  // namespace

std::vector<NetworkInterface> List() {
    ifaddrs* entries = nullptr;
    // A failure looks the same to the caller as a machine without interfaces.
    if (getifaddrs(&entries) != 0) {
        return {};
    }
    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = entries; entry != nullptr; entry = entry->ifa_next) {
        // With a link-layer, an IPv4 and an IPv6 entry, "eth0" becomes one interface with two
        // addresses. Its type and status come from the first of them.
        auto found =
            std::ranges::find(interfaces, std::string_view(entry->ifa_name), &NetworkInterface::Name);
        if (found == interfaces.end()) {
            // Both flags are needed: an interface that is switched on but has no cable is up
            // without running, and counts as down.
            const bool isUp = (entry->ifa_flags & (IFF_UP | IFF_RUNNING)) == (IFF_UP | IFF_RUNNING);
            interfaces.push_back({.Name = entry->ifa_name,
                                  .Type = TypeOf(*entry),
                                  .Status = isUp ? OperationalStatus::Up : OperationalStatus::Down});
            // Adding an element may move the vector's storage, so the iterator is taken again
            // before it is used below.
            found = std::prev(interfaces.end());
        }
        if (const std::optional<UnicastAddress> address = AddressOf(entry->ifa_addr)) {
            found->Addresses.push_back(*address);
        }
    }
    // The entries belong to the system's list, so none may be used after this.
    freeifaddrs(entries);
    return interfaces;
}

}  // namespace Engine::NetworkInterfaces
