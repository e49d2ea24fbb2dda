// Record fields to JSON text and back: every field kind, order, wrong types, ranges, absent and unknown
// members.
#include "platform/services/record_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/json/nlohmann_json_records.h"
#include "platform/core/scene_types.h"

namespace hero_city {
namespace {

// The 8-bit base gives the range checks a narrow limit: 128 does not fit, although it would fit an
// int.
enum class Tint : std::int8_t { Red = 0, Blue = 5 };

struct Inner {
    int Count = 0;
    std::string Label;

    template <class V>
    void visit_fields(V& v) {
        // The name given here is the member name in the JSON text, and the order of the calls is
        // the order of the members.
        v(Count, "Count");
        v(Label, "Label");
    }
    // Sample's defaulted comparison relies on this one for Nested and Inners.
    friend bool operator==(const Inner&, const Inner&) = default;
};

struct Sample {
    bool Flag = false;
    int Number = 0;
    std::int16_t Small = 0;
    std::uint32_t Unsigned = 0;
    std::int64_t Big = 0;
    Tint Colour = Tint::Red;
    float Ratio = 0.0f;
    double Precise = 0.0;
    std::string Text;
    std::vector<int> Numbers;
    std::vector<Inner> Inners;
    Inner Nested;
    Vec3 Position;
    Quat Rotation;
    WeakRef<SceneObject> Target;
    PictureRef Picture;
    AudioClipRef Clip;
    std::vector<WeakRef<SceneObject>> Targets;

    template <class V>
    void visit_fields(V& v) {
        // A new field needs a line here as well as its declaration, or it is neither written nor
        // read. The comparison below covers it either way, so giving it a value in filled_sample
        // makes the round trip test notice.
        v(Flag, "Flag");
        v(Number, "Number");
        v(Small, "Small");
        v(Unsigned, "Unsigned");
        v(Big, "Big");
        v(Colour, "Colour");
        v(Ratio, "Ratio");
        v(Precise, "Precise");
        v(Text, "Text");
        v(Numbers, "Numbers");
        v(Inners, "Inners");
        v(Nested, "Nested");
        v(Position, "Position");
        v(Rotation, "Rotation");
        v(Target, "Target");
        v(Picture, "Picture");
        v(Clip, "Clip");
        v(Targets, "Targets");
    }
    friend bool operator==(const Sample&, const Sample&) = default;
};

/// Every field away from its default, values chosen so a swapped or truncated field shows.
Sample filled_sample() {
    Sample s;
    s.Flag = true;
    s.Number = -123456;
    s.Small = -300;
    // Above the largest signed 32-bit value, so passing through an int would change it. The next
    // value needs more than 32 bits for the same reason.
    s.Unsigned = 4000000000u;
    s.Big = 9000000000000LL;
    s.Colour = Tint::Blue;
    // Has no exact binary form, so the text must carry enough digits to give back the very same
    // float.
    s.Ratio = 0.1f;
    s.Precise = 2.718281828459045;
    // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
    // would join \xA9. The text covers a two-byte UTF-8 character, quotes and a newline.
    s.Text =
        "Sp\xC3\xA9"
        "cial \"quoted\"\n";
    s.Numbers = {3, 1, 4};
    s.Inners = {Inner{1, "a"}, Inner{2, "b"}};
    s.Nested = Inner{7, "seven"};
    s.Position = Vec3{1.5f, -2.25f, 1e-3f};
    s.Rotation = Quat{0.0f, 0.70710677f, 0.0f, 0.70710677f};
    // Target, Targets, Picture and Clip stay at their defaults. They are not written to the text,
    // so a round trip could not bring them back.
    return s;
}

class RecordJson : public ::testing::Test {
protected:
    NlohmannJsonRecords json;

    // Uses EXPECT because ASSERT needs a function returning void. On failure the caller goes on
    // with an empty string, and the test is already marked as failed.
    std::string text_of(const Sample& s) {
        Result<std::string> text = to_json_text(s, json);
        EXPECT_TRUE(text.ok()) << (text.ok() ? "" : text.error());
        return text.ok() ? text.value() : std::string();
    }
};

TEST_F(RecordJson, EveryFieldKindRoundTrips) {
    const Sample original = filled_sample();
    // Starts from defaults, so a value equal to the original can only have come from the text.
    Sample read_back;
    Result<JsonReadReport> report = read_json_text(text_of(original), read_back, json);
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_TRUE(report.value().wrong_type.empty());
    EXPECT_EQ(read_back, original);
}

TEST_F(RecordJson, SceneReferencesAreLeftOutOfTheText) {
    Sample s = filled_sample();
    // Set to real objects, so their absence from the text shows that the fields are skipped, not
    // merely left out when null.
    s.Picture = std::make_shared<Picture>(Picture{"logo"});
    s.Clip = std::make_shared<AudioClip>(AudioClip{"boom", 1.0f});
    const std::string text = text_of(s);
    for (const char* name : {"Target", "Picture", "Clip", "Targets", "logo", "boom"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text.find(name), std::string::npos);
    }

    // Reading skips these members too: neither a null nor a value of another type clears the
    // reference already held.
    Sample read_back = s;
    ASSERT_TRUE(read_json_text(R"({"Picture": null, "Clip": "x", "Targets": []})", read_back, json).ok());
    EXPECT_EQ(read_back.Picture, s.Picture);
    EXPECT_EQ(read_back.Clip, s.Clip);
}

TEST_F(RecordJson, MembersFollowDeclarationOrder) {
    const std::string text = text_of(filled_sample());
    // The closing quote is part of each search, so "Number" cannot match inside "Numbers".
    const char* order[] = {"\"Flag\"",   "\"Number\"", "\"Small\"",    "\"Unsigned\"", "\"Big\"",
                           "\"Colour\"", "\"Ratio\"",  "\"Precise\"",  "\"Text\"",     "\"Numbers\"",
                           "\"Inners\"", "\"Nested\"", "\"Position\"", "\"Rotation\""};
    std::size_t previous = 0;
    for (const char* name : order) {
        SCOPED_TRACE(name);
        const std::size_t at = text.find(name);
        ASSERT_NE(at, std::string::npos);
        // Starting from 0 works for the first name as well, because the opening brace comes before
        // it.
        EXPECT_GT(at, previous);
        previous = at;
    }
}

TEST_F(RecordJson, PrettyPrintsOneMemberPerLineWithFourSpaces) {
    Result<std::string> text = to_json_text(Inner{3, ""}, json);
    ASSERT_TRUE(text.ok());
    // The exact text also fixes the space after the colon and the absence of a final newline.
    EXPECT_EQ(text.value(), "{\n    \"Count\": 3,\n    \"Label\": \"\"\n}");
}

TEST_F(RecordJson, EnumsAreWrittenAsTheirInteger) {
    Sample s;
    s.Colour = Tint::Blue;
    // An 8-bit value could easily be printed as a character, so the digit itself is looked for.
    EXPECT_NE(text_of(s).find("\"Colour\": 5"), std::string::npos);
}

struct WrongTypeCase {
    const char* text;
    const char* member;                // full name the report gives
    // A plain function pointer can be compared with null, so the lambdas in the table must not
    // capture anything.
    void (*expected_change)(Sample&);  // what does change besides the wrong member; null = nothing
};

TEST_F(RecordJson, WrongTypesAndOutOfRangeValuesLeaveTheFieldUnchanged) {
    // Values are checked before they are narrowed: 4294967297 cut to 32 bits would be a plausible
    // 1. An integer field refuses 3.0 as well as 3.5, and nothing is converted between strings,
    // booleans and numbers. 1e39 is a valid double but beyond a float.
    const WrongTypeCase cases[] = {
        {R"({"Number": 2147483648})", "Number", nullptr},
        {R"({"Number": -2147483649})", "Number", nullptr},
        {R"({"Number": 4294967297})", "Number", nullptr},
        {R"({"Number": 3.5})", "Number", nullptr},
        {R"({"Number": 3.0})", "Number", nullptr},
        {R"({"Number": "3"})", "Number", nullptr},
        {R"({"Number": true})", "Number", nullptr},
        {R"({"Number": null})", "Number", nullptr},
        {R"({"Small": 32768})", "Small", nullptr},
        {R"({"Unsigned": -1})", "Unsigned", nullptr},
        {R"({"Unsigned": 4294967296})", "Unsigned", nullptr},
        {R"({"Big": 9223372036854775808})", "Big", nullptr},
        {R"({"Colour": 128})", "Colour", nullptr},
        {R"({"Colour": "Blue"})", "Colour", nullptr},
        {R"({"Flag": 1})", "Flag", nullptr},
        {R"({"Ratio": 1e39})", "Ratio", nullptr},
        {R"({"Ratio": "0.5"})", "Ratio", nullptr},
        {R"({"Precise": false})", "Precise", nullptr},
        {R"({"Text": 5})", "Text", nullptr},
        {R"({"Numbers": {}})", "Numbers", nullptr},
        {R"({"Inners": 1})", "Inners", nullptr},
        {R"({"Nested": []})", "Nested", nullptr},
        {R"({"Position": [1, 2, 3]})", "Position", nullptr},
        {R"({"Rotation": {"w": "1"}})", "Rotation.w", nullptr},
        {R"({"Nested": {"Count": "x", "Label": "new"}})", "Nested.Count",
         [](Sample& s) { s.Nested.Label = "new"; }},
        {R"({"Numbers": [1, "two", 3]})", "Numbers[1]",
         [](Sample& s) {
             // The bad element keeps its place with a default 0, so 3 stays at index 2. The 0 is
             // not the old value either, since the vector held 1 there.
             s.Numbers = {1, 0, 3};
         }},
        {R"({"Inners": [{"Count": 1.5, "Label": "z"}]})", "Inners[0].Count",
         [](Sample& s) {
             // The two old elements are replaced by one new Inner. Its Count is the default 0, not
             // the 1 that the old first element had, while the valid Label is still taken.
             s.Inners = {Inner{0, "z"}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from a filled record tells "left unchanged" apart from "reset to the default".
        Sample s = filled_sample();
        Sample expected = filled_sample();
        if (c.expected_change != nullptr) c.expected_change(expected);
        Result<JsonReadReport> report = read_json_text(c.text, s, json);
        ASSERT_TRUE(report.ok()) << report.error();
        // Exactly one name is expected, so for a bad nested member the record or array around it
        // is not reported as wrong.
        EXPECT_EQ(report.value().wrong_type, std::vector<std::string>{c.member});
        EXPECT_EQ(s, expected);
    }
}

struct InRangeCase {
    const char* text;
    void (*expected_change)(Sample&);
};

TEST_F(RecordJson, ValuesAtTheEdgesOfTheFieldsRangeAreSet) {
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // Whole numbers are accepted for a float field, as the Ratio row shows, though 3.0 is refused
    // for an integer field.
    const InRangeCase cases[] = {
        {R"({"Number": 2147483647})", [](Sample& s) { s.Number = 2147483647; }},
        {R"({"Number": -2147483648})", [](Sample& s) { s.Number = -2147483647 - 1; }},
        {R"({"Small": -32768})", [](Sample& s) { s.Small = -32768; }},
        {R"({"Unsigned": 4294967295})", [](Sample& s) { s.Unsigned = 4294967295u; }},
        {R"({"Big": -9223372036854775808})", [](Sample& s) { s.Big = INT64_MIN; }},
        {R"({"Colour": 0})", [](Sample& s) { s.Colour = Tint::Red; }},
        {R"({"Ratio": 2})", [](Sample& s) { s.Ratio = 2.0f; }},
        {R"({"Precise": 1e300})", [](Sample& s) { s.Precise = 1e300; }},
        {R"({"Flag": false})", [](Sample& s) { s.Flag = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sample s = filled_sample();
        Sample expected = filled_sample();
        c.expected_change(expected);
        Result<JsonReadReport> report = read_json_text(c.text, s, json);
        ASSERT_TRUE(report.ok()) << report.error();
        EXPECT_TRUE(report.value().wrong_type.empty());
        // Each text has one plain top-level member, so one name is reported and no other field
        // counts as set.
        EXPECT_EQ(report.value().set.size(), 1u);
        EXPECT_EQ(s, expected);
    }
}

TEST_F(RecordJson, AbsentMembersKeepTheirValues) {
    Sample s = filled_sample();
    Result<JsonReadReport> report = read_json_text(R"({"Number": 7})", s, json);
    ASSERT_TRUE(report.ok());
    Sample expected = filled_sample();
    expected.Number = 7;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(report.value().set, std::vector<std::string>{"Number"});

    Sample untouched = filled_sample();
    // An empty object is a successful read that sets nothing, unlike text that is not an object.
    report = read_json_text("{}", untouched, json);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(untouched, filled_sample());
    EXPECT_TRUE(report.value().set.empty());
}

TEST_F(RecordJson, UnknownMembersAreIgnored) {
    Sample s = filled_sample();
    Result<JsonReadReport> report =
        read_json_text(R"({"Unknown": [1, 2], "Number": 7, "Nested": {"Extra": {}, "Count": 8}})", s, json);
    ASSERT_TRUE(report.ok());
    Sample expected = filled_sample();
    expected.Number = 7;
    expected.Nested.Count = 8;
    EXPECT_EQ(s, expected);
    // A record is listed before its members. Unknown and Nested.Extra appear in neither list, so
    // callers get no sign of them.
    EXPECT_EQ(report.value().set, (std::vector<std::string>{"Number", "Nested", "Nested.Count"}));
    EXPECT_TRUE(report.value().wrong_type.empty());
}

TEST_F(RecordJson, ReadingAnArrayReplacesTheVector) {
    Sample s = filled_sample();
    ASSERT_TRUE(read_json_text(R"({"Numbers": [9], "Inners": []})", s, json).ok());
    // The old values 3, 1, 4 are gone, not merged or overwritten from the front. An empty array
    // likewise empties the vector, whereas an absent member would leave it alone.
    EXPECT_EQ(s.Numbers, std::vector<int>{9});
    EXPECT_TRUE(s.Inners.empty());
}

TEST_F(RecordJson, ReportNamesNestedMembersAndElementsByPath) {
    Sample s;
    Result<JsonReadReport> report = read_json_text(
        R"({"Inners": [{"Count": 1}, {"Label": 2}], "Position": {"y": 1}, "Rotation": {"w": 0.5}})", s, json);
    ASSERT_TRUE(report.ok());
    // Names come in reading order, parents first. Inners[1] counts as set even though its only
    // member failed, and that member goes to wrong_type instead. A partly given Position or
    // Rotation lists just the components present.
    EXPECT_EQ(report.value().set,
              (std::vector<std::string>{"Inners", "Inners[0]", "Inners[0].Count", "Inners[1]", "Position",
                                        "Position.y", "Rotation", "Rotation.w"}));
    EXPECT_EQ(report.value().wrong_type, std::vector<std::string>{"Inners[1].Label"});
}

TEST_F(RecordJson, TextThatIsNotAnObjectFailsAndChangesNothing) {
    // The unclosed object already contains a valid Number, so the whole text must parse before any
    // field is assigned. Valid JSON of another kind, such as 7 or null, fails the call as a whole
    // instead of yielding a wrong_type entry.
    for (const char* text : {"", "[]", "{\"Number\": 7", "7", "\"text\"", "null", "\xff\xfe{}"}) {
        SCOPED_TRACE(text);
        Sample s = filled_sample();
        EXPECT_FALSE(read_json_text(text, s, json).ok());
        EXPECT_EQ(s, filled_sample());
    }
}

}  // namespace
}  // namespace hero_city
