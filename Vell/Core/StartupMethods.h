#pragma once
#include <functional>

namespace Vell {

// Methods marked to run once when the application starts, before its first
// scene is loaded. A method marks itself from a static initialiser; the first
// scene load of a run calls them in marking order.
class StartupMethods {
public:
    static void MarkBeforeSceneLoad(std::function<void()> method);
    // Runs the marked methods the first time only. Scene loads in tests do not
    // call it (a test calls it when it wants the start-up methods); each test
    // may run them once.
    static void RunBeforeSceneLoad();
};

}  // namespace Vell
