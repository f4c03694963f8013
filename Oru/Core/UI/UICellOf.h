#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/RecyclingListView.h"

// A list cell declares its widgets as a screen's controller does, and its list
// registers once:
//
//   class ShopCell : public Core::UI::UICellOf<ShopCell> {
//   public:
//       ORU_WIDGET(Vell::Image, Icon, "Views/Icon");  // type, field, path below the cell
//   protected:
//       void OnCollected() override;  // listeners, after every widget is found
//   };
//   class ShopList : public Vell::Cloneable<ShopList, Vell::RecyclingListAdapter<Entry, ShopCell>> {...};
//
// and in its .cpp `ORU_REGISTER_LIST(ShopList);`, which declares the list to
// prefabs with its layout settings and its cell's widget paths to prefabgen.
// A widget missing from the cell stays empty, as a screen's does.

#define ORU_REGISTER_LIST(List)                                                                    \
    namespace {                                                                                    \
    [[maybe_unused]] const bool oruRegistered_##List = ::Oru::Core::UI::RegisterList<List>(#List); \
    }                                                                                              \
    static_assert(true)

namespace Oru::Core::UI {

// One widget of a cell: its path below the cell and its component type.
struct CellWidget {
    const char* path;
    std::type_index type;
};

// The widgets a cell declared with ORU_WIDGET, in declaration order; found
// below the cell's root each time the list makes a cell.
template <class T>
class CellWidgets {
public:
    template <class U>
    static bool Add(const char*, Vell::Ref<U> T::*member, const char* path) {
        List().push_back({{path, typeid(U)}, [member, path](T& cell) {
                              cell.*member = cell.template GetComponentAtPath<U>(path);
                          }});
        return true;
    }
    static void Collect(T& cell) {
        for (const auto& w : List()) w.find(cell);
    }
    static std::vector<CellWidget> All() {
        std::vector<CellWidget> out;
        for (const auto& w : List()) out.push_back(w.widget);
        return out;
    }

private:
    struct Entry {
        CellWidget widget;
        std::function<void(T&)> find;
    };
    static std::vector<Entry>& List() {
        static std::vector<Entry> list;
        return list;
    }
};

template <class T>
class UICellOf : public Vell::ViewsHolder {
public:
    using Self = T;
    using OruWidgets = CellWidgets<T>;

    void CollectViews() final {
        CellWidgets<T>::Collect(static_cast<T&>(*this));
        OnCollected();
    }

protected:
    virtual void OnCollected() {}
};

// The cell widgets of each registered list, by the list's name.
class CellTemplates {
public:
    static void Add(std::string list, std::function<std::vector<CellWidget>()> widgets);
    // Empty for a list that is not registered or whose cell declares nothing.
    static std::vector<CellWidget> Of(std::string_view list);
    // A cell prefab with a node for every declared path and the widget's
    // component on it; throws for a list that is not registered.
    static nlohmann::ordered_json Skeleton(std::string_view list, std::string_view rootName);
};

namespace Detail {
template <class D, class H>
H CellOf(const Vell::RecyclingListAdapter<D, H>*);
}  // namespace Detail

// Declares a recycling list or grid to prefabs with its layout settings, and
// its cell's widgets to the cell templates.
template <class TList>
bool RegisterList(std::string name) {
    using Cell = decltype(Detail::CellOf(static_cast<const TList*>(nullptr)));
    if constexpr (requires { typename Cell::OruWidgets; })
        CellTemplates::Add(name, [] { return Cell::OruWidgets::All(); });
    Vell::ComponentRegistry::Register<TList>(std::move(name))
        .Reference("itemPrefab", &Vell::RecyclingListView::itemPrefab)
        .Field("orientation", &Vell::RecyclingListView::orientation)
        .Field("cellsPerLine", &Vell::RecyclingListView::cellsPerLine)
        .Field("spacing", &Vell::RecyclingListView::spacing)
        .Field("cellSpacing", &Vell::RecyclingListView::cellSpacing)
        .Field("paddingStart", &Vell::RecyclingListView::paddingStart)
        .Field("lineAlignment", &Vell::RecyclingListView::lineAlignment);
    return true;
}

}  // namespace Oru::Core::UI
