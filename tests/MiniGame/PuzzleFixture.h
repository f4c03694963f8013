/*
 * Builds the puzzle scene for each test and gives short ways to reach its nodes, drop pieces and
 * pass time. SetUp starts the engine, fixes the screen size, begins recording sound and only then
 * builds the scene, after which a probe component listens for wins and losses. Tests find nodes by
 * path under the current level, drag a piece with Drop, and then read the counters, the recorded
 * clips or the nodes themselves.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "App/MiniGame/EventManager.h"
#include "App/MiniGame/Item.h"
#include "App/MiniGame/LevelMgr.h"
#include "App/MiniGame/MiniGameLevel.h"
#include "App/MiniGame/PowuCommon.h"
#include "App/MiniGame/PowuGameEvent.h"
#include "App/MiniGame/PuzzleScene.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/Platform/Audio/AudioRecorder.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Support/EngineTest.h"

namespace Pinewick::Game::Test {

// A component that only owns registrations.
class Probe : public Vell::Behaviour {};

// The puzzle scene built headless on a screen the size of its picture.
class PuzzleTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(2048, 1152);
        audio = std::make_unique<Vell::AudioRecorder>();
        manager = PuzzleScene::Build();
        probe = Vell::GameObject::Create("Probe")->AddComponent<Probe>();
        // The callbacks hold a pointer to the fixture, and the probe owns them so that no actor of
        // the puzzle has to.
        EventManager<PowuGameEvent>::AddListener(PowuGameEvent::GamePass, probe,
                                                 [this](const Vell::Ref<Vell::Component>&) { ++passes; });
        EventManager<PowuGameEvent>::AddListener(PowuGameEvent::GameOver, probe,
                                                 [this](const Vell::Ref<Vell::Component>&) { ++losses; });
        Frames(1);
    }
    void TearDown() override {
        // The recorder goes first, while the engine it records from is still up.
        audio.reset();
        EngineTest::TearDown();
    }

    Vell::Ref<MiniGameLevel> Level() const { return manager->curLevelObj->GetComponent<MiniGameLevel>(); }
    // Gives an empty reference when the path is not there. Actor and Rect use the result
    // unchecked, so their path must exist.
    Vell::Ref<Vell::GameObject> At(std::string_view path) const {
        Vell::Ref<Vell::Transform> t = manager->curLevelObj->transform()->Find(path);
        return t.IsAlive() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
    }
    template <class T>
    Vell::Ref<T> Actor(std::string_view path) const {
        return At(path)->GetComponent<T>();
    }
    Vell::Ref<Vell::RectTransform> Rect(std::string_view path) const {
        return At(path)->transform().As<Vell::RectTransform>();
    }
    // Drags a piece from its slot onto the centre of a node of the picture.
    void Drop(std::string_view piece, std::string_view target, Vell::Vector2 offset = {}) {
        const Vell::Vector2 from =
            Vell::UiTestDriver::ScreenPoint(*Piece(piece)->transform().As<Vell::RectTransform>());
        // Takes the name under "Bg/", unlike At, Actor and Rect, which want the whole path.
        const Vell::Vector2 to = Vell::UiTestDriver::ScreenPoint(*Rect("Bg/" + std::string(target))) + offset;
        Vell::UiTestDriver::Drag(from, to);
        Frames(1);
    }
    Vell::Ref<Item> Piece(std::string_view eventName) const {
        // Includes inactive pieces, so that PieceShown can still find one that was used up and
        // hidden.
        for (const auto& item : manager->curLevelObj->GetComponentsInChildren<Item>(true))
            if (item->tarAnimParm == eventName) return item;
        return {};
    }
    bool PieceShown(std::string_view eventName) const { return Piece(eventName)->gameObject()->activeSelf(); }
    // Counts 60 frames to the second. The cast cuts off the fraction, so 0.5 is added to round:
    // 0.15 s gives 9.5 and so 9 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int Played(std::string_view clip) const {
        int n = 0;
        // Each match adds 1, as the comparison yields a bool.
        for (const std::string& c : audio->played) n += c == clip;
        return n;
    }

    std::unique_ptr<Vell::AudioRecorder> audio;
    Vell::Ref<LevelMgr> manager;
    Vell::Ref<Probe> probe;
    int passes = 0;
    int losses = 0;
};

}  // namespace Pinewick::Game::Test
