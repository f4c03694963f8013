/*
 * Checks RadarChart's mesh vertex by vertex, then how data, side count and animation change what
 * the chart holds. A chart is made on a fresh RectTransform, fed through SetData or its setters
 * and read back through mesh() and Values(). The vertex indices used here rest on the order rings,
 * spokes, data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Oru/Core/UI/Components/RadarChart.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using Oru::Core::UI::Components::RadarChart;
using Vell::Ref;

class RadarChartTest : public Vell::Test::EngineTest {
protected:
    Ref<RadarChart> Chart() {
        return Vell::GameObject::Create<Vell::RectTransform>("Radar")->AddComponent<RadarChart>();
    }
};

TEST_F(RadarChartTest, DefaultMeshHasRingsSpokesAndDataInThatOrder) {
    const auto chart = Chart();
    const auto& mesh = chart->mesh();
    // Three rings of six corners, two vertices per corner, give 36; the spokes add three vertices
    // per side, and the data polygon a centre and six corners. The third ring so starts at 24 and
    // the data at 54, with its corner 0 at 55.
    ASSERT_EQ(mesh.vertices().size(), 36u + 18u + 7u);
    EXPECT_EQ(mesh.currentIndexCount(), (36 + 12 + 6) * 3);
    // The outer ring's corner 0 straight up, 2w thick along the radius.
    EXPECT_NEAR(mesh.vertices()[24].position.y, 49.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices()[25].position.y, 51.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices()[26].position.x, 49.0f * std::sin(3.1415927f / 3.0f), 1e-3f);
    // Data corners at a quarter of the radius for value 0, in the tint.
    const auto& data = mesh.vertices()[55];
    EXPECT_NEAR(data.position.y, 12.5f, 1e-3f);
    EXPECT_EQ(data.color.r, 255);
    EXPECT_EQ(mesh.vertices()[0].color.g, 0);  // line colour red

    chart->SplitCount(0);  // spokes collapse, no rings
    EXPECT_EQ(chart->mesh().vertices().size(), 18u + 7u);
}

TEST_F(RadarChartTest, DataFollowsTheValuesAndTheirCount) {
    const auto chart = Chart();
    // With the minimum at 0, a value of 0 lands on the centre, not on the quarter radius of the
    // default chart.
    chart->_minValue = 0.0f;
    chart->SetData({1, 0.5f, 0, 1, 1, 1}, false);
    const auto& v = chart->mesh().vertices();
    EXPECT_NEAR(v[55].position.y, 50.0f, 1e-3f);  // the maximum on the outer ring
    EXPECT_NEAR(v[57].position.x, 0.0f, 1e-3f);   // the minimum at the centre

    chart->SetData({1, 1, 1, 1, 1}, false);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "数据应尽量和雷达图边数保持一致"));
    // A count that differs from the sides is logged but still applied: the chart becomes a
    // pentagon with 3 * 5 * 2 ring vertices.
    EXPECT_EQ(chart->SideCount(), 5);
    EXPECT_EQ(chart->mesh().vertices().size(), 30u + 15u + 6u);

    chart->SideCount(3);
    // Fewer sides cut values off the end, more sides append zeros.
    EXPECT_EQ(chart->Values(), (std::vector<float>{1, 1, 1}));
    chart->SideCount(4);
    EXPECT_EQ(chart->Values(), (std::vector<float>{1, 1, 1, 0}));
}

TEST_F(RadarChartTest, AnimationTakesFiftyStepsAndARestartGoesOnFromWhereItWas) {
    const auto chart = Chart();
    chart->SetData({1, 1, 1, 1, 1, 1}, true);
    Frames(1, 0.01f);
    EXPECT_NEAR(chart->Values()[0], 0.02f, 1e-5f);
    Frames(9, 0.01f);
    const float reached = chart->Values()[0];
    EXPECT_NEAR(reached, 0.2f, 1e-5f);
    chart->SetData({0, 0, 0, 0, 0, 0}, true);
    Frames(1, 0.01f);
    // The new run starts from the 0.2 reached, so its first fiftieth gives 0.2 * 0.98 = 0.196.
    EXPECT_NEAR(chart->Values()[0], reached * (1 - 0.02f), 1e-5f);
    Frames(60, 0.01f);
    EXPECT_FLOAT_EQ(chart->Values()[0], 0.0f);
}

}  // namespace
}  // namespace Oru::Test
