#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Single request-and-reply exchanges over UDP and IPv4. Blocking: call them away from the main thread.
namespace Udp {

/// The IPv4 addresses of `host`, in the order the resolver gives them. Throws when it cannot be resolved.
std::vector<std::string> Resolve(const std::string& host);

/// Sends `request` to `address` (dotted IPv4) on `port` and waits up to `timeoutSeconds` for one datagram of at most
/// `replyCapacity` bytes. None on a time-out or a socket error; throws for an address that does not parse.
std::optional<std::vector<uint8_t>> Exchange(const std::string& address, uint16_t port,
                                             std::span<const uint8_t> request, double timeoutSeconds,
                                             size_t replyCapacity);

}  // namespace Udp
