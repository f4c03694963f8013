#pragma once
#include <cstdint>
#include <functional>

#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Object.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/ListenerList.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

struct RefreshPassHighestChapterEvent;

// A button tied to one row of the function-unlock table: while the function
// is locked it refuses presses with a toast naming the chapter to pass, and it
// tests the lock again whenever a new highest chapter is passed.
class CanLockBtn : public Vell::Behaviour {
public:
    // The function id, key of the unlock table; set on the asset.
    std::int32_t ID = 0;
    std::function<bool()> CheackFunc;
    Vell::Ref<Vell::Button> btn;
    bool IsUnLock = false;
    // Raised instead of the button's own click while unlocked.
    Vell::ListenerList<> onClick;

    bool Check() const;
    // A second condition replaces the first; no screen sets more than one.
    void SetCheackFunc(std::function<bool()> cheackFunc);
    void DoUnlock();
    void UnlockChapterEvent(const RefreshPassHighestChapterEvent& e);
    void Onclick();
    virtual void Unlock(bool isShow, std::int32_t chapterid) = 0;

    std::int32_t UnlockLevel() const { return _unlocklevel; }

protected:
    CanLockBtn() = default;
    // A copy keeps its settings; its handlers and lock state come with its own creation.
    CanLockBtn(const CanLockBtn& other) : Behaviour(other), ID(other.ID) {}
    void Awake() override;
    void OnDestroy() override;

private:
    void Retest();

    std::int32_t _unlocklevel = 0;
    // Held here rather than by a trigger on the object: screens open with
    // several of these, and each open would add one.
    Oru::Core::EventSystems::UnregisterHandle _chapterEvent;
};

// Hidden while locked.
class CanHideBtn : public Vell::Cloneable<CanHideBtn, CanLockBtn> {
public:
    void Unlock(bool isShow, std::int32_t chapterid) override;
};

// Greyed with a lock tip while locked.
class CanShadowed : public Oru::Core::UI::UIControllerOf<CanShadowed, CanLockBtn> {
public:
    Vell::Ref<Vell::Object> grayMat;
    Vell::Ref<Vell::Image> Icon;
    Vell::Ref<Vell::UI::Text> LockTip;
    // "{0}章解锁" instead of "通关第{0}章解锁".
    bool IsSampletxt = false;

    void Unlock(bool isShow, std::int32_t chapterid) override;

private:
    void ShowUnlocked();
    // The locked look, which waits for the grey material on first need.
    static Vell::Task<void> Shade(Vell::Ref<CanShadowed> self, std::int32_t chapterid);

    // The latest look asked for wins over a grey one still loading its material.
    std::uint32_t shadeSerial_ = 0;
};

// Shows ShowRoot while at least one direct child of ChildParent is active
// itself: a row of buttons that all hid themselves takes its frame along.
class CheckChildContentToHide
    : public Oru::Core::UI::UIControllerOf<CheckChildContentToHide, Vell::Behaviour> {
public:
    Vell::Ref<Vell::Transform> ChildParent;
    Vell::Ref<Vell::GameObject> ShowRoot;

protected:
    void Update() override;
};

}  // namespace App::Runtime::Common
