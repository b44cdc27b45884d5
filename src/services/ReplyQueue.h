#pragma once

#include <cstdint>
#include <functional>
#include <memory>

/// Hands a service's replies to the main thread in request order, each in a later frame than its request and never
/// inside it. The work may finish on any thread and in any order. Replies also arrive while the game is paused.
class ReplyQueue {
 public:
  ReplyQueue();
  ~ReplyQueue();
  ReplyQueue(const ReplyQueue&) = delete;
  ReplyQueue& operator=(const ReplyQueue&) = delete;

  using Ticket = uint64_t;

  /// Holds the next place in line for a request made now. Its reply is not delivered before `lagSeconds` of real
  /// time have passed. Main thread.
  Ticket Reserve(double lagSeconds = 0);
  /// Gives the reply of a ticket. Any thread.
  void Fill(Ticket ticket, std::function<void()> reply);
  /// Gives up a place: later replies no longer wait for it. Any thread.
  void Drop(Ticket ticket);
  /// Delivers every reply that is filled, ignoring frames and lags, up to the first that is not. Main thread.
  void DeliverFilled();

 private:
  struct State;
  std::shared_ptr<State> state;
};
