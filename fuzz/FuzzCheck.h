#pragma once

// What the harnesses share: a failed check that stops the fuzzer with the reason, and the
// sameness of a toolkit JSON value before and after the writer and the reader.
//
// A harness lets every exception but the one its code documents escape, so that libFuzzer sees
// it as a crash (std::terminate aborts) and keeps the input.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Utils/JsonValue.h"

namespace fuzzcheck {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// Whether `back` (read from the writer's text of `read`) is the same value as `read`, as the
// writer and the reader promise: texts, bools, nulls and the shape are kept exactly; an integer
// keeps its value (an int may come back as a long and back, by its digits); a float keeps its
// value exactly (a whole one may come back as an integer); a double keeps its value to the
// 15 digits the writer writes. `where` receives the path of the first difference.
inline bool SameAfterRoundTrip(const ZDCore::Utils::JsonValue& read, const ZDCore::Utils::JsonValue& back,
                               std::string& where, const std::string& path = "") {
    using Kind = ZDCore::Utils::JsonValue::Kind;
    auto differ = [&](const std::string& at) {
        where = at.empty() ? "(the document)" : at;
        return false;
    };
    if (read.IsNumber()) {
        if (!back.IsNumber()) return differ(path);
        double a = read.NumberAsDouble(), b = back.NumberAsDouble();
        if (read.GetKind() == Kind::Double) return std::fabs(a - b) <= 1e-14 * std::fabs(a) || differ(path);
        bool integral = read.IsInt() || read.IsLong();
        if (integral && !(back.IsInt() || back.IsLong())) return differ(path);
        if (integral) {
            int64_t x = read.IsInt() ? read.AsInt() : read.AsLong();
            int64_t y = back.IsInt() ? back.AsInt() : back.AsLong();
            return x == y || differ(path);
        }
        return a == b || differ(path);
    }
    if (read.GetKind() != back.GetKind()) return differ(path);
    switch (read.GetKind()) {
        case Kind::Array: {
            const auto& x = read.AsArray();
            const auto& y = back.AsArray();
            if (x.size() != y.size()) return differ(path);
            for (size_t i = 0; i < x.size(); ++i)
                if (!SameAfterRoundTrip(x[i], y[i], where, path + "[" + std::to_string(i) + "]")) return false;
            return true;
        }
        case Kind::Object: {
            const auto& x = read.AsObject();
            const auto& y = back.AsObject();
            if (x.size() != y.size()) return differ(path);
            for (auto a = x.begin(), b = y.begin(); a != x.end(); ++a, ++b) {
                if (a->first != b->first) return differ(path + "." + a->first);
                if (!SameAfterRoundTrip(a->second, b->second, where, path + "." + a->first)) return false;
            }
            return true;
        }
        default: return read == back || differ(path);
    }
}

}  // namespace fuzzcheck
