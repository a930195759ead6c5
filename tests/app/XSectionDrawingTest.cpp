// The cross-section drawing: the pieces at a section and between two sections, their lines,
// marks and texts in the cross-section window, and when nothing is drawn.

#include <string>

#include "AppFixture.h"
#include "DrawnEntities.h"
#include "XSectionDrawing.h"
#include "platform/cad/CadImage.h"

namespace {

using platform::cad::TEntityKind;
using platform::cad::TsgDXFEntity;
using platform::cad::TsgDXFLine;

struct TPieceSpec {
    double Width, SlopePct, Step;
};

struct XSectionFixture : MainWindowFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
        ASSERT_NE(XSectionView, nullptr);
        XSScaleY = 10.0;
        Road = roadcore::CreateTRoad();
    }
    static void AddSection(double sta, bool left, const std::vector<TPieceSpec>& pieces) {
        ASSERT_TRUE(Road->AddXSlope(sta, static_cast<int>(pieces.size()), left));
        for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
            const TPieceSpec& p = pieces[static_cast<std::size_t>(k)];
            ASSERT_TRUE(Road->AddXSlopeDist(sta, p.Step, p.SlopePct, p.Width, k, left));
        }
    }
    std::vector<const TsgDXFLine*> Lines() const {
        std::vector<const TsgDXFLine*> out;
        for (const TsgDXFEntity* e :
             drawn::OnLayer(*XSectionView->GetCADImage(), "_XSLOPE", TEntityKind::Line))
            out.push_back(static_cast<const TsgDXFLine*>(e));
        return out;
    }
    std::vector<const TTmpEntity*> Overlays(const char* kind) const {
        std::vector<const TTmpEntity*> out;
        for (const auto& e : XSectionView->TmpEntities)
            if (e->Kind == kind) {
                EXPECT_EQ(e->GroupKey, "_XSLOPE2");
                out.push_back(e.get());
            }
        return out;
    }
    std::vector<std::string> TextValues(const char* kind) const {
        std::vector<std::string> out;
        for (const TTmpEntity* e : Overlays(kind))
            out.push_back(e->TextValue.toStdString());
        return out;
    }
};

void ExpectLine(const TsgDXFLine* l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(l->Point.X, x1, 1e-9);
    EXPECT_NEAR(l->Point.Y, y1, 1e-9);
    EXPECT_NEAR(l->Point1.X, x2, 1e-9);
    EXPECT_NEAR(l->Point1.Y, y2, 1e-9);
    EXPECT_EQ(l->DisplayColor(), 255);
}

TEST(XSectionMap, LinearMapWithShiftOriginAndScale) {
    double vx = 0, vy = 0;
    xsdrawing::MapXSPoint(vx, vy, 1.0, 2.0, 10.0, 100.0, 2.0, 10.0, 13.0, 100.5);
    EXPECT_EQ(vx, 7.0); // (13 - 10) * 2 + 1
    EXPECT_EQ(vy, 7.0); // (100.5 - 100) * 10 + 2
}

// Pieces (3.5 m, -2 %) and (2.0 m, -4 %, step 0.15): heights -0.07 and -0.07 - 0.08 + 0.15 = 0,
// by hand; times the vertical scale 10.
TEST_F(XSectionFixture, SectionAtTheStationOnEitherSide) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        Road->ClearXSlope();
        AddSection(100, left, {{3.5, -2, 0}, {2.0, -4, 0.15}});
        Window->DrawCrossSection(100);
        const double s = left ? -1.0 : 1.0;
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        ExpectLine(lines[0], 0, 0, s * 3.5, -0.7);
        ExpectLine(lines[1], s * 3.5, -0.7, s * 5.5, 0.0);
        EXPECT_EQ(TextValues("TEXT"), (std::vector<std::string>{"-2", "-4"}));
        const auto marks = Overlays("PT");
        ASSERT_EQ(marks.size(), 3u);
        EXPECT_EQ(marks[0]->TextValue, "9");
        EXPECT_EQ(marks[0]->Size, 20);
        EXPECT_EQ(marks[0]->X[0], 0.0);
        EXPECT_EQ(marks[0]->Y[0], 0.0);
        EXPECT_EQ(marks[0]->Color, 0xFF0000);
        EXPECT_EQ(marks[1]->TextValue, "6");
        EXPECT_EQ(marks[1]->Size, 5);
        EXPECT_NEAR(marks[2]->X[0], s * 5.5, 1e-9);
        // No profile: no centre elevation.
        EXPECT_TRUE(Overlays("TEXT2").empty());
    }
}

// Left sections at 100 (3.0 m) and 200 (5.0 m), both -2 %: at 150 the outer end is at 4.0 m and
// -0.08 m (interpolated by hand), -0.8 with the scale 10.
TEST_F(XSectionFixture, InterpolatedBetweenTwoSections) {
    AddSection(100, true, {{3.0, -2, 0}});
    AddSection(200, true, {{5.0, -2, 0}});
    Window->DrawCrossSection(150);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], 0, 0, -4.0, -0.8);
    EXPECT_EQ(TextValues("TEXT"), (std::vector<std::string>{"-2.0"}));
    // Outside the sections of the side nothing is drawn, but the previous section is gone.
    Window->DrawCrossSection(250);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(XSectionView->TmpEntities.empty());
}

// The slope text between sections is that of the section before, its step included:
// 100 * (2 * -0.03 + 0.1) / 2 = 2.0.
TEST_F(XSectionFixture, SlopeBetweenSectionsIncludesTheStepAndPairsOnlyMatchingPieces) {
    AddSection(0, false, {{2.0, -3, 0.1}, {1.0, 5, 0}});
    AddSection(100, false, {{2.0, -3, 0.1}});
    Window->DrawCrossSection(50);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(TextValues("TEXT"), (std::vector<std::string>{"2.0"}));
}

TEST_F(XSectionFixture, CentreElevationOncePerSideWhenTheProfileAnswers) {
    ASSERT_TRUE(Road->AddLineV(0, 50, 100, 51, 1));
    AddSection(40, true, {{3.0, -2, 0}});
    AddSection(40, false, {{3.0, -2, 0}});
    Window->DrawCrossSection(40);
    const auto texts = Overlays("TEXT2");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->TextValue, "50.400");
    EXPECT_EQ(texts[0]->X[1], 2.0); // shift in pixels
    EXPECT_EQ(texts[0]->Y[1], -20.0);
    EXPECT_EQ(Overlays("PT").size(), 4u);

    // A profile that does not reach the station: no centre elevation.
    Road->ClearVN();
    ASSERT_TRUE(Road->AddLineV(0, 50, 30, 51, 1));
    Window->DrawCrossSection(40);
    EXPECT_TRUE(Overlays("TEXT2").empty());
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(XSectionFixture, WithoutSectionsTheWindowKeepsItsContent) {
    AddSection(40, false, {{3.0, -2, 0}});
    Window->DrawCrossSection(40);
    ASSERT_EQ(Lines().size(), 1u);
    Road->ClearXSlope();
    Window->DrawCrossSection(40);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(XSectionView->TmpEntities.empty());
}

} // namespace

namespace {

// The cross section as a user sees it on the cross-slope page at the window's default size: a
// road of two lanes and a shoulder on each side with a profile, so that the centre elevation and
// the outer slope texts are shown. Every label lies inside the view: no painted pixel touches
// its border, and the view is tall enough to show the section between its labels.
TEST_F(XSectionFixture, AllLabelsLieInsideTheViewAtTheDefaultSize) {
    ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 100, 1000, 2100, -1));
    ASSERT_TRUE(Road->AddLineV(0, 150.0, 100, 152.0, 2.0));
    for (const bool left : {true, false})
        for (const double sta : {0.0, 100.0})
            AddSection(sta, left, {{3.5, -2.0, 0.0}, {3.5, -2.0, 0.0}, {2.0, -4.0, 0.0}});
    Window->pBaseDataEd->setCurrentWidget(Window->pHAlign);
    Window->pHAlignEd->setCurrentWidget(Window->pXTmp);
    QCoreApplication::processEvents();
    Window->DrawCrossSection(50.0);
    QCoreApplication::processEvents();
    const QImage image = XSectionView->Navigator->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 150);
    int touching = 0;
    for (int x = 0; x < image.width(); ++x)
        for (const int y : {0, image.height() - 1})
            touching += image.pixelColor(x, y) != Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (const int x : {0, image.width() - 1})
            touching += image.pixelColor(x, y) != Qt::white;
    EXPECT_EQ(touching, 0) << image.width() << " x " << image.height();
}

} // namespace
