// The main window's Leica GSI-16 writers: the text is built by LeicaGsi.h from the road and
// saved through the one atomic writer.

#include <exception>

#include "Fm1.h"
#include "LeicaGsi.h"
#include "TextLines.h"
#include "platform/win/FileSave.h"

namespace {
// Why no Leica text could be made of the road.
constexpr const char* NoLeicaText =
    "라이카 형식으로 쓸 수 없는 선형입니다: 선형이 없거나, 라이카 형식에 없는 요소(3차 포물선, 사인 곡선, "
    "지하철 크로소이드, 동심원)가 있거나, 값이 16 자리를 넘습니다.\n선형을 확인한 뒤 다시 저장해 주세요.";

// The GSI file that make builds from the road, saved; the answer as the main window's writers give it.
int WriteGsi(bool (*make)(const roadcore::TRoad*, const QString&, std::string&), const QString& path,
             const QString& fileName, platform::TSaveResult* result) {
    return textlines::Answer(textlines::GuardedSave([&] {
                                 std::string text;
                                 if (!make(Road, fileName, text)) return platform::ContentFault(NoLeicaText);
                                 return platform::SaveFileAtomically(path.toStdString(), text);
                             }),
                             result);
}

} // namespace

int TF1::WriteLeicaAlignment(const QString& path, const QString& fileName, platform::TSaveResult* result) {
    return WriteGsi(gsi::AlignmentText, path, fileName, result);
}

int TF1::WriteLeicaProfile(const QString& path, const QString& fileName, platform::TSaveResult* result) {
    return WriteGsi(gsi::ProfileText, path, fileName, result);
}
