#pragma once
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Heroes {

struct DecorationDataInfo;

// The decoration service. The outcomes come back as pushed replies, which the
// decoration system subscribes to; the star-up's callback only reports a failure.
class DecorationApi : public Oru::App::ApiBase {
public:
    virtual ~DecorationApi() = default;
    // Id 1 takes the worn decoration of the info's kind off.
    virtual void PutOnDecoration(const DecorationDataInfo& dataInfo, bool isPutOn);
    virtual void UpStarDecoration(const DecorationDataInfo& dataInfo, Oru::App::ReplyCallback callBack);
};

}  // namespace App::Runtime::Heroes
