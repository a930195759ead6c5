// The IP page's table file and reports, and the VIP page's table file and report: exact file
// texts, reading back into the grids, the readers' refusals (which leave the grids as they
// were), and the report figures of a worked example.

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <string>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "IPGrid.h"
#include "IPPageLayout.h"
#include "WindowState.h"
#include "platform/win/WinTypes.h"

namespace {

struct IPFilesFixture : FolderFixture {
    void FillIP(const gridrows::Rows& rows) { gridrows::Fill(*Window->HIPGrid, rows); }
    void FillVIP(const gridrows::Rows& rows) { gridrows::Fill(*Window->VGrid, rows); }
    QString IP(int c, int r) const { return Window->HIPGrid->Cells(c, r); }
    QString VIP(int c, int r) const { return Window->VGrid->Cells(c, r); }
    // Every cell of a grid, to show that a refused file changed nothing.
    static QStringList Snapshot(const platform::TAdvStringGrid& g) {
        QStringList out{QString::number(g.RowCount()), QString::number(g.ColCount())};
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c)
                out << g.Cells(c, r);
        return out;
    }
};

// Three IPs of the clothoid type with an egg-shaped curve in the third row: the type word
// "ClothoidPart", the cells in file order name, N, E, R, R2, A1, A2, and "N" for empty cells.
TEST_F(IPFilesFixture, ClothoidTableWithSecondRadiusWritesAndReadsBack) {
    ipgrid::LayOutIPGrid(*Window->HIPGrid, 0);
    FillIP({{"BP", "0", "0"},
            {"IP7", "500", "10", "300", "", "120", ""},
            {"IP8", "800", "300", "400", "150", "160", "600"},
            {"EP", "900", "700"}});
    Window->edIPSSta->setText(QStringLiteral("1000"));
    const QString path = Path("t.ipt");
    ASSERT_EQ(Window->WriteIPT2File(path), 1);
    EXPECT_EQ(ReadBytes(path), "IPT2\r\nClothoidPart\r\n1000\r\n4\r\n"
                               "BP,0,0,N,N,N,N\r\nIP7,500,10,300,N,N,120\r\n"
                               "IP8,800,300,400,600,150,160\r\nEP,900,700,N,N,N,N\r\n");

    ipgrid::LayOutIPGrid(*Window->HIPGrid, 0);
    Window->edIPSSta->clear();
    ASSERT_EQ(Window->ReadIPT2File(path), 1);
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("1000"));
    EXPECT_EQ(IP(0, 1), QStringLiteral("BP"));
    EXPECT_EQ(IP(0, 2), QStringLiteral("IP7"));
    EXPECT_EQ(IP(4, 2), QString()); // A1 written as "N"
    EXPECT_EQ(IP(5, 2), QStringLiteral("120"));
    EXPECT_EQ(IP(6, 3), QStringLiteral("600"));
    EXPECT_EQ(IP(4, 3), QStringLiteral("150"));
    EXPECT_EQ(IP(0, 4), QStringLiteral("EP"));
    EXPECT_EQ(IP(2, 4), QStringLiteral("700"));

    // A table of one row is not written.
    ipgrid::LayOutIPGrid(*Window->HIPGrid, 0);
    FillIP({{"BP", "0", "0"}});
    EXPECT_EQ(Window->WriteIPT2File(Path("one.ipt")), 0);
    EXPECT_FALSE(QFile::exists(Path("one.ipt")));
}

TEST_F(IPFilesFixture, TableReaderRefusalsChangeNothing) {
    ipgrid::LayOutIPGrid(*Window->HIPGrid, 0);
    FillIP({{"BP", "1", "2"}});
    Window->edIPSSta->setText(QStringLiteral("5"));
    const QStringList before = Snapshot(*Window->HIPGrid);
    const struct {
        const char* Case;
        std::string Text; // empty: no file
        const char* Message;
    } cases[] = {
        {"no file", "", "파일 열기 에러!!"},
        {"first line", "IPT3\r\nClothoid\r\n0\r\n2\r\nBP,0,0\r\nEP,1,1\r\n", "IP 파일이 아닙니다!!"},
        {"type word", "IPT2\r\nSpiral\r\n0\r\n2\r\nBP,0,0\r\nEP,1,1\r\n", "IP 파일이 아닙니다!!"},
        {"no rows", "IPT2\r\nClothoid\r\n0\r\n0\r\n", "IP 파일을 열지 못 했습니다"},
        {"5 MB of text", std::string(5 * 1024 * 1024, 'I'), "파일이 너무 큽니다.\n\n4 MB 보다 큰 파일은 열 수 없습니다."},
        {"rows missing", "IPT2\r\nCubic\r\n0\r\n3\r\nBP,0,0,N,N\r\nEP,1,1,N,N\r\n", "IP 파일이 아닙니다!!"},
    };
    for (const auto& c : cases) {
        Responder->Clear();
        const QString path = Path(c.Case);
        if (!c.Text.empty()) WriteBytes(path, c.Text);
        EXPECT_EQ(Window->ReadIPT2File(path), 0) << c.Case;
        EXPECT_EQ(Responder->Texts(), std::vector<std::string>{c.Message}) << c.Case;
        EXPECT_EQ(Snapshot(*Window->HIPGrid), before) << c.Case;
        EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("5")) << c.Case;
    }
}

// A three-record clothoid report: BP, one IP with R -300 and clothoids A 120 and 150, EP.
TIPList ThreeIPs() {
    TIPList list(3);
    list[0].N = 1000;
    list[0].E = 2000;
    list[0].StaBTC = 50;
    tagIP& ip = list[1];
    ip.N = 1500.25;
    ip.E = 2100.5;
    ip.R = -300;
    ip.RL = 150.125;
    ip.CL1 = 48;
    ip.A1 = 120;
    ip.CL2 = 75;
    ip.A2 = 150;
    ip.TL1 = 200.5;
    ip.TL2 = 210.25;
    ip.BTCN = 1300;
    ip.BTCE = 2060;
    ip.BCN = 1347;
    ip.BCE = 2070;
    ip.ECN = 1480;
    ip.ECE = 2150;
    ip.ETCN = 1540;
    ip.ETCE = 2200;
    ip.StaBTC = 360.5;
    list[2].N = 1700;
    list[2].E = 2400;
    list[2].StaBTC = 900.75;
    return list;
}

TEST_F(IPFilesFixture, ClothoidReportLinesAndReadingBack) {
    const QString path = Path("r.ipt");
    ASSERT_EQ(Window->WriteIPReport(path, ThreeIPs()), 1);
    // Stations: BC = 360.5 + 48, EC = BC + 150.125, ETC = EC + 75.
    EXPECT_EQ(ReadBytes(path), "IP1  (1000.0000,2000.0000)   STA = 50.0000\r\n"
                               "IP2  (1500.2500,2100.5000)\t R = -300.0000  RL = 150.1250\r\n"
                               "\t CL1 = 48.0000 A1 = 120.0000 CL2 = 75.0000 A2 = 150.0000\r\n"
                               "\t TL1 = 200.5000  TL2 = 210.2500\r\n"
                               "\t BTC (1300.0000,2060.0000)   STA = 360.5000\r\n"
                               "\t BC   (1347.0000,2070.0000)   STA = 408.5000\r\n"
                               "\t EC   (1480.0000,2150.0000)   STA = 558.6250\r\n"
                               "\t ETC  (1540.0000,2200.0000)   STA = 633.6250\r\n"
                               "IP3  (1700.0000,2400.0000)   STA = 900.7500\r\n");

    ipgrid::LayOutIPGrid(*Window->HIPGrid, 0);
    Window->HIPGrid->SetCells(6, 2, QStringLiteral("777")); // R2 is not in the report: emptied
    ASSERT_EQ(Window->ReadIPFile(path), 1);
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("50"));
    const struct {
        int Col, Row;
        const char* Text;
    } cells[] = {{0, 1, "BP"},     {1, 1, "1000"}, {2, 1, "2000"}, {0, 2, "IP1"}, {1, 2, "1500.25"},
                 {2, 2, "2100.5"}, {3, 2, "-300"}, {4, 2, "120"},  {5, 2, "150"}, {6, 2, ""},
                 {0, 3, "EP"},     {1, 3, "1700"}, {2, 3, "2400"}, {3, 3, ""}};
    for (const auto& c : cells)
        EXPECT_EQ(IP(c.Col, c.Row), QString::fromUtf8(c.Text)) << c.Col << "," << c.Row;

    // The cubic reader refuses a clothoid report, and the grid stays as it was.
    const QStringList before = Snapshot(*Window->HIPGrid);
    Responder->Clear();
    EXPECT_EQ(Window->ReadCubicIPFile(path), 0);
    EXPECT_EQ(Responder->Texts(), std::vector<std::string>{"3차 포물선이 아닙니다"});
    EXPECT_EQ(Snapshot(*Window->HIPGrid), before);
}

TEST_F(IPFilesFixture, CubicReportShowsXTwiceAndIsRefusedAsClothoid) {
    TIPList list = ThreeIPs();
    list[1].A1 = 90;
    list[1].A2 = 0;
    const QString path = Path("c.ipt");
    ASSERT_EQ(Window->WriteCubicIPReport(path, list), 1);
    const std::string text = ReadBytes(path);
    EXPECT_NE(text.find("\t CL1 = 48.0000 X1 = 90.0000 CL2 = 75.0000 X2 = 90.0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t BTC  (1300.0000,2060.0000)"), std::string::npos);

    ipgrid::LayOutIPGrid(*Window->HIPGrid, 1);
    ASSERT_EQ(Window->ReadCubicIPFile(path), 1);
    EXPECT_EQ(IP(4, 2), QStringLiteral("90"));
    EXPECT_EQ(IP(0, 3), QStringLiteral("EP"));

    EXPECT_EQ(Window->ReadIPFile(path), 0);
    EXPECT_EQ(Responder->Texts(), std::vector<std::string>{"크로소이드가 아닙니다"});
}

TEST_F(IPFilesFixture, ReportReadersAndTableFiles) {
    const QString path = Path("table.ipt");
    WriteBytes(path, "IPT2\nCubic\n10\n2\nA,1,2,N,N\nB,3,4,N,N\n"); // LF line ends are read too
    ipgrid::LayOutIPGrid(*Window->HIPGrid, 1);
    ASSERT_EQ(Window->ReadCubicIPFile(path), 1);
    EXPECT_EQ(IP(0, 1), QStringLiteral("BP"));
    EXPECT_EQ(IP(0, 2), QStringLiteral("EP"));
    EXPECT_EQ(IP(2, 2), QStringLiteral("4"));
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("10"));
    // The subway page reads it too, and switches to the table's type.
    ipgrid::LayOutIPGrid(*Window->HIPGrid, 2);
    Window->cbIPType->setCurrentIndex(2);
    ASSERT_EQ(Window->ReadSubwayIPFile(path), 1);
    EXPECT_EQ(Window->cbIPType->currentIndex(), 1);
    EXPECT_EQ(IP(2, 2), QStringLiteral("4"));
    EXPECT_TRUE(Responder->Texts().empty());
}

// A subway report as its writer lays it out (three-decimal figures, IA with six).
TEST_F(IPFilesFixture, SubwayReportFillsTheSubwayColumns) {
    const QString path = Path("s.ipt");
    WriteBytes(path, "Subway\r\n"
                     "IP1  (1000.000,2000.000)   STA = 100.000\r\n"
                     "IP2  (1500.000,2100.000)\t R = 402.500  RL = 150.000\r\n"
                     "\t CL1 = 60.000 A1 = 155.000 CL2 = 60.000 A2 = 155.000\r\n"
                     "\t Rorg = 400.000 Cl1org = 55.000 Cl2org = 55.000\r\n"
                     "\t A' = 0.120 B = 0.080 D = 1.435\r\n"
                     "\t Sta = 612.345 IA = 23.153000\r\n"
                     "\t TL1 = 100.000  TL2 = 100.000\r\n"
                     "\t BTC (1450.000,2050.000)   STA = 500.000\r\n"
                     "\t BC   (1480.000,2080.000)   STA = 560.000\r\n"
                     "\t EC   (1520.000,2150.000)   STA = 710.000\r\n"
                     "\t ETC  (1540.000,2200.000)   STA = 770.000\r\n"
                     "IP3  (1700.000,2400.000)   STA = 999.500\r\n");
    ipgrid::LayOutIPGrid(*Window->HIPGrid, 2);
    ASSERT_EQ(Window->ReadSubwayIPFile(path), 1);
    const struct {
        int Col, Row;
        const char* Text;
    } cells[] = {{0, 1, "BP"},   {4, 1, "100"},   {0, 2, "IP1"},   {3, 2, "400"},     {5, 2, "55"},
                 {6, 2, "0.12"}, {7, 2, "0.08"},  {8, 2, "1.435"}, {4, 2, "612.345"}, {9, 2, "23.153"},
                 {0, 3, "EP"},   {4, 3, "999.5"}, {1, 3, "1700"}};
    for (const auto& c : cells)
        EXPECT_EQ(IP(c.Col, c.Row), QString::fromUtf8(c.Text)) << c.Col << "," << c.Row;
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("100"));
}

// The subway report as written from subway IP records reads back into the subway columns.
TEST_F(IPFilesFixture, SubwayReportRoundTrip) {
    std::vector<tagIPSub> list(3);
    list[0].N = 10;
    list[0].E = 20;
    list[0].StaBTC = 100; // the pass's start and end stations
    tagIPSub& ip = list[1];
    ip.N = 500;
    ip.E = 600;
    ip.R = 402.5;
    ip.Rorg = 400;
    ip.Cl1org = 55;
    ip.Cl2org = 55;
    ip.AOuter = 0.12;
    ip.BInner = 0.08;
    ip.Gauge = 1.435;
    ip.IPSta = 612.345;
    ip.IA = 23.153;
    ip.CL1 = ip.CL2 = 60;
    ip.A1 = ip.A2 = 155.4;
    list[2].N = 900;
    list[2].E = 950;
    list[2].StaBTC = 999.5;
    const QString path = Path("sub.ipt");
    ASSERT_EQ(Window->WriteSubwayIPReport(path, list), 1);
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.substr(0, 8), "Subway\r\n");
    EXPECT_NE(text.find("\t Sta = 612.345 IA = 23.153000\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t A' = 0.120 B = 0.080 D = 1.435\r\n"), std::string::npos);
    ipgrid::LayOutIPGrid(*Window->HIPGrid, 2);
    ASSERT_EQ(Window->ReadSubwayIPFile(path), 1);
    EXPECT_EQ(IP(3, 2), QStringLiteral("400"));
    EXPECT_EQ(IP(5, 2), QStringLiteral("55"));
    EXPECT_EQ(IP(8, 2), QStringLiteral("1.435"));
    EXPECT_EQ(IP(9, 2), QStringLiteral("23.153"));
    EXPECT_EQ(IP(0, 3), QStringLiteral("EP"));
    EXPECT_EQ(IP(4, 3), QStringLiteral("999.5"));
}

TEST_F(IPFilesFixture, VIPTableWithEmptyCurveLength) {
    FillVIP({{"V1", "0", "100", ""}, {"V2", "200", "104", ""}, {"V3", "400", "100", "0"}});
    const QString path = Path("v.vip");
    ASSERT_EQ(Window->WriteVIPFile(path), 1);
    EXPECT_EQ(ReadBytes(path), "VIP File 1.0\r\n3\r\n4\r\nV1\r\n0\r\n100\r\n__\r\nV2\r\n200\r\n104\r\n__\r\n"
                               "V3\r\n400\r\n100\r\n0\r\nEND\r\n");
    Window->VGrid->SetCells(3, 2, QStringLiteral("x"));
    ASSERT_EQ(Window->ReadVIPFile(path), 1);
    EXPECT_EQ(Window->VGrid->RowCount(), 4);
    EXPECT_EQ(VIP(3, 2), QString());
    EXPECT_EQ(VIP(0, 3), QStringLiteral("V3"));

    // A file of three columns empties the grid's fourth: an older table's curve length of 100
    // must not stay beside the file's row for the next apply to lay.
    WriteBytes(path, "VIP File 1.0\r\n1\r\n3\r\nA\r\n5\r\n6\r\nEND\r\n");
    Window->VGrid->SetCells(3, 1, QStringLiteral("100"));
    ASSERT_EQ(Window->ReadVIPFile(path), 1);
    EXPECT_EQ(VIP(0, 1), QStringLiteral("A"));
    EXPECT_EQ(VIP(3, 1), QString());

    // Refusals: another first line (with its message), counts beyond the lines, no file.
    const QStringList before = Snapshot(*Window->VGrid);
    WriteBytes(path, "VIP File 2.0\r\n1\r\n4\r\n");
    EXPECT_EQ(Window->ReadVIPFile(path), 0);
    EXPECT_EQ(Responder->Texts(), std::vector<std::string>{"VIP 파일이 아닙니다."});
    WriteBytes(path, "VIP File 1.0\r\n1000000\r\n4\r\nA\r\n");
    EXPECT_EQ(Window->ReadVIPFile(path), 0);
    EXPECT_EQ(Window->ReadVIPFile(Path("none.vip")), 0);
    EXPECT_EQ(Responder->Texts().back(), "VIP 파일을 열지 못 했습니다");
    EXPECT_EQ(Snapshot(*Window->VGrid), before);

    // Fewer than two rows: nothing written.
    Window->VGrid->SetCells(1, 2, QString());
    EXPECT_EQ(Window->WriteVIPFile(Path("w.vip")), 0);
    EXPECT_FALSE(QFile::exists(Path("w.vip")));
}

// The worked example: VIPs (0, 100), (200, 104, L 80), (400, 100). Grades 4/200 = 2 % and
// -4/200 = -2 %; BVC at 200 - 40 with 104 - 40 * 0.02 = 103.2; EVC at 240 with 104 - 0.8.
TEST_F(IPFilesFixture, VIPReportWorkedExampleAndReadingBack) {
    FillVIP({{"A", "0", "100", ""}, {"B", "200", "104", "80"}, {"C", "400", "100", ""}});
    const QString path = Path("v.vpt");
    ASSERT_EQ(Window->WriteVPTFile(path), 1);
    EXPECT_EQ(ReadBytes(path), "VIP1  (0.0000,100.0000)\r\n"
                               "VIP2  (200.0000,104.0000)\t Curve L = 80.0000\r\n"
                               "\t BVC   (160.0000,103.2000)\r\n"
                               "\t EVC   (240.0000,103.2000)\r\n"
                               "\t Slope 2.0000% --> -2.0000%\r\n"
                               "VIP3  (400.0000,100.0000)\r\n");

    Window->VGrid->SetCells(3, 1, QStringLiteral("9"));
    ASSERT_EQ(Window->ReadVPTFile(path), 1);
    const char* expected[3][4] = {
        {"1", "0", "100", "0"}, {"2", "200", "104", "80"}, {"3", "400", "100", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(VIP(c, r + 1), QString::fromUtf8(expected[r][c])) << r << "," << c;
    EXPECT_EQ(Window->VGrid->RowCount(), 5);

    // Two VIPs at one station have no grade between them: the report is not written.
    FillVIP({{"A", "0", "100", ""}, {"B", "0", "104", "80"}, {"C", "400", "100", ""}});
    EXPECT_EQ(Window->WriteVPTFile(Path("bad.vpt")), 0);
    EXPECT_FALSE(QFile::exists(Path("bad.vpt")));

    // A file without VIP lines is no report: refused, the table kept.
    const QStringList before = Snapshot(*Window->VGrid);
    Responder->Clear();
    WriteBytes(path, "nothing here\r\n");
    EXPECT_EQ(Window->ReadVPTFile(path), 0);
    EXPECT_EQ(Responder->Texts(), std::vector<std::string>{"VIP 파일이 아닙니다."});
    EXPECT_EQ(Snapshot(*Window->VGrid), before);
}

} // namespace

namespace {

// The IP and VIP pages' "열 기" as a user clicks it: the dialog answered with a file, the
// reader, the page's apply.
struct PageOpenFixture : IPFilesFixture {
    void SetUp() override {
        IPFilesFixture::SetUp();
        ShowWindow();
    }
    void OpenIP(const QString& path) { OpenIPAnswering(path, 0); }
    // The road's part of the window state: its elements, up to the first grid.
    QStringList RoadState() const {
        const QStringList all = WindowState(*Window);
        return all.mid(0, all.indexOf(QRegularExpression(QStringLiteral("grid .*"))));
    }
    // typeAnswer: the answer to the question whether a file of another type may replace the
    // table (0: none is asked).
    void OpenIPAnswering(const QString& path, int typeAnswer) {
        Responder->Clear();
        Responder->AnswerPath(path.toStdString());
        if (typeAnswer) Responder->AnswerButton(typeAnswer);
        Window->AdvGlowButton2Click(nullptr);
    }
    void OpenVIP(const QString& path) {
        Responder->Clear();
        Responder->AnswerPath(path.toStdString());
        Window->AdvGlowButton15Click(nullptr);
    }
    // Every cut of a file is refused with a message and changes nothing, or (a cut that loses
    // only the last line end) reads as the whole file does. restore brings the base state back.
    void ExpectEveryCutWholeOrRefused(const std::string& text, const char* ext,
                                      void (PageOpenFixture::*open)(const QString&),
                                      const std::function<void()>& restore) {
        const std::string whole = std::string("whole") + ext, cut = std::string("cut") + ext;
        restore();
        const QStringList base = WindowState(*Window);
        (this->*open)(WriteFile(whole.c_str(), text));
        ASSERT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        const QStringList read = WindowState(*Window);
        ASSERT_NE(read, base);
        restore();
        for (std::size_t n = 0; n < text.size(); ++n) {
            SCOPED_TRACE(n);
            (this->*open)(WriteFile(cut.c_str(), text.substr(0, n)));
            const QStringList now = WindowState(*Window);
            if (now == base) {
                EXPECT_EQ(Messages().size(), 1u); // the one message that says why
            } else {
                ASSERT_EQ(now, read);
                restore();
            }
        }
    }
};

// A clothoid chain of four IPs (the longer table) and of three, as table files.
const std::string FourIPTable = "IPT2\r\nClothoid\r\n0\r\n4\r\nBP,0,0,N,N,N,N\r\nIP1,500,0,100,N,N,N\r\n"
                                "IP2,1000,500,100,N,N,N\r\nEP,1000,1000,N,N,N,N\r\n";
const std::string ThreeIPTable = "IPT2\r\nClothoid\r\n10\r\n3\r\nBP,0,0,N,N,N,N\r\nIP1,500,0,200,N,N,N\r\n"
                                 "EP,800,300,N,N,N,N\r\n";
const std::string ThreeVIPTable =
    "VIP File 1.0\r\n3\r\n4\r\nBP\r\n0\r\n100\r\n__\r\nV1\r\n100\r\n102\r\n40\r\n"
    "EP\r\n200\r\n101\r\n__\r\nEND\r\n";

// Opening a table over a longer one, whose rows and second radius a shorter file does not
// write: the page shows the file's table only, as opened into an empty page, and applies it.
TEST_F(PageOpenFixture, AnOpenedIPFileLeavesNothingOfTheLongerTable) {
    const QString three = WriteFile("three.ipt", ThreeIPTable);
    OpenIP(three);
    ASSERT_TRUE(Messages().empty());
    ASSERT_EQ(Window->IPCalcState(), 1);
    const QStringList fresh = WindowState(*Window);
    const int elements = Road->nH;

    OpenIP(WriteFile("four.ipt", FourIPTable));
    ASSERT_EQ(Window->IPCalcState(), 1);
    Window->HIPGrid->SetCells(6, 3, QStringLiteral("150")); // an R2 the shorter file has not
    Window->HIPGrid->SetCells(0, 6, QStringLiteral("OLD"));
    OpenIP(three);
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(Window->IPCalcState(), 1);
    EXPECT_EQ(WindowState(*Window), fresh);

    // The report of that chain, opened over the longer table, gives the same table and road.
    const QString report = Path("three-report.ipt");
    ASSERT_EQ(Window->WriteIPReport(report, IPList), 1);
    OpenIP(WriteFile("four.ipt", FourIPTable));
    OpenIP(report);
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(Window->HIPGrid->Cells(0, 4), QString());
    EXPECT_EQ(Window->HIPGrid->Cells(0, 3), QStringLiteral("EP"));
    EXPECT_EQ(Window->IPCalcState(), 1);
    EXPECT_EQ(Road->nH, elements);
}

// Files the IP page's readers do not recognise, and cut ones: refused with a message, and the
// road, tables and drawings stay as they were; no apply of the old table follows.
TEST_F(PageOpenFixture, ForeignOrCutIPFilesChangeNothing) {
    const QString four = WriteFile("four.ipt", FourIPTable);
    auto restore = [&] { OpenIP(four); };
    restore();
    const QStringList base = WindowState(*Window);
    const struct {
        const char* Case;
        std::string Text;
    } cases[] = {
        {"notes", "notes of the site visit\r\nIt rained.\r\n"},
        {"a VIP table", ThreeVIPTable},
        {"a project file", std::string("V1.0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20) + std::string(40, '\0')},
        {"count beyond the lines", "IPT2\r\nClothoid\r\n0\r\n5\r\nBP,0,0,N,N,N,N\r\nEP,1,1,N,N,N,N\r\n"},
        {"unknown type word", "IPT2\r\nSpiral\r\n0\r\n2\r\nBP,0,0,N,N,N,N\r\nEP,1,1,N,N,N,N\r\n"},
        {"a row without its fields", "IPT2\r\nClothoid\r\n0\r\n2\r\nBP,0,0,N,N,N,N\r\nEP,1\r\n"},
        {"a row with a field too many", "IPT2\r\nCubic\r\n0\r\n2\r\nBP,0,0,N,N,N\r\nEP,1,1,N,N\r\n"},
        {"an IP line without its closing parenthesis",
         "IP1  (1000.0000,2000.0000   STA = 50.0000\r\nIP2  (1700.0000,2400.0000)   STA = 900.7500\r\n"},
        {"a curve without its lines", "IP1  (0.0000,0.0000)   STA = 0.0000\r\n"
                                      "IP2  (500.0000,0.0000)\t R = 200.0000  RL = 100.0000\r\n"
                                      "IP3  (800.0000,300.0000)   STA = 900.0000\r\n"},
        {"a report of one IP", "IP1  (0.0000,0.0000)   STA = 0.0000\r\n"},
        {"5 MB of text", std::string(5 * 1024 * 1024, 'I')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        OpenIP(WriteFile("foreign.ipt", c.Text));
        EXPECT_EQ(Messages().size(), 1u); // the one message that says why
        EXPECT_EQ(WindowState(*Window), base);
    }

    ExpectEveryCutWholeOrRefused(ThreeIPTable, ".ipt", &PageOpenFixture::OpenIP, restore);
    OpenIP(WriteFile("three.ipt", ThreeIPTable));
    const QString report = Path("report.ipt");
    ASSERT_EQ(Window->WriteIPReport(report, IPList), 1);
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ExpectEveryCutWholeOrRefused(f.readAll().toStdString(), ".ipt", &PageOpenFixture::OpenIP, restore);
}

// A table file is laid out by its own type: the page switches to it after its type question;
// No changes nothing and shows no failure.
TEST_F(PageOpenFixture, ATableFileSwitchesThePageToItsType) {
    const std::string cubic =
        "IPT2\r\nCubic\r\n0\r\n3\r\nBP,0,0,N,N\r\nIP1,500,0,200,60\r\nEP,800,300,N,N\r\n";
    const std::string subway = "IPT2\r\nClothoidSub\r\n0\r\n3\r\nBP,0,0,N,N,N,N,N,N,N\r\n"
                               "IP1,500,0,400,500,60,0.8,0.7,1.434,N\r\nEP,750,433.0127019,N,N,N,N,N,N,N\r\n";
    const struct {
        const char* Case;
        const std::string* Text;
        int Answer;
        int Type;           // the page's type afterwards
        const char* Title4; // the title of column 4 afterwards
        const char* Cell4;  // row 2, column 4 afterwards
    } cases[] = {
        {"cubic file, Yes", &cubic, IDYES, 1, "X", "60"},
        {"cubic file, No", &cubic, IDNO, 0, "A1", ""},
        {"subway file, Yes", &subway, IDYES, 2, "IP Sta", "500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        OpenIPAnswering(WriteFile("four.ipt", FourIPTable), Window->cbIPType->currentIndex() != 0 ? IDYES : 0);
        ASSERT_EQ(Window->cbIPType->currentIndex(), 0);
        const QStringList before = WindowState(*Window);
        Responder->Clear();
        Responder->AnswerPath(WriteFile("typed.ipt", *c.Text).toStdString());
        Responder->AnswerButton(c.Answer);
        Window->AdvGlowButton2Click(nullptr);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(
            Messages()[0],
            "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?");
        EXPECT_EQ(Window->cbIPType->currentIndex(), c.Type);
        EXPECT_EQ(Window->cbIPType->property("Tag").toInt(), c.Type);
        EXPECT_EQ(Window->HIPGrid->Cells(4, 0), QString::fromUtf8(c.Title4));
        if (c.Answer == IDNO) {
            EXPECT_EQ(Messages().size(), 1u);
            EXPECT_EQ(WindowState(*Window), before);
        } else {
            EXPECT_EQ(Window->HIPGrid->Cells(0, 2), QStringLiteral("IP1"));
            EXPECT_EQ(Window->HIPGrid->Cells(4, 2), QString::fromUtf8(c.Cell4));
        }
    }
}

// The VIP page's readers: foreign files, counts no file can hold, cut files.
TEST_F(PageOpenFixture, ForeignOrCutVIPFilesChangeNothing) {
    const QString base = WriteFile(
        "base.vip", "VIP File 1.0\r\n2\r\n4\r\nA\r\n0\r\n50\r\n__\r\nB\r\n300\r\n56\r\n__\r\nEND\r\n");
    auto restore = [&] { OpenVIP(base); };
    restore();
    ASSERT_TRUE(Messages().empty());
    ASSERT_EQ(Road->nV, 1);
    const QStringList before = WindowState(*Window);
    const struct {
        const char* Case;
        const char* Name; // its extension picks the reader by the dialog's filter
        std::string Text;
    } cases[] = {
        {"notes", "notes.txt", "notes of the site visit\r\nIt rained.\r\n"},
        {"an IP table", "ip.vip", ThreeIPTable},
        {"twenty million rows of no column", "rows.vip", "VIP File 1.0\r\n20000000\r\n0\r\nEND\r\n"},
        {"the largest row count", "max.vip", "VIP File 1.0\r\n2147483647\r\n4\r\nEND\r\n"},
        {"more columns than the table", "wide.vip",
         "VIP File 1.0\r\n1\r\n5\r\nA\r\n0\r\n1\r\n2\r\n3\r\nEND\r\n"},
        {"cells without their end", "noend.vip", "VIP File 1.0\r\n1\r\n4\r\nA\r\n0\r\n50\r\n__\r\n"},
        {"5 MB of VIP lines", "big.vpt",
         [] {
             std::string s;
             for (int k = 1; s.size() < 5u * 1024 * 1024; ++k)
                 s += "VIP" + std::to_string(k) + "  (" + std::to_string(k) + ".0000,100.0000)\r\n";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        OpenVIP(WriteFile(c.Name, c.Text));
        ASSERT_EQ(Messages().size(), 1u); // the one message that says why
        EXPECT_NE(Messages()[0], "IP 파일을 열지 못 했습니다");
        EXPECT_EQ(WindowState(*Window), before);
    }

    ExpectEveryCutWholeOrRefused(ThreeVIPTable, ".vip", &PageOpenFixture::OpenVIP, restore);
    OpenVIP(WriteFile("three.vip", ThreeVIPTable));
    const QString report = Path("three.vpt");
    ASSERT_EQ(Window->WriteVPTFile(report), 1);
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string text = f.readAll().toStdString();
    ExpectEveryCutWholeOrRefused(text, ".vpt", &PageOpenFixture::OpenVIP, restore);
}

// One failed open, one message, with the page's own word: the reader's reason, or that the
// file could not be opened.
TEST_F(PageOpenFixture, AFailedOpenShowsOneMessageWithThePagesWord) {
    OpenVIP(WriteFile("notes.vip", "notes\r\n"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"VIP 파일이 아닙니다."});
    OpenIP(WriteFile("notes.ipt", "notes\r\n"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"IP 파일이 아닙니다!!"});
    OpenIP(WriteFile("empty.ipt", "IPT2\r\nClothoid\r\n0\r\n0\r\n"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"IP 파일을 열지 못 했습니다"});
}

// The VIP page reads a table or a report by the file's first line, whatever its name: a table
// saved as c.txt, or copied to table.vpt, opens again.
TEST_F(PageOpenFixture, TheVIPPageTellsATableFromAReportByItsFirstLine) {
    FillVIP({{"BP", "0", "100", ""}, {"V1", "100", "102", "40"}, {"EP", "200", "101", ""}});
    Responder->AnswerPath(Path("c.txt").toStdString());
    Window->AdvGlowButton16Click(nullptr);
    // Saved alone: the table is not applied, so there is no profile to write beside it.
    ASSERT_EQ(Messages(),
              std::vector<std::string>{"종단 파일을 저장 못 했습니다\n\n종단 선형이 없습니다.\nVIP 표를 "
                                       "적용한 뒤 저장해 주세요."});
    EXPECT_EQ(Note(), SavedNote({"c.txt"}));
    ASSERT_EQ(Head(Path("c.txt"), 12), "VIP File 1.0");
    for (const QString& path : {Path("c.txt"), WriteFile("table.vpt", ThreeVIPTable)}) {
        SCOPED_TRACE(path.toStdString());
        gridrows::Empty(*Window->VGrid);
        OpenVIP(path);
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        EXPECT_EQ(VIP(0, 2), QStringLiteral("V1"));
        EXPECT_EQ(VIP(3, 2), QStringLiteral("40"));
        ASSERT_EQ(Road->nV, 3);
    }
    // A report under the table's extension is read as a report.
    const QString report = Path("r.vpt");
    ASSERT_EQ(Window->WriteVPTFile(report), 1);
    QFile::rename(report, Path("r.vip"));
    gridrows::Empty(*Window->VGrid);
    OpenVIP(Path("r.vip"));
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(VIP(1, 3), QStringLiteral("200"));
}

// A report holds no names (record k is written "IPk"): read back, the table is named BP, IP1 ...
// EP as the computed table was, for each IP type's report. Without its last line end it reads the
// same; cut inside its last station as well, it is refused (its stations all have the report's
// decimals).
TEST_F(PageOpenFixture, AReportReadBackGivesTheTableItsNamesWithOrWithoutItsLastLineEnd) {
    const std::string cubic = "IPT2\r\nCubic\r\n0\r\n4\r\nBP,0,0,N,N\r\nIP1,500,0,200,60\r\n"
                              "IP2,1000,500,200,60\r\nEP,1000,1000,N,N\r\n";
    const std::string subway = "IPT2\r\nClothoidSub\r\n0\r\n3\r\nBP,0,0,N,N,N,N,N,N,N\r\n"
                               "IP1,500,0,400,500,60,0.8,0.7,1.434,N\r\nEP,750,433.0127019,N,N,N,N,N,N,N\r\n";
    const struct {
        const char* Case;
        int Type;
        std::string Table;
        std::vector<const char*> Names;
    } cases[] = {{"clothoid", 0, FourIPTable, {"BP", "IP1", "IP2", "EP"}},
                 {"cubic", 1, cubic, {"BP", "IP1", "IP2", "EP"}},
                 {"subway", 2, subway, {"BP", "IP1", "EP"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ippage::LayOut(*Window, c.Type);
        OpenIP(WriteFile("table.ipt", c.Table));
        ASSERT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        ASSERT_EQ(Window->IPCalcState(), 1);
        const QString report = Path("report.ipt");
        ASSERT_EQ(c.Type == 2 ? Window->WriteSubwayIPReport(report, IPSubList)
                              : c.Type == 1 ? Window->WriteCubicIPReport(report, IPList)
                                            : Window->WriteIPReport(report, IPList),
                  1);
        gridrows::Empty(*Window->HIPGrid);
        OpenIP(report);
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        for (std::size_t r = 1; r <= c.Names.size(); ++r)
            EXPECT_EQ(IP(0, static_cast<int>(r)), QString::fromUtf8(c.Names[r - 1])) << r;

        const QStringList read = WindowState(*Window);
        const std::string text = ReadBytes(report);
        ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
        for (const std::size_t cut : {1u, 2u}) {
            SCOPED_TRACE(cut);
            gridrows::Empty(*Window->HIPGrid);
            OpenIP(WriteFile("no-end.ipt", text.substr(0, text.size() - cut)));
            EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
            EXPECT_EQ(WindowState(*Window), read);
        }
        OpenIP(WriteFile("cut.ipt", text.substr(0, text.size() - 3)));
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_EQ(WindowState(*Window), read);
    }
}

// A corner without a curve (an IP with no radius, between two straights) is reported with a
// radius of 0: read back, it is the corner again, and the page lays the same plan without a word.
TEST_F(PageOpenFixture, AReportedCornerWithoutACurveReadsBackAsACorner) {
    ippage::LayOut(*Window, 0);
    gridrows::Fill(*Window->HIPGrid, {{"BP", "0", "0"},
                                      {"IP1", "500", "0"},
                                      {"IP2", "1000", "300", "300", "100", "100"},
                                      {"EP", "1000", "1000"}});
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    ASSERT_EQ(Road->nH, 6);
    // The road's part of the window: its elements (the table's texts are the report's).
    const auto road = [&] {
        const QStringList all = WindowState(*Window);
        return all.mid(0, all.indexOf(QRegularExpression(QStringLiteral("^grid "))));
    };
    const QStringList laid = road();
    const QString report = Path("report.ipt");
    ASSERT_EQ(Window->WriteIPReport(report, IPList), 1);
    gridrows::Empty(*Window->HIPGrid);
    OpenIP(report);
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(IP(3, 2), QString()); // the corner's radius cell
    EXPECT_EQ(road(), laid);
}

// A subway report saved through the page opens again to the road that was laid, without a word:
// its first and last lines hold the stations where the road starts and ends (the table's BP and
// EP leave their IP stations empty), the start station is the one the page typed, an IA taken
// from the legs is theirs again, and an IP typed finer than the report's millimetre keeps its
// digits.
TEST_F(PageOpenFixture, ASubwayReportOpensAgainToTheRoadItWasSavedFrom) {
    ippage::LayOut(*Window, 2);
    const std::string table =
        "IPT2\r\nClothoidSub\r\n1000\r\n3\r\nBP,0,0,N,N,N,N,N,N,N\r\n"
        "IP1,500,0,800,1500,80,0.8,0.7,1.435,N\r\nEP,759.8123,150.0004,N,N,N,N,N,N,N\r\n";
    OpenIP(WriteFile("table.ipt", table));
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    ASSERT_EQ(Road->nH, 5);
    const QStringList laid = RoadState();
    Responder->Clear();
    Responder->AnswerPath(Path("report.ipt").toStdString());
    Window->AdvGlowButton7Click(nullptr);
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    const std::string text = ReadBytes(Path("report.ipt"));
    ASSERT_EQ(text.substr(0, 8), "Subway\r\n");
    EXPECT_NE(text.find("IP1  (0.000,0.000)   STA = 1000.000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("IP3  (759.8123,150.0004)   STA = "), std::string::npos) << text;
    gridrows::Empty(*Window->HIPGrid);
    Window->edIPSSta->clear();
    OpenIP(Path("report.ipt"));
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("1000"));
    EXPECT_EQ(IP(9, 2), QString()); // the IA the pass took from the legs
    ASSERT_GT(laid.size(), 20);
    EXPECT_EQ(RoadState().join(QLatin1Char('\n')).toStdString(), laid.join(QLatin1Char('\n')).toStdString());
}

// A VIP report names no count of its VIPs: one without its last line end cannot be told from one
// cut right after an inner VIP's point. It is refused naming that and what to do.
TEST_F(PageOpenFixture, AVIPReportWithoutItsLastLineEndIsRefusedSayingWhy) {
    OpenVIP(WriteFile("three.vip", ThreeVIPTable));
    const QStringList read = WindowState(*Window);
    const QString report = Path("three.vpt");
    ASSERT_EQ(Window->WriteVPTFile(report), 1);
    const std::string text = ReadBytes(report);
    OpenVIP(WriteFile("no-end.vpt", text.substr(0, text.size() - 2)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"VIP 보고서의 마지막 줄에 줄 끝이 없습니다: 잘린 파일일 수 있어 "
                                                   "열지 않습니다.\n마지막 줄 끝에서 줄을 바꿔 저장한 뒤 다시 여십시오."});
    EXPECT_EQ(WindowState(*Window), read);
    // Not a report at all: the reader's own word.
    OpenVIP(WriteFile("notes.vpt", "notes"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"VIP 파일이 아닙니다."});
}

// The subway page reads an IP table file, as the other pages do.
TEST_F(PageOpenFixture, TheSubwayPageReadsAnIPTableFile) {
    ippage::LayOut(*Window, 2);
    OpenIP(WriteFile("table.ipt", ThreeIPTable));
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(Window->cbIPType->currentIndex(), 0); // the table's type
    EXPECT_EQ(IP(0, 2), QStringLiteral("IP1"));
    EXPECT_EQ(Window->IPCalcState(), 1);
}

// A file the reader takes but the apply refuses changes nothing, the table included: a save
// at that moment stores the table that was laid.
TEST_F(PageOpenFixture, AnOpenWhoseApplyIsRefusedLeavesTheTables) {
    OpenIP(WriteFile("four.ipt", FourIPTable));
    ASSERT_EQ(Window->IPCalcState(), 1);
    OpenVIP(WriteFile("three.vip", ThreeVIPTable));
    ASSERT_TRUE(Messages().empty());
    const QStringList before = WindowState(*Window);
    // Two IPs 20 km apart; a cubic table (the page switches type) with such IPs; two VIPs at one
    // station.
    OpenIP(WriteFile("far.ipt", "IPT2\r\nClothoid\r\n0\r\n2\r\nBP,0,0,N,N,N,N\r\nEP,20000,0,N,N,N,N\r\n"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"IP간의 거리가 10KM 이상입니다."});
    EXPECT_EQ(WindowState(*Window), before);
    OpenIPAnswering(WriteFile("far.ipt", "IPT2\r\nCubic\r\n0\r\n2\r\nBP,0,0,N,N\r\nEP,20000,0,N,N\r\n"), IDYES);
    EXPECT_EQ(Messages().back(), "IP간의 거리가 10KM 이상입니다.");
    EXPECT_EQ(WindowState(*Window), before);
    OpenVIP(WriteFile("same.vip", "VIP File 1.0\r\n2\r\n4\r\nA\r\n0\r\n50\r\n__\r\nB\r\n0\r\n56\r\n__\r\nEND\r\n"));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(WindowState(*Window), before);
}

// Where there was no road at all, a refused open leaves none: not an empty road that a save
// would then write.
TEST_F(PageOpenFixture, AnOpenRefusedBeforeAnyRoadLeavesNone) {
    ASSERT_EQ(Road, nullptr);
    const QStringList before = WindowState(*Window);
    OpenIP(WriteFile("far.ipt", "IPT2\r\nClothoid\r\n0\r\n2\r\nBP,0,0,N,N,N,N\r\nEP,20000,0,N,N,N,N\r\n"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"IP간의 거리가 10KM 이상입니다."});
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(WindowState(*Window), before);
    OpenVIP(WriteFile("same.vip", "VIP File 1.0\r\n2\r\n4\r\nA\r\n0\r\n50\r\n__\r\nB\r\n0\r\n56\r\n__\r\nEND\r\n"));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(WindowState(*Window), before);
}

} // namespace
