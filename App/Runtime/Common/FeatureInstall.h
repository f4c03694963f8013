#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/RedDotSystem.h"

namespace App::Runtime::Common {

// A button of the main screen that a feature owns: its path in the screen's
// prefab, its action and the screen it then opens by its registered name
// (either may be empty).
struct MainScreenEntry {
    std::string path;
    std::string screen;
    std::function<void()> action;
};

// Every feature's main-screen entries, in install order; the main screen
// binds these and no button of a feature itself.
struct MainScreenEntries {
    std::vector<MainScreenEntry> entries;
};

// What one feature adds to the game, gathered by its install function: its
// models and systems (each with the query interfaces it answers as), its
// red-dot handlers and its main-screen entries. The composition root registers the models and systems at
// their places in GameArchitecture's lists, so a feature never needs to know
// where the others stand.
class FeatureInstall {
public:
    using Make = std::function<void(GameArchitecture&)>;

    template <class TModel, class... TQueries>
    void Model() {
        models_.push_back({GameArchitecture::NameOf<TModel>(), [](GameArchitecture& a) {
                               auto model = std::make_shared<TModel>();
                               a.RegisterModel(model);
                               (a.RegisterUtility<TQueries>(model), ...);
                           }});
    }
    template <class TSystem, class... TQueries>
    void System() {
        systems_.push_back({GameArchitecture::NameOf<TSystem>(), [](GameArchitecture& a) {
                                auto system = std::make_shared<TSystem>();
                                a.RegisterSystem(system);
                                (a.RegisterUtility<TQueries>(system), ...);
                            }});
    }
    // An object that answers queries none of the feature's models or systems
    // answers itself, built over them: registered after every system.
    template <class TImpl, class... TQueries>
    void Utility() {
        utilities_.push_back([](GameArchitecture& a) {
            auto impl = std::make_shared<TImpl>(a);
            (a.RegisterUtility<TQueries>(impl), ...);
        });
    }
    // A block of red-dot handlers at its place among every feature's blocks.
    void RedDots(int place, RedDotSystem::Handlers handlers) {
        redDots_.emplace_back(place, std::move(handlers));
    }
    // `first`, when given, runs before the screen opens.
    void MainScreen(std::string path, std::string screen, std::function<void()> first = {}) {
        mainScreen_.push_back({std::move(path), std::move(screen), std::move(first)});
    }
    void MainScreen(std::string path, std::function<void()> action) {
        mainScreen_.push_back({std::move(path), {}, std::move(action)});
    }
    const std::vector<MainScreenEntry>& MainScreenList() const { return mainScreen_; }

    // Registers everything gathered, models then systems, each in its list's
    // order, then the utilities, then the main-screen entries as one utility. One missing from its list is an
    // error: it is logged and registered after the listed ones rather than lost.
    void Register(GameArchitecture& a, const std::vector<std::string_view>& modelOrder,
                  const std::vector<std::string_view>& systemOrder) const;

private:
    struct Entry {
        std::string name;
        Make make;
    };
    static void InOrder(GameArchitecture& a, const std::vector<Entry>& entries,
                        const std::vector<std::string_view>& order, const char* kind);

    std::vector<Entry> models_;
    std::vector<Entry> systems_;
    std::vector<Make> utilities_;
    std::vector<std::pair<int, RedDotSystem::Handlers>> redDots_;
    std::vector<MainScreenEntry> mainScreen_;
};

}  // namespace App::Runtime::Common
