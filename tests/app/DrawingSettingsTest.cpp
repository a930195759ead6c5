// The drawing settings dialog with the display switches it applies, and the DXF saves of the
// plan and profile from the application menu and the element pages.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QSpinBox>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppFixture.h"
#include "ConfigFile.h"
#include "DrawnEntities.h"
#include "Enabled.h"
#include "FmOpt.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "PlanDrawing.h"
#include "platform/cad/CadImage.h"
#include "platform/win/FileSave.h"
#include "roadcore/Constants.h"

namespace {

using platform::TRequestKind;

// The fifteen keys in the order the dialog writes them, with their defaults.
const std::vector<std::pair<QString, QString>> Defaults = {
    {"GAP", "1"},     {"FP_rod", "3"},   {"TH_rod", "5"},    {"INC_rod", "100"}, {"SZ_rod", "0"},
    {"FP_ele", "3"},  {"TH_ele", "5"},   {"INC_ele", "100"}, {"SZ_ele", "0"},    {"FP_XS_X", "0"},
    {"FP_XS_Y", "1"}, {"INC_XS_X", "5"}, {"INC_XS_Y", "2"},  {"SZ_XS_X", "1"},   {"SZ_XS_Y", "10"},
};

struct DrawingSettingsFixture : FolderFixture {
    // Opens the settings dialog from the menu; act runs inside its modal loop.
    void WithDialog(const std::function<void(TFOpt*)>& act) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFOpt*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            act(dialog);
        });
        Window->pmDrawOptionClick(Window->pmDrawOption);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran);
    }
    static QString Text(TFOpt* d, const QString& key) {
        const QString name = key == "GAP" ? QStringLiteral("edGap") : "ed" + key;
        QWidget* w = d->findChild<QWidget*>(name);
        if (auto* spin = qobject_cast<QSpinBox*>(w)) return spin->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return QStringLiteral("<no edit %1>").arg(name);
    }
};

TEST_F(DrawingSettingsFixture, WithoutTheSectionTheDialogShowsTheDefaultsAndApplyWritesAllFifteen) {
    WriteConfig("[OTHER]\r\nx=1\r\n");
    ShowWindow();
    EXPECT_EQ(PlanView->GetScaleLength(), 0.0); // the first show's automatic length
    WithDialog([&](TFOpt* d) {
        for (const auto& [key, value] : Defaults)
            EXPECT_EQ(Text(d, key), value) << key.toStdString();
        EXPECT_FALSE(d->edSZ_XS_X->isEnabled());
        // The switches as the windows have them after the first show without a file.
        EXPECT_TRUE(d->cbN->isChecked());
        EXPECT_TRUE(d->cbS->isChecked());
        EXPECT_TRUE(d->cbG->isChecked());
        EXPECT_FALSE(d->cbN2->isChecked());
        EXPECT_FALSE(d->cbG_XS->isChecked());
        d->btnPrjNew->click();
    });
    const QByteArray file = ReadConfig();
    int last = -1;
    for (const auto& [key, value] : Defaults) {
        EXPECT_EQ(Window->ReadDisplayKey(key.toLatin1().constData(), "missing"), value) << key.toStdString();
        const int at = file.indexOf("\r\n" + key.toLatin1() + "=");
        EXPECT_GT(at, last) << key.toStdString(); // written in this order
        last = at;
    }
    EXPECT_TRUE(file.startsWith("[OTHER]\r\nx=1\r\n"));
    // The scale bars keep the automatic length: the user set none.
    EXPECT_EQ(PlanView->GetScaleLength(), 0.0);
    EXPECT_EQ(ProfileView->GetScaleLength(), 0.0);
    EXPECT_TRUE(Responder->Shown().empty());
}

TEST_F(DrawingSettingsFixture, AppliedSwitchesAndValuesReachTheWindows) {
    ShowWindow();
    XSectionView->GridView2XS = true;
    WithDialog([&](TFOpt* d) {
        EXPECT_TRUE(d->cbG_XS->isChecked());
        d->cbS->setChecked(false);
        d->cbN2->setChecked(true);
        d->cbG_XS->setChecked(false);
        d->edINC_rod->clear();
        d->edSZ_ele->setText("25");
        d->edSZ_XS_Y->setText("20");
        d->edFP_XS_Y->setValue(3);
        d->btnPrjNew->click();
    });
    EXPECT_FALSE(PlanView->GetScaleBarView());
    EXPECT_TRUE(PlanView->GetNorthView());
    EXPECT_TRUE(ProfileView->GetNorthView());
    EXPECT_FALSE(XSectionView->GridView2XS);
    // An emptied grid interval is written empty; the plan grid then gets 0 and chooses its own.
    EXPECT_TRUE(ReadConfig().contains("\r\nINC_rod=\r\n"));
    EXPECT_EQ(PlanView->GetGridInterval(), 0.0);
    EXPECT_EQ(ProfileView->GetScaleLength(), 25.0);
    EXPECT_EQ(XSScaleY, 20.0);
    EXPECT_EQ(XSectionView->XSDecimalsY, 3);
}

// Applying redraws the plan with its pavement edges, and a length the user typed sets the bar.
TEST_F(DrawingSettingsFixture, ApplyKeepsThePavementEdgesAndTheAutomaticScaleBar) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 100, 1000, 2100, -1));
    for (const double sta : {0.0, 100.0})
        for (const bool left : {true, false}) {
            ASSERT_TRUE(Road->AddXSlope(sta, 1, left));
            ASSERT_TRUE(Road->AddXSlopeDist(sta, 0, -2.0, 3.5, 0, left));
        }
    Window->DrawPlanView();
    Window->DrawXSlopeEdges();
    const auto edges = [] { return drawn::Count(*PlanView->GetCADImage(), "_XSLOPE"); };
    ASSERT_EQ(edges(), 2);
    WithDialog([&](TFOpt* d) { d->btnPrjNew->click(); });
    EXPECT_EQ(edges(), 2);
    EXPECT_EQ(PlanView->GetScaleLength(), 0.0);
    WithDialog([&](TFOpt* d) {
        d->edSZ_rod->setText("500");
        d->btnPrjNew->click();
    });
    EXPECT_EQ(PlanView->GetScaleLength(), 500.0);
    EXPECT_EQ(edges(), 2);
}

// "적 용" checks every numeric field first: a refused one is named, the dialog stays open and
// nothing is written or applied.
TEST_F(DrawingSettingsFixture, ApplyRefusesANumericFieldThatNoDrawingCanUse) {
    WriteConfig("[DISPLAY]\r\nGAP=2\r\n");
    ShowWindow();
    const QByteArray before = ReadConfig();
    const struct {
        const char* Edit;
        const char* Text;
        const char* Named;
    } cases[] = {
        {"edGap", "0.001", "도면 설정 - 단위 조각 크기 [m]\n0.01 이상"},
        {"edGap", "", "단위 조각 크기"},
        {"edGap", "abc", "단위 조각 크기"},
        {"edTH_rod", "0", "평면 선형 도면 설정 - 글자 크기 [m]\n0보다 큰"},
        {"edTH_ele", "-5", "종단 도면 설정 - 글자 크기 [m]"},
        {"edINC_rod", "-1", "평면 선형 도면 설정 - 그리드 간격 [m]\n0 이상"},
        {"edSZ_ele", "1e", "종단 도면 설정 - 스케일 길이 [m]"},
        {"edINC_XS_X", "0", "횡단구배 도면 설정 - X축 간격"},
        {"edINC_XS_Y", "", "횡단구배 도면 설정 - Y축 간격"},
        {"edSZ_XS_Y", "0", "횡단구배 도면 설정 - Y 스케일"},
    };
    for (const auto& k : cases) {
        Responder->Clear();
        WithDialog([&](TFOpt* d) {
            d->findChild<QLineEdit*>(k.Edit)->setText(QString::fromUtf8(k.Text));
            d->btnPrjNew->click();
            EXPECT_TRUE(d->isVisible()) << k.Edit << " " << k.Text;
            d->btnPrjOpen->click();
        });
        ASSERT_EQ(Responder->Texts().size(), 1u) << k.Edit << " " << k.Text;
        EXPECT_NE(Responder->Texts()[0].find(k.Named), std::string::npos) << Responder->Texts()[0];
        EXPECT_EQ(ReadConfig(), before);
    }
    // Emptied grid intervals and scale lengths stay the drawing window's own choice.
    Responder->Clear();
    WithDialog([&](TFOpt* d) {
        d->edINC_rod->clear();
        d->edSZ_rod->setText("0");
        d->btnPrjNew->click();
    });
    EXPECT_TRUE(Responder->Shown().empty());
}

// The drawing step: below 1 cm it is 1 cm; an element gets at most MaxPointsPerElement steps and
// the whole road at most MaxDrawnPoints, whatever the setting.
TEST(DrawingStep, BoundedByWhatADrawingCanShow) {
    EXPECT_EQ(plandrawing::ParsePlanSettings("0.001", "3", "5").Gap, 0.01);
    EXPECT_EQ(plandrawing::ParsePlanSettings("0", "3", "5").Gap, 1.0);
    EXPECT_EQ(plandrawing::ParsePlanSettings("0.5", "3", "5").Gap, 0.5);
    const struct {
        double Gap, Length, RoadLength, Step;
    } cases[] = {
        {0.01, 20.0, 20.0, 0.01},        // a short curve at the setting
        {1.0, 550.0, 30000.0, 1.0},      // the setting within both bounds
        {0.01, 550.0, 204000.0, 1.02},   // a road of 204 km: 200,000 points in all
        {0.01, 8000.0, 8000.0, 2.0},     // one long element: 4000 steps
        {1.0, 9.99e8, 9.99e8, 249750.0}, // an element of a million kilometres
        {0.01, 0.0, 0.0, 0.01},
    };
    for (const auto& k : cases)
        EXPECT_DOUBLE_EQ(plandrawing::DrawingStep(k.Gap, k.Length, k.RoadLength), k.Step) << k.Length;
}

TEST_F(DrawingSettingsFixture, CancelLeavesTheFileAndEveryWindow) {
    WriteConfig("[DISPLAY]\r\nGAP=2\r\nSZ_rod=40\r\n");
    ShowWindow();
    const QByteArray before = ReadConfig();
    const bool scaleBar = PlanView->GetScaleBarView(), grid = PlanView->GetGridView();
    WithDialog([&](TFOpt* d) {
        EXPECT_EQ(d->edGap->text(), "2");
        EXPECT_EQ(d->edSZ_rod->text(), "40");
        d->edGap->setText("7");
        d->cbS->setChecked(!scaleBar);
        d->cbG->setChecked(!grid);
        d->btnPrjOpen->click();
    });
    EXPECT_EQ(ReadConfig(), before);
    EXPECT_EQ(PlanView->GetScaleBarView(), scaleBar);
    EXPECT_EQ(PlanView->GetGridView(), grid);
}

TEST_F(DrawingSettingsFixture, DecimalCountsOutsideTheSpinRangeAreClamped) {
    WriteConfig("[DISPLAY]\r\nFP_rod=12\r\nFP_ele=-1\r\nFP_XS_X=abc\r\n");
    ShowWindow();
    WithDialog([&](TFOpt* d) {
        EXPECT_EQ(d->edFP_rod->text(), "8");
        EXPECT_EQ(d->edFP_ele->text(), "0");
        EXPECT_EQ(d->edFP_XS_X->text(), "0");
        d->btnPrjNew->click();
    });
    EXPECT_EQ(Window->ReadDisplayKey("FP_rod", "x"), "8");
}

// A settings file that cannot be written (here its folder is a plain file): "적 용" says so, and
// the values apply for this run all the same, in the windows and in the dialog shown again.
TEST_F(DrawingSettingsFixture, ApplyingToAFileThatCannotBeWrittenReportsItAndStillApplies) {
    WriteBytes(Path("blocker"), "");
    Window->ConfigPath = Path("blocker/Rivo.cfg");
    ShowWindow();
    WithDialog([&](TFOpt* d) {
        d->edSZ_rod->setText("200");
        d->edINC_ele->setText("25");
        d->btnPrjNew->click();
    });
    ASSERT_EQ(Responder->Texts().size(), 1u);
    EXPECT_NE(Responder->Texts()[0].find("설정 파일에 저장하지 못했습니다."), std::string::npos);
    EXPECT_NE(Responder->Texts()[0].find("blocker/Rivo.cfg"), std::string::npos);
    EXPECT_EQ(PlanView->GetScaleLength(), 200.0);
    EXPECT_EQ(ProfileView->GetGridInterval(), 25.0);
    WithDialog([&](TFOpt* d) {
        EXPECT_EQ(d->edSZ_rod->text(), "200");
        d->btnPrjOpen->click();
    });
}

// An apply writes its fifteen keys in one rewrite: a disk that fills while it writes leaves every
// key old, never some new and some old.
TEST_F(DrawingSettingsFixture, ApplyWritesEveryKeyOrNone) {
    QByteArray text = "[DISPLAY]\r\n";
    for (const auto& [key, value] : Defaults)
        text += key.toLatin1() + "=" + value.toLatin1() + "\r\n";
    WriteConfig(text);
    ShowWindow();
    // A file-size limit a few bytes above the file's size: room for the first new value alone.
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    limit.rlim_cur = static_cast<rlim_t>(text.size()) + 3;
    WithDialog([&](TFOpt* d) {
        d->edSZ_rod->setText("200");    // "0" -> "200": two bytes more
        d->edINC_ele->setText("25000"); // "100" -> "25000": two more
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        d->btnPrjNew->click();
        setrlimit(RLIMIT_FSIZE, &previous);
    });
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadConfig(), text);
    ASSERT_EQ(Responder->Texts().size(), 1u);
    EXPECT_NE(Responder->Texts()[0].find("설정 파일에 저장하지 못했습니다."), std::string::npos);
    EXPECT_EQ(Window->ReadDisplayKey("SZ_rod", ""), "200"); // applied for the run all the same
}

// The settings file is read and parsed once and kept while it stays as it was: a change that
// leaves its inode, size and modification time as they were is not seen, one that does not is.
TEST_F(DrawingSettingsFixture, TheFileIsReadOnceAndKeptWhileItStaysAsItWas) {
    WriteConfig("[DISPLAY]\r\nTH_rod=7\r\n");
    const QByteArray native = QFile::encodeName(Window->ConfigPath);
    struct stat st {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(Window->ReadDisplayKey("TH_rod", "5"), "7");
    // The same size in place, and its modification time put back: no read sees the 9.
    WriteConfig("[DISPLAY]\r\nTH_rod=9\r\n");
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
    EXPECT_EQ(Window->ReadDisplayKey("TH_rod", "5"), "7");
    // A save of the file (a new inode) is read again.
    ASSERT_TRUE(platform::SaveFileAtomically(native.toStdString(), "[DISPLAY]\r\nTH_rod=8\r\n"));
    EXPECT_EQ(Window->ReadDisplayKey("TH_rod", "5"), "8");
}

// Where the settings live: beside the program when its folder can be written, otherwise in the
// user's configuration folder, which the first write creates.
TEST(ConfigFileLocation, ProgramFolderWhenWritableElseTheUsersFolder) {
    QTemporaryDir dir;
    const QString user = dir.path() + "/config/Rivo-R";
    EXPECT_EQ(configfile::ConfigFilePath(dir.path(), user), dir.path() + "/Rivo.cfg");
    const QString readOnly = dir.path() + "/not-there";
    const QString path = configfile::ConfigFilePath(readOnly, user);
    EXPECT_EQ(path, user + "/Rivo.cfg");
    EXPECT_TRUE(configfile::WriteKeys(path, "DISPLAY", {{"GAP", "2"}}));
    EXPECT_EQ(configfile::ReadKey(path, "DISPLAY", "gap", "1"), "2");
    if (::geteuid() != 0) {
        QDir().mkpath(readOnly);
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(configfile::ConfigFilePath(readOnly, user), user + "/Rivo.cfg");
        QFile::setPermissions(readOnly,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// A settings file shipped in a read-only program folder gives the starting values: the first show
// and the settings dialog read it, the dialog's apply writes to the user's folder, and the shipped
// file stays as it was. Keys the user's file then holds win over the shipped ones.
TEST_F(DrawingSettingsFixture, AShippedSettingsFileInAReadOnlyProgramFolderGivesTheStartingValues) {
    const QString program = Path("program"), user = Path("config/Rivo-R");
    ASSERT_TRUE(QDir().mkpath(program));
    const QByteArray shipped = "[DISPLAY]\r\nTH_rod=7\r\nINC_ele=25\r\nGridView_rod=0\r\n";
    WriteBytes(program + "/Rivo.cfg", shipped.toStdString());
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root writes into a read-only folder, so the program folder's file is its own there; the
    // user's file that a read-only folder leads to is then taken directly.
    const bool root = ::geteuid() == 0;
    Window->ConfigPath =
        root ? configfile::UserConfigFilePath(program, user) : configfile::ConfigFilePath(program, user);
    ASSERT_EQ(Window->ConfigPath, user + "/Rivo.cfg");
    if (root) {
        EXPECT_EQ(configfile::ConfigFilePath(program, user), program + "/Rivo.cfg");
    }
    ShowWindow();
    EXPECT_FALSE(PlanView->GetGridView());
    WithDialog([&](TFOpt* d) {
        EXPECT_EQ(Text(d, "TH_rod"), "7");
        EXPECT_EQ(Text(d, "INC_ele"), "25");
        EXPECT_EQ(Text(d, "TH_ele"), "5"); // in neither file: the default
        d->edTH_rod->setText("9");
        d->btnPrjNew->click();
    });
    EXPECT_TRUE(Responder->Texts().empty());
    EXPECT_TRUE(QFile::exists(user + "/Rivo.cfg"));
    EXPECT_EQ(QByteArray::fromStdString(ReadBytes(program + "/Rivo.cfg")), shipped);
    EXPECT_EQ(Window->ReadDisplayKey("TH_rod", "5"), "9");
    WithDialog([&](TFOpt* d) {
        EXPECT_EQ(Text(d, "TH_rod"), "9");
        EXPECT_EQ(Text(d, "INC_ele"), "25");
        d->btnPrjOpen->click();
    });
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// One rule for the decimals of every drawing's labels: what the plan, the profile and the cross
// section use is what the dialog shows, for any text the file holds.
TEST_F(DrawingSettingsFixture, EveryDrawingHoldsItsDecimalsAsTheDialogDoes) {
    const struct {
        const char* Text;
        int Decimals;
    } cases[] = {{"3", 3}, {"8", 8}, {"9", 8}, {"12", 8}, {"-1", 0}, {"abc", 0}};
    for (const auto& k : cases) {
        const QByteArray t(k.Text);
        WriteConfig("[DISPLAY]\r\nFP_rod=" + t + "\r\nFP_ele=" + t + "\r\nFP_XS_X=" + t + "\r\nFP_XS_Y=" + t +
                    "\r\n");
        if (!PlanView) ShowWindow();
        Window->ShowGrid(3, true);
        EXPECT_EQ(plandrawing::ParsePlanSettings("1", Window->ReadDisplayKey("FP_rod", "3"), "5").Decimals,
                  k.Decimals)
            << k.Text;
        EXPECT_EQ(XSectionView->XSDecimalsX, k.Decimals) << k.Text;
        EXPECT_EQ(XSectionView->XSDecimalsY, k.Decimals) << k.Text;
        WithDialog([&](TFOpt* d) {
            for (QSpinBox* spin : {d->edFP_rod, d->edFP_ele, d->edFP_XS_X, d->edFP_XS_Y})
                EXPECT_EQ(spin->value(), k.Decimals) << k.Text;
            d->btnPrjOpen->click();
        });
    }
}

// A polygon that cannot be drawn (a coordinate that is no number) says so; the polygon drawn
// before stays as it was.
TEST_F(DrawingSettingsFixture, APolygonThatCannotBeDrawnIsReportedAndLeftOut) {
    ShowWindow();
    const struct {
        platform::TAdvStringGrid* Grid;
        TfPaintBox* View;
        void (*Draw)(TF1&);
        const char* Layer;
        const char* Text;
    } cases[] = {
        {Window->HIPGrid, PlanView, [](TF1& w) { w.DrawIPPolygon(); }, "_IP",
         "IP 도면을 그리지 못했습니다.\n'abc'은(는) 올바른 숫자가 아닙니다."},
        {Window->VGrid, ProfileView, [](TF1& w) { w.DrawVIPPolygon(); }, "_VIP",
         "VIP 도면을 그리지 못했습니다.\n'abc'은(는) 올바른 숫자가 아닙니다."},
    };
    for (const auto& k : cases) {
        Responder->Clear();
        gridrows::Fill(*k.Grid, {{"BP", "0", "0"}, {"IP1", "100", "50"}, {"EP", "200", "0"}});
        k.Draw(*Window);
        const auto onLayer = [&] { return drawn::Count(*k.View->GetCADImage(), k.Layer); };
        const int drawn = onLayer();
        ASSERT_GT(drawn, 0) << k.Layer;
        k.Grid->SetCells(2, 2, "abc");
        k.Draw(*Window);
        EXPECT_EQ(Responder->Texts(), std::vector<std::string>{k.Text});
        EXPECT_EQ(onLayer(), drawn) << k.Layer;
    }
}

// The check boxes of the plan and profile groups show their whole text and keep clear of the
// group's frame.
TEST_F(DrawingSettingsFixture, TheSwitchesStayInsideTheirGroups) {
    WithDialog([&](TFOpt* d) {
        for (QCheckBox* box : {d->cbN, d->cbS, d->cbG, d->cbN2, d->cbS2, d->cbG2}) {
            const QWidget* group = box->parentWidget();
            EXPECT_LE(box->geometry().right(), group->width() - 6) << box->objectName().toStdString();
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
        }
        d->btnPrjOpen->click();
    });
}

TEST_F(DrawingSettingsFixture, MenuSavesThePlanAndTheProfileAsDXF) {
    ShowWindow();
    Responder->AnswerPath(Path("plan.dwg").toStdString());
    Window->pmDXFRod->trigger();
    EXPECT_TRUE(QFile::exists(Path("plan.DXF")));
    EXPECT_FALSE(QFile::exists(Path("plan.dwg")));
    ASSERT_EQ(Responder->Shown().size(), 1u); // saved: said in the status bar, as every save
    const platform::TUserRequest& ask = Responder->Shown()[0];
    EXPECT_EQ(ask.Kind, TRequestKind::SaveFile);
    EXPECT_EQ(ask.Filter, "DXF 파일(*.dxf)|*.dxf|모든 파일(*.*)|*.*");
    EXPECT_EQ(ask.DefaultExt, "dxf");
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(0), "저장했습니다: " + Path("plan.DXF"));

    Responder->Clear();
    Responder->AnswerPath(Path("profile").toStdString());
    Window->pmDXFEle->trigger();
    EXPECT_TRUE(QFile::exists(Path("profile.dxf")));
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(0), "저장했습니다: " + Path("profile.dxf"));
    EXPECT_EQ(Responder->Shown().size(), 1u);

    // Cancelled: nothing written, no message.
    Responder->Clear();
    Responder->AnswerCancel();
    Window->pmDXFRod->trigger();
    EXPECT_EQ(Responder->Shown().size(), 1u);
}

// The plan is flat: with a profile at elevation 100, every coordinate of the plan's DXF (the
// element ticks and their labels included) stands at z 0.
TEST_F(DrawingSettingsFixture, EveryPlanEntityOfTheDXFStandsAtZeroElevation) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddLine(100, 0, 100, 200, 0, 200, -1));
    ASSERT_TRUE(Road->AddLineV(0, 100, 200, 102, 1));
    Road->CalcLength();
    Window->DrawPlanView();
    Responder->AnswerPath(Path("plan.dxf").toStdString());
    Window->pmDXFRod->trigger();
    QFile f(Path("plan.dxf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    int ticks = 0, zValues = 0;
    bool entities = false;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const QByteArray code = lines[i].trimmed(), value = lines[i + 1].trimmed();
        if (code == "2" && value == "ENTITIES") entities = true;
        if (!entities) continue;
        if (code == "0" && (value == "LINE" || value == "TEXT")) ++ticks;
        if (code == "30" || code == "31") {
            ++zValues;
            EXPECT_EQ(value.toDouble(), 0.0) << "line " << i + 2;
        }
    }
    EXPECT_GE(ticks, 6); // three ticks, each with its label
    EXPECT_GE(zValues, ticks);
}

// A DXF save that cannot write says in Korean which drawing was not saved, where, and what to do.
TEST_F(DrawingSettingsFixture, AMenuSaveThatCannotWriteSaysWhatFailed) {
    ShowWindow();
    for (const auto& [action, drawing] :
         {std::pair{Window->pmDXFRod, "평면"}, std::pair{Window->pmDXFEle, "종단"}}) {
        Responder->Clear();
        Responder->AnswerPath(Path("missing-folder/plan.dxf").toStdString());
        action->trigger();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], std::string(drawing) + " 도면을 DXF 파일로 저장하지 못했습니다.\n" +
                                     Path("missing-folder/plan.dxf").toStdString() +
                                     "\n폴더가 있고 쓸 수 있는지 확인한 뒤 다시 저장하거나 다른 곳에 "
                                     "저장해 주세요.");
    }
}

TEST_F(DrawingSettingsFixture, PageButtonsSaveThePlanAndTheProfile) {
    ShowWindow();
    Responder->AnswerPath(Path("plan.txt").toStdString());
    Window->btnDXFAdd->click();
    EXPECT_TRUE(QFile::exists(Path("plan.DXF")));
    ASSERT_EQ(Responder->Shown().size(), 1u); // saved: said in the status bar, as every save
    EXPECT_EQ(Responder->Shown()[0].Filter, "DXF 파일(*.dxf)|*.dxf");
    EXPECT_EQ(Note(), SavedNote({"plan.DXF"}));

    // A name chosen as .dxf is written under that name, not beside it as .DXF.
    Responder->Clear();
    Responder->AnswerPath(Path("profile.dxf").toStdString());
    Window->AdvGlowButton23->click();
    EXPECT_TRUE(QFile::exists(Path("profile.dxf")));
    EXPECT_FALSE(QFile::exists(Path("profile.DXF")));
    EXPECT_EQ(Note(), SavedNote({"profile.dxf"}));
    EXPECT_EQ(Responder->Shown().size(), 1u);

    Responder->Clear();
    Responder->AnswerCancel();
    Window->btnDXFAdd->click();
    EXPECT_EQ(Responder->Shown().size(), 1u);
}

// The dialog asked about "plan.dwg"; the DXF goes to "plan.DXF", which already exists: it is
// replaced only when the user says yes.
TEST_F(DrawingSettingsFixture, AnExistingRenamedTargetIsReplacedOnlyOnTheUsersWord) {
    ShowWindow();
    WriteBytes(Path("plan.DXF"), "keep me");
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{Window->btnDXFAdd, nullptr}) {
        Responder->Clear();
        Responder->AnswerPath(Path("plan.dwg").toStdString());
        Responder->AnswerButton(IDNO);
        if (button)
            button->click();
        else
            Window->pmDXFRod->trigger();
        ASSERT_EQ(Responder->Shown().size(), 2u);
        EXPECT_EQ(Responder->Shown()[1].Flags & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(ReadBytes(Path("plan.DXF")), "keep me");
    }
    Responder->Clear();
    Responder->AnswerPath(Path("plan.dwg").toStdString());
    Responder->AnswerButton(IDYES);
    Window->btnDXFAdd->click();
    EXPECT_NE(ReadBytes(Path("plan.DXF")), "keep me");
    EXPECT_EQ(Note(), SavedNote({"plan.DXF"}));
}

TEST_F(DrawingSettingsFixture, BeforeTheWindowsExistTheSwitchesAndSavesDoNothing) {
    Window->ShowNorthArrow(1, true);
    Window->ShowScaleBar(2, true);
    Window->pmDXFRodClick(Window->pmDXFRod);
    Window->SaveViewDXF(2);
    EXPECT_TRUE(Responder->Shown().empty());
    EXPECT_TRUE(ReadConfig().isEmpty());
}

TEST_F(DrawingSettingsFixture, TheCommandsAreEnabled) {
    EXPECT_TRUE(AllEnabled(Window->pmDrawOption, Window->pmDXFRod, Window->pmDXFEle, Window->AdvGlowButton28,
                           Window->btnDXFAdd, Window->AdvGlowButton23));
}

} // namespace
