#pragma once

#include <string>
#include <vector>

/// The machine's network interfaces, as the operating system lists them.
namespace Engine::NetworkInterfaces {

enum class InterfaceType { Other, Loopback, Ethernet, Wireless80211 };
enum class OperationalStatus { Down, Up };

struct UnicastAddress {
    /// Dotted for IPv4, in colons for IPv6.
    std::string Text;
    bool IsIPv4 = false;
    bool IsLoopback = false;
};

struct NetworkInterface {
    std::string Name;
    InterfaceType Type = InterfaceType::Other;
    OperationalStatus Status = OperationalStatus::Down;
    std::vector<UnicastAddress> Addresses;
};

/// In the order in which the system lists them; empty when it cannot be asked.
std::vector<NetworkInterface> List();

}  // namespace Engine::NetworkInterfaces
