#pragma once

namespace Oru::Singleton {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    // Called once on a newly obtained instance, by the creator.
    virtual void OnSingletonInit() = 0;
};

}  // namespace Oru::Singleton
