#pragma once
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Oru/Core/EventSystems/EasyEvent.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Ref.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Mathf.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Math/Vector4.h"

namespace Oru::Core::DataBind {

using EventSystems::IEasyEvent;
using EventSystems::IUnregister;
using EventSystems::UnregisterHandle;

template <class T>
class IReadonlyBindableProperty : public virtual IEasyEvent {
public:
    virtual const T& Value() const = 0;
    virtual UnregisterHandle RegisterWithInitValue(Action<const T&> action) = 0;
    virtual UnregisterHandle Register(Action<const T&> onValueChanged) = 0;
    virtual void Unregister(const Action<const T&>& onValueChanged) = 0;
    using IEasyEvent::Register;
};

template <class T>
class IBindableProperty : public virtual IReadonlyBindableProperty<T> {
public:
    using IReadonlyBindableProperty<T>::Value;
    virtual void Value(T value) = 0;
    virtual void SetValueWithoutEvent(T newValue) = 0;
};

// The equality test a property type starts with; ComparerAutoRegister gives
// the numeric, vector, colour and rectangle types their own.
template <class T>
struct DefaultComparer {
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else if constexpr (std::is_trivially_copyable_v<T>) {
            // A plain value without its own equality: equal field for field, as
            // the language's value types are.
            return std::memcmp(&a, &b, sizeof(T)) == 0;
        } else {
            return false;
        }
    }
};

template <>
struct DefaultComparer<float> {
    static bool Equal(const float& a, const float& b) { return Vell::Mathf::Approximately(a, b); }
};
template <>
struct DefaultComparer<double> {
    static bool Equal(const double& a, const double& b) {
        const double magnitude = std::max(std::fabs(a), std::fabs(b));
        const double floor = 8.0 * static_cast<double>(Vell::Mathf::Epsilon);
        return std::fabs(b - a) < std::max(9.999999974752427e-07 * magnitude, floor);
    }
};

namespace Detail {

inline constexpr float kVectorEqualBelow = 9.999999439624929e-11f;

}  // namespace Detail

template <>
struct DefaultComparer<Vell::Vector2> {
    static bool Equal(const Vell::Vector2& a, const Vell::Vector2& b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < Detail::kVectorEqualBelow;
    }
};
template <>
struct DefaultComparer<Vell::Vector3> {
    static bool Equal(const Vell::Vector3& a, const Vell::Vector3& b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < Detail::kVectorEqualBelow;
    }
};
template <>
struct DefaultComparer<Vell::Vector4> {
    static bool Equal(const Vell::Vector4& a, const Vell::Vector4& b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < Detail::kVectorEqualBelow;
    }
};
template <>
struct DefaultComparer<Vell::Color> {
    static bool Equal(const Vell::Color& a, const Vell::Color& b) {
        const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
        return dr * dr + dg * dg + db * db + da * da < Detail::kVectorEqualBelow;
    }
};
template <>
struct DefaultComparer<Vell::Quaternion> {
    static bool Equal(const Vell::Quaternion& a, const Vell::Quaternion& b) {
        return Vell::Quaternion::Dot(a, b) > 0.9999989867210388f;
    }
};

namespace Detail {

template <class T>
bool IsAbsent(const T& value) {
    if constexpr (std::is_pointer_v<T>)
        return value == nullptr;
    else if constexpr (requires { value.has_value(); })
        return !value.has_value();
    else if constexpr (requires { value.IsSet(); })
        return !value.IsSet();
    else if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}

}  // namespace Detail

// The handle a property's Register returns. It holds the callback list, not
// the property, so it stays harmless when the property is gone first.
template <class T>
class BindablePropertyUnregister final : public IUnregister {
public:
    BindablePropertyUnregister(std::weak_ptr<CallbackList<const T&>> list, Action<const T&> onValueChanged)
        : list_(std::move(list)), onValueChanged_(std::move(onValueChanged)) {}

    // The second call finds both fields clear and does nothing.
    void Unregister() override {
        if (const auto list = list_.lock()) list->Remove(onValueChanged_);
        list_.reset();
        onValueChanged_ = {};
    }

private:
    std::weak_ptr<CallbackList<const T&>> list_;
    Action<const T&> onValueChanged_;
};

template <class T>
class BindableProperty : public IBindableProperty<T> {
public:
    using Comparison = std::function<bool(const T&, const T&)>;

    explicit BindableProperty(T defaultValue = T{}) : value_(std::move(defaultValue)) {}
    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;
    ~BindableProperty() override = default;

    // Shared by every property of T; reset to the start test for each test.
    static const Comparison& Comparer() { return ComparerSlot(); }
    static void Comparer(Comparison comparer) { ComparerSlot() = std::move(comparer); }

    BindableProperty& WithComparer(Comparison comparer) {
        Comparer(std::move(comparer));
        return *this;
    }

    const T& Value() const override { return GetValue(); }
    // Stores and notifies only when the value differs by the type's test.
    void Value(T value) override {
        if (Detail::IsAbsent(value) && Detail::IsAbsent(value_)) return;
        if (!Detail::IsAbsent(value) && ComparerSlot()(value, value_)) return;
        SetValue(value);
        onValueChanged_->Invoke(value);
    }
    void SetValueWithoutEvent(T newValue) override { value_ = std::move(newValue); }

    // The text of Value, as the value type writes itself.
    std::string ToString() const
        requires(std::is_arithmetic_v<T> || std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_same_v<T, bool>)
            return Value() ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<T>)
            return Vell::Lang::NumberFormat::ToString(Value());
        else
            return std::string(std::string_view(Value()));
    }

    UnregisterHandle RegisterWithInitValue(Action<const T&> action) override {
        action(value_);
        return Register(std::move(action));
    }
    UnregisterHandle Register(Action<const T&> onValueChanged) override {
        onValueChanged_->Add(onValueChanged);
        return std::make_shared<BindablePropertyUnregister<T>>(onValueChanged_, std::move(onValueChanged));
    }
    void Unregister(const Action<const T&>& onValueChanged) override {
        onValueChanged_->Remove(onValueChanged);
    }
    UnregisterHandle Register(Action<> onEvent) override {
        return Register(Action<const T&>([onEvent = std::move(onEvent)](const T&) { onEvent(); }));
    }

protected:
    virtual void SetValue(T newValue) { value_ = std::move(newValue); }
    virtual const T& GetValue() const { return value_; }

private:
    static Comparison& ComparerSlot() {
        static Comparison comparer = [] {
            Vell::Engine::AddResetHook([] { ComparerSlot() = &DefaultComparer<T>::Equal; });
            return Comparison(&DefaultComparer<T>::Equal);
        }();
        return comparer;
    }

    T value_;
    std::shared_ptr<CallbackList<const T&>> onValueChanged_ = std::make_shared<CallbackList<const T&>>();
};

}  // namespace Oru::Core::DataBind
