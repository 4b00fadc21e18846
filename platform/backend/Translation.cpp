/*
 * Chooses the interface language and looks texts up in it. LanguageFor maps the user's ordered UI
 * languages to a supported one, and UseLanguage swaps the two shared translators accordingly.
 * Lookups go through QCoreApplication, so they follow whatever is installed at the time of the
 * call; a text fetched earlier keeps its wording.
 */
#include "platform/backend/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's catalogues are built into it; Qt's come with Qt.
constexpr const char* kCatalogueFolder = ":/i18n";
constexpr const char* kCataloguePrefix = "tovarin_";
constexpr const char* kQtCataloguePrefix = "qtbase_";

struct LanguageName {
    Language language;
    const char* code;  // the ISO 639 code that starts a UI language's name
};
const LanguageName kLanguages[] = {{Language::Japanese, "ja"}, {Language::English, "en"}};
// Its texts are the sources themselves.
constexpr Language kSourceLanguage = Language::Japanese;
// For users whose UI languages name neither.
constexpr Language kFallbackLanguage = Language::English;

const char* CodeOf(Language language)
{
    for (const LanguageName& name : kLanguages)
        if (name.language == language)
            return name.code;
    return "";
}

// One object for the whole run, so that UseLanguage can remove the very translator it installed
// before.
QTranslator& ProgramCatalogue()
{
    static QTranslator translator;
    return translator;
}

QTranslator& QtCatalogue()
{
    static QTranslator translator;
    return translator;
}

}  // namespace

// The user's order decides, not the table's: fr-FR, en-US, ja-JP skips French and gives English.
Language LanguageFor(const QStringList& uiLanguages)
{
    for (const QString& ui : uiLanguages) {
        // Cuts region and script in either spelling: "ja-JP" and "ja_JP" both become "ja".
        const QString code = ui.section('-', 0, 0).section('_', 0, 0).toLower();
        for (const LanguageName& name : kLanguages)
            if (code == QLatin1String(name.code))
                return name.language;
    }
    return kFallbackLanguage;
}

Language UserLanguage() { return LanguageFor(QLocale::system().uiLanguages()); }

void UseLanguage(Language language)
{
    // Both go first, since a language may need only one: Japanese installs no program catalogue
    // and English no Qt one.
    QCoreApplication::removeTranslator(&ProgramCatalogue());
    QCoreApplication::removeTranslator(&QtCatalogue());
    const QString code = QString::fromLatin1(CodeOf(language));
    // A catalogue that fails to load is not installed, and its texts then appear as written in the
    // source.
    if (language != kSourceLanguage &&
        ProgramCatalogue().load(QString::fromLatin1(kCataloguePrefix) + code, QString::fromLatin1(kCatalogueFolder)))
        QCoreApplication::installTranslator(&ProgramCatalogue());
    // Qt's own texts are written in English.
    if (language != Language::English && QtCatalogue().load(QString::fromLatin1(kQtCataloguePrefix) + code,
                                                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtCatalogue());
}

CString Translated(const char* context, const char* text) { return TranslatedText(context, text).toStdString(); }

QString TranslatedText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
