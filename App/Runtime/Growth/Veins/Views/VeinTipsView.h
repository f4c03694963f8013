/*
 * Declares the vein tip popup: a parameter holding up to two vein pointers, a controller that maps
 * widgets to node paths, and the view that works on both. The opener fills the parameter and
 * passes it along with the open request. The Curr widgets hang under Root/CurrTips and the New
 * ones under Root/NewTips, and the dress and decompose buttons exist only on the New side.
 */
#pragma once
#include "App/Runtime/Growth/Veins/VeinData.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Growth {

class VeinModel;
class VeinSystem;

class VeinTipsParam : public Oru::Core::UI::UIViewParam {
public:
    // The dressed side. VeinView passes either the clicked slot's vein or the model's vein for the
    // pending one's type; it is null when the pending vein has no config row.
    VeinPtr CurrVeinData;
    // Null when a slot icon opened the popup to show a dressed vein alone.
    VeinPtr NewVeinData;
};

class VeinTipsViewController : public Oru::Core::UI::UIControllerOf<VeinTipsViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, RootRect, "Root");
    ORU_WIDGET(Vell::Button, Mask, "Mask");
    // A node is bound more than once where several of its components are needed: Root/CurrTips
    // gives an Image and a RectTransform, and its Name node a Text and a Gradient. Renaming a node
    // means changing each path that contains it.
    ORU_WIDGET(Vell::Image, CurrBg, "Root/CurrTips");
    ORU_WIDGET(Vell::Image, CurrVeinIcon, "Root/CurrTips/Icon");
    ORU_WIDGET(Vell::UI::Text, CurrVeinLevel, "Root/CurrTips/Level");
    ORU_WIDGET(Vell::UI::Text, CurrVeinName, "Root/CurrTips/Name");
    ORU_WIDGET(Vell::Gradient, CurrVeinNameGradient, "Root/CurrTips/Name");
    ORU_WIDGET(Vell::Transform, CurrMainAttrTrans, "Root/CurrTips/Main");
    ORU_WIDGET(Vell::Transform, CurrSecAttrTrans, "Root/CurrTips/SecRoot/Sec");
    ORU_WIDGET(Vell::RectTransform, CurrTipsRect, "Root/CurrTips");
    ORU_WIDGET(Vell::RectTransform, CurrSecAttrRect, "Root/CurrTips/SecRoot/Sec");
    ORU_WIDGET(Vell::RectTransform, CurrSecAttrRootRect, "Root/CurrTips/SecRoot");
    ORU_WIDGET(Vell::Image, NewBg, "Root/NewTips");
    ORU_WIDGET(Vell::Image, NewVeinIcon, "Root/NewTips/Icon");
    ORU_WIDGET(Vell::UI::Text, NewVeinLevel, "Root/NewTips/Level");
    ORU_WIDGET(Vell::UI::Text, NewVeinName, "Root/NewTips/Name");
    ORU_WIDGET(Vell::Gradient, NewVeinNameGradient, "Root/NewTips/Name");
    ORU_WIDGET(Vell::Transform, NewMainAttrTrans, "Root/NewTips/Main");
    ORU_WIDGET(Vell::Transform, NewSecAttrTrans, "Root/NewTips/SecRoot/Sec");
    ORU_WIDGET(Vell::RectTransform, NewTipsRect, "Root/NewTips");
    ORU_WIDGET(Vell::RectTransform, NewSecAttrRect, "Root/NewTips/SecRoot/Sec");
    ORU_WIDGET(Vell::RectTransform, NewSecAttrRootRect, "Root/NewTips/SecRoot");
    ORU_WIDGET(Vell::Button, DressBtn, "Root/NewTips/Buttons/DressBtn");
    ORU_WIDGET(Vell::UI::Text, DressBtnDesc, "Root/NewTips/Buttons/DressBtn/Text");
    ORU_WIDGET(Vell::Button, DecomposeBtn, "Root/NewTips/Buttons/DecomposeBtn");
    ORU_WIDGET(Vell::GameObject, DecomposeTrans, "Root/NewTips/Buttons/DecomposeTrans");
    ORU_WIDGET(Vell::Toggle, SelectDeomposeTog, "Root/NewTips/Buttons/DecomposeTrans/Toggle");
};

// The pending vein beside the dressed one of its type, with the comparison of
// every attribute, dress (or swap) and decompose; or a dressed vein alone.
class VeinTipsView : public Oru::Core::UI::UIViewOf<VeinTipsViewController, VeinTipsParam> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Refresh();
    void Fill(bool pending, const VeinData& vein);
    void FillRows(const Vell::Ref<Vell::Transform>& parent, const std::vector<VeinAttrData>& lines,
                  bool isMain, bool pending);
    void OnDress();

    VeinModel* _veinModel = nullptr;
    VeinSystem* _veinSystem = nullptr;
    VeinPtr _curr;
    VeinPtr _new;
    bool _hasParam = false;
};

}  // namespace App::Runtime::Growth
