/*
 * Answers the platform layer's user requests with Qt dialogs. InstallProgramResponder registers
 * one function that sends each request by its kind. A message box maps the Windows MB_ flags to an
 * icon, buttons, a default and an escape button, and returns the ID of the button clicked. Open
 * and save requests build a QFileDialog whose filters come from QtNameFilters, and folder requests
 * use getExistingDirectory. Texts cross as UTF-8 std::string in both directions.
 */
#include "MessageResponder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>

#include "platform/vcl/Dialogs.h"
#include "platform/win/Responder.h"

namespace {

using platform::TRequestKind;
using platform::TUserAnswer;
using platform::TUserRequest;

// Conversion stops at the first NUL byte of the string.
QString Utf8(const std::string& s) {
    return QString::fromUtf8(s.c_str());
}

TUserAnswer ShowMessageBox(const TUserRequest& request) {
    QMessageBox box;
    box.setWindowTitle(Utf8(request.Caption));
    box.setText(Utf8(request.Text));
    // Only the icon bits of the flags count; an icon value not listed gets no icon.
    switch (request.Flags & MB_ICONMASK) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct TButton {
        QMessageBox::StandardButton Qt;
        int Result;
    };
    std::vector<TButton> buttons;
    // A plain message always gets one OK button whatever its flags; any button type not listed
    // also falls back to OK alone.
    switch (request.Kind == TRequestKind::ShowMessage ? MB_OK : request.Flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        buttons = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons standard;
    for (const TButton& b : buttons)
        standard |= b.Qt;
    box.setStandardButtons(standard);
    const int defaultResult =
        platform::DefaultButton(request.Kind == TRequestKind::ShowMessage ? MB_OK : request.Flags);
    // Only a listed button whose ID equals the default is made the default; if none matches, Qt
    // chooses.
    for (const TButton& b : buttons)
        if (b.Result == defaultResult) box.setDefaultButton(b.Qt);
    // Escape answers Cancel, or No for a yes/no question, as Windows message boxes do.
    if (standard & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (standard & QMessageBox::No)
        box.setEscapeButton(QMessageBox::No);
    else
        box.setEscapeButton(QMessageBox::Ok);
    if (request.Flags & (MB_TOPMOST | MB_SYSTEMMODAL)) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // No owner window: task-modal and application-modal both block the whole program.
    box.setWindowModality(Qt::ApplicationModal);
    // exec returns the StandardButton that closed the box, matched below against the listed
    // buttons.
    const int clicked = box.exec();
    TUserAnswer answer;
    // The default's ID is the answer when the returned value matches no listed button.
    answer.Button = defaultResult;
    for (const TButton& b : buttons)
        if (b.Qt == clicked) answer.Button = b.Result;
    return answer;
}

// Qt's dialog opens with columns of fixed widths, too narrow for the Korean date of change: the
// name takes what the others leave, and the dialog is wide enough for them all.
void ShowWholeColumns(QFileDialog& dialog) {
    constexpr int MinDialogWidth = 820; // px: a name column beside size, kind and a Korean date
    auto* list = dialog.findChild<QTreeView*>();
    // With no tree view child the dialog keeps Qt's own column widths.
    if (!list) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The width only grows: a dialog already wider than 820 px keeps its width.
    dialog.resize(std::max(dialog.width(), MinDialogWidth), dialog.height());
}

TUserAnswer ShowFileDialog(const TUserRequest& request) {
    QFileDialog dialog(nullptr, Utf8(request.Caption));
    dialog.setNameFilters(QtNameFilters(Utf8(request.Filter)));
    const QString initial = Utf8(request.InitialPath);
    // A folder alone opens the dialog in it; a file name is preselected in its folder.
    if (!initial.isEmpty() && QFileInfo(initial).isDir())
        dialog.setDirectory(initial);
    else if (!initial.isEmpty())
        dialog.selectFile(initial);
    // The suffix is added to a typed name that has none.
    if (!request.DefaultExt.empty()) dialog.setDefaultSuffix(Utf8(request.DefaultExt));
    ShowWholeColumns(dialog);
    if (request.Kind == TRequestKind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false); // every save asks first
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Without ofFileMustExist, an open also accepts a name that does not exist yet.
        dialog.setFileMode((request.Flags & ofFileMustExist) ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    }
    TUserAnswer answer;
    // Both an accepted dialog and a selected file are needed; only the first selected file is
    // returned.
    answer.Accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (answer.Accepted) answer.Path = dialog.selectedFiles().front().toStdString();
    return answer;
}

TUserAnswer ShowFolderDialog(const TUserRequest& request) {
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, Utf8(request.Caption), Utf8(request.InitialPath));
    TUserAnswer answer;
    // An empty path means the user cancelled.
    answer.Accepted = !folder.isEmpty();
    answer.Path = folder.toStdString();
    return answer;
}

} // namespace

bool LoadKoreanTranslations() {
    // The translator is owned by the application, and it is deleted here when Qt's translation
    // folder has no Korean file.
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void InstallProgramResponder() {
    platform::SetResponder([](const TUserRequest& request) -> TUserAnswer {
        switch (request.Kind) {
        case TRequestKind::MessageBox:
        case TRequestKind::ShowMessage:
            return ShowMessageBox(request);
        case TRequestKind::OpenFile:
        case TRequestKind::SaveFile:
            return ShowFileDialog(request);
        case TRequestKind::SelectFolder:
            return ShowFolderDialog(request);
        }
        // Reached only by a kind not listed above, which gets a default-constructed answer.
        return TUserAnswer{};
    });
}

QStringList QtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // The parts pair a description with its patterns; an odd last part without patterns is
    // dropped. Example: "Road|*.rd;*.RDX" gives "Road (*.rd *.RD *.RDX *.rdx)", because duplicate
    // case variants are skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            for (const QString& variant : {p.trimmed(), p.trimmed().toLower(), p.trimmed().toUpper()})
                if (!patterns.contains(variant)) patterns.append(variant);
        }
        result.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    // A filter with no complete pair still gives the dialog one filter that matches every file.
    if (result.isEmpty()) result.append(QStringLiteral("* (*)"));
    return result;
}
