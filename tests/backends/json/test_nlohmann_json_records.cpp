// JSON records: member order, the exact pretty text, and what reading finds for each kind of member.
#include "backends/json/nlohmann_json_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace hero_city {
namespace {

// Callbacks do the work here: write hands over a JsonWriter and returns the finished text or an
// error, while read parses the text first and hands over a JsonReader only when it holds an
// object. Nested objects and arrays are opened and closed in pairs on both sides, and names
// address object members while indexes address array elements. Reading answers with a FieldRead,
// which keeps a missing member apart from one of the wrong type. The last test covers
// read_json_object_members, which lists a whole object without being told its names.
TEST(NlohmannJsonRecordsWrite, KeepsMembersInCallOrder) {
    NlohmannJsonRecords json;
    Result<std::string> text = json.write([](JsonWriter& w) {
        w.write_int(JsonKey::member("Zeta"), 1);
        w.write_int(JsonKey::member("Alpha"), 2);
        w.write_int(JsonKey::member("Mid"), 3);
    });
    ASSERT_TRUE(text.ok()) << text.error();
    // Sorting by name would give Alpha, Mid, Zeta, so this text can only come from keeping the
    // order of the calls.
    EXPECT_EQ(text.value(), "{\n    \"Zeta\": 1,\n    \"Alpha\": 2,\n    \"Mid\": 3\n}");
}

TEST(NlohmannJsonRecordsWrite, PrettyPrintsNestedObjectsAndArraysWithFourSpaces) {
    NlohmannJsonRecords json;
    Result<std::string> text = json.write([](JsonWriter& w) {
        w.write_int(JsonKey::member("Level"), 3);
        // What is written between begin and end belongs to the inner object, so the x and on
        // members land one level deeper. After end_object the writer is back at the top level.
        w.begin_object(JsonKey::member("Spawn"));
        w.write_float(JsonKey::member("x"), 0.5);
        w.write_bool(JsonKey::member("on"), true);
        w.end_object();
        w.begin_array(JsonKey::member("Names"));
        w.write_string(JsonKey::element(0), "Iron Man");
        w.write_string(JsonKey::element(1), "");
        w.end_array();
        // An array closed without elements prints as [] on one line, with no line break between
        // the brackets.
        w.begin_array(JsonKey::member("None"));
        w.end_array();
        w.write_string(JsonKey::member("hashOfSaveData"), "");
    });
    ASSERT_TRUE(text.ok()) << text.error();
    // The text is compared byte for byte: four spaces for each level, one space after a colon, no
    // comma after a last item and no newline at the end.
    const char* expected =
        "{\n"
        "    \"Level\": 3,\n"
        "    \"Spawn\": {\n"
        "        \"x\": 0.5,\n"
        "        \"on\": true\n"
        "    },\n"
        "    \"Names\": [\n"
        "        \"Iron Man\",\n"
        "        \"\"\n"
        "    ],\n"
        "    \"None\": [],\n"
        "    \"hashOfSaveData\": \"\"\n"
        "}";
    EXPECT_EQ(text.value(), expected);
}

TEST(NlohmannJsonRecordsWrite, EmptyRecordIsAnEmptyObject) {
    NlohmannJsonRecords json;
    Result<std::string> text = json.write([](JsonWriter&) {});
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(), "{}");
}

TEST(NlohmannJsonRecordsWrite, InvalidUtf8StringFailsInsteadOfWriting) {
    NlohmannJsonRecords json;
    // The byte 0xff cannot occur in UTF-8. The failure has to come back as a Result whose error
    // names the encoding, not as an exception or as text with the byte replaced.
    Result<std::string> text =
        json.write([](JsonWriter& w) { w.write_string(JsonKey::member("Name"), "ab\xff"); });
    EXPECT_FALSE(text.ok());
    EXPECT_NE(text.error().find("UTF-8"), std::string::npos) << text.error();
}

TEST(NlohmannJsonRecordsWrite, UnbalancedObjectsFail) {
    NlohmannJsonRecords json;
    // Both directions of imbalance are covered: an object left open when the callback returns, and
    // below it an end without a begin. The outermost object belongs to write, so a callback cannot
    // close it.
    EXPECT_FALSE(json.write([](JsonWriter& w) { w.begin_object(JsonKey::member("Open")); }).ok());
    EXPECT_FALSE(json.write([](JsonWriter& w) { w.end_object(); }).ok());
}

TEST(NlohmannJsonRecordsWrite, TextReadsBackToTheSameValues) {
    NlohmannJsonRecords json;
    Result<std::string> text = json.write([](JsonWriter& w) {
        // The smallest 64-bit value, -9223372036854775808, has no positive counterpart in the
        // type, so code that negates before printing would break on it.
        w.write_int(JsonKey::member("Big"), std::numeric_limits<std::int64_t>::min());
        // One third has no exact decimal form, so the text must carry enough digits to lead back
        // to the very same double; the check further down uses exact equality.
        w.write_float(JsonKey::member("Third"), 1.0 / 3.0);
        // The quotes and the newline need escaping inside a JSON string, while the last two bytes
        // are a valid two-byte UTF-8 character that must survive unchanged.
        w.write_string(JsonKey::member("Quote"), "say \"hi\"\n\xc3\xa9");
    });
    ASSERT_TRUE(text.ok());
    std::int64_t big = 0;
    double third = 0;
    std::string quote;
    ASSERT_TRUE(json.read(text.value(),
                          [&](JsonReader& r) {
                              EXPECT_EQ(r.read_int(JsonKey::member("Big"), big), FieldRead::Set);
                              EXPECT_EQ(r.read_float(JsonKey::member("Third"), third), FieldRead::Set);
                              EXPECT_EQ(r.read_string(JsonKey::member("Quote"), quote), FieldRead::Set);
                          })
                    .ok());
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(third, 1.0 / 3.0);
    EXPECT_EQ(quote, "say \"hi\"\n\xc3\xa9");
}

// Selects which reader call the switch in the test below makes for a row.
enum class Reading { Int, Float, Bool, String, Object, Array };

// One row of the reading table. The same member appears in several rows under different readings,
// because the outcome depends on the pair of stored value and requested type.
struct ReadCase {
    const char* member;
    Reading as;
    FieldRead expected;
    const char* why;
};

TEST(NlohmannJsonRecordsRead, AbsentSetOrWrongTypePerMember) {
    // The two long numbers sit on either side of the signed 64-bit limit: 9223372036854775807 is
    // 2^63 - 1 and fits, while 9223372036854775808 is one more and must be refused, not wrapped
    // round to a negative value.
    const char* text = R"({
        "int": 7, "negative": -7, "int64max": 9223372036854775807, "over": 9223372036854775808,
        "fraction": 1.5, "whole_float": 2.0, "exponent": 1e3, "yes": true, "text": "7", "nothing": null,
        "obj": {}, "arr": [1, 2]
    })";
    const ReadCase cases[] = {
        {"int", Reading::Int, FieldRead::Set, "a plain integer"},
        {"negative", Reading::Int, FieldRead::Set, "a negative integer"},
        {"int64max", Reading::Int, FieldRead::Set, "the largest signed 64-bit integer"},
        {"over", Reading::Int, FieldRead::WrongType, "one above the signed 64-bit range"},
        {"fraction", Reading::Int, FieldRead::WrongType, "a fraction is no integer"},
        {"whole_float", Reading::Int, FieldRead::WrongType, "2.0 is written as a float"},
        {"exponent", Reading::Int, FieldRead::WrongType, "an exponent makes a float"},
        {"yes", Reading::Int, FieldRead::WrongType, "a boolean is no integer"},
        {"text", Reading::Int, FieldRead::WrongType, "a string of digits is no integer"},
        {"nothing", Reading::Int, FieldRead::WrongType, "null is there, but no integer"},
        {"missing", Reading::Int, FieldRead::Absent, "no such member"},
        {"int", Reading::Float, FieldRead::Set, "an integer is a number"},
        {"fraction", Reading::Float, FieldRead::Set, "a fraction"},
        {"yes", Reading::Float, FieldRead::WrongType, "a boolean is no number"},
        {"text", Reading::Float, FieldRead::WrongType, "a string is no number"},
        {"yes", Reading::Bool, FieldRead::Set, "a boolean"},
        {"int", Reading::Bool, FieldRead::WrongType, "an integer is no boolean"},
        {"text", Reading::String, FieldRead::Set, "a string"},
        {"int", Reading::String, FieldRead::WrongType, "an integer is no string"},
        {"nothing", Reading::String, FieldRead::WrongType, "null is no string"},
        {"obj", Reading::Object, FieldRead::Set, "an object"},
        {"arr", Reading::Object, FieldRead::WrongType, "an array is no object"},
        {"arr", Reading::Array, FieldRead::Set, "an array"},
        {"obj", Reading::Array, FieldRead::WrongType, "an object is no array"},
        {"missing", Reading::Array, FieldRead::Absent, "no such array"},
    };
    NlohmannJsonRecords json;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + ": " + c.why);
        FieldRead got = FieldRead::Absent;
        // The text is read anew for each row, so no row depends on where an earlier one left the
        // reader.
        Status s = json.read(text, [&](JsonReader& r) {
            const JsonKey key = JsonKey::member(c.member);
            std::int64_t i = 0;
            double d = 0;
            bool b = false;
            std::string str;
            std::size_t size = 0;
            switch (c.as) {
                case Reading::Int:
                    got = r.read_int(key, i);
                    break;
                case Reading::Float:
                    got = r.read_float(key, d);
                    break;
                case Reading::Bool:
                    got = r.read_bool(key, b);
                    break;
                case Reading::String:
                    got = r.read_string(key, str);
                    break;
                case Reading::Object:
                    got = r.enter_object(key);
                    break;
                case Reading::Array:
                    got = r.enter_array(key, size);
                    break;
            }
            // Leaving pairs with an enter that returned Set. After WrongType or Absent the reader
            // has not moved inside anything, so a leave there would have no partner.
            if (got == FieldRead::Set && (c.as == Reading::Object || c.as == Reading::Array)) r.leave();
        });
        ASSERT_TRUE(s.ok()) << s.error();
        EXPECT_EQ(got, c.expected);
    }
}

TEST(NlohmannJsonRecordsRead, WrongTypeAndAbsentLeaveTheTargetUnchanged) {
    NlohmannJsonRecords json;
    // The starting values act as a caller's defaults. Level is present with the wrong type, Name
    // likewise, and Other is missing, so both ways of not being set are tried against targets that
    // must keep 42 and "kept".
    std::int64_t level = 42;
    std::string name = "kept";
    ASSERT_TRUE(json.read(R"({"Level": true, "Name": 3})",
                          [&](JsonReader& r) {
                              r.read_int(JsonKey::member("Level"), level);
                              r.read_string(JsonKey::member("Name"), name);
                              r.read_string(JsonKey::member("Other"), name);
                          })
                    .ok());
    EXPECT_EQ(level, 42);
    EXPECT_EQ(name, "kept");
}

TEST(NlohmannJsonRecordsRead, EntersNestedObjectsAndArrays) {
    NlohmannJsonRecords json;
    std::int64_t inner = 0;
    std::int64_t second = 0;
    std::int64_t after = 0;
    std::size_t size = 0;
    std::string by_name_in_array = "unchanged";
    ASSERT_TRUE(json.read(R"({"o": {"v": 5}, "a": [10, 20], "after": 9})",
                          [&](JsonReader& r) {
                              // A failed ASSERT here returns from the lambda and not from the
                              // test, which stops the reads below from running at the wrong level.
                              ASSERT_EQ(r.enter_object(JsonKey::member("o")), FieldRead::Set);
                              EXPECT_EQ(r.read_int(JsonKey::member("v"), inner), FieldRead::Set);
                              r.leave();
                              ASSERT_EQ(r.enter_array(JsonKey::member("a"), size), FieldRead::Set);
                              EXPECT_EQ(r.read_int(JsonKey::element(1), second), FieldRead::Set);
                              // The array holds two elements, so index 2 is just past the end and
                              // counts as absent. It reuses the target of the read above, and the
                              // later check for 20 shows that the miss did not overwrite it.
                              EXPECT_EQ(r.read_int(JsonKey::element(2), second), FieldRead::Absent);
                              // The enclosing object does have a member called "a", but inside the
                              // array names find nothing: lookups stay at the current level and do
                              // not search outwards.
                              EXPECT_EQ(r.read_string(JsonKey::member("a"), by_name_in_array),
                                        FieldRead::Absent);
                              r.leave();
                              // This succeeds only if both leaves brought the reader back to the
                              // outermost object.
                              EXPECT_EQ(r.read_int(JsonKey::member("after"), after), FieldRead::Set);
                          })
                    .ok());
    EXPECT_EQ(inner, 5);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(second, 20);
    EXPECT_EQ(after, 9);
}

TEST(NlohmannJsonRecordsRead, FailsOnTextsThatAreNotAnObject) {
    // The list mixes three kinds of failure: valid JSON that is not an object, such as [] and 7,
    // objects cut off before their closing brace, and texts that are no JSON, including one with
    // an invalid UTF-8 byte inside a string.
    const char* texts[] = {"[]",       "",     "garbage",           "{",           "{\"Level\": 1", "7",
                           "\"text\"", "null", "{\"a\": \"\xff\"}", "\x01\x02\x03"};
    NlohmannJsonRecords json;
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("text: ") + text);
        // The status alone would not show whether the callback ran. It must not run on a failed
        // parse, or a caller could take values from a text that is then reported as bad.
        bool visited = false;
        Status s = json.read(text, [&](JsonReader&) { visited = true; });
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(visited);
    }
}

TEST(NlohmannJsonRecordsMembers, ListsEveryMemberWithItsKindInFileOrder) {
    // Ten members are written but nine come back, because "b" occurs twice. It keeps the place of
    // its first occurrence and the value of its last, so it is entry 0 with the value 4.
    Result<std::vector<JsonMember>> members = read_json_object_members(
        R"({"b": 2, "a": -3, "f": 1.5, "t": false, "s": "x", "n": null, "o": {}, "l": [],
            "huge": 18446744073709551615, "b": 4})");
    ASSERT_TRUE(members.ok()) << members.error();
    const std::vector<JsonMember>& m = members.value();
    // Stopping here on a wrong size keeps the indexing below, into both the members and the nine
    // expected kinds, within bounds.
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[0].name, "b");
    EXPECT_EQ(m[0].kind, JsonValueKind::Integer);
    EXPECT_EQ(m[0].integer, 4) << "a repeated name keeps its last value";
    EXPECT_EQ(m[1].integer, -3);
    // The last kind belongs to "huge", 18446744073709551615 or 2^64 - 1. It is an integer above
    // the signed 64-bit range, so it gets a kind of its own and is reported neither as Integer nor
    // as Float.
    const JsonValueKind kinds[] = {JsonValueKind::Integer, JsonValueKind::Integer, JsonValueKind::Float,
                                   JsonValueKind::Boolean, JsonValueKind::String,  JsonValueKind::Null,
                                   JsonValueKind::Object,  JsonValueKind::Array,   JsonValueKind::BigInteger};
    for (std::size_t i = 0; i < m.size(); ++i) {
        SCOPED_TRACE(m[i].name);
        EXPECT_EQ(m[i].kind, kinds[i]);
    }
    EXPECT_FALSE(read_json_object_members("[1]").ok());
}

}  // namespace
}  // namespace hero_city
