// Run under the locale variables of one case, with the language the user should then see as its
// argument: the choice, the program's texts and Qt's own texts (standard buttons) in it.
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstring>

#include "platform/backend/Translation.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool english = argc > 1 && std::strcmp(argv[1], "English") == 0;
    const Language chosen = UserLanguage();
    UseLanguage(chosen);
    const QString menu = QString::fromStdString(Translated(kMenuContext, "ﾌｧｲﾙ(&F)").str());
    const QString button = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString want[2][2] = {{QString::fromUtf8("ﾌｧｲﾙ(&F)"), QString::fromUtf8("キャンセル")}, {"&File", "Cancel"}};
    std::printf("UI languages %s: %s, \"%s\", \"%s\"\n", qPrintable(QLocale::system().uiLanguages().join(',')),
                chosen == Language::English ? "English" : "Japanese", qPrintable(menu), qPrintable(button));
    const bool ok = (chosen == Language::English) == english && menu == want[english][0] && button == want[english][1];
    return ok ? 0 : 1;
}
