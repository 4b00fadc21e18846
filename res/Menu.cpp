// Menu 128: File, Help with the About box and the eight guide pages, and the meters of the
// automatic performance.
#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

namespace {
// Describes the menu bar as a tree of values: an item with command 0 and children is a submenu,
// one with a command id and no children is an entry, and a wholly default item stands for a
// separator.
const MenuItem kSeparator{};
}

// QT_TRANSLATE_NOOP only marks a text for extraction and leaves it as it is, so the lookup at
// display time has to use the same context, "Menu".
std::vector<MenuItem> MainMenu()
{
    // In the texts, & marks the letter that picks the item by keyboard.
    return {
        {QT_TRANSLATE_NOOP("Menu", "ﾌｧｲﾙ(&F)"), 0, {{QT_TRANSLATE_NOOP("Menu", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"), ID_APP_EXIT, {}}}},
        {QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"),
         0,
         {
             {QT_TRANSLATE_NOOP("Menu", "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."), ID_APP_ABOUT, {}},
             kSeparator,
             {QT_TRANSLATE_NOOP("Menu", "１．音の出し方......"), ID_GUIDE_1, {}},
             {QT_TRANSLATE_NOOP("Menu", "２．画像の拡大方法....."), ID_GUIDE_2, {}},
             {QT_TRANSLATE_NOOP("Menu", "３．コントロールの使い方...."), ID_GUIDE_3, {}},
             {QT_TRANSLATE_NOOP("Menu", "４．音色/効果........"), ID_GUIDE_4, {}},
             {QT_TRANSLATE_NOOP("Menu", "５．自動演奏......"), ID_GUIDE_5, {}},
             {QT_TRANSLATE_NOOP("Menu", "６．その他の機能....."), ID_GUIDE_6, {}},
             {QT_TRANSLATE_NOOP("Menu", "７．お読み下さい....."), ID_GUIDE_7, {}},
             {QT_TRANSLATE_NOOP("Menu", "８．作者のﾎｰﾑﾍﾟｰｼﾞへ..."), ID_GUIDE_8, {}},
         }},
        {"AUTO", 0, {{"1/1", ID_AUTO_11, {}}, {"3/1", ID_AUTO_31, {}}, {"4/1", ID_AUTO_41, {}}}},
    };
}
