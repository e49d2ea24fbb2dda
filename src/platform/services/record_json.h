// JSON text of a record through its one field declaration: `visit_fields` serves writing and reading.
#pragma once
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/core/weak_ref.h"
#include "platform/services/assets.h"
#include "platform/services/json_records.h"

namespace hero_city {

/// What reading a record found, member by member, in visiting order. Names are full paths: a nested
/// member as "Outer.Inner", an array element as "Name[2]" ("Levels[0].Minutes"). Objects and arrays
/// that were entered are listed as Set themselves, before their contents. Members the text lacks are
/// in neither list.
struct JsonReadReport {
    std::vector<std::string> set;
    std::vector<std::string> wrong_type;
};

namespace record_json_detail {

template <class>
inline constexpr bool always_false = false;

/// Stands in for a real visitor when asking whether a type declares its fields.
struct FieldProbe {
    template <class F>
    void operator()(F&, std::string_view) {}
};

/// Anything with `template <class V> void visit_fields(V&)`: written as a JSON object.
template <class T>
concept Record = requires(T& t, FieldProbe& probe) {
    t.visit_fields(probe);
};

template <class T>
struct VectorTraits : std::false_type {};
template <class E, class A>
struct VectorTraits<std::vector<E, A>> : std::true_type {
    using element = E;
};

/// References into a scene (objects, components, pictures, clips) have no JSON form; arrays of them
/// neither. The scene's builder sets them, and template copying remaps them.
template <class T>
struct IsSceneReference : std::bool_constant<is_weak_ref_v<T> || std::is_same_v<T, PictureRef> ||
                                             std::is_same_v<T, AudioClipRef>> {};
template <class E, class A>
struct IsSceneReference<std::vector<E, A>> : IsSceneReference<E> {};

template <class T>
inline constexpr bool is_character_v =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, char32_t>;

template <class T>
inline constexpr bool is_json_integer_v =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !is_character_v<T>;

template <class T>
inline void assert_supported_integer() {
    static_assert(
        std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t),
        "record_json: a 64-bit unsigned field does not fit a JSON integer (int64); use a signed type");
}

/// Writes each visited field as a member of the object (or element of the array) being written.
class FieldWriter {
public:
    explicit FieldWriter(JsonWriter& out) : out_(out) {}

    template <class F>
    void operator()(F& field, std::string_view name) {
        write(JsonKey::member(name), field);
    }

    template <class F>
    void write(const JsonKey& key, const F& value) {
        if constexpr (IsSceneReference<F>::value) {
            // Not part of the text.
        } else if constexpr (std::is_same_v<F, bool>) {
            out_.write_bool(key, value);
        } else if constexpr (std::is_enum_v<F>) {
            using U = std::underlying_type_t<F>;
            assert_supported_integer<U>();
            out_.write_int(key, static_cast<std::int64_t>(static_cast<U>(value)));
        } else if constexpr (is_json_integer_v<F>) {
            assert_supported_integer<F>();
            out_.write_int(key, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_floating_point_v<F>) {
            out_.write_float(key, static_cast<double>(value));
        } else if constexpr (std::is_same_v<F, std::string>) {
            out_.write_string(key, value);
        } else if constexpr (VectorTraits<F>::value) {
            using E = typename VectorTraits<F>::element;
            out_.begin_array(key);
            for (std::size_t i = 0; i < value.size(); ++i) {
                const E& element = value[i];
                write(JsonKey::element(i), element);
            }
            out_.end_array();
        } else if constexpr (std::is_same_v<F, Vec3>) {
            out_.begin_object(key);
            out_.write_float(JsonKey::member("x"), value.x);
            out_.write_float(JsonKey::member("y"), value.y);
            out_.write_float(JsonKey::member("z"), value.z);
            out_.end_object();
        } else if constexpr (std::is_same_v<F, Quat>) {
            out_.begin_object(key);
            out_.write_float(JsonKey::member("x"), value.x);
            out_.write_float(JsonKey::member("y"), value.y);
            out_.write_float(JsonKey::member("z"), value.z);
            out_.write_float(JsonKey::member("w"), value.w);
            out_.end_object();
        } else if constexpr (Record<F>) {
            out_.begin_object(key);
            // Field declarations are non-const; writing only reads through them.
            const_cast<F&>(value).visit_fields(*this);
            out_.end_object();
        } else {
            static_assert(always_false<F>,
                          "record_json: this field type has no JSON form. Supported: bool, integers, enums, "
                          "float, double, std::string, std::vector of these, Vec3, Quat and records with "
                          "visit_fields; WeakRef, PictureRef and AudioClipRef are skipped");
        }
    }

private:
    JsonWriter& out_;
};

/// Reads each visited field from the object (or array) that is entered, noting what it found.
class FieldReader {
public:
    FieldReader(JsonReader& in, JsonReadReport& report) : in_(in), report_(report) {}

    template <class F>
    void operator()(F& field, std::string_view name) {
        if constexpr (IsSceneReference<F>::value) {
            return;
        } else {
            const std::size_t outer = path_.size();
            if (!path_.empty()) path_.push_back('.');
            path_.append(name);
            read(JsonKey::member(name), field);
            path_.resize(outer);
        }
    }

private:
    template <class F>
    void read(const JsonKey& key, F& field) {
        if constexpr (IsSceneReference<F>::value) {
            // Not part of the text.
        } else if constexpr (std::is_same_v<F, bool>) {
            bool value = false;
            if (note(in_.read_bool(key, value)) == FieldRead::Set) field = value;
        } else if constexpr (std::is_enum_v<F>) {
            using U = std::underlying_type_t<F>;
            assert_supported_integer<U>();
            U value{};
            if (read_integer(key, value)) field = static_cast<F>(value);
        } else if constexpr (is_json_integer_v<F>) {
            assert_supported_integer<F>();
            F value{};
            if (read_integer(key, value)) field = value;
        } else if constexpr (std::is_floating_point_v<F>) {
            double value = 0.0;
            FieldRead r = in_.read_float(key, value);
            // Casting a double beyond the float range is undefined, and the game has no use for infinities.
            if (r == FieldRead::Set &&
                (!std::isfinite(value) ||
                 std::fabs(value) > static_cast<double>(std::numeric_limits<F>::max())))
                r = FieldRead::WrongType;
            if (note(r) == FieldRead::Set) field = static_cast<F>(value);
        } else if constexpr (std::is_same_v<F, std::string>) {
            std::string value;
            if (note(in_.read_string(key, value)) == FieldRead::Set) field = std::move(value);
        } else if constexpr (VectorTraits<F>::value) {
            using E = typename VectorTraits<F>::element;
            std::size_t size = 0;
            if (note(in_.enter_array(key, size)) != FieldRead::Set) return;
            // An element of the wrong type stays at its default so later elements keep their positions
            // (rewards, for one, are looked up by position).
            F elements;
            elements.reserve(size);
            for (std::size_t i = 0; i < size; ++i) {
                const std::size_t outer = path_.size();
                path_.push_back('[');
                path_.append(std::to_string(i));
                path_.push_back(']');
                E element{};
                read(JsonKey::element(i), element);
                elements.push_back(std::move(element));
                path_.resize(outer);
            }
            in_.leave();
            field = std::move(elements);
        } else if constexpr (std::is_same_v<F, Vec3>) {
            if (note(in_.enter_object(key)) != FieldRead::Set) return;
            (*this)(field.x, "x");
            (*this)(field.y, "y");
            (*this)(field.z, "z");
            in_.leave();
        } else if constexpr (std::is_same_v<F, Quat>) {
            if (note(in_.enter_object(key)) != FieldRead::Set) return;
            (*this)(field.x, "x");
            (*this)(field.y, "y");
            (*this)(field.z, "z");
            (*this)(field.w, "w");
            in_.leave();
        } else if constexpr (Record<F>) {
            if (note(in_.enter_object(key)) != FieldRead::Set) return;
            field.visit_fields(*this);
            in_.leave();
        } else {
            static_assert(always_false<F>,
                          "record_json: this field type has no JSON form. Supported: bool, integers, enums, "
                          "float, double, std::string, std::vector of these, Vec3, Quat and records with "
                          "visit_fields; WeakRef, PictureRef and AudioClipRef are skipped");
        }
    }

    /// A JSON integer that does not fit `T` is of the wrong type: the field keeps its value.
    template <class T>
    bool read_integer(const JsonKey& key, T& out) {
        std::int64_t value = 0;
        FieldRead r = in_.read_int(key, value);
        if (r == FieldRead::Set && !std::in_range<T>(value)) r = FieldRead::WrongType;
        if (note(r) != FieldRead::Set) return false;
        out = static_cast<T>(value);
        return true;
    }

    FieldRead note(FieldRead r) {
        if (r == FieldRead::Set) report_.set.push_back(path_);
        if (r == FieldRead::WrongType) report_.wrong_type.push_back(path_);
        return r;
    }

    JsonReader& in_;
    JsonReadReport& report_;
    std::string path_;  // full name of the member being read
};

}  // namespace record_json_detail

/// The pretty-printed JSON object of `record`'s fields, in declaration order. Fails only when the
/// JSON service refuses the text (a string that is not valid UTF-8).
template <class R>
Result<std::string> to_json_text(const R& record, JsonRecords& json) {
    static_assert(record_json_detail::Record<R>, "record_json: a record needs visit_fields");
    return json.write([&record](JsonWriter& out) {
        record_json_detail::FieldWriter writer(out);
        const_cast<R&>(record).visit_fields(writer);
    });
}

/// Overwrites the fields of `record` that `text` holds with the right type; absent members and members
/// of the wrong type leave their fields as they were, unknown members are ignored. Fails, with the
/// record untouched, when `text` is not a JSON object.
template <class R>
Result<JsonReadReport> read_json_text(std::string_view text, R& record, JsonRecords& json) {
    static_assert(record_json_detail::Record<R>, "record_json: a record needs visit_fields");
    JsonReadReport report;
    const Status status = json.read(text, [&record, &report](JsonReader& in) {
        record_json_detail::FieldReader reader(in, report);
        record.visit_fields(reader);
    });
    if (!status.ok()) return Result<JsonReadReport>::failure(status.error());
    return Result<JsonReadReport>::success(std::move(report));
}

}  // namespace hero_city
