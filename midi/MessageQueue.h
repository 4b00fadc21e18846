#pragma once
// A fixed ring of messages between one thread that pushes and one that takes, without locks or
// allocation, for a real-time thread to read what the user-interface thread sends.
#include <array>
#include <atomic>
#include <cstddef>

template <typename T, size_t Capacity>
class MessageQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

public:
    // False, and the item is not queued, when the ring is full.
    bool Push(const T& item)
    {
        const size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == Capacity) {
            return false;
        }
        m_items[tail % Capacity] = item;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // The oldest item, left in the ring; null when it is empty.
    const T* Front() const
    {
        const size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) {
            return nullptr;
        }
        return &m_items[head % Capacity];
    }

    void Pop() { m_head.store(m_head.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

private:
    std::array<T, Capacity> m_items{};
    std::atomic<size_t> m_head{0};  // written by the taker
    std::atomic<size_t> m_tail{0};  // written by the pusher
};
