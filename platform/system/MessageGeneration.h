#pragma once
// Notification generations. A sender stamps each message with its current generation; an owner
// that turns the sender's notifications off moves the generation on, and every message stamped
// before that is dropped when it arrives, however long it waited in a queue.

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

class GenerationStamp {
public:
    // A message without a stamp is always current.
    GenerationStamp() = default;

    bool isCurrent() const { return !m_counter || m_counter->load(std::memory_order_acquire) == m_value; }

private:
    friend class MessageGeneration;
    GenerationStamp(std::shared_ptr<const std::atomic<std::uint64_t>> counter, std::uint64_t value)
        : m_counter(std::move(counter)), m_value(value)
    {
    }

    std::shared_ptr<const std::atomic<std::uint64_t>> m_counter;
    std::uint64_t m_value = 0;
};

class MessageGeneration {
public:
    MessageGeneration() : m_counter(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

    GenerationStamp stamp() const { return GenerationStamp(m_counter, m_counter->load(std::memory_order_acquire)); }
    // Makes every stamp given so far stale.
    void advance() { m_counter->fetch_add(1, std::memory_order_acq_rel); }

private:
    // Shared with the stamps, so a message may outlive its sender.
    std::shared_ptr<std::atomic<std::uint64_t>> m_counter;
};

} // namespace platform
