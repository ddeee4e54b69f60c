#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>

// How settings reach the audio thread: the senders keep one complete record of them up to date, and
// the audio thread picks up its newest state between two blocks. There is no queue to fill up.
namespace vexo::core {

/// Hands the newest value from one writer to one reader; neither ever waits. Of its three slots the
/// writer has one, the reader has one, and the third changes hands. Only the writer assigns, so
/// whatever an old value owned is released on the writer's thread.
template <typename T>
class Mailbox {
 public:
  explicit Mailbox(const T& first) : slots_{first, first, first} {}

  void Post(const T& value) {
    slots_[writing_] = value;
    writing_ = between_.exchange(writing_ | kUnread, std::memory_order_acq_rel) & ~kUnread;
  }

  /// Makes the newest value `Current`. False if it already was.
  bool Collect() noexcept {
    if (!(between_.load(std::memory_order_relaxed) & kUnread)) return false;
    reading_ = between_.exchange(reading_, std::memory_order_acq_rel) & ~kUnread;
    return true;
  }

  const T& Current() const noexcept { return slots_[reading_]; }

 private:
  static constexpr unsigned kUnread = 4;

  std::array<T, 3> slots_;
  unsigned writing_ = 0;
  std::atomic<unsigned> between_ = 1;
  unsigned reading_ = 2;
};

/// Something that the audio thread is to do once, carried in a record that it sees many times.
struct Order {
  void Give() noexcept { ++serial; }

  uint64_t serial = 0;
};

/// An order with a value.
template <typename T>
struct OrderOf : Order {
  void Give(T new_value) {
    value = std::move(new_value);
    Order::Give();
  }

  T value{};
};

/// The audio thread's note of the last order that it carried out.
class Receipt {
 public:
  /// True once for each time that the order has been given anew.
  bool Accept(const Order& order) noexcept {
    return std::exchange(serial_, order.serial) != order.serial;
  }

 private:
  uint64_t serial_ = 0;
};

}  // namespace vexo::core
