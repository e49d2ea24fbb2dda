// JSON records over nlohmann's ordered_json: the one place that knows the JSON library.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/services/json_records.h"

namespace hero_city {

/// Writes members in call order with four-space pretty printing (no trailing newline); reads the
/// top-level object of a text. Integers read only from JSON integers that fit 64 bits; booleans,
/// fractions and strings are the wrong type for them. A float that is not finite is written as null.
class NlohmannJsonRecords final : public JsonRecords {
public:
    Result<std::string> write(const std::function<void(JsonWriter&)>& fill) override;
    Status read(std::string_view text, const std::function<void(JsonReader&)>& visit) override;
};

/// What one member of a top-level object holds, for stores that take whatever keys a file has.
enum class JsonValueKind {
    Null,
    Boolean,
    Integer,     ///< fits a signed 64-bit integer; the value is in `JsonMember::integer`
    BigInteger,  ///< an integer above the signed 64-bit range
    Float,       ///< a number written with a fraction or an exponent, or too large for any integer
    String,
    Object,
    Array,
};

struct JsonMember {
    std::string name;
    JsonValueKind kind = JsonValueKind::Null;
    std::int64_t integer = 0;  ///< only for `JsonValueKind::Integer`
};

/// The members of the top-level object of `text` in file order (a repeated name counts once, with
/// its last value); fails when `text` is not a JSON object.
Result<std::vector<JsonMember>> read_json_object_members(std::string_view text);

}  // namespace hero_city
