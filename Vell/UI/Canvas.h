#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/HierarchyCache.h"
#include "Vell/UI/CameraProjection.h"
#include "Vell/UI/SortingLayer.h"

namespace Vell {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a drawn widget tree, or a nested canvas that may sort on its own.
// A root canvas in a screen space mode fits its rectangle to the screen
// divided by the scale factor.
class Canvas : public Cloneable<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Non-owning: cameras belong to their scene object.
    const ICameraProjection* worldCamera = nullptr;
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    int sortingOrder = 0;
    float referencePixelsPerUnit = 100.0f;

    int sortingLayerID() const { return sortingLayerID_; }
    void sortingLayerID(int id) { sortingLayerID_ = SortingLayer::IsValid(id) ? id : SortingLayer::kDefault; }
    std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
    void sortingLayerName(std::string_view name) { sortingLayerID_ = SortingLayer::NameToID(name); }

    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float value);

    bool isRootCanvas() const;
    // The top canvas of this one's tree (itself when it is a root).
    Canvas* rootCanvasRaw() const;
    // The canvas whose sorting applies: the nearest one with override sorting, or the root.
    const Canvas* sortingCanvas() const;
    // The camera events and conversions use: none in overlay mode.
    const ICameraProjection* eventCamera() const;

    // Sort key of what this canvas draws: overlay above camera space, then
    // the layer's value, then the order.
    struct SortKey {
        int overlay = 0;
        int layerValue = 0;
        int order = 0;
        auto operator<=>(const SortKey&) const = default;
    };
    SortKey sortKey() const;

    // The nearest canvas above this one's object; null for a root.
    Canvas* parentCanvas() const;

    // Fits a root canvas to the screen now.
    void UpdateRootRect();
    // Every enabled canvas, in enabling order.
    static const std::vector<Canvas*>& Enabled();
    // Fits every root canvas to the screen.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    int sortingLayerID_ = SortingLayer::kDefault;
    float scaleFactor_ = 1.0f;
    HierarchyCache<Canvas> parent_;
};

}  // namespace Vell
