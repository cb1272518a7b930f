/*
 * Implements a JSON value as a variant whose alternative index is its kind. Arrays and objects sit
 * in heap boxes owned by one value: a move hands the box over, while a copy goes through
 * CopyStorage and duplicates the whole tree below. The factories fix the kind, and the As
 * accessors return exactly that kind or throw std::logic_error, so callers look at GetKind first;
 * NumberAsDouble alone converts between number kinds.
 */
#include "core/Utils/JsonValue.h"

#include <stdexcept>
#include <utility>

namespace ZDCore::Utils {

JsonValue::JsonValue() : m_value(nullptr) {}
JsonValue::JsonValue(Storage storage) : m_value(std::move(storage)) {}
JsonValue::JsonValue(const JsonValue& other) : m_value(CopyStorage(other.m_value)) {}
// A moved-from array or object keeps its kind but has given up its box, so assign it a new value
// before reading or copying it.
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
    // The copy is complete before the old content is released, so assigning a value one of its own
    // elements works, and a failed allocation leaves the target unchanged.
    if (this != &other) m_value = CopyStorage(other.m_value);
    return *this;
}

// Copying the boxed Array or Object copies its JsonValues through the copy constructor, which
// comes back here for each, so the recursion is as deep as the tree.
JsonValue::Storage JsonValue::CopyStorage(const Storage& source) {
    if (auto* a = std::get_if<Box<Array>>(&source)) return Box<Array>{std::make_unique<Array>(*a->ptr)};
    if (auto* o = std::get_if<Box<Object>>(&source)) return Box<Object>{std::make_unique<Object>(*o->ptr)};
    return std::visit(
        [](const auto& v) -> Storage {
            using V = std::decay_t<decltype(v)>;
            // Boxes have already returned above. The branch is there because visit compiles the
            // lambda for every alternative, and a box has no plain copy.
            if constexpr (std::is_same_v<V, Box<Array>> || std::is_same_v<V, Box<Object>>) return nullptr;
            else return v;
        },
        source);
}

JsonValue JsonValue::Bool(bool value) { return JsonValue(Storage(value)); }
JsonValue JsonValue::Int(int32_t value) { return JsonValue(Storage(value)); }
JsonValue JsonValue::Long(int64_t value) { return JsonValue(Storage(value)); }
JsonValue JsonValue::Float(float value) { return JsonValue(Storage(value)); }
JsonValue JsonValue::Double(double value) { return JsonValue(Storage(value)); }
JsonValue JsonValue::String(std::string value) { return JsonValue(Storage(std::move(value))); }
JsonValue JsonValue::MakeArray(Array elements) {
    return JsonValue(Storage(Box<Array>{std::make_unique<Array>(std::move(elements))}));
}
JsonValue JsonValue::MakeObject(Object members) {
    return JsonValue(Storage(Box<Object>{std::make_unique<Object>(std::move(members))}));
}

// Holds only while the Kind enumerators stand in the same order as the variant's alternatives, so
// a change to one needs the same change to the other.
JsonValue::Kind JsonValue::GetKind() const { return static_cast<Kind>(m_value.index()); }

bool JsonValue::IsNumber() const {
    Kind k = GetKind();
    return k == Kind::Int || k == Kind::Long || k == Kind::Float || k == Kind::Double;
}

const char* JsonValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Long: return "long";
        case Kind::Float: return "float";
        case Kind::Double: return "double";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "?";
}

namespace {
// Names the found kind first: AsInt on a string throws "JSON value is string, not int".
[[noreturn]] void WrongKind(JsonValue::Kind wanted, JsonValue::Kind found) {
    throw std::logic_error(std::string("JSON value is ") + JsonValue::KindName(found) + ", not " +
                           JsonValue::KindName(wanted));
}
template <class T>
const T& Get(const JsonValue::Kind wanted, JsonValue::Kind found, const auto& storage) {
    // Tested before std::get so that the exception names both kinds, which std::bad_variant_access
    // would not.
    if (found != wanted) WrongKind(wanted, found);
    return std::get<T>(storage);
}

}  // namespace

bool JsonValue::AsBool() const { return Get<bool>(Kind::Bool, GetKind(), m_value); }
int32_t JsonValue::AsInt() const { return Get<int32_t>(Kind::Int, GetKind(), m_value); }
// No widening takes place: a number the reader stored as an Int throws here, even though it would
// fit.
int64_t JsonValue::AsLong() const { return Get<int64_t>(Kind::Long, GetKind(), m_value); }
float JsonValue::AsFloat() const { return Get<float>(Kind::Float, GetKind(), m_value); }
double JsonValue::AsDouble() const { return Get<double>(Kind::Double, GetKind(), m_value); }
const std::string& JsonValue::AsString() const { return Get<std::string>(Kind::String, GetKind(), m_value); }

const JsonValue::Array& JsonValue::AsArray() const {
    if (!IsArray()) WrongKind(Kind::Array, GetKind());
    return *std::get<Box<Array>>(m_value).ptr;
}
// The reference leads into the box, so edits change this value in place, and it must not be used
// after the value is reassigned or destroyed.
JsonValue::Array& JsonValue::AsArray() {
    if (!IsArray()) WrongKind(Kind::Array, GetKind());
    return *std::get<Box<Array>>(m_value).ptr;
}
const JsonValue::Object& JsonValue::AsObject() const {
    if (!IsObject()) WrongKind(Kind::Object, GetKind());
    return *std::get<Box<Object>>(m_value).ptr;
}
JsonValue::Object& JsonValue::AsObject() {
    if (!IsObject()) WrongKind(Kind::Object, GetKind());
    return *std::get<Box<Object>>(m_value).ptr;
}

double JsonValue::NumberAsDouble() const {
    switch (GetKind()) {
        case Kind::Int: return AsInt();
        // Longs beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        case Kind::Long: return static_cast<double>(AsLong());
        case Kind::Float: return AsFloat();
        case Kind::Double: return AsDouble();
        default: WrongKind(Kind::Double, GetKind());
    }
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // Kinds are compared before contents, so Int 1, Long 1 and Float 1 all differ from one
    // another. It also ensures that the std::get below finds the same alternative in b.
    if (a.GetKind() != b.GetKind()) return false;
    switch (a.GetKind()) {
        case JsonValue::Kind::Null: return true;
        // Compares element by element through this same operator, so nested kinds must match as
        // well.
        case JsonValue::Kind::Array: return a.AsArray() == b.AsArray();
        case JsonValue::Kind::Object: return a.AsObject() == b.AsObject();
        default:
            return std::visit(
                [&b](const auto& x) {
                    using V = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<V, JsonValue::Box<JsonValue::Array>> ||
                                  std::is_same_v<V, JsonValue::Box<JsonValue::Object>>)
                        return false;
                    else
                        return x == std::get<V>(b.m_value);
                },
                a.m_value);
    }
}

}  // namespace ZDCore::Utils
