#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>
#include <type_traits>

#include "platform/result.h"

namespace vexo {

template <typename Signature>
class NamedEvent;

/// One entry of the event registry: a name and the one handler that serves it.
///
/// The first registration stays in force for good. Firing calls the handler at once, on the firing
/// thread, with no lock held. Any thread may do either.
template <typename Returned, typename... Args>
class NamedEvent<Returned(Args...)> {
 public:
  explicit NamedEvent(std::string_view name) : name_(name) {}

  /// Returns false when the event has a handler already.
  bool Register(std::function<Returned(Args...)> handler) {
    const std::lock_guard lock(registering_);
    if (registered_) return false;
    handler_ = std::move(handler);
    registered_ = true;
    return true;
  }

  /// The handler's result; a failure when nobody has registered.
  Result<Returned> Fire(Args... args) const {
    if (!registered_) return Fail("no handler for the event \"{}\"", name_);
    if constexpr (std::is_void_v<Returned>) {
      handler_(std::forward<Args>(args)...);
      return {};
    } else {
      return handler_(std::forward<Args>(args)...);
    }
  }

 private:
  std::string_view name_;
  std::mutex registering_;
  std::atomic<bool> registered_ = false;
  std::function<Returned(Args...)> handler_;
};

}  // namespace vexo
