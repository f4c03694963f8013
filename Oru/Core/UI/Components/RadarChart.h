#pragma once
#include <vector>

#include "Vell/Async/Routine.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/VertexHelper.h"

namespace Oru::Core::UI::Components {

// A radar chart drawn as one mesh: rings, spokes and a filled data polygon
// in the graphic's tint, centred on the pivot.
class RadarChart : public Vell::Cloneable<RadarChart, Vell::MaskableGraphic> {
public:
    RadarChart() : _values(static_cast<std::size_t>(_sideCount), 0.0f) {}
    RadarChart(const RadarChart& other)
        : Vell::Cloneable<RadarChart, Vell::MaskableGraphic>(other),
          _sideCount(other._sideCount),
          _splitCount(other._splitCount),
          _radius(other._radius),
          _lineColor(other._lineColor),
          _lineWidth(other._lineWidth),
          _minValue(other._minValue),
          _maxValue(other._maxValue),
          _values(other._values) {}

    int SideCount() const { return _sideCount; }
    void SideCount(int value);
    int SplitCount() const { return _splitCount; }
    void SplitCount(int value) {
        _splitCount = value;
        SetVerticesDirty();
    }
    float Radius() const { return _radius; }
    void Radius(float value) {
        _radius = value;
        SetVerticesDirty();
    }
    Vell::Color LineColor() const { return _lineColor; }
    void LineColor(Vell::Color value) {
        _lineColor = value;
        SetVerticesDirty();
    }
    float LineWidth() const { return _lineWidth; }
    void LineWidth(float value) {
        _lineWidth = value;
        SetVerticesDirty();
    }
    const std::vector<float>& Values() const { return _values; }

    void SetData(std::vector<float> values, bool useAnim);
    static Vell::Vector2 GetHorizontalDir(Vell::Vector2 dir);

    int _sideCount = 6;
    int _splitCount = 3;
    float _radius = 50.0f;
    Vell::Color _lineColor{1.0f, 0.0f, 0.0f, 1.0f};
    float _lineWidth = 1.0f;
    float _minValue = -0.33333f;
    float _maxValue = 1.0f;

protected:
    void OnPopulateMesh(Vell::VertexHelper& vh) const override;

private:
    static Vell::Routine StartAnim(Vell::Ref<RadarChart> self, std::vector<float> start,
                                   std::vector<float> end);
    void DrawRadar(const std::vector<Vell::Vector2>& bounds) const;
    void DrawData(const std::vector<Vell::Vector2>& bounds) const;

    std::vector<float> _values;
    // Scratch lists of the mesh fill, reused from one fill to the next.
    mutable std::vector<Vell::UIVertex> _vertices;
    mutable std::vector<int> _triangles;
    mutable std::vector<Vell::Vector2> _bounds;
    Vell::RoutineHandle _coroutine;
    // The wait of one animation step. An engine wait is used up by one await,
    // so what is kept is its length.
    float _wait = 0.01f;
};

}  // namespace Oru::Core::UI::Components
