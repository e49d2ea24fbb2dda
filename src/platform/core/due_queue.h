// Entries that fall due at a time, handed out earliest first, so a frame touches only what is due
// however much is booked ahead.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hero_city {

/// A min-heap of entries keyed by (due time, order) over a pool of slots. A slot is either queued
/// (in the heap) or held by the caller (taken out, or never queued); its value stays put either
/// way, so indices handed out stay valid until `release`. Cancelling a queued entry costs O(1): it
/// stays in the heap until it reaches the top or until cancelled entries make up half the heap,
/// when they are swept out at once. Nothing allocates once the pool and heap have grown to their
/// steady size.
template <class T>
class DueQueue {
public:
    using Slot = std::uint32_t;

    void reserve(std::size_t count) {
        items_.reserve(count);
        heap_.reserve(count);
        free_.reserve(count);
    }

    /// A held slot with `value`, not queued yet.
    Slot hold(T value) {
        Slot slot;
        if (free_.empty()) {
            slot = static_cast<Slot>(items_.size());
            items_.push_back(Item{std::move(value)});
        } else {
            slot = free_.back();
            free_.pop_back();
            items_[slot] = Item{std::move(value)};
        }
        ++live_;
        return slot;
    }
    /// Queues a held slot; among entries due at the same time, the lower `order` comes out first.
    void queue(Slot slot, double due, std::uint64_t order) {
        Item& item = items_[slot];
        item.queued = true;
        heap_.push_back(Key{due, order, slot});
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    /// Takes out the earliest live entry due at or before `now` into `slot`, which the caller then
    /// holds; false when none is due.
    bool take_due(double now, Slot& slot) {
        while (!heap_.empty()) {
            const Key top = heap_.front();
            Item& item = items_[top.slot];
            if (!item.cancelled && top.due > now) return false;
            std::pop_heap(heap_.begin(), heap_.end(), later);
            heap_.pop_back();
            item.queued = false;
            if (item.cancelled) {
                --cancelled_queued_;
                free_slot(top.slot);
                continue;
            }
            slot = top.slot;
            return true;
        }
        return false;
    }
    /// A queued entry never comes out again; a held one is marked, and its holder releases it.
    void cancel(Slot slot) {
        Item& item = items_[slot];
        if (item.cancelled) return;
        item.cancelled = true;
        --live_;
        if (!item.queued) return;
        ++cancelled_queued_;
        if (cancelled_queued_ * 2 > heap_.size()) sweep();
    }
    /// Gives a held slot back to the pool.
    void release(Slot slot) {
        if (!items_[slot].cancelled) --live_;
        free_slot(slot);
    }

    T& operator[](Slot slot) { return items_[slot].value; }
    const T& operator[](Slot slot) const { return items_[slot].value; }
    bool cancelled(Slot slot) const { return items_[slot].cancelled; }
    /// Entries neither cancelled nor released, queued or held.
    std::size_t live() const { return live_; }

private:
    struct Item {
        T value;
        bool queued = false;
        bool cancelled = false;
    };
    struct Key {
        double due;
        std::uint64_t order;
        Slot slot;
    };
    static bool later(const Key& a, const Key& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }

    void free_slot(Slot slot) {
        items_[slot] = Item{};
        free_.push_back(slot);
    }
    void sweep() {
        std::erase_if(heap_, [this](const Key& key) {
            if (!items_[key.slot].cancelled) return false;
            free_slot(key.slot);
            return true;
        });
        std::make_heap(heap_.begin(), heap_.end(), later);
        cancelled_queued_ = 0;
    }

    std::vector<Item> items_;
    std::vector<Slot> free_;
    std::vector<Key> heap_;
    std::size_t cancelled_queued_ = 0;
    std::size_t live_ = 0;
};

}  // namespace hero_city
