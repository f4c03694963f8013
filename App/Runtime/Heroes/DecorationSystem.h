#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Heroes {

class DecorationModel;
class HeroModel;

// A hero's worn look changed.
struct RefreshModelEvent {};
struct RefreshUpStarDecorationEvent {
    std::int32_t DecorationId = 0;
};

// Applies the decoration replies: the snapshot, wearing and star-ups.
class DecorationSystem final : public Oru::Core::Architecture::AbstractSystem, public Common::IClearData {
public:
    DecorationSystem();

    struct Hooks {
        std::function<void(const std::string&)> Toast;
        std::function<void()> CloseUpStarView;
    } Hooks;

    void ClearData() override;
    void OnGetDecorationData(const google::protobuf::Message& msg, bool isCheckRedPoint = true);
    void OnPutOnDecorationResponse(const google::protobuf::Message& msg);
    void OnDecorationUpStarResponse(const google::protobuf::Message& msg);

protected:
    void OnInit() override;

private:
    DecorationModel* _model = nullptr;
    HeroModel* _heroModel = nullptr;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Heroes
