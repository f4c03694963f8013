#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Oru::RedDot::Runtime {

// One segment of a path, viewed in place so that walking a path makes no
// substrings. The source must outlive the view; keys kept in the tree are
// owned strings, looked up through this type.
class RangeString {
public:
    RangeString() = default;
    // endIndex is inclusive.
    RangeString(std::string_view source, int startIndex, int endIndex)
        : _source(source),
          _startIndex(startIndex),
          _endIndex(endIndex),
          _length(endIndex - startIndex + 1),
          _isSourceNullOrEmpty(source.empty()) {}
    explicit RangeString(std::string_view whole)
        : RangeString(whole, 0, static_cast<int>(whole.size()) - 1) {}

    std::string_view View() const {
        if (_isSourceNullOrEmpty) return {};
        return _source.substr(static_cast<std::size_t>(_startIndex), static_cast<std::size_t>(_length));
    }

    bool Equals(const RangeString& other) const {
        if (_isSourceNullOrEmpty) return other._isSourceNullOrEmpty;
        if (other._isSourceNullOrEmpty) return false;
        if (_length != other._length) return false;
        return View() == other.View();
    }
    bool operator==(const RangeString& other) const { return Equals(other); }

    // Computed once per copy of the key.
    std::int32_t GetHashCode() const {
        if (_hashCode != 0) return _hashCode;
        if (_isSourceNullOrEmpty) return 0;
        _hashCode = HashOf(View());
        return _hashCode;
    }

    std::string ToString() const { return std::string(View()); }
    // Through a builder that every conversion shares (the manager's): cleared,
    // filled with the range and read.
    std::string ToString(std::string& builder) const {
        builder.clear();
        builder.append(View());
        return builder;
    }

    static std::int32_t HashOf(std::string_view text) {
        std::uint32_t h = 0;
        for (const char c : text) h = h * 31u + static_cast<unsigned char>(c);
        return static_cast<std::int32_t>(h);
    }

private:
    std::string_view _source;
    int _startIndex = 0;
    int _endIndex = -1;
    int _length = 0;
    bool _isSourceNullOrEmpty = true;
    mutable std::int32_t _hashCode = 0;
};

// Lets maps keyed by owned strings be searched by a segment without a copy.
struct SegmentHash {
    using is_transparent = void;
    std::size_t operator()(const RangeString& r) const { return static_cast<std::uint32_t>(r.GetHashCode()); }
    std::size_t operator()(std::string_view s) const {
        return static_cast<std::uint32_t>(RangeString::HashOf(s));
    }
    std::size_t operator()(const std::string& s) const { return (*this)(std::string_view(s)); }
};

struct SegmentEqual {
    using is_transparent = void;
    static std::string_view V(const RangeString& r) { return r.View(); }
    static std::string_view V(std::string_view s) { return s; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return V(a) == V(b);
    }
};

}  // namespace Oru::RedDot::Runtime
