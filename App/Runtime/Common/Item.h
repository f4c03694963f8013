#pragma once
#include <cstdint>
#include <optional>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/ItemData.h"
#include "Oru/Core/EventSystems/CallbackList.h"

namespace App::Runtime::Common {

// One bag entry.
class Item {
public:
    virtual ~Item() = default;

    // Sets the first data.
    void Init(ItemData data);
    std::int32_t ID() const { return itemData_ ? itemData_->ItemId : 0; }
    std::int64_t Sid() const { return itemData_ ? itemData_->ItemSid : 0; }
    std::int64_t LeftNum() const { return itemData_ ? itemData_->ItemNum : 0; }
    const std::optional<ItemData>& Data() const { return itemData_; }
    // Looked up by id at each call: entries outlive the tables they were made under.
    const cfg::Items::ItemCfg* Cfg() const;

    virtual void SetItemData(ItemData data);
    virtual void OnRecover() {}

protected:
    // Reports a change of count; runs before the data is replaced.
    void ToCount(const ItemData& next) const;

    std::optional<ItemData> itemData_;
};

// An entry filed under a currency flag, with value listeners.
class ItemHasEvent final : public Item {
public:
    using ValueListener = Oru::Core::Action<std::int64_t>;

    void SetItemData(ItemData data) override;
    void OnRecover() override { onValueChanged_.Clear(); }

    void RegisterOnValueChanged(ValueListener cb) { onValueChanged_.Add(std::move(cb)); }
    void RegisterOnValueChangedWithInitValue(ValueListener cb);
    void UnRegisterOnValueChanged(const ValueListener& cb);
    std::size_t ListenerCount() const { return onValueChanged_.Count(); }

private:
    Oru::Core::CallbackList<std::int64_t> onValueChanged_;
};

}  // namespace App::Runtime::Common
