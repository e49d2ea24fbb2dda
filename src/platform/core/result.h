// A value or the reason there is none: what loaders and file operations hand back instead of throwing.
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace hero_city {

/// Success or a failure with its reason. A failure always carries a non-empty reason text.
class Status {
public:
    static Status success() { return Status{}; }
    static Status failure(std::string reason) {
        Status s;
        s.reason_ = reason.empty() ? std::string("unknown failure") : std::move(reason);
        s.failed_ = true;
        return s;
    }
    bool ok() const { return !failed_; }
    const std::string& error() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

/// A value of T, or the reason it could not be made.
template <class T>
class Result {
public:
    static Result success(T value) {
        Result r;
        r.value_ = std::move(value);
        return r;
    }
    static Result failure(std::string reason) {
        Result r;
        r.reason_ = reason.empty() ? std::string("unknown failure") : std::move(reason);
        return r;
    }
    bool ok() const { return value_.has_value(); }
    /// Only on success.
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    /// Only on failure.
    const std::string& error() const { return reason_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

}  // namespace hero_city
