#pragma once
#include <cstdint>

#include "Vell/Core/Component.h"

namespace Vell {

// The pixels of a camera's image: RGBA bytes, rows top first, `pitch` bytes apart.
struct ImagePixels {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A full-screen effect on the camera of its object: once that camera has
// drawn the world, each enabled effect on it rewrites the image in place, in
// component order. Headless nothing is drawn, so nothing is called.
class ImageEffect : public Behaviour {
public:
    virtual void OnRenderImage(ImagePixels& image) = 0;

protected:
    ImageEffect() = default;
    ImageEffect(const ImageEffect&) = default;
};

}  // namespace Vell
