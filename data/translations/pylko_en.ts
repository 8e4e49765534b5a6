<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BoardSpeech</name>
    <message>
        <source>%1行%2列のこま %3</source>
        <translation>Row %1, column %2: %3</translation>
    </message>
    <message>
        <source>%1行%2列</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>%1、選択中</source>
        <translation>%1, picked</translation>
    </message>
    <message>
        <source>%1、印あり</source>
        <translation>%1, marked</translation>
    </message>
    <message>
        <source>%1、選択解除</source>
        <translation>%1, pick cancelled</translation>
    </message>
    <message>
        <source>%1、印なし</source>
        <translation>%1, mark removed</translation>
    </message>
    <message>
        <source>%1と%2を入れ替え、%3、%4</source>
        <translation>Swapped %1 and %2; %3; %4</translation>
    </message>
    <message>
        <source>%1×%1の新しいゲーム、こまは%2個</source>
        <translation>New %1×%1 game, %2 pieces</translation>
    </message>
    <message>
        <source>%1行目 %2</source>
        <translation>row %1: %2</translation>
    </message>
    <message>
        <source>%1列目 %2</source>
        <translation>column %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>入れ替え %n回</source>
        <translation>
            <numerusform>%n move</numerusform>
            <numerusform>%n moves</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>the hits and the blows of one line, each with its count</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>ヒット %n</source>
        <translation>
            <numerusform>%n hit</numerusform>
            <numerusform>%n hits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ブロー %n</source>
        <translation>
            <numerusform>%n blow</numerusform>
            <numerusform>%n blows</numerusform>
        </translation>
    </message>
    <message>
        <source>行 %1、列 %2</source>
        <translation>row: %1; column: %2</translation>
    </message>
    <message>
        <source>%1、選択中は印をつけられません</source>
        <translation>%1; cannot mark while a piece is picked</translation>
    </message>
    <message>
        <source>ヒットもブローも変わらず</source>
        <translation>no counts changed</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>経過時間 %1、%2</source>
        <translation>Time %1, %2</translation>
    </message>
    <message>
        <source>%1、%2で完成</source>
        <translation>Solved in %2 with %1</translation>
    </message>
    <message>
        <source>%1行%2列のこま、一時停止中</source>
        <translation>Row %1, column %2: paused</translation>
    </message>
    <message>
        <source>一時停止、経過時間 %1。P キーか盤面のこまで再開</source>
        <translation>Paused at %1. Press P or a piece to resume</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resumed</translation>
    </message>
    <message>
        <source>右端です</source>
        <translation>Right edge</translation>
    </message>
    <message>
        <source>左端です</source>
        <translation>Left edge</translation>
    </message>
    <message>
        <source>上端です</source>
        <translation>Top edge</translation>
    </message>
    <message>
        <source>下端です</source>
        <translation>Bottom edge</translation>
    </message>
    <message>
        <source>%1行目 %2</source>
        <comment>the whole board</comment>
        <translation>Row %1: %2</translation>
    </message>
    <message>
        <source>行 %1、列 %2</source>
        <comment>the whole board</comment>
        <translation>rows %1, columns %2</translation>
    </message>
    <message>
        <source>%1。ヒット %2。ブロー %3。</source>
        <comment>the whole board</comment>
        <translation>%1. Hits: %2. Blows: %3.</translation>
    </message>
</context>
<context>
    <name>pylko::BoardView</name>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Ｈ</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
    <message>
        <source>ヒットの見出し</source>
        <translation>Hits heading</translation>
    </message>
    <message>
        <source>ブローの見出し</source>
        <translation>Blows heading</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1行目のヒット %2</source>
        <translation>Hits in row %1: %2</translation>
    </message>
    <message>
        <source>%1行目のブロー %2</source>
        <translation>Blows in row %1: %2</translation>
    </message>
    <message>
        <source>%1列目のヒット %2</source>
        <translation>Hits in column %1: %2</translation>
    </message>
    <message>
        <source>%1列目のブロー %2</source>
        <translation>Blows in column %1: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>使い方: pylko [オプション]</source>
        <translation>Usage: pylko [options]</translation>
    </message>
    <message>
        <source>２次元のヒット＆ブローのパズル</source>
        <translation>A two-dimensional hit-and-blow puzzle</translation>
    </message>
    <message>
        <source>オプション:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Qt のオプション（-platform NAME、-display DISPLAY など）も使えます。</source>
        <translation>Qt&apos;s own options, such as -platform NAME and -display DISPLAY, work as well.</translation>
    </message>
    <message>
        <source>この説明を表示して終わる</source>
        <translation>Show this help and exit</translation>
    </message>
    <message>
        <source>版を表示して終わる</source>
        <translation>Show the version and exit</translation>
    </message>
    <message>
        <source>N×N の盤（N は 2、3、4）のゲームを始めて開く</source>
        <translation>Start with a game on an N×N board (N is 2, 3 or 4)</translation>
    </message>
    <message>
        <source>詳しくは &apos;pylko --help&apos; を見てください。</source>
        <translation>Try &apos;pylko --help&apos; for more information.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; というオプションはありません。</source>
        <translation>unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の後に値がありません。</source>
        <translation>&apos;%1&apos; needs a value.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は値をとりません。</source>
        <translation>&apos;%1&apos; takes no value.</translation>
    </message>
    <message>
        <source>余分な引数 &apos;%1&apos; があります。</source>
        <translation>unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>盤の大きさは 2、3、4 のどれかです（&apos;%1&apos; ではなく）。</source>
        <translation>the size must be 2, 3 or 4, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>画面につながらないため、ウィンドウを開けません。</source>
        <translation>cannot open a window: no display can be reached.</translation>
    </message>
</context>
<context>
    <name>pylko::HelpWindow</name>
    <message>
        <source>&#x3000;このゲームは，ﾋｯﾄ＆ﾌﾞﾛｰの２次元版です。横・縦のこま数が２×２から４×４の３種類のモードでプレイできます。</source>
        <translation>This game is Hit &amp; Blow in two dimensions, played on boards of three sizes, from 2×2 to 4×4.</translation>
    </message>
    <message>
        <source>&#x3000;コンピュータの考えた数の組と，表示されている数の組を見比べて，縦の列や横の行毎に，ﾋｯﾄの数ﾌﾞﾛｰの数が表示されます。表示されているその数字が，コンピュータの考えた数字と同じ場所にあればﾋｯﾄ，同じ位置ではないが同じ行（列）にあればﾌﾞﾛｰです。これをヒントに，表示されている数の組を，コンピュータの考えた数の組に並び替えるパズルゲームです。</source>
        <translation>Compare the numbers shown with the arrangement the computer has hidden: each row and each column shows how many hits and blows it has. A number in the same place as in the hidden arrangement is a hit; one in the same row (or column) but in another place is a blow. Using these clues, rearrange the numbers shown into the hidden arrangement.</translation>
    </message>
    <message>
        <source>&#x3000;最初に，「２×２」「３×３」「４×４」のどれかをクリックします。そうすると問題が表示されます。ﾋｯﾄとﾌﾞﾛｰの数からよく考えて，数字を入れ替えます。入れ替え方は，入れ替えたい一方の数字をクリックします。その数字が消えたら，もう一方の数字をクリックします。右クリックで印をつけたり消したりできます。また，今までの入れ替えを右側に最新の４回のみ表示されます。</source>
        <translation>To begin, click “2×2”, “3×3” or “4×4”, and a puzzle appears. Work out from the hits and blows which numbers to swap: click one of them, and when it disappears, click the other. A right-click marks a number or removes its mark. The last four swaps are shown on the right.</translation>
    </message>
    <message>
        <source>&#x3000;いい時間で並び替えが完成すると，名前と記録を残すことができます。</source>
        <translation>Solve the puzzle in a good time and you can put your name in the scores.</translation>
    </message>
    <message>
        <source>Morinta&#x3000;遊び方</source>
        <translation>Morinta: How to Play</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>戻る：説明を閉じる</source>
        <translation>Back: close the help</translation>
    </message>
    <message>
        <source>キーボードでは，Tab キーでボタンと盤の間を移り，矢印キーで盤のこまからこまへ移ります。Space キーか Enter キーで，こまを選んだり入れ替えたり，ボタンを押したりします。アプリケーションキーか Shift+F10 で，こまに印をつけたり消したりします。T キーで，経過時間と入れ替えた回数を読み上げます。Escape キーでこの説明を閉じます。</source>
        <translation>With the keyboard, Tab moves between the buttons and the board, and the arrow keys move from piece to piece. Space or Enter picks a piece, swaps it with the picked one, or presses a button. The menu key or Shift+F10 marks a piece or removes its mark. T reads out the time and the number of moves. Escape closes this help.</translation>
    </message>
    <message>
        <source>Morinta 説明</source>
        <translation>Morinta Help</translation>
    </message>
    <message>
        <source>P キーか Pause キーで一時停止し，盤を隠します。同じキーか，こまを押すと続けます。F1 キーでこの説明を開き，Ctrl+Q で終わります。</source>
        <translation>P or Pause pauses the game and hides the board; the same keys or a press on a piece resume it. F1 opens this help, and Ctrl+Q quits.</translation>
    </message>
</context>
<context>
    <name>pylko::HistoryPanel</name>
    <message>
        <source>%1&#x3000;回目</source>
        <extracomment>%1 is the move&apos;s number, with a leading blank where a minus sign would stand</extracomment>
        <translation>Move%1</translation>
    </message>
    <message>
        <source>Ｈ</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
    <message>
        <source>履歴%1 まだありません</source>
        <translation>History %1: nothing yet</translation>
    </message>
    <message>
        <source>履歴%1 %2回目の前の盤面</source>
        <translation>History %1: the board before move %2</translation>
    </message>
</context>
<context>
    <name>pylko::MainWindow</name>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>２×２</source>
        <translation>2×2</translation>
    </message>
    <message>
        <source>２×２の新しいゲーム</source>
        <translation>New 2×2 game</translation>
    </message>
    <message>
        <source>３×３</source>
        <translation>3×3</translation>
    </message>
    <message>
        <source>３×３の新しいゲーム</source>
        <translation>New 3×3 game</translation>
    </message>
    <message>
        <source>４×４</source>
        <translation>4×4</translation>
    </message>
    <message>
        <source>４×４の新しいゲーム</source>
        <translation>New 4×4 game</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>説明：遊び方を開く</source>
        <translation>Help: how to play</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>成績を開く</source>
        <translation>Open the scores</translation>
    </message>
    <message>
        <source>完成です。おめでとう！</source>
        <translation>Solved. Congratulations!</translation>
    </message>
    <message>
        <source>経過時間 %1</source>
        <translation>Time %1</translation>
    </message>
</context>
<context>
    <name>pylko::Piece</name>
    <message>
        <source>印</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>こまを選ぶ、選んだこまと入れ替える、選ぶのをやめる</source>
        <translation>Pick the piece, swap it with the picked one, or cancel the pick</translation>
    </message>
    <message>
        <source>こまの印をつける、消す</source>
        <translation>Mark the piece or remove its mark</translation>
    </message>
</context>
<context>
    <name>pylko::ResultsWindow</name>
    <message>
        <source>Morinta 成績</source>
        <translation>Morinta Scores</translation>
    </message>
    <message>
        <source>２×２</source>
        <translation>2×2</translation>
    </message>
    <message>
        <source>３×３</source>
        <translation>3×3</translation>
    </message>
    <message>
        <source>４×４</source>
        <translation>4×4</translation>
    </message>
    <message>
        <source>Morinta&#x3000;成績</source>
        <translation>Morinta: Scores</translation>
    </message>
    <message>
        <source> 名前を入力し  てください。</source>
        <translation>Your name:</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>初期化</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>戻る：成績を閉じる</source>
        <translation>Back: close the scores</translation>
    </message>
    <message>
        <source>初期化：成績をすべて消す</source>
        <translation>Reset: clear all scores</translation>
    </message>
    <message numerus="yes">
        <source>%1回</source>
        <extracomment>the number of moves, with a leading blank where a minus sign would stand</extracomment>
        <translation>
            <numerusform>%1 move</numerusform>
            <numerusform>%1 moves</numerusform>
        </translation>
    </message>
    <message>
        <source>成績を保存できませんでした。</source>
        <translation>The scores could not be saved.</translation>
    </message>
    <message>
        <source>成績を読み込めませんでした。</source>
        <translation>The scores could not be read.</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>名前を入力してください。%1の%2位、%3</source>
        <extracomment>the prompt as said, in one phrase, then where the game entered the table</extracomment>
        <translation>Enter your name. %1, rank %2: %3</translation>
    </message>
    <message>
        <source>%1位 %2、%3</source>
        <translation>%1. %2, %3</translation>
    </message>
    <message>
        <source>%1：%2。</source>
        <translation>%1: %2. </translation>
    </message>
    <message>
        <source>記録なし</source>
        <translation>no games yet</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>成績を置くフォルダがありません</source>
        <translation>There is no folder for the scores file</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>ほかのプログラムが成績ファイルを使っています</source>
        <translation>Another program is using the scores file</translation>
    </message>
    <message>
        <source>成績ファイルが置き換えられ続けています</source>
        <translation>The scores file keeps being replaced</translation>
    </message>
    <message>
        <source>ここです！</source>
        <translation>Here!</translation>
    </message>
    <message>
        <source>成績はまだ読み込めていません。</source>
        <translation>The scores have not been read yet.</translation>
    </message>
    <message>
        <source>成績が正しく保存されなかったかもしれません。</source>
        <translation>The scores may not have been saved safely.</translation>
    </message>
    <message>
        <source>もう一度</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>あきらめる</source>
        <translation>Give up</translation>
    </message>
    <message numerus="yes">
        <source>今回の記録：%n回、%1。</source>
        <extracomment>the moves and the time of the game just finished</extracomment>
        <translation>
            <numerusform>This game: %n move, %1. </numerusform>
            <numerusform>This game: %n moves, %1. </numerusform>
        </translation>
    </message>
    <message>
        <source>成績には入りませんでした。</source>
        <translation>It did not make the top five. </translation>
    </message>
    <message>
        <source>名前を入力してください。</source>
        <translation>Enter your name. </translation>
    </message>
    <message>
        <source>別の pylko が成績ファイルを使っています</source>
        <translation>Another copy of pylko is using the scores file</translation>
    </message>
    <message>
        <source>成績の保存が終わらないまま終了します。成績は保存されていないかもしれません。</source>
        <translation>pylko ends before the scores could be saved. They may not be stored.</translation>
    </message>
    <message>
        <source>成績をすべて消しました。戻るを押すと、成績ファイルに保存されます。</source>
        <translation>All scores cleared. Back saves this to the scores file.</translation>
    </message>
    <message>
        <source>「%1」は名前に使えない文字です。</source>
        <translation>“%1” cannot be used in a name.</translation>
    </message>
    <message>
        <source>名前は10バイトまでです。「%1」として保存されます。</source>
        <translation>A name keeps its first 10 bytes: it is saved as “%1”.</translation>
    </message>
</context>
</TS>
