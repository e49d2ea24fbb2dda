// A static of the game's (`SaveData::Instance`, `GameManager::instance`) that lives in the current
// process context instead of in the program, so each test sees a fresh one.
#pragma once
#include <memory>

#include "platform/core/process_context.h"

namespace hero_city {

/// Reads as none until assigned. Declare it as `static inline ProcessStatic<T> Name;`.
template <class T>
class ProcessStatic {
public:
    T* get() const { return static_cast<T*>(slot().get()); }
    std::shared_ptr<T> shared() const { return std::static_pointer_cast<T>(slot()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    ProcessStatic& operator=(std::shared_ptr<T> value) {
        slot() = std::move(value);
        return *this;
    }
    ProcessStatic& operator=(std::nullptr_t) {
        slot().reset();
        return *this;
    }

private:
    std::shared_ptr<void>& slot() const { return ProcessContext::current().static_slot(this); }
};

}  // namespace hero_city
