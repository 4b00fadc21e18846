// The string table: the program's own entries (the scales' tooltips from their table), then the
// framework's standard prompts, each a status text and, after "\n", a tooltip.
#include "core/Scales.h"
#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

namespace {
constexpr UINT kFirstRecentFile = 57616;
constexpr UINT kRecentFileCount = 16;
}  // namespace

std::map<UINT, std::string> StringTable()
{
    std::map<UINT, std::string> t = {
        // Title, document name, new-document name, filter name and extension, file-type id and name.
        {IDR_MAINFRAME, "Tovarin\n\nTovarin\n\n\nTovarin.Document\nTovarin Document"},
        {AFX_IDS_APP_TITLE, "Tovarin"},
        {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
        {ID_RESET_VIEW, "\n画像を初期値にする"},
        {ID_EFFECT, "\n効果"},
        {ID_VOICE, "\n音色"},

        {57600, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
        {57601, "既存のﾌｧｲﾙを開く\n開く"},
        {57602, "作業中のﾌｧｲﾙを閉じる\n閉じる"},
        {57603, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
        {57604, "作業中のﾌｧｲﾙを新しい名前で保存\n名前を付けて保存"},
        {57632, "選択範囲を消去\n消去"},
        {57633, "すべて消去\nすべて消去"},
        {57634, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"},
        {57635, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り"},
        {57636, "指定された文字列の検索\n検索"},
        {57637, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"},
        {57640, "直前に行った操作を繰り返す\n繰り返し"},
        {57641, "指定した文字列を他の文字列で置換\n置換"},
        {57642, "ﾌｧｲﾙ内のすべてを選択\nすべて選択"},
        {57643, "直前に行った操作を元に戻す\n元に戻す"},
        {57644, "取り消した操作をやり直す\nやり直し"},
        {57653, "作業中のｳｨﾝﾄﾞｳを分割\n分割"},
        {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
        {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
        {ID_NEXT_PANE, "次のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え\n次のﾍﾟｲﾝ"},
        {ID_PREV_PANE, "前のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え\n前のﾍﾟｲﾝ"},
        {59136, "EXT"},
        {59137, "CAP"},
        {59138, "NUM"},
        {59139, "SCRL"},
        {59140, "上書"},
        {59141, "記録"},
        {59142, "ｶﾅ"},
        {AFX_IDW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの表示/非表示を切り替え\nﾂｰﾙ ﾊﾞｰの表示/非表示"},
        {61184, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
        {61185, "ｳｨﾝﾄﾞｳの位置を変更"},
        {61186, "ｳｨﾝﾄﾞｳをｱｲｺﾝ化"},
        {61187, "ｳｨﾝﾄﾞｳを最大表示"},
        {61188, "次のﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳに切り替え"},
        {61189, "前のﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳに切り替え"},
        {61190, "作業中のｳｨﾝﾄﾞｳを閉じ、ﾌｧｲﾙの保存を指示"},
        {61202, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
        {61203, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
    };
    for (const ScaleDefinition& scale : kScales) {
        t[scale.nCommandId] = std::string("\n") + scale.pszTooltip;
    }
    for (UINT i = 0; i < kRecentFileCount; ++i) {
        t[kFirstRecentFile + i] = "指定のﾌｧｲﾙを開く";
    }
    return t;
}
