#pragma once
#include <functional>
#include <string>

namespace Oru::App {

// The play-time limiter's place in the login flow; it imposes no limit.
class AntiAddictionService {
public:
    static AntiAddictionService& Instance();

    void Startup(const std::string& userIdentifier, bool isTapLogin, const std::function<void()>& startGame) {
        (void)userIdentifier;
        (void)isTapLogin;
        if (startGame) startGame();
    }
    float RemainingTime() const { return 0.0f; }
};

}  // namespace Oru::App
