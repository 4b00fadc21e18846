#pragma once
// The interface's language. Texts are written in Japanese where they are defined and marked there
// for lupdate with QT_TRANSLATE_NOOP(context, text); they are looked up in the interface language
// where they are shown.
#include <QStringList>
#include <QtGlobal>

#include "platform/framework/CString.h"

enum class Language { Japanese, English };

// Japanese where the user's UI languages name Japanese before English; English otherwise.
Language LanguageFor(const QStringList& uiLanguages);
// The language of the user's locale settings (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
Language UserLanguage();
// Installs the language's catalogues, the program's and Qt's own (file dialogs, standard buttons),
// in place of the ones before.
void UseLanguage(Language language);

// The text in the interface language.
CString Translated(const char* context, const char* text);
// The same, for the toolkit's widgets.
QString TranslatedText(const char* context, const char* text);

// Contexts of the texts in the program's tables, as marked there.
constexpr const char* kMenuContext = "Menu";
constexpr const char* kStringsContext = "Strings";
constexpr const char* kDialogsContext = "Dialogs";
