/*
 * Checks the ports and host addresses that HttpServerUtil offers for the local servers. Ports are
 * asked for by server value, with the warnings caught through a log hook. Addresses are filtered
 * from a list of network interfaces, which one test writes by hand and another reads from the
 * running machine.
 */
#include "tools/preview/http_server_util.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"

namespace Tessark {
namespace {

using NetworkInterfaces::InterfaceType;
using NetworkInterfaces::NetworkInterface;
using NetworkInterfaces::OperationalStatus;
using NetworkInterfaces::UnicastAddress;

TEST(HttpServers, EachServerHasItsPortAndAnyOtherTheDefaultWithAWarning) {
    std::vector<std::string> warnings;
    // The hook fills warnings by reference, so warnings is declared before it and outlives it.
    const LogHook hook{[&](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Warning) {
            warnings.emplace_back(text);
        }
    }};
    EXPECT_EQ(HttpServerUtil::GetPort(HttpServerUtil::Server::GameAssetServer), 8003);
    EXPECT_EQ(HttpServerUtil::GetPort(HttpServerUtil::Server::VosselAssetServer), 8002);
    EXPECT_TRUE(warnings.empty());
    // The value 7 stands for no known server and so reaches the fallback port. It is asked for
    // twice because the warning must come on each call, not just on the first.
    EXPECT_EQ(HttpServerUtil::GetPort(static_cast<HttpServerUtil::Server>(7)), 8000);
    EXPECT_EQ(HttpServerUtil::GetPort(static_cast<HttpServerUtil::Server>(7)), 8000);
    EXPECT_THAT(warnings,
                testing::ElementsAre(
                    testing::HasSubstr("No port associated with server [7]. Providing default port 8000."),
                    testing::HasSubstr("No port associated with server [7].")));
}

TEST(HttpServers, OffersTheOutsideIPv4AddressesOfWiredAndWirelessInterfacesThatAreUp) {
    const UnicastAddress loopback{.Text = "127.0.0.1", .IsIPv4 = true, .IsLoopback = true};
    // The entries differ in the reason to take or refuse them: lo and tun0 fall by their type,
    // eth1 because it is down, and odd because a wired interface that is up can still hold a
    // loopback address. From eth0 the address not marked as IPv4 falls, and both others stay.
    const std::vector<NetworkInterface> interfaces = {
        {.Name = "lo",
         .Type = InterfaceType::Loopback,
         .Status = OperationalStatus::Up,
         .Addresses = {loopback}},
        {.Name = "eth0",
         .Type = InterfaceType::Ethernet,
         .Status = OperationalStatus::Up,
         .Addresses = {{.Text = "fe80::1"},
                       {.Text = "192.168.1.20", .IsIPv4 = true},
                       {.Text = "10.0.0.5", .IsIPv4 = true}}},
        {.Name = "wlan0",
         .Type = InterfaceType::Wireless80211,
         .Status = OperationalStatus::Up,
         .Addresses = {{.Text = "192.168.7.3", .IsIPv4 = true}}},
        {.Name = "eth1",
         .Type = InterfaceType::Ethernet,
         .Status = OperationalStatus::Down,
         .Addresses = {{.Text = "172.16.0.9", .IsIPv4 = true}}},
        {.Name = "tun0",
         .Type = InterfaceType::Other,
         .Status = OperationalStatus::Up,
         .Addresses = {{.Text = "10.8.0.2", .IsIPv4 = true}}},
        {.Name = "odd",
         .Type = InterfaceType::Ethernet,
         .Status = OperationalStatus::Up,
         .Addresses = {loopback}},
    };
    const std::vector<HttpServerUtil::HostAddress> addresses = HttpServerUtil::GetHostAddresses(interfaces);
    std::vector<std::string> found;
    // Joining both fields lets one ordered comparison cover them: interfaces in their order, then
    // the addresses within each.
    for (const HttpServerUtil::HostAddress& address : addresses) {
        found.push_back(address.Description + " " + address.Address);
    }
    EXPECT_THAT(found, testing::ElementsAre("eth0 http://192.168.1.20", "eth0 http://10.0.0.5",
                                            "wlan0 http://192.168.7.3"));
    EXPECT_TRUE(HttpServerUtil::GetHostAddresses({interfaces.front()}).empty());
}

TEST(HttpServers, TheMachinesLoopbackInterfaceIsListedAndNeverOffered) {
    // This reads the machine that runs the test, which therefore needs a loopback interface
    // holding 127.0.0.1.
    const std::vector<NetworkInterface> interfaces = NetworkInterfaces::List();
    const auto loopback = std::ranges::find(interfaces, InterfaceType::Loopback, &NetworkInterface::Type);
    // This must stop the test on failure, as the lines below dereference the iterator.
    ASSERT_NE(loopback, interfaces.end());
    EXPECT_THAT(loopback->Addresses, testing::Contains(testing::Field(&UnicastAddress::Text, "127.0.0.1")));
    EXPECT_TRUE(HttpServerUtil::GetHostAddresses({*loopback}).empty());
}

}  // namespace
}  // namespace Tessark
