#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/JsonError.h"

namespace engine {

template <typename T>
class RecordFields;

// A plain data type that lists its fields through `static void Describe(RecordFields<T>&)`.
template <typename T>
concept JsonRecord = requires(RecordFields<T>& fields) { T::Describe(fields); };

// How one C++ type is written to and read from JSON. Specialised below for bool, int, int64_t,
// float, double, std::string, std::vector of any of these and records; other engine code (the
// template loader) reuses them for plain values.
//
//   static nlohmann::ordered_json Write(const T& value);
//       Throws JsonError (with an empty path; callers above add theirs) for a value that JSON
//       cannot hold: a NaN or infinite number, a string that is not UTF-8.
//   static void Read(const nlohmann::ordered_json& json, T& out, const std::string& path);
//       Throws JsonError naming `path` when the JSON value is not of the expected kind or does
//       not fit; `out` is then unchanged.
template <typename T>
struct JsonCodec;

// True for every type that has a codec.
template <typename T>
concept JsonCodable = requires(const T& value, T& out, const nlohmann::ordered_json& json, const std::string& path) {
    { JsonCodec<T>::Write(value) } -> std::same_as<nlohmann::ordered_json>;
    JsonCodec<T>::Read(json, out, path);
};

namespace json_detail {

// "a.b" for a field below `parent`, or "b" at the top.
std::string FieldPath(const std::string& parent, const std::string& name);
// "a[3]".
std::string IndexPath(const std::string& parent, size_t index);
// Throws JsonError(path, "expected <expected>, found <a short text of found>").
[[noreturn]] void ThrowExpected(const std::string& path, const char* expected, const nlohmann::ordered_json& found);

}  // namespace json_detail

template <>
struct JsonCodec<bool> {
    static nlohmann::ordered_json Write(bool value);
    static void Read(const nlohmann::ordered_json& json, bool& out, const std::string& path);
};

// JSON integers only: 3.0 is not an int, and a number outside the type's range is an error.
template <>
struct JsonCodec<int> {
    static nlohmann::ordered_json Write(int value);
    static void Read(const nlohmann::ordered_json& json, int& out, const std::string& path);
};

// Written as a JSON integer, exact beyond 2^53 (the reader keeps 64-bit integers).
template <>
struct JsonCodec<int64_t> {
    static nlohmann::ordered_json Write(int64_t value);
    static void Read(const nlohmann::ordered_json& json, int64_t& out, const std::string& path);
};

// Written as the shortest decimal that reads back to the same float (0.1f gives 0.1). A
// whole-valued float is written with ".0" (3.0f gives 3.0), so the text says it is a float; an
// integer in the text reads as a float too.
template <>
struct JsonCodec<float> {
    static nlohmann::ordered_json Write(float value);
    static void Read(const nlohmann::ordered_json& json, float& out, const std::string& path);
};

// Written as the shortest decimal that reads back to the same double; whole values as "3.0".
template <>
struct JsonCodec<double> {
    static nlohmann::ordered_json Write(double value);
    static void Read(const nlohmann::ordered_json& json, double& out, const std::string& path);
};

// UTF-8 text, written as it stands except for quotes, backslashes and control characters,
// which are escaped.
template <>
struct JsonCodec<std::string> {
    static nlohmann::ordered_json Write(const std::string& value);
    static void Read(const nlohmann::ordered_json& json, std::string& out, const std::string& path);
};

// A JSON array. Reading builds a new list (each element from a default value) and replaces `out`
// only when every element has been read.
template <typename T>
    requires JsonCodable<T>
struct JsonCodec<std::vector<T>> {
    static nlohmann::ordered_json Write(const std::vector<T>& list) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            try {
                array.push_back(JsonCodec<T>::Write(list[i]));
            } catch (const JsonError& error) {
                throw error.Under("[" + std::to_string(i) + "]");
            }
        }
        return array;
    }

    static void Read(const nlohmann::ordered_json& json, std::vector<T>& out, const std::string& path) {
        if (!json.is_array()) json_detail::ThrowExpected(path, "an array", json);
        std::vector<T> list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            T element{};
            JsonCodec<T>::Read(json[i], element, json_detail::IndexPath(path, i));
            list.push_back(std::move(element));
        }
        out = std::move(list);
    }
};

// A JSON object with the record's fields in the order Describe lists them. Reading sets the
// fields the object has and keeps the others; members the record does not describe are ignored.
template <JsonRecord T>
struct JsonCodec<T> {
    static nlohmann::ordered_json Write(const T& record) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        RecordFields<T> fields(record, object);
        T::Describe(fields);
        return object;
    }

    static void Read(const nlohmann::ordered_json& json, T& out, const std::string& path) {
        if (!json.is_object()) json_detail::ThrowExpected(path, "an object", json);
        // Read into a copy so that a bad field leaves `out` as it was.
        T record = out;
        RecordFields<T> fields(json, record, path);
        T::Describe(fields);
        out = std::move(record);
    }
};

}  // namespace engine

// Records describe their fields through RecordFields; users of the codecs need it too.
#include "platform/store/RecordFields.h"
