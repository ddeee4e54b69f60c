#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace vexo::zunt {

/// Names one listener of an event. Dropping the handle leaves the listener in place, and the
/// handle may outlive the event.
class EventSubscription {
 public:
  EventSubscription() = default;
  explicit EventSubscription(std::weak_ptr<bool> listening) : listening_(std::move(listening)) {}

  /// The listener is never called again, not even by a firing that is under way.
  void Unlisten() {
    if (const auto listening = listening_.lock()) *listening = false;
  }

 private:
  std::weak_ptr<bool> listening_;
};

/// Subscriptions that end with their owner. For listening to something that may live longer.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { Clear(); }

  void Add(EventSubscription subscription) { held_.push_back(std::move(subscription)); }
  void Clear() {
    for (EventSubscription& subscription : held_) subscription.Unlisten();
    held_.clear();
  }

 private:
  std::vector<EventSubscription> held_;
};

/// A list of listeners, called in subscription order. For one thread only.
///
/// Events are public members, so `button.OnButton([] { ... })` subscribes. A listener may
/// subscribe, unsubscribe or destroy anything, this event included; one that is added during a
/// firing is first called by the next.
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(const Args&...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    for (const auto& slot : slots_) slot->listening = false;
  }

  /// `listener` takes the event's arguments, or none at all.
  template <typename F>
  EventSubscription Listen(F listener) {
    if constexpr (std::is_invocable_v<F&, const Args&...>) {
      return Add(std::move(listener));
    } else {
      return Add([listener = std::move(listener)](const Args&...) mutable { listener(); });
    }
  }

  /// Passes every firing on to `next`, which must live as long as it listens.
  EventSubscription Listen(Event& next) {
    return Add([&next](const Args&... args) { next.Fire(args...); });
  }

  template <typename F>
  EventSubscription operator()(F&& listener) {
    return Listen(std::forward<F>(listener));
  }

  /// How many listeners are still listening.
  size_t ListenerCount() const {
    return std::ranges::count_if(slots_, [](const auto& slot) { return slot->listening; });
  }

  void Fire(const Args&... args) {
    DropUnlistened();
    const auto slots = slots_;  // From here on, `this` may be gone.
    for (const auto& slot : slots) {
      if (slot->listening) slot->listener(args...);
    }
  }

 private:
  struct Slot {
    Listener listener;
    bool listening = true;
  };

  EventSubscription Add(Listener listener) {
    if (!listener) Panic("Listener function is nil");
    DropUnlistened();
    const auto slot = std::make_shared<Slot>();
    slot->listener = std::move(listener);
    slots_.push_back(slot);
    return EventSubscription(std::shared_ptr<bool>(slot, &slot->listening));
  }

  void DropUnlistened() {
    std::erase_if(slots_, [](const auto& slot) { return !slot->listening; });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace vexo::zunt
