/*
 * Gives a ready message when a cell or the start station holds what the table files cannot store,
 * naming the first reason found; an empty result means the text can be written.
 */
#include "TableCellText.h"

#include "platform/win/Cp949.h"

namespace tablefiles {
namespace {

// What in text the file cannot hold, as the words of the message; nullptr when nothing.
const char* WhatCannotBeWritten(const QString& text, bool commaEnds) {
    // Reasons are tested in this order, so text with both a line break and a comma is reported for
    // the line break.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) return "줄바꿈이";
    if (commaEnds && text.contains(QLatin1Char(','))) return "쉼표(,)가";
    if (!platform::HasCp949Form(text.toStdString())) return "코드 페이지 949 로 저장할 수 없는 문자가";
    return nullptr;
}

} // namespace

QString CellFault(const char* table, int row, const QString& column, const QString& text, bool commaEnds) {
    const char* what = WhatCannotBeWritten(text, commaEnds);
    if (!what) return {};
    return QStringLiteral("%1 표 %2 번째 줄의 %3 칸에 %4 있어 파일에 쓸 수 없습니다.\n그 문자를 지운 뒤 다시 "
                          "저장해 주세요.")
        .arg(QLatin1String(table))
        .arg(row)
        .arg(column, QString::fromUtf8(what));
}

QString StartStationFault(const QString& text) {
    const char* what = WhatCannotBeWritten(text, false);
    if (!what) return {};
    return QStringLiteral(
               "시작 스테이션에 %1 있어 파일에 쓸 수 없습니다.\n그 문자를 지운 뒤 다시 저장해 주세요.")
        .arg(QString::fromUtf8(what));
}

} // namespace tablefiles
