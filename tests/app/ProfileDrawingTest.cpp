// The profile drawing: the split of the profile listing into polylines, the ticks and labels of
// a small profile in the profile window, the settings it reads, and the VIP polygon of VGrid.

#include <algorithm>
#include <string>

#include "AppFixture.h"
#include "DrawnEntities.h"
#include "GridRows.h"
#include "ProfileDrawing.h"
#include "platform/cad/CadImage.h"

namespace {

using namespace drawn; // the entity kinds and classes

struct ProfileDrawingFixture : MainWindowFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
        ASSERT_NE(ProfileView, nullptr);
        Road = roadcore::CreateTRoad();
    }
    std::vector<const TsgDXFEntity*> OnLayer(const char* layer, TEntityKind kind) const {
        return drawn::OnLayer(*ProfileView->GetCADImage(), layer, kind);
    }
    std::vector<const TsgDXFText*> Texts(const char* layer) const {
        std::vector<const TsgDXFText*> out;
        for (const TsgDXFEntity* e : OnLayer(layer, TEntityKind::Text))
            out.push_back(static_cast<const TsgDXFText*>(e));
        return out;
    }
    std::vector<std::string> Labels(const char* layer) const {
        return drawn::Labels(*ProfileView->GetCADImage(), layer);
    }
    // First and last station of the polylines of a layer.
    std::pair<double, double> Covered(const char* layer) const {
        double lo = 1e300, hi = -1e300;
        for (const TsgDXFEntity* e : OnLayer(layer, TEntityKind::Polyline))
            for (const auto& v : static_cast<const TsgDXFPolyline*>(e)->Vertices) {
                lo = std::min(lo, v.Point.X);
                hi = std::max(hi, v.Point.X);
            }
        return {lo, hi};
    }
    void FillVGrid(const gridrows::Rows& rows) { gridrows::Fill(*Window->VGrid, rows); }
};

// Runs of a hand-made listing: a grade line (element 0) and a curve (element 1) whose middle is
// coded 10001. The boundary vertex closes the line's run and opens the curve's; the last segment
// is a run of its own with the last point's code.
TEST(ProfileRuns, CutAtElementChangesAndBeforeTheLastPoint) {
    const std::vector<roadcore::TPolyVertex> points = {
        {0, 100, 0, 0}, {100, 102, 0, 0}, {100, 102, 1, 1}, {150, 102.5, 1, 10001}, {200, 102, 1, 1}};
    const auto runs = profiledrawing::SplitProfileRuns(points);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Code, 0);
    ASSERT_EQ(runs[0].Vertices.size(), 2u);
    EXPECT_EQ(runs[0].Vertices[1].Vx, 100);
    EXPECT_EQ(runs[1].Code, 1);
    ASSERT_EQ(runs[1].Vertices.size(), 3u); // 100 (end of the line), 100, 150
    EXPECT_EQ(runs[1].Vertices[0].Vx, 100);
    EXPECT_EQ(runs[1].Vertices[2].Vx, 150);
    EXPECT_EQ(runs[2].Code, 1);
    ASSERT_EQ(runs[2].Vertices.size(), 2u);
    EXPECT_EQ(runs[2].Vertices[0].Vx, 150);
    EXPECT_EQ(runs[2].Vertices[1].Vx, 200);
    for (const auto& run : runs)
        for (const auto& v : run.Vertices) {
            EXPECT_EQ(v.Vz, 0.0);
            EXPECT_EQ(v.Vw, 0.0);
        }
    EXPECT_TRUE(profiledrawing::SplitProfileRuns({{0, 1, 0, 0}}).empty());
}

TEST(ProfileSettings, GapThatIsNoPositiveNumberIsOne) {
    const struct {
        const char* Gap;
        double Expected;
    } cases[] = {{"20", 20}, {"0", 1}, {"-5", 1}, {"abc", 1}, {"", 1}, {"0.5", 0.5}};
    for (const auto& c : cases)
        EXPECT_EQ(profiledrawing::ParseProfileSettings(c.Gap, "3", "5").Gap, c.Expected) << c.Gap;
    const auto s = profiledrawing::ParseProfileSettings("1", "0", "2.5");
    EXPECT_EQ(s.Decimals, 0);
    EXPECT_EQ(s.TextHeight, 2.5);
}

// A grade line 0-100 from 100 at 2 % and a vertical curve 100-200 from 2 % to -2 %: the curve's
// middle elevation is 102 + 50 * 0.02 - 4 * 50^2 / (200 * 100) = 102.5 (the parabola
// E0 + x g1 - (g1 - g2) x^2 / (200 L), by hand).
TEST_F(ProfileDrawingFixture, GradeLineAndCurveWithTicksAndDownwardLabels) {
    WriteConfig("[DISPLAY]\r\nGAP=20\r\n");
    ASSERT_TRUE(Road->AddLineV(0, 100, 100, 102, 2));
    ASSERT_TRUE(Road->AddCurveV(100, 102, 200, 102, 2, -2));
    Window->DrawProfileView();

    const auto lines = OnLayer("_VLine", TEntityKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const auto& lv = static_cast<const TsgDXFPolyline*>(lines[0])->Vertices;
    ASSERT_EQ(lv.size(), 2u);
    EXPECT_EQ(lv[0].Point.X, 0);
    EXPECT_EQ(lv[1].Point.X, 100);
    EXPECT_EQ(lines[0]->DisplayColor(), 0xFF0000);
    EXPECT_GE(OnLayer("_VCurve", TEntityKind::Polyline).size(), 1u);
    EXPECT_EQ(Covered("_VCurve"), std::make_pair(100.0, 200.0));
    EXPECT_EQ(OnLayer("_VCurve", TEntityKind::Polyline)[0]->DisplayColor(), 255);

    EXPECT_EQ(Labels("_VSeg"), (std::vector<std::string>{"0.000", "100.000", "150.000", "200.000"}));
    const auto ticks = OnLayer("_VSeg", TEntityKind::Line);
    ASSERT_EQ(ticks.size(), 4u);
    const double tickElev[] = {100, 102, 102.5, 102};
    const auto texts = Texts("_VSeg");
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* t = static_cast<const TsgDXFLine*>(ticks[i]);
        EXPECT_EQ(t->Point.X, t->Point1.X);
        EXPECT_NEAR(t->Point.Y, tickElev[i] + 5, 1e-9);
        EXPECT_NEAR(t->Point1.Y, tickElev[i] - 5, 1e-9);
        EXPECT_NEAR(texts[i]->Point.Y, tickElev[i] - 5, 1e-9);
        EXPECT_EQ(texts[i]->Rotation, -90.0);
        EXPECT_EQ(texts[i]->Height, 5.0);
        // The curve-middle label passes blue but shows in the layer's colour, black.
        EXPECT_EQ(texts[i]->DisplayColor(), 0);
    }
    // Drawing again replaces, not adds.
    Window->DrawProfileView();
    EXPECT_EQ(OnLayer("_VSeg", TEntityKind::Line).size(), 4u);
    EXPECT_EQ(OnLayer("_VLine", TEntityKind::Polyline).size(), 1u);
}

// The profile's labels show as large as the plan's at the default (fitted) view of each: a 280 m
// road heading east fills the wide plan window at more pixels per metre than its profile fills
// the narrower profile window, and the profile labels grow by the ratio.
TEST_F(ProfileDrawingFixture, LabelsShowAsLargeAsThePlans) {
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 280, 280, 0, -1));
    ASSERT_TRUE(Road->AddLineV(0, 100, 140, 102.8, 2));
    ASSERT_TRUE(Road->AddLineV(140, 102.8, 280, 100, -2));
    Road->CalcLength();
    Window->DrawPlanView();
    Window->DrawProfileView();
    const auto* planLabel = static_cast<const TsgDXFText*>(
        drawn::OnLayer(*PlanView->GetCADImage(), "_Seg", TEntityKind::Text).at(0));
    const double planPixels = planLabel->Height * PlanView->Navigator->Transform().Scale();
    ASSERT_GT(planPixels, 8.0);
    for (const TsgDXFText* label : Texts("_VSeg")) {
        const double pixels = label->Height * ProfileView->Navigator->Transform().Scale();
        EXPECT_GT(pixels, 0.8 * planPixels) << label->Text;
        EXPECT_LT(pixels, 1.25 * planPixels) << label->Text;
        EXPECT_GT(label->Height, 5.0) << label->Text;
    }
}

// The VIP names, typed and applied on the VIP page, are as high as the station labels beside
// them: they kept the setting's height and were a few pixels high under readable labels.
TEST_F(ProfileDrawingFixture, VIPNamesAsHighAsTheStationLabels) {
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 280, 280, 0, -1));
    Road->CalcLength();
    Window->DrawPlanView();
    FillVGrid({{"BP", "0", "100"}, {"VIP1", "140", "102.8", "40"}, {"EP", "280", "100"}});
    Window->AdvGlowButton8Click(nullptr);
    ASSERT_TRUE(Responder->Shown().empty());
    const auto labels = Texts("_VSeg");
    const auto names = Texts("_VIP");
    ASSERT_FALSE(labels.empty());
    ASSERT_EQ(names.size(), 3u);
    ASSERT_GT(labels[0]->Height, 5.0); // grown to the plan's size
    for (const TsgDXFText* name : names)
        EXPECT_NEAR(name->Height, labels[0]->Height, 0.02 * labels[0]->Height) << name->Text;
}

TEST(ProfileLabelHeight, GrowsByTheRatioOfTheViewsScalesNeverBelowTheSetting) {
    const struct {
        double Height, Plan, Profile, Expected;
    } cases[] = {
        {5, 3.0, 1.5, 10},   // the profile at half the plan's pixels per metre
        {5, 1.0, 2.0, 5},    // a profile shown larger keeps the setting
        {5, 0.0, 1.5, 5},    // no plan
        {5, 3.0, 0.0, 5},    // no profile extents
        {2.5, 4.0, 1.0, 10}, // the setting scales with it
    };
    for (const auto& k : cases)
        EXPECT_DOUBLE_EQ(profiledrawing::LabelHeightAsPlan(k.Height, k.Plan, k.Profile), k.Expected)
            << k.Plan << " " << k.Profile;
}

TEST_F(ProfileDrawingFixture, SingleGradeLineAndLabelDecimals) {
    WriteConfig("[DISPLAY]\r\nFP_ele=0\r\nGAP=0\r\n");
    ASSERT_TRUE(Road->AddLineV(0, 50, 150.4, 53, 2));
    Window->DrawProfileView();
    EXPECT_EQ(OnLayer("_VLine", TEntityKind::Polyline).size(), 1u);
    EXPECT_TRUE(OnLayer("_VCurve", TEntityKind::Polyline).empty());
    EXPECT_EQ(Labels("_VSeg"), (std::vector<std::string>{"0", "150"}));
}

TEST_F(ProfileDrawingFixture, RoadWithoutProfileEmptiesTheLayers) {
    ASSERT_TRUE(Road->AddLineV(0, 50, 100, 52, 2));
    Window->DrawProfileView();
    ASSERT_FALSE(OnLayer("_VSeg", TEntityKind::Line).empty());
    Road->ClearVN();
    Window->DrawProfileView();
    EXPECT_TRUE(OnLayer("_VSeg", TEntityKind::Line).empty());
    EXPECT_TRUE(OnLayer("_VLine", TEntityKind::Polyline).empty());
}

TEST_F(ProfileDrawingFixture, VIPPolygonWithNamesAndWhenItDrawsNothing) {
    WriteConfig("[DISPLAY]\r\nTH_ele=3\r\n");
    FillVGrid({{"BP", "0", "100"}, {"VIP1", "100", "102"}, {"EP", "200", "101"}});
    Window->DrawVIPPolygon();
    const auto poly = OnLayer("_VIP", TEntityKind::Polyline);
    ASSERT_EQ(poly.size(), 1u);
    const auto& v = static_cast<const TsgDXFPolyline*>(poly[0])->Vertices;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].Point.X, 100);
    EXPECT_EQ(v[1].Point.Y, 102);
    EXPECT_EQ(poly[0]->DisplayColor(), 15780518);
    EXPECT_EQ(Labels("_VIP"), (std::vector<std::string>{"BP", "VIP1", "EP"}));
    EXPECT_EQ(Texts("_VIP")[1]->Height, 3.0);
    EXPECT_EQ(Texts("_VIP")[1]->Point.X, 100);

    // One row only: nothing deleted, nothing drawn.
    Window->VGrid->SetCells(0, 2, QString());
    Window->DrawVIPPolygon();
    EXPECT_EQ(OnLayer("_VIP", TEntityKind::Polyline).size(), 1u);
    EXPECT_EQ(Labels("_VIP").size(), 3u);

    // An elevation that is no number ends the drawing before anything is deleted.
    FillVGrid({{"BP", "0", "100"}, {"VIP1", "100", "abc"}});
    Window->DrawVIPPolygon();
    EXPECT_EQ(Labels("_VIP").size(), 3u);
}

} // namespace
