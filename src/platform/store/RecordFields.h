#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/JsonCodec.h"

namespace engine {

// What a record's Describe receives. A record lists each field once, in the order the JSON object
// should have them:
//
//   struct ListSaveHolder {
//       std::vector<int> savedList;
//       static void Describe(engine::RecordFields<ListSaveHolder>& f) {
//           f.Field("savedList", &ListSaveHolder::savedList);
//       }
//   };
//
// The same Describe serves writing and reading; only the codecs build a RecordFields. Naming one
// field twice is a programming error: writing such a record throws std::logic_error.
template <typename T>
class RecordFields {
public:
    template <typename M>
    void Field(const char* name, M T::*member) {
        static_assert(JsonCodable<M>, "the field's type has no JsonCodec");
        if (m_out) WriteField(name, m_source->*member);
        else ReadField(name, m_target->*member);
    }

private:
    friend struct JsonCodec<T>;

    // Writing `source` into the empty object `out`.
    RecordFields(const T& source, nlohmann::ordered_json& out) : m_source(&source), m_out(&out) {}
    // Reading the object `in` (found at `path`) into `target`.
    RecordFields(const nlohmann::ordered_json& in, T& target, const std::string& path)
        : m_target(&target), m_in(&in), m_path(&path) {}

    template <typename M>
    void WriteField(const char* name, const M& value) {
        if (m_out->contains(name))
            throw std::logic_error(std::string("record field \"") + name + "\" is described twice");
        try {
            (*m_out)[name] = JsonCodec<M>::Write(value);
        } catch (const JsonError& error) {
            throw error.Under(name);
        }
    }

    template <typename M>
    void ReadField(const char* name, M& value) {
        auto it = m_in->find(name);
        if (it != m_in->end()) JsonCodec<M>::Read(*it, value, json_detail::FieldPath(*m_path, name));
    }

    const T* m_source = nullptr;
    nlohmann::ordered_json* m_out = nullptr;
    T* m_target = nullptr;
    const nlohmann::ordered_json* m_in = nullptr;
    const std::string* m_path = nullptr;
};

}  // namespace engine
