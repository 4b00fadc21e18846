<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Dialogs</name>
    <message>
        <source>効果ダイアログ</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>音色ダイアログ</source>
        <translation>Voices</translation>
    </message>
    <message>
        <source>１/拡大率が限界です
初期値に戻します</source>
        <translation>The zoom is at its limit:
back to the first picture.</translation>
    </message>
    <message>
        <source>2001.3.8 ホームページ名変更およびbkcolorを</source>
        <translation>2001-03-08 New homepage name; the</translation>
    </message>
    <message>
        <source>WindowsMeに合わせるためgetPixel</source>
        <translation>background colour read by getPixel</translation>
    </message>
    <message>
        <source>に変更した</source>
        <translation>for WinMe.</translation>
    </message>
    <message>
        <source>2001.6.24 ダイアログ部小改訂</source>
        <translation>2001-06-24 Dialogs touched up.</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>次ぎ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Accordo   +</source>
        <translation>Chord +</translation>
    </message>
</context>
<context>
    <name>Guide</name>
    <message>
        <source>１．音の出し方</source>
        <translation>1. Making Sounds</translation>
    </message>
    <message>
        <source>(1-1) カーソルをを中央の矩形内で移動させると音が出ます．</source>
        <translation>(1-1) Move the cursor in the rectangle in the middle to play.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;マウスのボタンは押す必要はありません．</source>
        <translation>    You need not press a mouse button.</translation>
    </message>
    <message>
        <source>(1-2) 左右に移動したり、止めたり、回したり、移動する速度を</source>
        <translation>(1-2) Try moving left and right, stopping, going round in</translation>
    </message>
    <message>
        <source>     変えたり、してみて下さい．</source>
        <translation>     circles, and moving faster and slower.</translation>
    </message>
    <message>
        <source>(1-3) 矩形内に ﾄﾞﾚ ﾐ … とあるのはその音が出ます．終わりの</source>
        <translation>(1-3) Where the rectangle reads C D E ..., that note plays.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;音はこの音を使って上手に終わってください．この矩形内</source>
        <translation>    End your tune well on these notes. Rest the cursor in</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;でカーソルを１秒間止めると自動的に終了します．</source>
        <translation>    this rectangle for a second and the sound stops by itself.</translation>
    </message>
    <message>
        <source>(1-4)［Ｃ］[Jpn] [Dor]...の押しボタンで音階の選択ができます．</source>
        <translation>(1-4) The buttons [C] [Jpn] [Dor]... choose the scale.</translation>
    </message>
    <message>
        <source>(1-5) 継続音</source>
        <translation>(1-5) Sustained notes</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;カーソルを鍵盤上に止めたときは、最大１秒間で音は停止</source>
        <translation>    When the cursor rests on the keys, the note stops after</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;します．音を継続して出すときは１秒以内に移動させます．</source>
        <translation>    a second at most. To keep it sounding, move within a second.</translation>
    </message>
    <message>
        <source>２．画像（データ変更）</source>
        <translation>2. The Picture (Changing the Data)</translation>
    </message>
    <message>
        <source>(2-1) 画像の中でマウス左ボタンを押しながらドラッグすると、</source>
        <translation>(2-1) Drag in the picture with the left mouse button held</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;拡大範囲矩形が出ます．適当なところでボタンを離す</source>
        <translation>    down and a zoom rectangle appears. Release the button</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;と画像が拡大されます．最初の押下が拡大中心です．</source>
        <translation>    to zoom in; the point you pressed first is the centre.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;画像内の線の入っている部分が音のデータ（８０点）です．</source>
        <translation>    The line across the picture is the sound data (80 points):</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;マンデルブロ集合の計算結果を音のデータに置き換えます．</source>
        <translation>    the Mandelbrot set, as computed, turned into sound.</translation>
    </message>
    <message>
        <source>(2-2) 画像下の数値がゼロになれば、拡大限界です．これ以上</source>
        <translation>(2-2) When the number under the picture reaches zero, the</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;拡大すると初期化のメッセージがでます．</source>
        <translation>    zoom is at its limit: zooming further brings a reset notice.</translation>
    </message>
    <message>
        <source>(2-3) 画像を拡大すると音の変化は微妙に変化します．</source>
        <translation>(2-3) Zooming into the picture changes the sound subtly.</translation>
    </message>
    <message>
        <source>(2-4) 画像データと音階の関係</source>
        <translation>(2-4) Picture data and the scale</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;右側の Scale グラフがデータで音の高さを表します．</source>
        <translation>    The Scale graph on the right shows the pitches of the data.</translation>
    </message>
    <message>
        <source>(2-5) 初期値：[ Init ] ボタンを押すと最初の画像に戻ります．</source>
        <translation>(2-5) Reset: the [ Init ] button brings back the first picture.</translation>
    </message>
    <message>
        <source>３．コントロールの使い方</source>
        <translation>3. Using the Controls</translation>
    </message>
    <message>
        <source>(3-1) スピンコントロール</source>
        <translation>(3-1) Spin control</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;ボタンを押すと画像内の反転色の線が移動します．押</source>
        <translation>    Its buttons move the inverted line in the picture; held</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;しつづけると連続して移動します．音の出るデータは、</source>
        <translation>    down, they keep it moving. The colours of the 80 points</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;この線上の８０点の各色が音階になります．[Enter]を</source>
        <translation>    on this line become the notes of the scale. Press [Enter]</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;押してデータを確定して下さい．</source>
        <translation>    to take the new data.</translation>
    </message>
    <message>
        <source>(3-2) スライダコントロール</source>
        <translation>(3-2) Slider control</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;マウスが１ピクセル移動すると音が出ます．その都度</source>
        <translation>    A note plays whenever the mouse moves a pixel. A note at</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;音を出すと賑やかになりすぎます．そこで１音出して</source>
        <translation>    every pixel would be far too busy, so the slider sets the</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;次ぎの音を出すまでの待ち合わせの時間を調整します．</source>
        <translation>    wait after one note before the next one can play.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;数値は msec でこれがテンポに相当します．</source>
        <translation>    The number is in msec: in effect, the tempo.</translation>
    </message>
    <message>
        <source>&#x3000;注）スピンコントロールは使用価値が少ないようです．</source>
        <translation>  Note: the spin control seems to be of little use.</translation>
    </message>
    <message>
        <source>４．音色および効果</source>
        <translation>4. Voices and Effects</translation>
    </message>
    <message>
        <source>(4-1) 音色 [Voice]</source>
        <translation>(4-1) Voices [Voice]</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;１～１２８の音色のうち４０音色を選択できます．</source>
        <translation>    You can choose 40 of the 128 voices,</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;ただしコンピュータがMIDI に対応している必要があります．</source>
        <translation>    as long as the computer can play MIDI.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;ツールバー押しボタン「音色」でダイアログを出し、</source>
        <translation>    The toolbar button &quot;Voice&quot; opens the dialog:</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;指定音色をクリックして「OK」します．</source>
        <translation>    click the voice you want, then OK.</translation>
    </message>
    <message>
        <source>(4-2) 効果 [Effect]</source>
        <translation>(4-2) Effects [Effect]</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;●リバーブ、●モジュレーション、●コーラスの３つの効果が</source>
        <translation>    Three effects, reverb, modulation and chorus, are set in</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;ツールバー押しボタン「効果」でダイアログを出し、スライダー</source>
        <translation>    the dialog of the toolbar button &quot;Effect&quot;: move its</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;で数値を変更して「OK」すれば得られます．</source>
        <translation>    sliders to change the values, then press OK.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;●和音(accordo)はデータの音に対して指定度分高い音が</source>
        <translation>    The chord (accordo) adds a note the set number of</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;加わります．ディホルトは １２（１オクターブ）です．</source>
        <translation>    semitones above the data&apos;s note; 12 (an octave) by default.</translation>
    </message>
    <message>
        <source>５．自動演奏 [auto]</source>
        <translation>5. Automatic Performance [auto]</translation>
    </message>
    <message>
        <source>(5-1) 演奏開始</source>
        <translation>(5-1) Starting</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;[auto] ボタンを押すと現在選択されている音階で一定時間</source>
        <translation>    The [auto] button plays in the chosen scale for a while</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(40秒前後)演奏して自動的に止まります．</source>
        <translation>    (about 40 seconds) and then stops by itself.</translation>
    </message>
    <message>
        <source>(5-2) 演奏の途中停止</source>
        <translation>(5-2) Stopping early</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;「Ｃｔｒｌ」 キーを押せば途中停止します．カーソルの形状が</source>
        <translation>    Press the Ctrl key to stop it early.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;矢印にならないうちにボタン操作を行うと継続音が止まら</source>
        <translation>    A button used before the cursor has turned back into the</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;ない状態になることがあります．このときも「Ｃｔｒｌ」キーを</source>
        <translation>    arrow may leave a note sounding. In that case, too,</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;押して下さい．</source>
        <translation>    press the Ctrl key.</translation>
    </message>
    <message>
        <source>(5-3) 間奏</source>
        <translation>(5-3) Interludes</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000; 乱数がある値になると間奏（あんこ）が入ります．聞いた</source>
        <translation>     When a random number hits a certain value, an interlude</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000; ような音がしますがこれは実験的なものです．</source>
        <translation>     plays. It may sound familiar; it is an experiment.</translation>
    </message>
    <message>
        <source>６．その他の機能</source>
        <translation>6. Other Functions</translation>
    </message>
    <message>
        <source>(6-1) 転調&#x3000;：&#x3000;&apos;M&apos; キーを押すと元のデータを転調します．</source>
        <translation>(6-1) Modulation: the M key modulates the original data.</translation>
    </message>
    <message>
        <source>(6-2) 移調&#x3000;：&#x3000;&apos;U&apos; キーを押すと音階が１ピッチづつ上昇します．</source>
        <translation>(6-2) Transposition: the U key raises the scale a step at a time;</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;&apos;D&apos; キーで１ピッチづつ下降します．移調は次ぎの描画で</source>
        <translation>      the D key lowers it. The next drawing resets the</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;リセットされます．音階グラフに反映されます．</source>
        <translation>      transposition, which the scale graph shows.</translation>
    </message>
    <message>
        <source>(6-3) 音階記号&#x3000;：&#x3000;半音は♭の時も全て＃で代用されます．</source>
        <translation>(6-3) Note names: a semitone is always a sharp (#), never a flat.</translation>
    </message>
    <message>
        <source>(6-4) ペダル&#x3000;：&#x3000;&apos;P&apos; キーで音を伸ばしたりカットしたりします．</source>
        <translation>(6-4) Pedal: the P key sustains or cuts the notes,</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;交互に動作を切り替えます．</source>
        <translation>      switching at each press.</translation>
    </message>
    <message>
        <source>(6-5) 注意&#x3000;：&#x3000;キーは押しつづけるとリピート機能が働いてしま</source>
        <translation>(6-5) Caution: a key held down starts to repeat,</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;うので、うまくコントロールして下さい．</source>
        <translation>      so press the keys with care.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;なをキーは自動演奏には働きません．</source>
        <translation>      The keys do nothing during the automatic performance.</translation>
    </message>
    <message>
        <source>７．お読みください</source>
        <translation>7. Please Read</translation>
    </message>
    <message>
        <source>(7-1) 音の出ないとき</source>
        <translation>(7-1) When there is no sound</translation>
    </message>
    <message>
        <source>    ＭＩＤＩファイルは１つだけ開けます．もし複数のファイルが</source>
        <translation>    Only one copy of the program can use MIDI. If more are</translation>
    </message>
    <message>
        <source>    開かれると、ＭＩＤＩ音源が使用されているか、その他の．</source>
        <translation>    open, the message &quot;The MIDI device is in use or cannot</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;理由で使用できません．というメッセージが出ます．</source>
        <translation>    be used for another reason&quot; appears.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;最初に開いたファイルしか音が出ません．</source>
        <translation>    Only the copy opened first makes a sound.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;コンピュータがＭＩＤＩに対応していないときは MIDI 音源を</source>
        <translation>    When the computer cannot play MIDI, the message &quot;The MIDI</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;使用できません．というメッセージが出ます．</source>
        <translation>    device cannot be used&quot; appears.</translation>
    </message>
    <message>
        <source>(7-2) カーソル</source>
        <translation>(7-2) The cursor</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;カーソルの移動は、過激にしないで下さい．またできるだけ</source>
        <translation>    Please don&apos;t move the cursor wildly, and keep it inside</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;このプログラムのウインドウ内で使用してください．</source>
        <translation>    this program&apos;s window as far as you can.</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;ボタン操作は矢印のカーソルになってから行ってください．</source>
        <translation>    Use the buttons only once the cursor is the arrow again.</translation>
    </message>
    <message>
        <source>８．下記のホームページ名をクリックすると</source>
        <translation>8. Click the homepage address below</translation>
    </message>
    <message>
        <source>    作者のホームページが開きます．</source>
        <translation>    to open the author&apos;s homepage.</translation>
    </message>
    <message>
        <source>Tovarin
あなたも気軽にピアニストになれます．
「次ぎ」を押すと、操作説明が出ます．
操作説明はヘルプからも見られます．
&#x3000;&#x3000;
では......ＯＫを押して下さい．</source>
        <translation>Tovarin
You too can easily become a pianist.
Press &quot;Next&quot; for the instructions.
The Help menu has them too.
  
Now please press OK.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報 (&amp;A)...</source>
        <translation>&amp;About Tovarin...</translation>
    </message>
    <message>
        <source>１．音の出し方......</source>
        <translation>1. Making Sounds...</translation>
    </message>
    <message>
        <source>２．画像の拡大方法.....</source>
        <translation>2. Zooming into the Picture...</translation>
    </message>
    <message>
        <source>３．コントロールの使い方....</source>
        <translation>3. Using the Controls...</translation>
    </message>
    <message>
        <source>４．音色/効果........</source>
        <translation>4. Voices and Effects...</translation>
    </message>
    <message>
        <source>５．自動演奏......</source>
        <translation>5. Automatic Performance...</translation>
    </message>
    <message>
        <source>６．その他の機能.....</source>
        <translation>6. Other Functions...</translation>
    </message>
    <message>
        <source>７．お読み下さい.....</source>
        <translation>7. Please Read...</translation>
    </message>
    <message>
        <source>８．作者のﾎｰﾑﾍﾟｰｼﾞへ...</source>
        <translation>8. The Author&apos;s Homepage...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>MIDI音源を使用できません</source>
        <translation>The MIDI device cannot be used.</translation>
    </message>
    <message>
        <source>MIDI音源が使用されているか、その他の理由で使用できません
すでにMIDIファイルが開いているときは閉じて下さい</source>
        <translation>The MIDI device is in use or cannot be used for another reason.
If a MIDI file is already open, please close it.</translation>
    </message>
    <message>
        <source>ｳｪｯﾌﾞが起動できません</source>
        <translation>
The web browser cannot be started.</translation>
    </message>
    <message>
        <source>ファイルを開けません。
</source>
        <translation>Cannot open the file.
</translation>
    </message>
    <message>
        <source>ファイルを保存できません。
</source>
        <translation>Cannot save the file.
</translation>
    </message>
    <message>
        <source>Tovarin の場所ではありません。</source>
        <translation>This is not a Tovarin place.</translation>
    </message>
    <message>
        <source>新しい版の Tovarin で保存された場所です。</source>
        <translation>The place was saved by a newer version of Tovarin.</translation>
    </message>
    <message>
        <source>「キー = 値」の行ではありません。</source>
        <translation>The line is not of the form &quot;key = value&quot;.</translation>
    </message>
    <message>
        <source>値が範囲の外です。</source>
        <translation>A value is out of range.</translation>
    </message>
    <message>
        <source>同じキーが二度あります。</source>
        <translation>A key is given twice.</translation>
    </message>
    <message>
        <source>場所が途中で切れています。</source>
        <translation>The place is cut short.</translation>
    </message>
    <message>
        <source>場所のファイルとしては大きすぎます。</source>
        <translation>The file is too large for a place.</translation>
    </message>
    <message>
        <source>読み込めません。</source>
        <translation>It cannot be read.</translation>
    </message>
    <message>
        <source>場所を開けません。
</source>
        <translation>Cannot open the place.
</translation>
    </message>
    <message>
        <source>%d 行目: </source>
        <translation>line %d: </translation>
    </message>
    <message>
        <source>クリップボードに場所がありません。
</source>
        <translation>The clipboard holds no place.
</translation>
    </message>
    <message>
        <source>--place の行は場所ではありません。
</source>
        <translation>The line of --place is no place.
</translation>
    </message>
    <message>
        <source>Tovarin の場所 (*.tovarin)</source>
        <translation>Tovarin places (*.tovarin)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>NoteNames</name>
    <message>
        <source> ﾄﾞ</source>
        <translation> C</translation>
    </message>
    <message>
        <source>#ﾄﾞ</source>
        <translation>C#</translation>
    </message>
    <message>
        <source> ﾚ</source>
        <translation> D</translation>
    </message>
    <message>
        <source>#ﾚ</source>
        <translation>D#</translation>
    </message>
    <message>
        <source> ﾐ</source>
        <translation> E</translation>
    </message>
    <message>
        <source> ﾌｧ</source>
        <translation> F</translation>
    </message>
    <message>
        <source>#ﾌｧ</source>
        <translation>F#</translation>
    </message>
    <message>
        <source> ｿ</source>
        <translation> G</translation>
    </message>
    <message>
        <source>#ｿ</source>
        <translation>G#</translation>
    </message>
    <message>
        <source> ﾗ</source>
        <translation> A</translation>
    </message>
    <message>
        <source>#ﾗ</source>
        <translation>A#</translation>
    </message>
    <message>
        <source> ｼ</source>
        <translation> B</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>ﾚﾃﾞｨ</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>
画像を初期値にする</source>
        <translation>
Reset the picture to its initial values</translation>
    </message>
    <message>
        <source>
効果</source>
        <translation>
Effect</translation>
    </message>
    <message>
        <source>
音色</source>
        <translation>
Voice</translation>
    </message>
    <message>
        <source>新規にﾌｧｲﾙを作成
新規ﾌｧｲﾙ</source>
        <translation>Create a new file
New File</translation>
    </message>
    <message>
        <source>既存のﾌｧｲﾙを開く
開く</source>
        <translation>Open an existing file
Open</translation>
    </message>
    <message>
        <source>作業中のﾌｧｲﾙを閉じる
閉じる</source>
        <translation>Close the current file
Close</translation>
    </message>
    <message>
        <source>作業中のﾌｧｲﾙを上書きして保存
保存</source>
        <translation>Save the current file
Save</translation>
    </message>
    <message>
        <source>作業中のﾌｧｲﾙを新しい名前で保存
名前を付けて保存</source>
        <translation>Save the current file under a new name
Save As</translation>
    </message>
    <message>
        <source>選択範囲を消去
消去</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>すべて消去
すべて消去</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存
ｺﾋﾟｰ</source>
        <translation>Copy the selection to the clipboard
Copy</translation>
    </message>
    <message>
        <source>選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存
切り取り</source>
        <translation>Cut the selection to the clipboard
Cut</translation>
    </message>
    <message>
        <source>指定された文字列の検索
検索</source>
        <translation>Find the given text
Find</translation>
    </message>
    <message>
        <source>ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け
貼り付け</source>
        <translation>Insert the clipboard&apos;s contents
Paste</translation>
    </message>
    <message>
        <source>直前に行った操作を繰り返す
繰り返し</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>指定した文字列を他の文字列で置換
置換</source>
        <translation>Replace the given text with other text
Replace</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ内のすべてを選択
すべて選択</source>
        <translation>Select the whole file
Select All</translation>
    </message>
    <message>
        <source>直前に行った操作を元に戻す
元に戻す</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>取り消した操作をやり直す
やり直し</source>
        <translation>Redo the action undone
Redo</translation>
    </message>
    <message>
        <source>作業中のｳｨﾝﾄﾞｳを分割
分割</source>
        <translation>Split the current window
Split</translation>
    </message>
    <message>
        <source>ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示
ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>Show the program&apos;s information, version and copyright
About</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示
終了</source>
        <translation>Quit the application, asking to save files
Exit</translation>
    </message>
    <message>
        <source>次のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え
次のﾍﾟｲﾝ</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>前のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え
前のﾍﾟｲﾝ</source>
        <translation>Switch to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>上書</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>ｶﾅ</source>
        <translation>KANA</translation>
    </message>
    <message>
        <source>ﾂｰﾙ ﾊﾞｰの表示/非表示を切り替え
ﾂｰﾙ ﾊﾞｰの表示/非表示</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳのｻｲｽﾞを変更</source>
        <translation>Change the window&apos;s size</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳの位置を変更</source>
        <translation>Change the window&apos;s position</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳをｱｲｺﾝ化</source>
        <translation>Reduce the window to an icon</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳを最大表示</source>
        <translation>Enlarge the window to full size</translation>
    </message>
    <message>
        <source>次のﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳに切り替え</source>
        <translation>Switch to the next document window</translation>
    </message>
    <message>
        <source>前のﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳに切り替え</source>
        <translation>Switch to the previous document window</translation>
    </message>
    <message>
        <source>作業中のｳｨﾝﾄﾞｳを閉じ、ﾌｧｲﾙの保存を指示</source>
        <translation>Close the current window, asking to save files</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す</source>
        <translation>Restore the window to its normal size</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの切り替え</source>
        <translation>Switch to another application</translation>
    </message>
    <message>
        <source>指定のﾌｧｲﾙを開く</source>
        <translation>Open this file</translation>
    </message>
    <message>
        <source>は調</source>
        <translation>C major</translation>
    </message>
    <message>
        <source>和風</source>
        <translation>Japanese style</translation>
    </message>
    <message>
        <source>陰音階</source>
        <translation>In scale</translation>
    </message>
    <message>
        <source>陽音階</source>
        <translation>Yo scale</translation>
    </message>
    <message>
        <source>ドリアン</source>
        <translation>Dorian</translation>
    </message>
    <message>
        <source>沖縄</source>
        <translation>Okinawa</translation>
    </message>
    <message>
        <source>ジプシー</source>
        <translation>Gypsy</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source>Pedal On</source>
        <translation>Pedal on</translation>
    </message>
    <message>
        <source>Pedal Off</source>
        <translation>Pedal off</translation>
    </message>
    <message>
        <source>Modulation </source>
        <translation>Modulation </translation>
    </message>
    <message>
        <source>Tranceposition</source>
        <translation>Transposition</translation>
    </message>
    <message>
        <source>Stop [Ctrl] key</source>
        <translation>Press Ctrl to stop</translation>
    </message>
    <message>
        <source>key : Pedal &apos;P&apos;  Moduration &apos;M&apos; &amp; &apos;B&apos;  Tranceposition &apos;U&apos; &amp; &apos;D&apos;</source>
        <translation>Keys: P pedal,  M and B modulation,  U and D transposition</translation>
    </message>
</context>
<context>
    <name>Voices</name>
    <message>
        <source>  1 GrandPiano  </source>
        <translation>  1 GrandPiano  </translation>
    </message>
    <message>
        <source>  7 Harpsichord </source>
        <translation>  7 Harpsichord </translation>
    </message>
    <message>
        <source> 11 MusicBox    </source>
        <translation> 11 MusicBox    </translation>
    </message>
    <message>
        <source> 13 Marinba     </source>
        <translation> 13 Marimba     </translation>
    </message>
    <message>
        <source> 17 DrawOrgn    </source>
        <translation> 17 DrawOrgn    </translation>
    </message>
    <message>
        <source> 18 PercOrgn    </source>
        <translation> 18 PercOrgn    </translation>
    </message>
    <message>
        <source> 19 RockOrgn    </source>
        <translation> 19 RockOrgn    </translation>
    </message>
    <message>
        <source> 20 ChrchOrgn   </source>
        <translation> 20 ChurchOrgn   </translation>
    </message>
    <message>
        <source> 22 Acordion    </source>
        <translation> 22 Accordion    </translation>
    </message>
    <message>
        <source> 23 Harmnica    </source>
        <translation> 23 Harmonica    </translation>
    </message>
    <message>
        <source> 24 TangAcd    </source>
        <translation> 24 TangoAcc    </translation>
    </message>
    <message>
        <source> 25 NyronGiter </source>
        <translation> 25 NylonGuitar </translation>
    </message>
    <message>
        <source> 27 JazzGiter   </source>
        <translation> 27 JazzGuitar   </translation>
    </message>
    <message>
        <source> 41 Violin       </source>
        <translation> 41 Violin       </translation>
    </message>
    <message>
        <source> 42 Viola       </source>
        <translation> 42 Viola       </translation>
    </message>
    <message>
        <source> 43 Cello        </source>
        <translation> 43 Cello        </translation>
    </message>
    <message>
        <source> 46 Pizz.Str    </source>
        <translation> 46 Pizz.Str    </translation>
    </message>
    <message>
        <source> 47 Harp        </source>
        <translation> 47 Harp        </translation>
    </message>
    <message>
        <source> 48 Timpani     </source>
        <translation> 48 Timpani     </translation>
    </message>
    <message>
        <source> 49 String1     </source>
        <translation> 49 String1     </translation>
    </message>
    <message>
        <source> 56 Orch.Hit    </source>
        <translation> 56 Orch.Hit    </translation>
    </message>
    <message>
        <source> 57 Tranmpet </source>
        <translation> 57 Trumpet </translation>
    </message>
    <message>
        <source> 58 Trombone </source>
        <translation> 58 Trombone </translation>
    </message>
    <message>
        <source> 59 Tuba         </source>
        <translation> 59 Tuba         </translation>
    </message>
    <message>
        <source> 60 Mute.Trp    </source>
        <translation> 60 Mute.Trp    </translation>
    </message>
    <message>
        <source> 61 Fr.Horn     </source>
        <translation> 61 Fr.Horn     </translation>
    </message>
    <message>
        <source> 63 SynBras1  </source>
        <translation> 63 SynBrass1  </translation>
    </message>
    <message>
        <source> 69 Oboe        </source>
        <translation> 69 Oboe        </translation>
    </message>
    <message>
        <source> 71 Bassoon     </source>
        <translation> 71 Bassoon     </translation>
    </message>
    <message>
        <source> 72 Clarinet    </source>
        <translation> 72 Clarinet    </translation>
    </message>
    <message>
        <source> 67 TenorSax   </source>
        <translation> 67 TenorSax   </translation>
    </message>
    <message>
        <source> 73 Piccolo      </source>
        <translation> 73 Piccolo      </translation>
    </message>
    <message>
        <source> 74 Flute       </source>
        <translation> 74 Flute       </translation>
    </message>
    <message>
        <source> 78 Shakhch     </source>
        <translation> 78 Shakuhachi     </translation>
    </message>
    <message>
        <source> 87 Firth       </source>
        <translation> 87 Fifths       </translation>
    </message>
    <message>
        <source> 99 Crystal     </source>
        <translation> 99 Crystal     </translation>
    </message>
    <message>
        <source>105 Sitar       </source>
        <translation>105 Sitar       </translation>
    </message>
    <message>
        <source>106 Banjo       </source>
        <translation>106 Banjo       </translation>
    </message>
    <message>
        <source>107 Shamisen   </source>
        <translation>107 Shamisen   </translation>
    </message>
    <message>
        <source>116 WoodBlok </source>
        <translation>116 WoodBlock </translation>
    </message>
</context>
</TS>
