#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace cfg {

// A row's text. Loaded rows view the container's bytes or their table's
// storage and own nothing; a row made by hand owns a copy of what it is given.
// It reads like a std::string and converts to one and to std::string_view.
// One pointer wide: it points at the length in the container's compact form
// with the bytes after it, so a loaded text views its block as it stands. A
// length led by 0xFF (which the loader never views) marks bytes of its own.
class Text {
public:
    Text() = default;
    Text(const char* s) { Assign(s ? std::string_view(s) : std::string_view()); }
    // Explicit, so that a choice between a Text and a std::string is a std::string.
    explicit Text(std::string_view s) { Assign(s); }
    explicit Text(const std::string& s) { Assign(s); }
    Text(const Text& other) {
        if (other.Owned())
            Assign(other.view());
        else
            p_ = other.p_;
    }
    [[gnu::always_inline]] Text(Text&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Text& operator=(const Text& other) {
        if (this != &other) {
            Text copy(other);
            Free();
            p_ = std::exchange(copy.p_, nullptr);
        }
        return *this;
    }
    [[gnu::always_inline]] Text& operator=(Text&& other) noexcept {
        if (this != &other) {
            Free();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    Text& operator=(std::string_view s) { return *this = Text(s); }
    Text& operator=(const std::string& s) { return *this = Text(s); }
    Text& operator=(const char* s) { return *this = Text(s); }
    [[gnu::always_inline]] ~Text() { Free(); }

    // Text that lives as long as the storage it points into: a length in the
    // compact form, led by a byte below 0xF0, then that many bytes.
    [[gnu::always_inline]] static Text View(const char* lengthThenBytes) {
        Text t;
        t.p_ = lengthThenBytes;
        return t;
    }
    // Bytes of the length form that Viewing accepts, for a text of n bytes.
    static constexpr std::size_t LengthBytes(std::size_t n) {
        return n < 0x80 ? 1 : n < 0x4000 ? 2 : n < 0x200000 ? 3 : n < 0x10000000 ? 4 : 5;
    }
    // Writes the length, then the bytes, into room of LengthBytes(n) + n.
    static void WriteLengthThenBytes(char* to, std::string_view s);

    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }
    [[gnu::always_inline]] std::string_view view() const noexcept {
        if (p_ == nullptr) return {"", 0};
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const std::uint32_t h = u[0];
        if (h < 0x80) return {p_ + 1, h};
        if (h < 0xC0) return {p_ + 2, (h & 0x3F) << 8 | u[1]};
        return Long(u);
    }
    std::string str() const { return std::string(view()); }

    const char* data() const noexcept { return view().data(); }
    std::size_t size() const noexcept { return view().size(); }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }
    std::string substr(std::size_t pos = 0, std::size_t n = std::string::npos) const {
        return std::string(view().substr(pos, n));
    }
    std::size_t find(std::string_view s, std::size_t pos = 0) const noexcept { return view().find(s, pos); }
    std::size_t find(char c, std::size_t pos = 0) const noexcept { return view().find(c, pos); }
    std::size_t rfind(std::string_view s, std::size_t pos = std::string::npos) const noexcept {
        return view().rfind(s, pos);
    }
    std::size_t rfind(char c, std::size_t pos = std::string::npos) const noexcept {
        return view().rfind(c, pos);
    }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
    int compare(std::string_view s) const noexcept { return view().compare(s); }

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const char* b) noexcept { return a.view() == std::string_view(b); }
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept {
        return a.view().compare(b.view()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const Text& a, std::string_view b) noexcept {
        return a.view().compare(b) <=> 0;
    }
    friend std::string operator+(const Text& a, std::string_view b) { return Cat(a.view(), b); }
    friend std::string operator+(std::string_view a, const Text& b) { return Cat(a, b.view()); }
    friend std::string operator+(const Text& a, const std::string& b) { return Cat(a.view(), b); }
    friend std::string operator+(const std::string& a, const Text& b) { return Cat(a, b.view()); }
    friend std::string operator+(const Text& a, const char* b) { return Cat(a.view(), b); }
    friend std::string operator+(const char* a, const Text& b) { return Cat(a, b.view()); }
    friend std::string operator+(const Text& a, const Text& b) { return Cat(a.view(), b.view()); }
    friend std::string operator+(const Text& a, char b) { return Cat(a.view(), std::string_view(&b, 1)); }
    friend std::string operator+(char a, const Text& b) { return Cat(std::string_view(&a, 1), b.view()); }
    friend std::string operator+(std::string&& a, const Text& b) { return std::move(a.append(b.view())); }
    friend std::string& operator+=(std::string& a, const Text& b) { return a.append(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const Text& t);

private:
    static constexpr unsigned char kOwned = 0xFF;

    static std::string Cat(std::string_view a, std::string_view b) {
        std::string s;
        s.reserve(a.size() + b.size());
        s.append(a);
        s.append(b);
        return s;
    }
    static std::string_view Long(const unsigned char* u) noexcept {
        const char* p = reinterpret_cast<const char*>(u);
        const std::uint32_t h = u[0];
        if (h < 0xE0) return {p + 3, (h & 0x1F) << 16 | std::uint32_t{u[1]} << 8 | u[2]};
        if (h < 0xF0)
            return {p + 4, (h & 0x0F) << 24 | std::uint32_t{u[1]} << 16 | std::uint32_t{u[2]} << 8 | u[3]};
        return {p + 5,
                std::uint32_t{u[1]} << 24 | std::uint32_t{u[2]} << 16 | std::uint32_t{u[3]} << 8 | u[4]};
    }
    bool Owned() const noexcept { return p_ != nullptr && static_cast<unsigned char>(p_[0]) == kOwned; }
    void Assign(std::string_view s);
    [[gnu::always_inline]] void Free() noexcept {
        if (Owned()) delete[] p_;
        p_ = nullptr;
    }

    const char* p_ = nullptr;
};

// A row's list. Loaded rows view their table's storage; a row made by hand
// (or a copy that is changed) owns its elements. It reads like a std::vector.
// Twelve bytes on a four-byte boundary, so a row packs it with its four-byte
// fields: the pointer is kept as two words, and an owned list keeps its
// capacity in front of its elements.
template <class T>
class List {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    List() = default;
    List(std::initializer_list<T> items) requires std::is_copy_constructible_v<T> {
        Reserve(items.size());
        for (const T& x : items) Append(x);
    }
    explicit List(const std::vector<T>& items) requires std::is_copy_constructible_v<T> {
        Reserve(items.size());
        for (const T& x : items) Append(x);
    }
    List(const List& other) requires std::is_copy_constructible_v<T> {
        if (!other.Owned()) {
            words_[0] = other.words_[0];
            words_[1] = other.words_[1];
            size_ = other.size_;
            return;
        }
        Reserve(other.size());
        for (const T& x : other) Append(x);
    }
    [[gnu::always_inline]] List(List&& other) noexcept { Steal(other); }
    List& operator=(const List& other) requires std::is_copy_constructible_v<T> {
        if (this != &other) {
            List copy(other);
            Free();
            Steal(copy);
        }
        return *this;
    }
    [[gnu::always_inline]] List& operator=(List&& other) noexcept {
        if (this != &other) {
            Free();
            Steal(other);
        }
        return *this;
    }
    List& operator=(std::initializer_list<T> items) requires std::is_copy_constructible_v<T> {
        return *this = List(items);
    }
    List& operator=(const std::vector<T>& items) requires std::is_copy_constructible_v<T> {
        return *this = List(items);
    }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_constructible_v<T, const U&>) List& operator=(
        const std::vector<U>& items) {
        List made;
        made.Reserve(items.size());
        for (const U& x : items) made.Append(x);
        return *this = std::move(made);
    }
    List& operator=(std::vector<T>&& items) {
        List moved;
        moved.Reserve(items.size());
        for (T& x : items) moved.Append(std::move(x));
        return *this = std::move(moved);
    }
    [[gnu::always_inline]] ~List() { Free(); }

    // Elements that live as long as the storage they are in.
    [[gnu::always_inline]] static List View(T* data, std::size_t size) {
        List l;
        l.SetData(data);
        l.size_ = static_cast<std::uint32_t>(size);
        return l;
    }

    std::size_t size() const noexcept { return size_ & kSizeMask; }
    bool empty() const noexcept { return size() == 0; }
    T* data() noexcept { return Data(); }
    const T* data() const noexcept { return Data(); }
    T* begin() noexcept { return Data(); }
    T* end() noexcept { return Data() + size(); }
    const T* begin() const noexcept { return Data(); }
    const T* end() const noexcept { return Data() + size(); }
    const T* cbegin() const noexcept { return begin(); }
    const T* cend() const noexcept { return end(); }
    std::reverse_iterator<const T*> rbegin() const noexcept { return std::reverse_iterator<const T*>(end()); }
    std::reverse_iterator<const T*> rend() const noexcept { return std::reverse_iterator<const T*>(begin()); }
    T& operator[](std::size_t i) noexcept { return Data()[i]; }
    const T& operator[](std::size_t i) const noexcept { return Data()[i]; }
    const T& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("list index out of range");
        return Data()[i];
    }
    T& at(std::size_t i) {
        if (i >= size()) throw std::out_of_range("list index out of range");
        return Data()[i];
    }
    T& front() noexcept { return Data()[0]; }
    T& back() noexcept { return Data()[size() - 1]; }
    const T& front() const noexcept { return Data()[0]; }
    const T& back() const noexcept { return Data()[size() - 1]; }

    // A copy, as assigning one vector to another was.
    operator std::vector<T>() const requires std::is_copy_constructible_v<T> {
        return std::vector<T>(begin(), end());
    }

    void reserve(std::size_t n) { Reserve(n); }
    void push_back(const T& x) { emplace_back(x); }
    void push_back(T&& x) { emplace_back(std::move(x)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size() >= Capacity()) Reserve(size() < 4 ? 4 : size() * 2);
        return Append(std::forward<Args>(args)...);
    }
    void pop_back() {
        Own();
        Data()[size() - 1].~T();
        --size_;
    }
    void clear() {
        if (!Owned()) {
            SetData(nullptr);
            size_ = 0;
            return;
        }
        T* d = Data();
        for (std::size_t i = 0; i < size(); ++i) d[i].~T();
        size_ = kOwnedBit;
    }
    void resize(std::size_t n) {
        Reserve(n);
        while (size() > n) {
            Data()[size() - 1].~T();
            --size_;
        }
        while (size() < n) Append();
    }

    friend bool operator==(const List& a, const List& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }
    template <class U>
    friend bool operator==(const List& a, const std::vector<U>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }

private:
    static constexpr std::uint32_t kOwnedBit = 0x80000000u;
    static constexpr std::uint32_t kSizeMask = 0x7FFFFFFFu;
    // An owned list's capacity, in front of its elements.
    static constexpr std::size_t kHead = 16;

    [[gnu::always_inline]] T* Data() const noexcept {
        std::uintptr_t p;
        std::memcpy(&p, words_, sizeof p);
        return reinterpret_cast<T*>(p);
    }
    [[gnu::always_inline]] void SetData(T* p) noexcept {
        const auto bits = reinterpret_cast<std::uintptr_t>(p);
        std::memcpy(words_, &bits, sizeof bits);
    }
    bool Owned() const noexcept { return (size_ & kOwnedBit) != 0; }
    std::size_t Capacity() const noexcept {
        if (!Owned()) return 0;
        std::size_t cap;
        std::memcpy(&cap, reinterpret_cast<const char*>(Data()) - kHead, sizeof cap);
        return cap;
    }
    // Constructs one more element; the room is there.
    template <class... Args>
    T& Append(Args&&... args) {
        T* at = ::new (Data() + size()) T(std::forward<Args>(args)...);
        ++size_;
        return *at;
    }
    // Makes the elements this list's own, with room for n.
    void Reserve(std::size_t n) {
        static_assert(alignof(T) <= kHead, "elements aligned beyond the capacity header");
        const std::size_t cap = Capacity();
        if (Owned() && n <= cap) return;
        const std::size_t count = size();
        if (!Owned() && n < count) n = count;
        if (n > kSizeMask) throw std::length_error("list too long");
        if (n == 0) return;
        char* block = static_cast<char*>(::operator new(kHead + n * sizeof(T)));
        std::memcpy(block, &n, sizeof n);
        T* fresh = reinterpret_cast<T*>(block + kHead);
        T* old = Data();
        for (std::size_t i = 0; i < count; ++i) {
            if constexpr (std::is_copy_constructible_v<T>) {
                if (!Owned())
                    ::new (fresh + i) T(old[i]);
                else
                    ::new (fresh + i) T(std::move(old[i]));
            } else {
                ::new (fresh + i) T(std::move(old[i]));
            }
        }
        Free();
        SetData(fresh);
        size_ = static_cast<std::uint32_t>(count) | kOwnedBit;
    }
    void Own() {
        if (!Owned() && size() > 0) Reserve(size());
    }
    [[gnu::always_inline]] void Steal(List& other) noexcept {
        words_[0] = std::exchange(other.words_[0], 0);
        words_[1] = std::exchange(other.words_[1], 0);
        size_ = std::exchange(other.size_, 0);
    }
    [[gnu::always_inline]] void Free() noexcept {
        if (Owned()) {
            T* d = Data();
            for (std::size_t i = 0; i < size(); ++i) d[i].~T();
            ::operator delete(reinterpret_cast<char*>(d) - kHead);
        }
        words_[0] = words_[1] = 0;
        size_ = 0;
    }

    std::uint32_t words_[2] = {0, 0};
    std::uint32_t size_ = 0;  // the top bit: the elements are this list's own
};

namespace detail {

// A value a loaded row points to in its table's storage, or one a row made by
// hand owns. One pointer wide: the low bit, free in a record's address, marks
// a value this owns.
template <class T>
class OwnedOrViewed {
public:
    OwnedOrViewed(const OwnedOrViewed&) = delete;
    OwnedOrViewed& operator=(const OwnedOrViewed&) = delete;

    [[gnu::always_inline]] void reset() noexcept {
        if (Owned()) delete get();
        bits_ = 0;
    }

protected:
    OwnedOrViewed() = default;
    [[gnu::always_inline]] OwnedOrViewed(OwnedOrViewed&& other) noexcept
        : bits_(std::exchange(other.bits_, 0)) {}
    [[gnu::always_inline]] OwnedOrViewed& operator=(OwnedOrViewed&& other) noexcept {
        if (this != &other) {
            reset();
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    [[gnu::always_inline]] ~OwnedOrViewed() { reset(); }

    T* get() const noexcept { return reinterpret_cast<T*>(bits_ & ~kOwned); }
    bool Owned() const noexcept { return (bits_ & kOwned) != 0; }
    bool Empty() const noexcept { return bits_ == 0; }
    void Own(T* p) noexcept {
        static_assert(alignof(T) > 1, "the owned mark needs a free low bit");
        bits_ = p ? reinterpret_cast<std::uintptr_t>(p) | kOwned : 0;
    }
    [[gnu::always_inline]] void Point(T* p) noexcept { bits_ = reinterpret_cast<std::uintptr_t>(p); }
    // Shares a value this only points to, copies one it owns.
    void CopyFrom(const OwnedOrViewed& other) {
        if (other.Owned())
            Own(new T(*other.get()));
        else
            bits_ = other.bits_;
    }
    T* ReleaseOwned() noexcept {
        return Owned() ? reinterpret_cast<T*>(std::exchange(bits_, 0) & ~kOwned) : nullptr;
    }

private:
    static constexpr std::uintptr_t kOwned = 1;
    std::uintptr_t bits_ = 0;
};

}  // namespace detail

// A family value: the subclass the data named. Loaded rows point into their
// table's storage; a row made by hand owns what it is given, as a unique_ptr.
template <class T>
class FamilyPtr : public detail::OwnedOrViewed<T> {
    using Base = detail::OwnedOrViewed<T>;

public:
    FamilyPtr() = default;
    FamilyPtr(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> FamilyPtr(std::unique_ptr<U>&& p) { this->Own(p.release()); }
    FamilyPtr(FamilyPtr&&) noexcept = default;
    FamilyPtr& operator=(FamilyPtr&&) noexcept = default;
    template <class U>
    requires std::is_convertible_v<U*, T*> FamilyPtr& operator=(std::unique_ptr<U>&& p) {
        this->reset();
        this->Own(p.release());
        return *this;
    }
    FamilyPtr& operator=(std::nullptr_t) {
        this->reset();
        return *this;
    }

    [[gnu::always_inline]] static FamilyPtr View(T* p) {
        FamilyPtr f;
        f.Point(p);
        return f;
    }

    // The value as a unique_ptr; only for one this owns, else null.
    std::unique_ptr<T> Release() noexcept { return std::unique_ptr<T>(this->ReleaseOwned()); }

    using Base::get;
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return !this->Empty(); }
    friend bool operator==(const FamilyPtr& a, std::nullptr_t) noexcept { return a.Empty(); }
};

// A row's optional record. Loaded rows point into their table's storage, so
// an absent one takes only its pointer; a row made by hand owns the value it
// is given. It reads like a std::optional.
template <class T>
class Optional : public detail::OwnedOrViewed<T> {
public:
    Optional() = default;
    Optional(std::nullopt_t) {}
    Optional(const T& value) requires std::is_copy_constructible_v<T> { this->Own(new T(value)); }
    Optional(T&& value) { this->Own(new T(std::move(value))); }
    Optional(const Optional& other) requires std::is_copy_constructible_v<T> : detail::OwnedOrViewed<T>() {
        this->CopyFrom(other);
    }
    Optional(Optional&&) noexcept = default;
    Optional& operator=(const Optional& other) requires std::is_copy_constructible_v<T> {
        if (this != &other) *this = Optional(other);
        return *this;
    }
    Optional& operator=(Optional&&) noexcept = default;
    Optional& operator=(std::nullopt_t) noexcept {
        this->reset();
        return *this;
    }
    Optional& operator=(const T& value) requires std::is_copy_constructible_v<T> {
        emplace(value);
        return *this;
    }
    Optional& operator=(T&& value) {
        emplace(std::move(value));
        return *this;
    }

    [[gnu::always_inline]] static Optional View(T* p) {
        Optional o;
        o.Point(p);
        return o;
    }

    bool has_value() const noexcept { return !this->Empty(); }
    explicit operator bool() const noexcept { return !this->Empty(); }
    T& operator*() noexcept { return *this->get(); }
    const T& operator*() const noexcept { return *this->get(); }
    T* operator->() noexcept { return this->get(); }
    const T* operator->() const noexcept { return this->get(); }
    T& value() {
        if (this->Empty()) throw std::bad_optional_access();
        return *this->get();
    }
    const T& value() const {
        if (this->Empty()) throw std::bad_optional_access();
        return *this->get();
    }
    template <class... Args>
    T& emplace(Args&&... args) {
        T* fresh = new T(std::forward<Args>(args)...);
        this->reset();
        this->Own(fresh);
        return *fresh;
    }
    friend bool operator==(const Optional& a, std::nullopt_t) noexcept { return a.Empty(); }
};

}  // namespace cfg

template <>
struct std::hash<cfg::Text> {
    std::size_t operator()(const cfg::Text& t) const noexcept {
        return std::hash<std::string_view>{}(t.view());
    }
};
