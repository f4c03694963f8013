/*
 * Carries the profile screens' requests as small command objects that hold their argument until
 * OnExecute runs. The rename and replace commands forward to IndividuationSystem, which checks
 * them and talks to the server; the click commands only raise an event, so that a screen can move
 * its highlight without changing what the player wears.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "App/Runtime/Profile/IndividuationEvents.h"
#include "App/Runtime/Profile/IndividuationSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

// What the profile screens ask of the profile system.
namespace App::Runtime::Profile {

// Reports nothing back to the sender. A confirmed rename is announced by SuccessRenameEvent, and a
// name already taken by SameNameEvent.
class ChangePlayerNameCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ChangePlayerNameCommand(std::string name) : Name(std::move(name)) {}
    std::string Name;

protected:
    void OnExecute() override {
        // With no system registered the command does nothing.
        if (auto* system = GetSystem<IndividuationSystem>()) system->Rename(Name);
    }
};

// Executing it does not mean the portrait has changed: the system ignores a portrait that is worn
// already or not owned, and otherwise waits for the server's reply.
class ReplaceHeadPortraitCommonad final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ReplaceHeadPortraitCommonad(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<IndividuationSystem>()) system->ReplaceHeadPortrait(Id);
    }
};

class ReplaceHeadFrameCommonad final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ReplaceHeadFrameCommonad(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<IndividuationSystem>()) system->ReplaceHeadFrame(Id);
    }
};

class ReplaceNickNameCommonad final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ReplaceNickNameCommonad(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<IndividuationSystem>()) system->ReplaceNickName(Id);
    }
};

// Sent by a grid cell for any portrait, owned or not, since a tap only selects.
class HeadPortraitClickCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit HeadPortraitClickCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override { SendEvent(HeadPortraitClickEvent{Id}); }
};

class HeadFrameClickCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit HeadFrameClickCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override { SendEvent(HeadFrameClickEvent{Id}); }
};

class NickNameClickCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit NickNameClickCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override { SendEvent(NickNameClickEvent{Id}); }
};

}  // namespace App::Runtime::Profile
