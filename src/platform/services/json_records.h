// JSON records: the writer and reader that a record's field declaration is visited with. Only the
// backend behind `JsonRecords` knows the JSON library.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace hero_city {

/// What reading one member found.
enum class FieldRead {
    Absent,     ///< the text has no such member; the field keeps its value
    Set,        ///< the field now holds the text's value
    WrongType,  ///< the member is there but of another type or out of the field's range; field unchanged
};

/// Where a member sits: a name inside an object, or a position inside an array.
struct JsonKey {
    std::string_view name;
    std::size_t index = 0;
    bool is_index = false;

    static JsonKey member(std::string_view n) { return JsonKey{n, 0, false}; }
    static JsonKey element(std::size_t i) { return JsonKey{{}, i, true}; }
};

/// Builds one JSON document, members in call order. Inside an array the key's name is ignored.
class JsonWriter {
public:
    virtual ~JsonWriter() = default;
    virtual void write_int(const JsonKey& key, std::int64_t value) = 0;
    virtual void write_float(const JsonKey& key, double value) = 0;
    virtual void write_bool(const JsonKey& key, bool value) = 0;
    virtual void write_string(const JsonKey& key, std::string_view value) = 0;
    virtual void begin_object(const JsonKey& key) = 0;
    virtual void end_object() = 0;
    virtual void begin_array(const JsonKey& key) = 0;
    virtual void end_array() = 0;
};

/// Reads members of the object or array that is currently entered. The document's top is an object.
class JsonReader {
public:
    virtual ~JsonReader() = default;
    /// Integers only (no fractions, no booleans).
    virtual FieldRead read_int(const JsonKey& key, std::int64_t& out) = 0;
    /// Any JSON number.
    virtual FieldRead read_float(const JsonKey& key, double& out) = 0;
    virtual FieldRead read_bool(const JsonKey& key, bool& out) = 0;
    virtual FieldRead read_string(const JsonKey& key, std::string& out) = 0;
    /// On Set the object is entered until the matching `leave`.
    virtual FieldRead enter_object(const JsonKey& key) = 0;
    /// On Set the array is entered until the matching `leave`; `size` is its element count.
    virtual FieldRead enter_array(const JsonKey& key, std::size_t& size) = 0;
    virtual void leave() = 0;
};

/// The JSON service. Text is pretty-printed with one member per line and four-space indent; the
/// same writer serves files and digested texts, so equal records give equal bytes.
class JsonRecords {
public:
    virtual ~JsonRecords() = default;
    /// The top-level object that `fill` writes; fails when a string is not valid UTF-8.
    virtual Result<std::string> write(const std::function<void(JsonWriter&)>& fill) = 0;
    /// Runs `visit` over the top-level object of `text`; fails when `text` is not a JSON object.
    virtual Status read(std::string_view text, const std::function<void(JsonReader&)>& visit) = 0;
};

}  // namespace hero_city
