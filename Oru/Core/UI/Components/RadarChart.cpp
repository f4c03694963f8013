/*
 * Draws a radar chart as one triangle mesh: rings and spokes first, then the filled data shape.
 * SetData takes the side count from its data and either stores the values at once or starts a
 * coroutine that blends towards them. Both ways mark the vertices dirty, and OnPopulateMesh
 * rebuilds the mesh from the current fields, with _vertices and _triangles as lists that the
 * drawing methods append to.
 */
#include "Oru/Core/UI/Components/RadarChart.h"

#include <algorithm>
#include <cmath>

#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Oru::Core::UI::Components {
namespace {

const bool registered = [] {
    auto b = Vell::ComponentRegistry::Register<RadarChart>("RadarChart");
    b.Field("sideCount", &RadarChart::_sideCount)
        .Field("splitCount", &RadarChart::_splitCount)
        .Field("radius", &RadarChart::_radius)
        .Field("lineColor", &RadarChart::_lineColor)
        .Field("lineWidth", &RadarChart::_lineWidth)
        .Field("minValue", &RadarChart::_minValue)
        .Field("maxValue", &RadarChart::_maxValue);
    return true;
}();

Vell::Vector2 Unit(Vell::Vector2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0.00001f ? Vell::Vector2(v.x / len, v.y / len) : Vell::Vector2(0, 0);
}

Vell::Color32 ToColor32(Vell::Color c) {
    auto ch = [](float v) {
        // Clamped first because converting an out-of-range float to an integer is undefined.
        // Rounding makes 0.999 become 255, where a bare cast would give 254.
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

// Leading values are kept and new sides start at 0: {3, 5, 7} becomes {3, 5, 7, 0, 0} for 5 sides
// and {3, 5} for 2.
void RadarChart::SideCount(int value) {
    (void)registered;
    if (value != _sideCount) {
        std::vector<float> resized(static_cast<std::size_t>(std::max(0, value)), 0.0f);
        std::copy_n(_values.begin(), std::min(resized.size(), _values.size()), resized.begin());
        _values = std::move(resized);
    }
    _sideCount = value;
    SetVerticesDirty();
}

// The unit vector a quarter turn clockwise from dir: (0, 1) gives (1, 0). A near-zero dir gives
// zero instead of a division by zero.
Vell::Vector2 RadarChart::GetHorizontalDir(Vell::Vector2 dir) {
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len <= 0.00001f) return Vell::Vector2(0, 0);
    return Vell::Vector2(dir.y / len, -dir.x / len);
}

void RadarChart::SetData(std::vector<float> values, bool useAnim) {
    if (static_cast<int>(values.size()) != _sideCount) Vell::Log::Error("数据应尽量和雷达图边数保持一致");
    // Has to come before the animation starts: it brings _values to the length of the new data, so
    // both ends of the blend match and added sides grow from 0.
    SideCount(static_cast<int>(values.size()));
    if (!useAnim) {
        _values = std::move(values);
        SetVerticesDirty();
        return;
    }
    // Two runs at once would overwrite each other's _values. The new run starts from whatever
    // values the stopped one had reached.
    if (_coroutine) _coroutine.Stop();
    _coroutine = StartRoutine(StartAnim(SelfAs<RadarChart>(), _values, std::move(values)));
}

// The lists are taken by value because the coroutine outlives the call that starts it; references
// could dangle after the first co_await.
Vell::Routine RadarChart::StartAnim(Vell::Ref<RadarChart> self, std::vector<float> start,
                                    std::vector<float> end) {
    self->_values = start;
    for (int i = 1; i <= 50; ++i) {
        co_await Vell::Delay(self->_wait);
        const float t = std::clamp(static_cast<float>(i) / 50.0f, 0.0f, 1.0f);
        // The size of _values is checked again at each step, since SideCount may shrink it during
        // a wait. From 2 to 6, step 25 has t = 0.5 and gives 4.
        for (std::size_t k = 0; k < self->_values.size() && k < start.size() && k < end.size(); ++k)
            self->_values[k] = start[k] + t * (end[k] - start[k]);
        self->SetVerticesDirty();
    }
}

void RadarChart::OnPopulateMesh(Vell::VertexHelper& vh) const {
    vh.Clear();
    const int n = std::max(0, _sideCount);
    _bounds.assign(static_cast<std::size_t>(n), Vell::Vector2(0, 0));
    for (int k = 0; k < n; ++k) {
        // The first corner is at the top and the rest follow clockwise: 4 sides and radius 100
        // give (0, 100), (100, 0), (0, -100), (-100, 0).
        const float a = (2.0f * 3.1415927f / static_cast<float>(n)) * static_cast<float>(k);
        _bounds[static_cast<std::size_t>(k)] = Vell::Vector2(_radius * std::sin(a), _radius * std::cos(a));
    }
    DrawRadar(_bounds);
    DrawData(_bounds);
    vh.AddUIVertexStream(_vertices, _triangles);
    // Indices are counted from the size of _vertices, so both lists must be empty before the next
    // rebuild.
    _vertices.clear();
    _triangles.clear();
}

void RadarChart::DrawRadar(const std::vector<Vell::Vector2>& bounds) const {
    const int n = static_cast<int>(bounds.size());
    const float w = _lineWidth;
    const Vell::Color32 c = ToColor32(_lineColor);
    auto add = [&](Vell::Vector2 p) {
        _vertices.push_back({Vell::Vector3(p.x, p.y, 0), c, Vell::Vector2(0, 0)});
    };
    std::vector<Vell::Vector2> ring(static_cast<std::size_t>(n), Vell::Vector2(0, 0));
    for (int r = 0; r < _splitCount; ++r) {
        const int first = static_cast<int>(_vertices.size());
        for (int k = 0; k < n; ++k) {
            const Vell::Vector2 b = bounds[static_cast<std::size_t>(k)];
            const float split = static_cast<float>(_splitCount);
            const float step = static_cast<float>(r + 1);
            // With 4 splits the first ring lies at a quarter of the radius and the last on the
            // bounds. After the loop ring holds the outermost corners, which the spokes below use.
            ring[static_cast<std::size_t>(k)] = Vell::Vector2(b.x / split * step, b.y / split * step);
            const Vell::Vector2 p = ring[static_cast<std::size_t>(k)];
            const Vell::Vector2 u = Unit(p);
            add(Vell::Vector2(p.x - u.x * w, p.y - u.y * w));
            add(Vell::Vector2(p.x + u.x * w, p.y + u.y * w));
        }
        for (int k = 0; k < n; ++k) {
            const int a = first + 2 * k, bIdx = a + 1;
            // The remainder closes the ring: with n = 5 and k = 4 the offsets 10 and 11 become 0
            // and 1, the first corner's pair.
            const int next = first + (2 * k + 2) % (2 * n);
            const int nextB = first + (2 * k + 3) % (2 * n);
            _triangles.insert(_triangles.end(), {a, bIdx, next, next, bIdx, nextB});
        }
    }
    const int base = static_cast<int>(_vertices.size());
    for (int k = 0; k < n; ++k) {
        const int prev = (k - 1 + n) % n;
        const Vell::Vector2 p = ring[static_cast<std::size_t>(k)];
        const Vell::Vector2 q = ring[static_cast<std::size_t>(prev)];
        // The spoke's inner point lies halfway in direction between this corner and the previous
        // one, so neighbouring spokes share it and meet without a gap.
        const Vell::Vector2 d = Unit(Vell::Vector2(p.x + q.x, p.y + q.y));
        const Vell::Vector2 h = GetHorizontalDir(p);
        add(Vell::Vector2(d.x * w, d.y * w));
        add(Vell::Vector2(p.x - h.x * w, p.y - h.y * w));
        add(Vell::Vector2(p.x + h.x * w, p.y + h.y * w));
        const int v1 = base + 3 * k;
        const int nextV1 = k == n - 1 ? base : base + 3 * k + 3;
        _triangles.insert(_triangles.end(), {v1, v1 + 1, v1 + 2, v1, v1 + 2, nextV1});
    }
}

void RadarChart::DrawData(const std::vector<Vell::Vector2>& bounds) const {
    // Keeps the reads of _values and bounds below in range; on a mismatch only the grid is drawn.
    if (_sideCount != static_cast<int>(_values.size())) return;
    const Vell::Color32 c = ToColor32(color());
    const int centre = static_cast<int>(_vertices.size());
    _vertices.push_back({Vell::Vector3(0, 0, 0), c, Vell::Vector2(0, 0)});
    for (int k = 0; k < _sideCount; ++k) {
        // Maps _minValue to the centre and _maxValue to the outer ring: 5 in a range of 0 to 10
        // lands halfway. Values outside the range are not clamped.
        const float f = (_values[static_cast<std::size_t>(k)] - _minValue) / (_maxValue - _minValue);
        const Vell::Vector2 b = bounds[static_cast<std::size_t>(k)];
        _vertices.push_back({Vell::Vector3(b.x * f, b.y * f, 0), c, Vell::Vector2(0, 0)});
    }
    // A fan around the centre; with 5 sides the last triangle has k + 2 = 6, so it goes back to
    // corner 1.
    for (int k = 0; k < _sideCount; ++k)
        _triangles.insert(_triangles.end(),
                          {centre, centre + k + 1, centre + (k + 2 <= _sideCount ? k + 2 : 1)});
}

}  // namespace Oru::Core::UI::Components
