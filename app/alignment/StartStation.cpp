#include "StartStation.h"

#include "platform/vcl/SysUtils.h"

namespace ipgrid {

std::optional<double> ReadStartStation(const QString& text, QString& message) {
    // What the box expects, said with whatever it held instead.
    const QString expected = QStringLiteral("\n\nBP 의 측점을 m 단위 숫자로 입력하시오 (예: 0 또는 1250.5)");
    if (text.trimmed().isEmpty()) {
        message = QStringLiteral("시작 측점이 비어 있습니다.") + expected;
        return std::nullopt;
    }
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        message = QStringLiteral("시작 측점 \"%1\" 은 숫자가 아닙니다.").arg(text) + expected;
        return std::nullopt;
    }
}

} // namespace ipgrid
