#pragma once
#include <memory>

#include "App/Runtime/Common/Views/InformationViews.h"
#include "Vell/Core/Object.h"

namespace App::Runtime::Activities {

// The item tip of a pet in the wish-item picker, with the button that makes it the wish.
class PetTipsSelectView : public Common::ItemTipsView {
public:
    void OnSelectPet();
    bool IsChosen() const;

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshButton();

    Vell::Ref<Vell::Object> _uiGreyMat;
    bool _greyLoaded = false;
};

}  // namespace App::Runtime::Activities
