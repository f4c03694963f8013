#pragma once
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Heroes {

// The talent service; the lists arrive with the login and as pushes, so
// nothing in the client asks.
class TalentApi : public Oru::App::ApiBase {
public:
    void GetActivatedTalentList();
};

}  // namespace App::Runtime::Heroes
