// The string table: the program's own entries (the scales' tooltips from their table), then the
// framework's standard prompts, each a status text and, after "\n", a tooltip.
#include "res/ResourceIds.h"
#include "res/Scales.h"
#include "res/TemplatesInternal.h"

namespace {
constexpr UINT kFirstRecentFile = 57616;
constexpr UINT kRecentFileCount = 16;
}  // namespace

std::map<UINT, std::string> StringTable()
{
    // QT_TRANSLATE_NOOP only marks a literal for extraction under the "Strings" context and yields
    // it unchanged, so the map holds source texts and whoever shows one has to look the
    // translation up. If a key were listed twice here, the map would keep the first entry and drop
    // the second without a message.
    std::map<UINT, std::string> t = {
        // Title, document name, new-document name, filter name and extension, file-type id and name.
        {IDR_MAINFRAME, "Tovarin\n\nTovarin\n\n\nTovarin.Document\nTovarin Document"},
        {AFX_IDS_APP_TITLE, "Tovarin"},
        {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("Strings", "ﾚﾃﾞｨ")},
        {ID_RESET_VIEW, QT_TRANSLATE_NOOP("Strings", "\n画像を初期値にする")},
        {ID_EFFECT, QT_TRANSLATE_NOOP("Strings", "\n効果")},
        {ID_VOICE, QT_TRANSLATE_NOOP("Strings", "\n音色")},

        {57600, QT_TRANSLATE_NOOP("Strings", "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ")},
        {57601, QT_TRANSLATE_NOOP("Strings", "既存のﾌｧｲﾙを開く\n開く")},
        {57602, QT_TRANSLATE_NOOP("Strings", "作業中のﾌｧｲﾙを閉じる\n閉じる")},
        {57603, QT_TRANSLATE_NOOP("Strings", "作業中のﾌｧｲﾙを上書きして保存\n保存")},
        {57604, QT_TRANSLATE_NOOP("Strings", "作業中のﾌｧｲﾙを新しい名前で保存\n名前を付けて保存")},
        {57632, QT_TRANSLATE_NOOP("Strings", "選択範囲を消去\n消去")},
        {57633, QT_TRANSLATE_NOOP("Strings", "すべて消去\nすべて消去")},
        {57634, QT_TRANSLATE_NOOP("Strings", "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ")},
        {57635, QT_TRANSLATE_NOOP("Strings", "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り")},
        {57636, QT_TRANSLATE_NOOP("Strings", "指定された文字列の検索\n検索")},
        {57637, QT_TRANSLATE_NOOP("Strings", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け")},
        {57640, QT_TRANSLATE_NOOP("Strings", "直前に行った操作を繰り返す\n繰り返し")},
        {57641, QT_TRANSLATE_NOOP("Strings", "指定した文字列を他の文字列で置換\n置換")},
        {57642, QT_TRANSLATE_NOOP("Strings", "ﾌｧｲﾙ内のすべてを選択\nすべて選択")},
        {57643, QT_TRANSLATE_NOOP("Strings", "直前に行った操作を元に戻す\n元に戻す")},
        {57644, QT_TRANSLATE_NOOP("Strings", "取り消した操作をやり直す\nやり直し")},
        {57653, QT_TRANSLATE_NOOP("Strings", "作業中のｳｨﾝﾄﾞｳを分割\n分割")},
        {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Strings", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報")},
        {ID_APP_EXIT, QT_TRANSLATE_NOOP("Strings", "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了")},
        {ID_NEXT_PANE, QT_TRANSLATE_NOOP("Strings", "次のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え\n次のﾍﾟｲﾝ")},
        {ID_PREV_PANE, QT_TRANSLATE_NOOP("Strings", "前のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え\n前のﾍﾟｲﾝ")},
        {59136, "EXT"},
        {59137, "CAP"},
        {59138, "NUM"},
        {59139, "SCRL"},
        {59140, QT_TRANSLATE_NOOP("Strings", "上書")},
        {59141, QT_TRANSLATE_NOOP("Strings", "記録")},
        {59142, QT_TRANSLATE_NOOP("Strings", "ｶﾅ")},
        {AFX_IDW_TOOLBAR, QT_TRANSLATE_NOOP("Strings", "ﾂｰﾙ ﾊﾞｰの表示/非表示を切り替え\nﾂｰﾙ ﾊﾞｰの表示/非表示")},
        {61184, QT_TRANSLATE_NOOP("Strings", "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更")},
        {61185, QT_TRANSLATE_NOOP("Strings", "ｳｨﾝﾄﾞｳの位置を変更")},
        {61186, QT_TRANSLATE_NOOP("Strings", "ｳｨﾝﾄﾞｳをｱｲｺﾝ化")},
        {61187, QT_TRANSLATE_NOOP("Strings", "ｳｨﾝﾄﾞｳを最大表示")},
        {61188, QT_TRANSLATE_NOOP("Strings", "次のﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳに切り替え")},
        {61189, QT_TRANSLATE_NOOP("Strings", "前のﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳに切り替え")},
        {61190, QT_TRANSLATE_NOOP("Strings", "作業中のｳｨﾝﾄﾞｳを閉じ、ﾌｧｲﾙの保存を指示")},
        {61202, QT_TRANSLATE_NOOP("Strings", "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す")},
        {61203, QT_TRANSLATE_NOOP("Strings", "ｱﾌﾟﾘｹｰｼｮﾝの切り替え")},
    };
    // These entries are written after the literal ones and by assignment, so a scale's command id
    // replaces an entry already listed under that number. The leading "\n" leaves the status text
    // empty, as for ID_EFFECT and ID_VOICE: a tooltip "X" is stored as "\nX".
    for (const ScaleDefinition& scale : kScales) {
        t[scale.nCommandId] = std::string("\n") + scale.pszTooltip;
    }
    // The ids run from 57616 to 57616 + 15 = 57631, directly below the literal entry 57632. A
    // count above 16 would overwrite that entry and those after it. All sixteen share one text
    // without "\n", so they have a status text and no tooltip.
    for (UINT i = 0; i < kRecentFileCount; ++i) {
        t[kFirstRecentFile + i] = QT_TRANSLATE_NOOP("Strings", "指定のﾌｧｲﾙを開く");
    }
    // Each call builds a new map and hands it to the caller by value; nothing is cached between
    // calls.
    return t;
}
