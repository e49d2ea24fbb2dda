// A creation-ordered list of the world's objects or components that lets an entry go in constant time,
// so destroying n things costs O(n) however many exist.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace hero_city {

/// Entries keep their order. Each entry knows its own index through `SlotOf::of(entry)`, which the
/// list keeps current. Taking an entry leaves a hole (a null entry) that walks skip; holes are
/// squeezed out once they make up half the list, so over time each taken entry costs O(1).
/// `Ptr` is a raw or owning pointer; the list owns what an owning pointer owns.
template <class Ptr, class SlotOf>
class SlotList {
public:
    void reserve(std::size_t count) { items_.reserve(count); }

    void add(Ptr entry) {
        SlotOf::of(*entry) = items_.size();
        items_.push_back(std::move(entry));
    }
    /// Leaves a hole at the entry's index and hands the entry back.
    Ptr take(std::size_t slot) {
        ++holes_;
        return std::exchange(items_[slot], Ptr{});
    }
    /// Drops the holes once they are half the list. Never call it while the list is being walked.
    void squeeze() {
        if (holes_ == 0 || holes_ * 2 < items_.size()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            SlotOf::of(*items_[i]) = kept;
            if (kept != i) items_[kept] = std::move(items_[i]);
            ++kept;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    /// Entries and holes: the bound of an index walk.
    std::size_t size() const { return items_.size(); }
    /// Entries alone.
    std::size_t live() const { return items_.size() - holes_; }
    /// Null at a hole.
    const Ptr& operator[](std::size_t index) const { return items_[index]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Ptr> items_;
    std::size_t holes_ = 0;
};

}  // namespace hero_city
