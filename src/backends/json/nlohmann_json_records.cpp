// JSON records over nlohmann's ordered_json, which keeps members in the order they were written.
#include "backends/json/nlohmann_json_records.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace hero_city {

namespace {

using Json = nlohmann::ordered_json;

// A non-negative indent also makes dump break lines; its default of -1 would put the whole record
// on one line.
constexpr int kIndent = 4;

/// Builds the document in place: `open_` holds the object or array that calls currently add to.
class TreeWriter final : public JsonWriter {
public:
    // The root object counts as already open, so slot has a parent from the first call on. The
    // stack holds the address of a member: a copied or moved writer would go on adding to the
    // first one's tree.
    TreeWriter() : root_(Json::object()) { open_.push_back(&root_); }

    void write_int(const JsonKey& key, std::int64_t value) override { slot(key) = value; }
    void write_float(const JsonKey& key, double value) override {
        // JSON has no NaN or infinity; null is what the library writes for them, said here on purpose.
        if (std::isfinite(value)) {
            slot(key) = value;
        } else {
            slot(key) = nullptr;
        }
    }
    void write_bool(const JsonKey& key, bool value) override { slot(key) = value; }
    void write_string(const JsonKey& key, std::string_view value) override { slot(key) = std::string(value); }
    void begin_object(const JsonKey& key) override { open(key, Json::object()); }
    void end_object() override { close(); }
    void begin_array(const JsonKey& key) override { open(key, Json::array()); }
    void end_array() override { close(); }

    // An unclosed object leaves more than the root on the stack. A surplus close cannot show in
    // the depth, since close never pops the root, so it is remembered in the flag: an end call
    // followed by a proper begin and end is back at depth 1 but still fails.
    bool balanced() const { return open_.size() == 1 && !overclosed_; }
    const Json& root() const { return root_; }

private:
    // A member's place stays valid while the writer is inside it, since nothing is added to its parent
    // until the matching close.
    Json& slot(const JsonKey& key) {
        Json& parent = *open_.back();
        // In an array the key is not looked at: elements land in call order. The null only makes
        // room, and the caller overwrites it through the returned reference.
        if (parent.is_array()) {
            parent.push_back(nullptr);
            return parent.back();
        }
        // A new name is added at the end; a name already there gives its old place, so writing it
        // twice keeps the first position and the last value.
        return parent[std::string(key.name)];
    }
    void open(const JsonKey& key, Json empty) {
        Json& child = slot(key);
        // Replaces whatever the slot held, so reopening a name starts from an empty container
        // instead of adding to the old one.
        child = std::move(empty);
        // ordered_json keeps members in a vector, and adding a sibling may move them all. This
        // pointer is therefore good only until the matching close, which drops it.
        open_.push_back(&child);
    }
    void close() {
        // The root stays, because slot reads the back of the stack without checking that there is
        // one.
        if (open_.size() == 1) {
            overclosed_ = true;
            return;
        }
        open_.pop_back();
    }

    Json root_;
    // Each entry points into the container of the entry before it; the first is the root.
    std::vector<Json*> open_;
    bool overclosed_ = false;
};

/// Reads from a parsed document; `entered_` holds the object or array that keys refer to.
class TreeReader final : public JsonReader {
public:
    // Only the address is kept, so the document must outlive the reader and stay unchanged while
    // it is in use.
    explicit TreeReader(const Json& root) { entered_.push_back(&root); }

    FieldRead read_int(const JsonKey& key, std::int64_t& out) override {
        const Json* v = find(key);
        if (v == nullptr) return FieldRead::Absent;
        // Only true JSON integers: the library's own conversion would turn true into 1 and 3.9 into 3.
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            // 9223372036854775807 still passes; one more would turn negative in the cast, so it is
            // refused and `out` keeps its value.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return FieldRead::WrongType;
            out = static_cast<std::int64_t>(u);
            return FieldRead::Set;
        }
        if (v->is_number_integer()) {
            out = v->get<std::int64_t>();
            return FieldRead::Set;
        }
        return FieldRead::WrongType;
    }
    FieldRead read_float(const JsonKey& key, double& out) override {
        const Json* v = find(key);
        if (v == nullptr) return FieldRead::Absent;
        // Integers count as numbers here, so 3 reads as 3.0. The null that write_float leaves for
        // a value that is not finite comes back as WrongType.
        if (!v->is_number()) return FieldRead::WrongType;
        out = v->get<double>();
        return FieldRead::Set;
    }
    FieldRead read_bool(const JsonKey& key, bool& out) override {
        const Json* v = find(key);
        if (v == nullptr) return FieldRead::Absent;
        if (!v->is_boolean()) return FieldRead::WrongType;
        out = v->get<bool>();
        return FieldRead::Set;
    }
    FieldRead read_string(const JsonKey& key, std::string& out) override {
        const Json* v = find(key);
        if (v == nullptr) return FieldRead::Absent;
        if (!v->is_string()) return FieldRead::WrongType;
        out = v->get_ref<const std::string&>();
        return FieldRead::Set;
    }
    FieldRead enter_object(const JsonKey& key) override {
        const Json* v = find(key);
        if (v == nullptr) return FieldRead::Absent;
        if (!v->is_object()) return FieldRead::WrongType;
        // Only a Set result moves the reader inward, so leave belongs after Set alone; after
        // Absent or WrongType it would step out of the enclosing object.
        entered_.push_back(v);
        return FieldRead::Set;
    }
    FieldRead enter_array(const JsonKey& key, std::size_t& size) override {
        const Json* v = find(key);
        if (v == nullptr) return FieldRead::Absent;
        if (!v->is_array()) return FieldRead::WrongType;
        // Set only on success; the caller's positions run from 0 to size - 1.
        size = v->size();
        entered_.push_back(v);
        return FieldRead::Set;
    }
    void leave() override {
        // The document itself is never left, so find has a place to look even after a leave too
        // many.
        if (entered_.size() > 1) entered_.pop_back();
    }

private:
    // A name looks into an object, a position into an array; the other pairings find nothing.
    const Json* find(const JsonKey& key) const {
        const Json& here = *entered_.back();
        if (key.is_index) {
            // A position equal to the size is already past the end and reads as Absent.
            if (!here.is_array() || key.index >= here.size()) return nullptr;
            return &here[key.index];
        }
        if (!here.is_object()) return nullptr;
        const auto it = here.find(key.name);
        // A member holding null is found, not missing: for {"a": null} read_int answers WrongType,
        // not Absent.
        return it == here.end() ? nullptr : &*it;
    }

    std::vector<const Json*> entered_;
};

/// The top-level object of `text`, or why there is none.
Result<Json> parse_object(std::string_view text) {
    Json doc;
    try {
        // With exceptions off, bad syntax gives a discarded value, which the check after the try
        // turns into a failure. The catch is for what the library throws all the same.
        doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    } catch (const Json::exception& e) {
        return Result<Json>::failure(std::string("the text is not valid JSON (") + e.what() + ")");
    }
    if (doc.is_discarded()) return Result<Json>::failure("the text is not valid JSON");
    // Valid texts such as [1] or 5 stop here, since every caller looks for named members at the
    // top.
    if (!doc.is_object()) return Result<Json>::failure("the text is JSON but not an object");
    return Result<Json>::success(std::move(doc));
}

// `integer` is written only when the answer is Integer; otherwise the caller's value stays.
// Unsigned is tested first for the same reason as in read_int.
JsonValueKind kind_of(const Json& v, std::int64_t& integer) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return JsonValueKind::BigInteger;
        integer = static_cast<std::int64_t>(u);
        return JsonValueKind::Integer;
    }
    if (v.is_number_integer()) {
        integer = v.get<std::int64_t>();
        return JsonValueKind::Integer;
    }
    // An integer too large even for 64 unsigned bits also lands here, because the parser keeps it
    // as a double: 18446744073709551616 is a Float, while 18446744073709551615 is a BigInteger.
    if (v.is_number_float()) return JsonValueKind::Float;
    if (v.is_boolean()) return JsonValueKind::Boolean;
    if (v.is_string()) return JsonValueKind::String;
    if (v.is_object()) return JsonValueKind::Object;
    if (v.is_array()) return JsonValueKind::Array;
    // Only null is left: parse_object lets no discarded value through, and JSON text cannot hold
    // the library's binary type.
    return JsonValueKind::Null;
}

}  // namespace

Result<std::string> NlohmannJsonRecords::write(const std::function<void(JsonWriter&)>& fill) {
    TreeWriter writer;
    // Runs outside the try, so an exception thrown by `fill` reaches the caller and is not
    // reported as a failed Result.
    fill(writer);
    if (!writer.balanced()) {
        return Result<std::string>::failure("the record's objects and arrays were not closed in step");
    }
    try {
        return Result<std::string>::success(writer.root().dump(kIndent));
    } catch (const Json::exception& e) {
        // dump refuses texts that are not valid UTF-8 (type_error 316).
        return Result<std::string>::failure(std::string("the record cannot be written as JSON: ") + e.what());
    }
}

Status NlohmannJsonRecords::read(std::string_view text, const std::function<void(JsonReader&)>& visit) {
    Result<Json> doc = parse_object(text);
    if (!doc.ok()) return Status::failure(doc.error());
    TreeReader reader(doc.value());
    // Runs only for a text that parsed, and success says no more than that: absent or mistyped
    // fields show only in what the reader's calls return. The reader and the document end with
    // this function, so `visit` must not keep either.
    visit(reader);
    return Status::success();
}

Result<std::vector<JsonMember>> read_json_object_members(std::string_view text) {
    Result<Json> doc = parse_object(text);
    if (!doc.ok()) return Result<std::vector<JsonMember>>::failure(doc.error());
    std::vector<JsonMember> members;
    members.reserve(doc.value().size());
    // items() only refers to the document, so `doc` has to stay alive for the whole loop.
    for (const auto& [name, value] : doc.value().items()) {
        JsonMember m;
        m.name = name;
        m.kind = kind_of(value, m.integer);
        members.push_back(std::move(m));
    }
    return Result<std::vector<JsonMember>>::success(std::move(members));
}

}  // namespace hero_city
