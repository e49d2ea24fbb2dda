// The engine's persistent store of small integers, shared by every scene.
#pragma once
#include <string_view>

namespace hero_city {

/// Integer preferences by case-sensitive key. Writes are seen by reads at once; persisting them is
/// the store's own business (the world flushes at the end of every frame and at exit).
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int get_int(std::string_view key, int default_value = 0) const = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    /// Deleting a missing key does nothing.
    virtual void delete_key(std::string_view key) = 0;
    /// Reads the stored file; called once when the world starts.
    virtual void load() = 0;
    /// Writes the store if it changed since the last flush.
    virtual void flush() = 0;
};

}  // namespace hero_city
