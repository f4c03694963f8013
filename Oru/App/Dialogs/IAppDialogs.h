#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Oru::App {

// The alert as the services ask for it; empty texts take the alert's defaults
// and icons are named "Atlas/Sprite" (empty for none).
struct AlertParam {
    std::optional<std::string> title;
    std::string content;
    std::string btnConfirmText;
    std::string btnCancelText;
    std::string btnConfirmIcon;
    std::string btnCancelIcon;
    std::function<void()> btnConfirmCallback;
    std::function<void()> btnCancelCallback;
    bool onlyOneButton = false;
    bool showCloseButton = false;
    bool maskInteractable = false;
    bool dontCloseOnConfirm = false;
};

// The alerts, toasts and waiting overlay the services show. The screens
// implement it; until they are installed, nothing is shown (as while quitting).
class IAppDialogs {
public:
    virtual ~IAppDialogs() = default;
    virtual void ShowAlert(AlertParam param) = 0;
    virtual void ShowToast(std::string text) = 0;
    virtual void ShowWaiting(float duration, float delay) = 0;
    virtual void CloseWaiting() = 0;
};

class AppDialogs {
public:
    // Null when no dialogs are installed.
    static IAppDialogs* Current();
    static void Set(std::shared_ptr<IAppDialogs> dialogs);
};

// Keeps what was asked, for tests and the headless build.
class RecordingAppDialogs final : public IAppDialogs {
public:
    void ShowAlert(AlertParam param) override { alerts.push_back(std::move(param)); }
    void ShowToast(std::string text) override { toasts.push_back(std::move(text)); }
    void ShowWaiting(float duration, float delay) override {
        ++waitingShown;
        waitingOpen = true;
        lastWaitingDuration = duration;
        lastWaitingDelay = delay;
    }
    void CloseWaiting() override {
        ++waitingClosed;
        waitingOpen = false;
    }

    std::vector<AlertParam> alerts;
    std::vector<std::string> toasts;
    int waitingShown = 0;
    int waitingClosed = 0;
    bool waitingOpen = false;
    float lastWaitingDuration = 0;
    float lastWaitingDelay = 0;
};

}  // namespace Oru::App
