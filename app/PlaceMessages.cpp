/*
 * Builds the messages for a place that could not be read or saved: translated text for the boxes,
 * plain English for standard error. The constants hold the untranslated Japanese, only marked for
 * the translation tools, and are looked up when a message is put together. The functions for the
 * boxes return the text and leave showing it to the caller.
 */
#include "app/PlaceMessages.h"

#include <QFile>
#include <cerrno>
#include <cstdio>

#include "platform/backend/Translation.h"

namespace {

struct ProblemText {
    PlaceProblem problem;
    const char* text;
};
// clang-format off
const ProblemText kProblemTexts[] = {
    {PlaceProblem::NotAPlace,    QT_TRANSLATE_NOOP("Messages", "Tovarin の場所ではありません。")},
    {PlaceProblem::NewerVersion, QT_TRANSLATE_NOOP("Messages", "新しい版の Tovarin で保存された場所です。")},
    {PlaceProblem::NotKeyValue,  QT_TRANSLATE_NOOP("Messages", "「キー = 値」の行ではありません。")},
    {PlaceProblem::BadValue,     QT_TRANSLATE_NOOP("Messages", "値が範囲の外です。")},
    {PlaceProblem::Repeated,     QT_TRANSLATE_NOOP("Messages", "同じキーが二度あります。")},
    {PlaceProblem::Missing,      QT_TRANSLATE_NOOP("Messages", "場所が途中で切れています。")},
    {PlaceProblem::TooLarge,     QT_TRANSLATE_NOOP("Messages", "場所のファイルとしては大きすぎます。")},
    {PlaceProblem::Unreadable,   QT_TRANSLATE_NOOP("Messages", "読み込めません。")},
};
// clang-format on

const char* const kFileRefused = QT_TRANSLATE_NOOP("Messages", "場所を開けません。\n");
const char* const kLineNumber = QT_TRANSLATE_NOOP("Messages", "%d 行目: ");
const char* const kClipboardRefused = QT_TRANSLATE_NOOP("Messages", "クリップボードに場所がありません。\n");
const char* const kCommandLineRefused = QT_TRANSLATE_NOOP("Messages", "--place の行は場所ではありません。\n");
const char* const kSaveFailed = QT_TRANSLATE_NOOP("Messages", "ファイルを保存できません。\n");

// A path is bytes in the file system's encoding, while the box wants UTF-8, so the name is
// converted by way of QString.
CString ShownName(const std::string& path) { return QFile::decodeName(path.c_str()).toUtf8().toStdString(); }

CString ProblemWords(PlaceProblem problem)
{
    for (const ProblemText& entry : kProblemTexts) {
        if (entry.problem == problem) {
            return Translated("Messages", entry.text);
        }
    }
    // A problem without an entry in the table, such as None, gives no words, and the message ends
    // after what stands before them.
    return {};
}

}  // namespace

CString PlaceFileRefusal(const std::string& path, const PlaceReading& reading)
{
    CString where;
    if (reading.line > 0) {
        where.Format(Translated("Messages", kLineNumber).c_str(), reading.line);
    }
    return Translated("Messages", kFileRefused) + ShownName(path) + "\n" + where + ProblemWords(reading.problem);
}

CString PlaceLineRefusal(PlaceLineSource source, const PlaceReading& reading)
{
    const char* heading = source == PlaceLineSource::Clipboard ? kClipboardRefused : kCommandLineRefused;
    return Translated("Messages", heading) + ProblemWords(reading.problem);
}

CString PlaceSaveFailure(const std::string& path, const std::string& why)
{
    return Translated("Messages", kSaveFailed) + ShownName(path) + "\n" + why;
}

void ReportOnStderr(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
}

std::string PlaceProblemWhere(const std::string& what, const PlaceReading& reading)
{
    const std::string line = reading.line > 0 ? " line " + std::to_string(reading.line) : "";
    return "'" + what + "'" + line + ": " + PlaceProblemText(reading.problem);
}
