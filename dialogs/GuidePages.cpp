/*
 * Holds the guide's Japanese source texts together with the colour, spacing and link mark of each
 * line. The painting code asks GuidePageText for a page by its number and walks through the lines
 * from top to bottom, adding each line's lead to its position. The texts are only marked for
 * translation here and are looked up in the "Guide" context when they are drawn. Layout thus
 * depends on the data: adding, removing or respacing a line shifts what follows it on the page.
 */
#include "dialogs/GuidePages.h"

#include "platform/backend/Translation.h"

namespace {

// Marks the warning about cursor handling that closes page 7.
constexpr COLORREF kRed = RGB(200, 0, 0);
// Page 3's closing note stands a little apart from the lines above it.
constexpr int kNoteLead = 17;

// The order of the entries is the page numbering: index 0 is page 1. A line that gives only its
// text takes the defaults of GuideLine: black, 15 pixels below the previous line, no link. The
// marked literals are also the keys of the translations, so changing even a blank in one separates
// it from its catalogue entry. On page 8 the two blank lines keep the link at y = 82, where the
// guide dialog has its fixed click area and underline; a line more or less there would part the
// text from both.
const GuidePage kPages[kGuidePages] = {
    {QT_TRANSLATE_NOOP("Guide", "１．音の出し方"),
     {
         {QT_TRANSLATE_NOOP("Guide", "(1-1) カーソルをを中央の矩形内で移動させると音が出ます．")},
         {QT_TRANSLATE_NOOP("Guide", "　　マウスのボタンは押す必要はありません．")},
         {QT_TRANSLATE_NOOP("Guide", "(1-2) 左右に移動したり、止めたり、回したり、移動する速度を")},
         {QT_TRANSLATE_NOOP("Guide", "     変えたり、してみて下さい．")},
         {QT_TRANSLATE_NOOP("Guide", "(1-3) 矩形内に ﾄﾞﾚ ﾐ … とあるのはその音が出ます．終わりの")},
         {QT_TRANSLATE_NOOP("Guide", "　　音はこの音を使って上手に終わってください．この矩形内")},
         {QT_TRANSLATE_NOOP("Guide", "　　でカーソルを１秒間止めると自動的に終了します．")},
         {QT_TRANSLATE_NOOP("Guide", "(1-4)［Ｃ］[Jpn] [Dor]...の押しボタンで音階の選択ができます．")},
         {QT_TRANSLATE_NOOP("Guide", "(1-5) 継続音")},
         {QT_TRANSLATE_NOOP("Guide", "　　カーソルを鍵盤上に止めたときは、最大１秒間で音は停止")},
         {QT_TRANSLATE_NOOP("Guide", "　　します．音を継続して出すときは１秒以内に移動させます．")},
     }},
    {QT_TRANSLATE_NOOP("Guide", "２．画像（データ変更）"),
     {
         {QT_TRANSLATE_NOOP("Guide", "(2-1) 画像の中でマウス左ボタンを押しながらドラッグすると、")},
         {QT_TRANSLATE_NOOP("Guide", "　　拡大範囲矩形が出ます．適当なところでボタンを離す")},
         {QT_TRANSLATE_NOOP("Guide", "　　と画像が拡大されます．最初の押下が拡大中心です．")},
         {QT_TRANSLATE_NOOP("Guide", "　　画像内の線の入っている部分が音のデータ（８０点）です．")},
         {QT_TRANSLATE_NOOP("Guide", "　　マンデルブロ集合の計算結果を音のデータに置き換えます．")},
         {QT_TRANSLATE_NOOP("Guide", "(2-2) 画像下の数値がゼロになれば、拡大限界です．これ以上")},
         {QT_TRANSLATE_NOOP("Guide", "　　拡大すると初期化のメッセージがでます．")},
         {QT_TRANSLATE_NOOP("Guide", "(2-3) 画像を拡大すると音の変化は微妙に変化します．")},
         {QT_TRANSLATE_NOOP("Guide", "(2-4) 画像データと音階の関係")},
         {QT_TRANSLATE_NOOP("Guide", "　　右側の Scale グラフがデータで音の高さを表します．")},
         {QT_TRANSLATE_NOOP("Guide", "(2-5) 初期値：[ Init ] ボタンを押すと最初の画像に戻ります．")},
     }},
    {QT_TRANSLATE_NOOP("Guide", "３．コントロールの使い方"),
     {
         {QT_TRANSLATE_NOOP("Guide", "(3-1) スピンコントロール")},
         {QT_TRANSLATE_NOOP("Guide", "　　ボタンを押すと画像内の反転色の線が移動します．押")},
         {QT_TRANSLATE_NOOP("Guide", "　　しつづけると連続して移動します．音の出るデータは、")},
         {QT_TRANSLATE_NOOP("Guide", "　　この線上の８０点の各色が音階になります．[Enter]を")},
         {QT_TRANSLATE_NOOP("Guide", "　　押してデータを確定して下さい．")},
         {QT_TRANSLATE_NOOP("Guide", "(3-2) スライダコントロール")},
         {QT_TRANSLATE_NOOP("Guide", "　　マウスが１ピクセル移動すると音が出ます．その都度")},
         {QT_TRANSLATE_NOOP("Guide", "　　音を出すと賑やかになりすぎます．そこで１音出して")},
         {QT_TRANSLATE_NOOP("Guide", "　　次ぎの音を出すまでの待ち合わせの時間を調整します．")},
         {QT_TRANSLATE_NOOP("Guide", "　　数値は msec でこれがテンポに相当します．")},
         {QT_TRANSLATE_NOOP("Guide", "　注）スピンコントロールは使用価値が少ないようです．"), kGuideBlue, kNoteLead},
     }},
    {QT_TRANSLATE_NOOP("Guide", "４．音色および効果"),
     {
         {QT_TRANSLATE_NOOP("Guide", "(4-1) 音色 [Voice]")},
         {QT_TRANSLATE_NOOP("Guide", "　　１～１２８の音色のうち４０音色を選択できます．")},
         {QT_TRANSLATE_NOOP("Guide", "　　ただしコンピュータがMIDI に対応している必要があります．")},
         {QT_TRANSLATE_NOOP("Guide", "　　ツールバー押しボタン「音色」でダイアログを出し、")},
         {QT_TRANSLATE_NOOP("Guide", "　　指定音色をクリックして「OK」します．")},
         {QT_TRANSLATE_NOOP("Guide", "(4-2) 効果 [Effect]")},
         {QT_TRANSLATE_NOOP("Guide", "　　●リバーブ、●モジュレーション、●コーラスの３つの効果が")},
         {QT_TRANSLATE_NOOP("Guide", "　　ツールバー押しボタン「効果」でダイアログを出し、スライダー")},
         {QT_TRANSLATE_NOOP("Guide", "　　で数値を変更して「OK」すれば得られます．")},
         {QT_TRANSLATE_NOOP("Guide", "　　●和音(accordo)はデータの音に対して指定度分高い音が")},
         {QT_TRANSLATE_NOOP("Guide", "　　加わります．ディホルトは １２（１オクターブ）です．")},
     }},
    {QT_TRANSLATE_NOOP("Guide", "５．自動演奏 [auto]"),
     {
         {QT_TRANSLATE_NOOP("Guide", "(5-1) 演奏開始")},
         {QT_TRANSLATE_NOOP("Guide", "　　[auto] ボタンを押すと現在選択されている音階で一定時間")},
         {QT_TRANSLATE_NOOP("Guide", "　　(40秒前後)演奏して自動的に止まります．")},
         {QT_TRANSLATE_NOOP("Guide", "(5-2) 演奏の途中停止")},
         {QT_TRANSLATE_NOOP("Guide", "　　「Ｃｔｒｌ」 キーを押せば途中停止します．カーソルの形状が")},
         {QT_TRANSLATE_NOOP("Guide", "　　矢印にならないうちにボタン操作を行うと継続音が止まら")},
         {QT_TRANSLATE_NOOP("Guide", "　　ない状態になることがあります．このときも「Ｃｔｒｌ」キーを")},
         {QT_TRANSLATE_NOOP("Guide", "　　押して下さい．")},
         {QT_TRANSLATE_NOOP("Guide", "(5-3) 間奏")},
         {QT_TRANSLATE_NOOP("Guide", "　　 乱数がある値になると間奏（あんこ）が入ります．聞いた")},
         {QT_TRANSLATE_NOOP("Guide", "　　 ような音がしますがこれは実験的なものです．")},
     }},
    {QT_TRANSLATE_NOOP("Guide", "６．その他の機能"),
     {
         {QT_TRANSLATE_NOOP("Guide", "(6-1) 転調　：　'M' キーを押すと元のデータを転調します．")},
         {QT_TRANSLATE_NOOP("Guide", "(6-2) 移調　：　'U' キーを押すと音階が１ピッチづつ上昇します．")},
         {QT_TRANSLATE_NOOP("Guide", "　　　'D' キーで１ピッチづつ下降します．移調は次ぎの描画で")},
         {QT_TRANSLATE_NOOP("Guide", "　　　リセットされます．音階グラフに反映されます．")},
         {QT_TRANSLATE_NOOP("Guide", "(6-3) 音階記号　：　半音は♭の時も全て＃で代用されます．")},
         {QT_TRANSLATE_NOOP("Guide", "(6-4) ペダル　：　'P' キーで音を伸ばしたりカットしたりします．")},
         {QT_TRANSLATE_NOOP("Guide", "　　　交互に動作を切り替えます．")},
         {QT_TRANSLATE_NOOP("Guide", "(6-5) 注意　：　キーは押しつづけるとリピート機能が働いてしま")},
         {QT_TRANSLATE_NOOP("Guide", "　　　うので、うまくコントロールして下さい．")},
         {QT_TRANSLATE_NOOP("Guide", "　　　なをキーは自動演奏には働きません．")},
     }},
    {QT_TRANSLATE_NOOP("Guide", "７．お読みください"),
     {
         {QT_TRANSLATE_NOOP("Guide", "(7-1) 音の出ないとき")},
         {QT_TRANSLATE_NOOP("Guide", "    ＭＩＤＩファイルは１つだけ開けます．もし複数のファイルが")},
         {QT_TRANSLATE_NOOP("Guide", "    開かれると、ＭＩＤＩ音源が使用されているか、その他の．")},
         {QT_TRANSLATE_NOOP("Guide", "　　理由で使用できません．というメッセージが出ます．")},
         {QT_TRANSLATE_NOOP("Guide", "　　最初に開いたファイルしか音が出ません．")},
         {QT_TRANSLATE_NOOP("Guide", "　　コンピュータがＭＩＤＩに対応していないときは MIDI 音源を")},
         {QT_TRANSLATE_NOOP("Guide", "　　使用できません．というメッセージが出ます．")},
         {QT_TRANSLATE_NOOP("Guide", "(7-2) カーソル"), kRed},
         {QT_TRANSLATE_NOOP("Guide", "　　カーソルの移動は、過激にしないで下さい．またできるだけ"), kRed},
         {QT_TRANSLATE_NOOP("Guide", "　　このプログラムのウインドウ内で使用してください．"), kRed},
         {QT_TRANSLATE_NOOP("Guide", "　　ボタン操作は矢印のカーソルになってから行ってください．"), kRed},
     }},
    {QT_TRANSLATE_NOOP("Guide", "８．下記のホームページ名をクリックすると"),
     {
         {QT_TRANSLATE_NOOP("Guide", "    作者のホームページが開きます．")},
         {"    "},
         {"　　"},
         {"　　", kGuideBlue, kGuideLineStep, true},
     }},
};

}  // namespace

// The program's name is not marked for translation and is drawn as it stands, in the larger
// heading font.
const char* const kTitleHeading = "Tovarin\n";
// The compiler joins these pieces into one literal, so the whole block is a single catalogue entry
// and a translator has to supply all its lines at once. The line breaks inside it set the rows,
// since DrawText starts a new row at each of them when it is not asked for a single line. The
// fourth piece from the top tells the user that the help menu shows the same instructions, and the
// row of blanks after it separates the closing sentence.
const char* const kTitleBody = QT_TRANSLATE_NOOP("Guide",
                                                 "Tovarin\n"
                                                 "あなたも気軽にピアニストになれます．\n"
                                                 "「次ぎ」を押すと、操作説明が出ます．\n"
                                                 "操作説明はヘルプからも見られます．\n"
                                                 "　　\n"
                                                 "では......ＯＫを押して下さい．");

// Turns the page number into an index, so page 1 reads entry 0 and page 8 reads entry 7. There is
// no range check: the caller must pass 1 to 8, and the title page, number 0, has no entry here.
// The reference points into the static table and stays usable for as long as the program runs, so
// callers need no copy.
const GuidePage& GuidePageText(int page) { return kPages[page - 1]; }
