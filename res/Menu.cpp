// Menu 128: File, Help with the About box and the eight guide pages, and the meters of the
// automatic performance.
#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

namespace {
const MenuItem kSeparator{};
}

std::vector<MenuItem> MainMenu()
{
    return {
        {"ﾌｧｲﾙ(&F)", 0, {{"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT, {}}}},
        {"ﾍﾙﾌﾟ(&H)",
         0,
         {
             {"ﾊﾞｰｼﾞｮﾝ情報 (&A)...", ID_APP_ABOUT, {}},
             kSeparator,
             {"１．音の出し方......", ID_GUIDE_1, {}},
             {"２．画像の拡大方法.....", ID_GUIDE_2, {}},
             {"３．コントロールの使い方....", ID_GUIDE_3, {}},
             {"４．音色/効果........", ID_GUIDE_4, {}},
             {"５．自動演奏......", ID_GUIDE_5, {}},
             {"６．その他の機能.....", ID_GUIDE_6, {}},
             {"７．お読み下さい.....", ID_GUIDE_7, {}},
             {"８．作者のﾎｰﾑﾍﾟｰｼﾞへ...", ID_GUIDE_8, {}},
         }},
        {"AUTO", 0, {{"1/1", ID_AUTO_11, {}}, {"3/1", ID_AUTO_31, {}}, {"4/1", ID_AUTO_41, {}}}},
    };
}
