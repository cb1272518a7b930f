#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ZDCore::Utils {

// One value of the toolkit's own JSON (the store's bucket tables and documents): null, bool,
// 32-bit int, 64-bit int, float, double, string, array or object. The kind is part of the value:
// a table entry written as int 3 and one written as float 3.0 are different values until the JSON
// text makes them the same (see JsonSerializer).
//
// Objects are ordered by key so that documents and reports are repeatable; the order carries no
// meaning. Values copy deeply.
class JsonValue {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;

    JsonValue();  // null
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    static JsonValue Null() { return JsonValue(); }
    static JsonValue Bool(bool value);
    static JsonValue Int(int32_t value);
    static JsonValue Long(int64_t value);
    static JsonValue Float(float value);
    static JsonValue Double(double value);
    static JsonValue String(std::string value);
    static JsonValue MakeArray(Array elements = {});
    static JsonValue MakeObject(Object members = {});

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsLong() const { return GetKind() == Kind::Long; }
    bool IsFloat() const { return GetKind() == Kind::Float; }
    bool IsDouble() const { return GetKind() == Kind::Double; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    // Int, Long, Float or Double.
    bool IsNumber() const;

    // Accessors for the value's own kind; another kind throws std::logic_error naming both.
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();
    // Any number as a double.
    double NumberAsDouble() const;

    // "null", "bool", "int", "long", "float", "double", "string", "array", "object".
    static const char* KindName(Kind kind);

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    template <class T>
    struct Box {
        std::unique_ptr<T> ptr;
    };
    using Storage = std::variant<std::nullptr_t, bool, int32_t, int64_t, float, double, std::string, Box<Array>,
                                 Box<Object>>;

    explicit JsonValue(Storage storage);
    static Storage CopyStorage(const Storage& source);

    Storage m_value;
};

}  // namespace ZDCore::Utils
