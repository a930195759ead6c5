#include "FmOpt.h"

#include <QShowEvent>

#include "BorderlessDialog.h"
#include "ConfigFile.h"
#include "DisplayDecimals.h"
#include "PlanDrawing.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr const char* DisplaySection = "DISPLAY";

// What a numeric setting takes: a drawing step, a size or scale above 0, or a length or
// interval that is empty or 0 for the drawing window's own choice. Decimal counts are spin edits.
enum class TRule { Step, Positive, AutomaticOrLength, Decimals };

struct TFieldCheck {
    TRule Rule;
    const char* Name; // the group and the label, as the message names the field
};

// In the order of TFOpt::SettingKeys.
const TFieldCheck FieldChecks[15] = {
    {TRule::Step, "도면 설정 - 단위 조각 크기 [m]"},
    {TRule::Decimals, ""},
    {TRule::Positive, "평면 선형 도면 설정 - 글자 크기 [m]"},
    {TRule::AutomaticOrLength, "평면 선형 도면 설정 - 그리드 간격 [m]"},
    {TRule::AutomaticOrLength, "평면 선형 도면 설정 - 스케일 길이 [m]"},
    {TRule::Decimals, ""},
    {TRule::Positive, "종단 도면 설정 - 글자 크기 [m]"},
    {TRule::AutomaticOrLength, "종단 도면 설정 - 그리드 간격 [m]"},
    {TRule::AutomaticOrLength, "종단 도면 설정 - 스케일 길이 [m]"},
    {TRule::Decimals, ""},
    {TRule::Decimals, ""},
    {TRule::Positive, "횡단구배 도면 설정 - X축 간격"},
    {TRule::Positive, "횡단구배 도면 설정 - Y축 간격"},
    {TRule::Positive, "횡단구배 도면 설정 - X 스케일"},
    {TRule::Positive, "횡단구배 도면 설정 - Y 스케일"},
};

// Empty when text is what the rule takes, otherwise what the field needs.
QString RuleBroken(TRule rule, const QString& text) {
    if (rule == TRule::Decimals) return QString();
    if (rule == TRule::AutomaticOrLength && text.trimmed().isEmpty()) return QString();
    double value = 0.0;
    bool number = true;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError&) {
        number = false;
    }
    switch (rule) {
    case TRule::Step:
        if (number && value >= plandrawing::MinDrawingGap) return QString();
        return QStringLiteral("0.01 이상의 숫자를 입력해 주세요.");
    case TRule::Positive:
        if (number && value > 0.0) return QString();
        return QStringLiteral("0보다 큰 숫자를 입력해 주세요.");
    default:
        if (number && value >= 0.0) return QString();
        return QStringLiteral("0 이상의 숫자를 입력해 주세요. (비우거나 0이면 자동)");
    }
}

} // namespace

// A scale length of 0 (or none) lets the drawing window choose the bar's length for the view, as
// the first show does: a fixed default would vanish on a long road.
const TFOpt::TSettingKey TFOpt::SettingKeys[15] = {
    {"GAP", "1"},     {"FP_rod", "3"},   {"TH_rod", "5"},    {"INC_rod", "100"}, {"SZ_rod", "0"},
    {"FP_ele", "3"},  {"TH_ele", "5"},   {"INC_ele", "100"}, {"SZ_ele", "0"},    {"FP_XS_X", "0"},
    {"FP_XS_Y", "1"}, {"INC_XS_X", "5"}, {"INC_XS_Y", "2"},  {"SZ_XS_X", "1"},   {"SZ_XS_Y", "10"},
};

TFOpt::TFOpt(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    SetUpBorderlessDialog(this, owner, 560, 480, false);
    // Modal: the opener reads the check boxes after the modal loop and then frees the dialog
    // (a dialog that deletes itself on close would be gone when the loop returns).
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(QFont(QStringLiteral("Tahoma")));
    StyleCaptionStrip(lblCaption);
    for (QSpinBox* spin : {edFP_rod, edFP_ele, edFP_XS_X, edFP_XS_Y})
        spin->setRange(0, MaxDisplayDecimals);
    connect(btnPrjNew, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { btnPrjNewClick(btnPrjNew); }); });
    connect(btnPrjOpen, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { btnPrjOpenClick(btnPrjOpen); }); });
    BindPanelMouseDown(AdvPanel1, [this](Qt::MouseButton b, int x, int y) { AdvPanel1MouseDown(b, x, y); });
}

QWidget* TFOpt::KeyEdit(int i) const {
    QWidget* const edits[15] = {edGap,     edFP_rod,   edTH_rod,   edINC_rod, edSZ_rod,
                                edFP_ele,  edTH_ele,   edINC_ele,  edSZ_ele,  edFP_XS_X,
                                edFP_XS_Y, edINC_XS_X, edINC_XS_Y, edSZ_XS_X, edSZ_XS_Y};
    return edits[i];
}

QString TFOpt::KeyText(int i) const {
    if (const auto* spin = qobject_cast<const QSpinBox*>(KeyEdit(i))) return spin->text();
    return static_cast<const QLineEdit*>(KeyEdit(i))->text();
}

void TFOpt::SetKeyText(int i, const QString& text) {
    // A spin edit holds a count of decimals, by the rule of every label's decimals.
    if (auto* spin = qobject_cast<QSpinBox*>(KeyEdit(i)))
        spin->setValue(DisplayDecimals(text));
    else
        static_cast<QLineEdit*>(KeyEdit(i))->setText(text);
}

void TFOpt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) HandlerGuard([&] { FormShow(); });
}

void TFOpt::FormShow() {
    for (int i = 0; i < 15; ++i)
        SetKeyText(
            i, configfile::ReadKey(ConfigPath, DisplaySection, SettingKeys[i].Key, SettingKeys[i].Default));
}

void TFOpt::btnPrjNewClick(QObject*) {
    // Every field is checked before anything is written: a refused field names itself, takes
    // the focus, and the dialog stays open with the file unchanged.
    for (int i = 0; i < 15; ++i) {
        // A disabled field is not the user's to mend.
        if (!KeyEdit(i)->isEnabled()) continue;
        const QString broken = RuleBroken(FieldChecks[i].Rule, KeyText(i));
        if (broken.isEmpty()) continue;
        const QString text = QString::fromUtf8(FieldChecks[i].Name) + QStringLiteral("\n") + broken;
        MessageBoxA(nullptr, text.toUtf8().constData(), "입력 오류",
                    MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_TASKMODAL);
        if (auto* edit = qobject_cast<QLineEdit*>(KeyEdit(i))) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    configfile::TKeyValues values;
    for (int i = 0; i < 15; ++i)
        values.push_back({SettingKeys[i].Key, KeyText(i)});
    // The values hold for this run even when the file cannot take them; the user is told.
    if (!configfile::WriteKeys(ConfigPath, DisplaySection, values))
        MessageBoxA(nullptr, configfile::WriteFailedText(ConfigPath).toUtf8().constData(), "주의",
                    MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_TASKMODAL);
    accept();
}

void TFOpt::btnPrjOpenClick(QObject*) {
    reject();
}

void TFOpt::AdvPanel1MouseDown(Qt::MouseButton, int X, int Y) {
    if (InCaptionStrip(X, Y, width())) StartCaptionDrag(this);
}
