/*
 * Turns host names into dotted IPv4 text and trades one datagram for another over a socket that
 * lives for a single call. The text `Resolve` returns is the form `Exchange` parses, and nothing
 * is kept between calls. Bad names and addresses throw, while socket failures and silence come
 * back as none.
 */
#include "engine/net/Udp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

namespace {

/// Closes the socket however the exchange ends.
class Socket {
 public:
  Socket() : handle(socket(AF_INET, SOCK_DGRAM, 0)) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    // Negative when `socket` failed, which leaves nothing to close.
    if (handle >= 0) close(handle);
  }
  int Handle() const { return handle; }

 private:
  int handle;
};

}  // namespace

std::vector<std::string> Udp::Resolve(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type the resolver would list the same address once for each type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &found); failure != 0) {
    throw std::runtime_error("cannot resolve " + host + ": " + gai_strerror(failure));
  }
  std::vector<std::string> addresses;
  for (const addrinfo* at = found; at; at = at->ai_next) {
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(at->ai_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) addresses.emplace_back(text);
  }
  freeaddrinfo(found);
  return addresses;
}

std::optional<std::vector<uint8_t>> Udp::Exchange(const std::string& address, uint16_t port,
                                                  std::span<const uint8_t> request, double timeoutSeconds,
                                                  size_t replyCapacity) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
    throw std::invalid_argument("not an IPv4 address: " + address);
  }
  const Socket socket;
  if (socket.Handle() < 0) return std::nullopt;
  timeval timeout{};
  timeout.tv_sec = static_cast<time_t>(timeoutSeconds);
  // 1.25 s becomes 1 s and 250000 µs; a timeval of zero means no time limit.
  timeout.tv_usec = static_cast<suseconds_t>(std::fmod(timeoutSeconds, 1.0) * 1e6);
  // Connecting a UDP socket sends nothing: it fixes the peer, so `recv` takes datagrams from that
  // address and port only.
  if (setsockopt(socket.Handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
      connect(socket.Handle(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 ||
      send(socket.Handle(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    return std::nullopt;
  }
  std::vector<uint8_t> reply(replyCapacity);
  const ssize_t received = recv(socket.Handle(), reply.data(), reply.size(), 0);
  // An empty datagram gives 0 and so an empty reply, distinct from none.
  if (received < 0) return std::nullopt;
  reply.resize(static_cast<size_t>(received));
  return reply;
}
