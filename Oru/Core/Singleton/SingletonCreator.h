#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Oru/Core/Singleton/ISingleton.h"
#include "Oru/Core/Types/TypeIdentity.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Application.h"

namespace Oru::Singleton {

// Names the scene-object path a component singleton is built on, from the top
// object down ("Managers/Audio"). A type carries it as
//   static constexpr MonoSingletonPathAttribute MonoSingletonPath{"Managers/Audio"};
struct MonoSingletonPathAttribute {
    const char* PathInHierarchy;
};

// Makes every singleton instance. A plain singleton type keeps its
// parameterless constructor private and declares
//   friend class Oru::Singleton::SingletonCreator;
class SingletonCreator {
public:
    // Creation works while the application is not playing, new objects do not
    // survive scene loads, and disposal destroys at once.
    static bool IsUnitTestMode();
    static void IsUnitTestMode(bool value);

    template <class T>
    static std::shared_ptr<T> CreateSingleton() {
        if constexpr (std::is_base_of_v<Vell::Component, T>) {
            return CreateMonoSingleton<T>().shared();
        } else {
            std::shared_ptr<T> instance = CreateNonPublicConstructorObject<T>();
            instance->OnSingletonInit();
            return instance;
        }
    }

    // Only a non-public parameterless constructor counts, so that nothing
    // else can make a second instance.
    template <class T>
    static std::shared_ptr<T> CreateNonPublicConstructorObject() {
        if constexpr (requires { new T(); } && !std::is_default_constructible_v<T>)
            return std::shared_ptr<T>(new T());
        else
            throw Vell::InvalidOperationError(Oru::Core::FullTypeName<T>() + "中不存在私有的无参构造函数");
    }

    // Empty while the application is not playing (outside test mode).
    template <class T>
    static Vell::Ref<T> CreateMonoSingleton() {
        if (!IsUnitTestMode() && !Vell::Application::isPlaying()) return {};
        if (Vell::Ref<T> existing = Vell::FindObjectOfType<T>(); existing.IsSet()) {
            existing->OnSingletonInit();
            return existing;
        }
        Vell::Ref<T> created;
        if constexpr (requires { T::MonoSingletonPath.PathInHierarchy; })
            created = CreateComponentOnGameObject<T>(T::MonoSingletonPath.PathInHierarchy, true);
        if (!created.IsSet()) {
            Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create(Oru::Core::ShortTypeName<T>());
            if (!IsUnitTestMode()) Vell::Object::DontDestroyOnLoad(holder);
            created = holder->AddComponent<T>();
        }
        created->OnSingletonInit();
        return created;
    }

    template <class T>
    static Vell::Ref<T> CreateComponentOnGameObject(std::string_view path, bool dontDestroy) {
        Vell::Ref<Vell::GameObject> holder = FindGameObject(path, true, dontDestroy);
        if (!holder.IsSet()) {
            holder = Vell::GameObject::Create("Singleton of " + Oru::Core::ShortTypeName<T>());
            if (dontDestroy && !IsUnitTestMode()) Vell::Object::DontDestroyOnLoad(holder);
        }
        return holder->AddComponent<T>();
    }

    // The object at a '/'-separated path of names, built on the way when asked.
    static Vell::Ref<Vell::GameObject> FindGameObject(std::string_view path, bool build, bool dontDestroy);
    static Vell::Ref<Vell::GameObject> FindGameObject(Vell::Ref<Vell::GameObject> root,
                                                      const std::vector<std::string>& subPaths, int index,
                                                      bool build, bool dontDestroy);
};

}  // namespace Oru::Singleton
