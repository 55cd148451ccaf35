<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>trainer::BankrollView</name>
    <message>
        <source>&lt; 0.0001 %</source>
        <translation>0.0001 % 未満</translation>
    </message>
    <message>
        <source>Bankroll in units</source>
        <translation>資金 (単位)</translation>
    </message>
    <message>
        <source>At most %L1 hands: the exact walk grows with the square of the hands.</source>
        <translation>最大 %L1 ハンド: 厳密な計算はハンド数の 2 乗で増えます。</translation>
    </message>
    <message>
        <source>Session in hands</source>
        <translation>セッションのハンド数</translation>
    </message>
    <message>
        <source>&amp;Bankroll (units):</source>
        <translation>資金 (単位)(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;Session (hands):</source>
        <translation>セッション (ハンド)(&amp;S):</translation>
    </message>
    <message>
        <source>Best play</source>
        <translation>最善の遊び方</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>チャート</translation>
    </message>
    <message>
        <source>Your play</source>
        <translation>あなたの遊び方</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>払い戻し</translation>
    </message>
    <message>
        <source>Risk of ruin</source>
        <translation>破産確率</translation>
    </message>
    <message>
        <source>Bankroll for a 5 % risk</source>
        <translation>破産確率 5 % に必要な資金</translation>
    </message>
    <message>
        <source>Risk of ruin three ways</source>
        <translation>3 通りの破産確率</translation>
    </message>
    <message>
        <source>About your play</source>
        <translation>あなたの遊び方について</translation>
    </message>
    <message>
        <source>Still playing</source>
        <translation>まだ遊べている割合</translation>
    </message>
    <message>
        <source>Hands</source>
        <translation>ハンド</translation>
    </message>
    <message>
        <source>% of players</source>
        <translation>資金が残っている割合 (%)</translation>
    </message>
    <message>
        <source>%1, the %2 chart</source>
        <translation>%1、%2チャート</translation>
    </message>
    <message>
        <source>%1 chart</source>
        <translation>%1チャート</translation>
    </message>
    <message>
        <source>Working out the payouts…</source>
        <translation>配当の分布を計算しています…</translation>
    </message>
    <message>
        <source>Working out the risks…</source>
        <translation>破産確率を計算しています…</translation>
    </message>
    <message>
        <source>Each hand stakes one unit; the hands are independent and nothing is paid back.</source>
        <translation>各ハンドに 1 単位を賭け、ハンドは互いに独立で、キャッシュバックはありません。</translation>
    </message>
    <message>
        <source>1 unit</source>
        <translation>1 単位</translation>
    </message>
    <message>
        <source>%L1 units</source>
        <translation>%L1 単位</translation>
    </message>
    <message numerus="yes">
        <source>Your play is measured from %L1 hands of this game or more, and you have played %n (hinted hands do not count): below that it would say more about the cards you were dealt than about how you play them.</source>
        <translation>
            <numerusform>あなたの遊び方は、このゲームを %L1 ハンド以上遊ぶと測れます。これまでは %n ハンドです (ヒントを見たハンドは数えません)。それより少ないと、遊び方よりも配られたカードの運を表してしまいます。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your play rests on your last %n hands of this game: the chart lines with %L1 hands or more (%L2 of them, %L3 % of the deals) as you played them, the others as the chart plays them.</source>
        <translation>
            <numerusform>あなたの遊び方は、このゲームの直近 %n ハンドに基づきます。%L1 ハンド以上あるチャートの行 (%L2 行、配りの %L3 %) はあなたの遊び方で、ほかの行はチャートどおりに数えます。</numerusform>
        </translation>
    </message>
    <message>
        <source>Game:</source>
        <translation>ゲーム:</translation>
    </message>
    <message>
        <source>One unit is the stake of one hand. Until you set it, the bankroll the best play needs for a 5 % risk over the session.</source>
        <translation>1 単位は 1 ハンドの賭け金です。自分で決めるまでは、セッションの破産確率を 5 % に抑えるのに最善の遊び方が必要とする資金です。</translation>
    </message>
</context>
<context>
    <name>trainer::CardFaces</name>
    <message>
        <source>WILD</source>
        <translation>ワイルド</translation>
    </message>
</context>
<context>
    <name>trainer::CardView</name>
    <message>
        <source>Card %1: %2</source>
        <translation>カード %1: %2</translation>
    </message>
    <message>
        <source>held</source>
        <translation>HOLD</translation>
    </message>
    <message>
        <source>not held</source>
        <translation>CHANGE</translation>
    </message>
    <message>
        <source>HOLD</source>
        <translation>HOLD</translation>
    </message>
</context>
<context>
    <name>trainer::ChartCard</name>
    <message>
        <source>The PDF could not be drawn.</source>
        <translation>PDF を描けませんでした。</translation>
    </message>
    <message>
        <source>Printed on %1</source>
        <translation>印刷日: %1</translation>
    </message>
</context>
<context>
    <name>trainer::ChartTable</name>
    <message>
        <source>Tarvello: %1 chart</source>
        <translation>Tarvello: %1チャート</translation>
    </message>
    <message>
        <source>Return playing by this chart: %1 per point staked</source>
        <translation>このチャートどおりに遊んだときの払い戻し: 賭け 1 点あたり %1</translation>
    </message>
    <message>
        <source>Return under the best play: %1 per point staked</source>
        <translation>最善の遊び方での払い戻し: 賭け 1 点あたり %1</translation>
    </message>
    <message>
        <source>Given up per hand by the chart: %1</source>
        <translation>チャートどおりの 1ハンドあたりの損失: %1</translation>
    </message>
    <message>
        <source>Take the first line that describes the deal and keep what it names.</source>
        <translation>配られた手に当てはまる最初の行を探し、その行が示すカードを HOLD します。</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Deals it decides</source>
        <translation>決める配り</translation>
    </message>
    <message>
        <source>Not a best hold</source>
        <translation>最善でない配り</translation>
    </message>
    <message>
        <source>Cost per hand</source>
        <translation>1ハンドあたりの損失</translation>
    </message>
    <message>
        <source>You: decided</source>
        <translation>あなた: 該当</translation>
    </message>
    <message>
        <source>You: missed</source>
        <translation>あなた: ミス</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Pays per point staked: %1</source>
        <translation>配当（賭け 1 点あたり）: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1: %2 chart</source>
        <translation>%1: %2チャート</translation>
    </message>
</context>
<context>
    <name>trainer::ChartView</name>
    <message>
        <source>%1 chart</source>
        <translation>%1チャート</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>チャート</translation>
    </message>
    <message>
        <source>Export Chart as PDF</source>
        <translation>チャートを PDF に書き出す</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <source>Print my own figures</source>
        <translation>自分の成績も印刷</translation>
    </message>
    <message>
        <source>The chart could not be saved to %1: %2</source>
        <translation>チャートを %1 に保存できませんでした: %2</translation>
    </message>
    <message>
        <source>E&amp;xport PDF…</source>
        <translation>PDF に書き出す(&amp;X)…</translation>
    </message>
    <message>
        <source>Game:</source>
        <translation>ゲーム:</translation>
    </message>
</context>
<context>
    <name>trainer::DrawBar</name>
    <message>
        <source>&amp;Draw</source>
        <translation>交換(&amp;D)</translation>
    </message>
    <message>
        <source>Draw or next deal</source>
        <translation>交換または次の配り</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>案内</translation>
    </message>
    <message>
        <source>&amp;Next Deal</source>
        <translation>次の配り(&amp;N)</translation>
    </message>
</context>
<context>
    <name>trainer::FeedbackPanel</name>
    <message>
        <source>Feedback</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Your hold</source>
        <translation>あなたの HOLD</translation>
    </message>
    <message>
        <source>Best hold</source>
        <translation>最善の HOLD</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>チャート</translation>
    </message>
    <message>
        <source>Final hand</source>
        <translation>最終の役</translation>
    </message>
    <message>
        <source>Right: the best hold.</source>
        <translation>正解: 最善の HOLD です。</translation>
    </message>
    <message>
        <source>Mistake: hold %1 of 32.</source>
        <translation>ミス: 32 通り中 %1 位の HOLD です。</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>%1 given up</source>
        <translation>%1 の損失</translation>
    </message>
    <message>
        <source>%1 chart, %2 (keep %3): %4</source>
        <translation>%1チャート %2 (HOLD: %3): %4</translation>
    </message>
    <message>
        <source>you followed it</source>
        <translation>チャートどおりです</translation>
    </message>
    <message>
        <source>you did not follow it</source>
        <translation>チャートと違います</translation>
    </message>
    <message>
        <source>another hold worth the same</source>
        <translation>同じ価値の別の残し方です</translation>
    </message>
    <message>
        <source>%1, pays %2</source>
        <translation>%1、配当 %2</translation>
    </message>
    <message>
        <source>Feedback: the previous hand</source>
        <translation>判定: 前のハンド</translation>
    </message>
    <message>
        <source>You asked for a hint on this hand.</source>
        <translation>このハンドではヒントを使いました。</translation>
    </message>
</context>
<context>
    <name>trainer::HoldsPanel</name>
    <message>
        <source>Holds of this deal, best first</source>
        <translation>この配りの HOLD (よい順)</translation>
    </message>
    <message>
        <source>Holds of this deal</source>
        <translation>この配りの HOLD</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>順位</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>HOLD</translation>
    </message>
    <message>
        <source>Expected payout</source>
        <translation>期待配当</translation>
    </message>
    <message>
        <source>Your hold</source>
        <translation>あなたの HOLD</translation>
    </message>
    <message>
        <source>Best hold</source>
        <translation>最善の HOLD</translation>
    </message>
</context>
<context>
    <name>trainer::MainWindow</name>
    <message>
        <source>Tarvello Trainer</source>
        <translation>Tarvello トレーナー</translation>
    </message>
    <message>
        <source>The statistics file could not be read; it was kept as %1 and the statistics start afresh.</source>
        <translation>成績ファイルを読めませんでした。%1 として残し、成績は新しく始めます。</translation>
    </message>
    <message>
        <source>The hand history %1 cannot be opened (%2). It is left untouched; this session is not saved.</source>
        <translation>手の履歴 %1 を開けません（%2）。ファイルはそのままにし、このセッションは保存しません。</translation>
    </message>
    <message>
        <source>The file %1 is not a hand history of this program (%2); it was moved to %3 and a new history begins.</source>
        <translation>ファイル %1 はこのプログラムの手の履歴ではありません（%2）。%3 に移し、新しい履歴を始めます。</translation>
    </message>
    <message>
        <source>The statistics file %1 cannot be read now (%2); it is left as it is and read at the next start.</source>
        <translation>成績ファイル %1 を今は読めません（%2）。そのままにし、次の起動時に読み込みます。</translation>
    </message>
    <message>
        <source>The hand could not be saved to %1 (%2); it is kept and saved as soon as the history can be written.</source>
        <translation>この手を %1 に保存できませんでした（%2）。手は残しておき、履歴に書き込めるようになりしだい保存します。</translation>
    </message>
    <message>
        <source>The history %1 could not be cleared: %2</source>
        <translation>履歴 %1 を消去できませんでした: %2</translation>
    </message>
    <message>
        <source>&amp;Draw / Next Deal</source>
        <translation>交換 / 次の配り(&amp;D)</translation>
    </message>
    <message>
        <source>Card &amp;%1</source>
        <translation>カード &amp;%1</translation>
    </message>
    <message>
        <source>&amp;Reset Statistics…</source>
        <translation>成績をリセット(&amp;R)…</translation>
    </message>
    <message>
        <source>&amp;Export History…</source>
        <translation>履歴をエクスポート(&amp;E)…</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>履歴をエクスポート</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>The history could not be exported to %1: %2</source>
        <translation>履歴を %1 に書き出せませんでした: %2</translation>
    </message>
    <message>
        <source>&amp;Export First…</source>
        <translation>先にエクスポート(&amp;E)…</translation>
    </message>
    <message>
        <source>Clear the statistics of this session and of all time, and the history of every hand? This cannot be undone.</source>
        <translation>今回と通算の成績と、すべての手の履歴を消去しますか? 元には戻せません。</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Practice</source>
        <translation>練習(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Lesson</source>
        <translation>レッスン(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Free Play</source>
        <translation>フリープレイ(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Beginner</source>
        <translation>初級(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Intermediate</source>
        <translation>中級(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Expert</source>
        <translation>上級(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;About Tarvello Trainer</source>
        <translation>Tarvello トレーナーについて(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>ゲーム(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Hold or Release</source>
        <translation>HOLD の切り替え(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>モード(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Chart</source>
        <translation>チャート(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>About Tarvello Trainer</source>
        <translation>Tarvello トレーナーについて</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Tarvello Trainer&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Practise the decisions of the Tarvello table: every hold is graded exactly against all 32 ways to play the deal.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Tarvello トレーナー&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Tarvello の台で、どのカードを HOLD するかを練習します。選んだ HOLD は、その配りの 32 通りの遊び方すべてと正確に比べて採点されます。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Click the cards to hold (or press 1–5), then Draw (Enter or Space).</source>
        <translation>HOLD するカードをクリック (または 1～5 キー) してから、交換 (Enter または Space) を押してください。</translation>
    </message>
    <message>
        <source>%1, pays %2.</source>
        <translation>%1、配当 %2。</translation>
    </message>
    <message>
        <source>Enter or Space deals the next hand.</source>
        <translation>Enter または Space で次の配りです。</translation>
    </message>
    <message>
        <source>Not the best hold: it gives up %1 per hand. Try again.</source>
        <translation>最善の HOLD ではありません（1ハンドあたりの損失 %1）。もう一度選んでください。</translation>
    </message>
    <message>
        <source>The chart says %1.</source>
        <translation>チャートでは %1 です。</translation>
    </message>
    <message>
        <source>Hold the marked cards.</source>
        <translation>緑の枠のカードを HOLD してください。</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <translation>成績のリセット</translation>
    </message>
    <message>
        <source>&amp;Drill</source>
        <translation>ドリル(&amp;D)</translation>
    </message>
    <message>
        <source>not played yet; a miss gives up at least %1 a hand</source>
        <translation>まだ出ていません。間違えると1ハンドあたりの損失は少なくとも %1</translation>
    </message>
    <message>
        <source>missed %1 of %2</source>
        <translation>%2 回中 %1 回ミス</translation>
    </message>
    <message>
        <source>, %1 given up a hand</source>
        <translation>、1ハンドあたりの損失 %1</translation>
    </message>
    <message>
        <source>Drill on %1: %2.</source>
        <translation>ドリル %1：%2。</translation>
    </message>
    <message>
        <source>Learned: %1 right in a row.</source>
        <translation>習得済み（%1 回連続で正解）。</translation>
    </message>
    <message>
        <source>&amp;Progress</source>
        <translation>成績の推移(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Bankroll</source>
        <translation>資金管理(&amp;B)</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>資金管理</translation>
    </message>
    <message>
        <source>This table</source>
        <translation>このテーブル</translation>
    </message>
    <message>
        <source>The hand history could not be read for the bankroll: %1</source>
        <translation>資金管理のためにハンド履歴を読めませんでした: %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>成績の推移</translation>
    </message>
    <message>
        <source>The hand history could not be read for the progress: %1</source>
        <translation>成績の推移のためにハンド履歴を読めませんでした: %1</translation>
    </message>
    <message>
        <source>&amp;Show Chart</source>
        <translation>チャートを表示(&amp;S)</translation>
    </message>
    <message>
        <source>Chart saved to %1</source>
        <translation>チャートを %1 に保存しました</translation>
    </message>
    <message>
        <source>H&amp;int</source>
        <translation>ヒント(&amp;I)</translation>
    </message>
    <message>
        <source>Shows the chart line that decides this deal; the hand counts as hinted.</source>
        <translation>この配りを決めるチャートの行を表示します。このハンドはヒントありとして記録されます。</translation>
    </message>
    <message>
        <source>&amp;Previous Hand</source>
        <translation>前のハンド(&amp;P)</translation>
    </message>
    <message>
        <source>Hint: the chart says %1.</source>
        <translation>ヒント: チャートでは %1 です。</translation>
    </message>
    <message>
        <source>&amp;Review Mistakes</source>
        <translation>ミスの復習(&amp;R)</translation>
    </message>
    <message>
        <source>The same five cards again: click the cards to hold (or press 1–5), then Draw (Enter or Space).</source>
        <translation>同じ 5 枚をもう一度配りました。HOLD するカードをクリック (または 1～5 キー) してから、交換 (Enter または Space) を押してください。</translation>
    </message>
    <message>
        <source>The deal from the review comes next: first finish this hand, then Draw (Enter or Space).</source>
        <translation>復習の配りは次に配ります。まずこのハンドを終えて、交換 (Enter または Space) を押してください。</translation>
    </message>
    <message>
        <source>never missed in %1 played, explored now and then</source>
        <translation>%1 回出てミスなし、ときどき確かめます</translation>
    </message>
    <message>
        <source>The drill goes on with the %1 chart from the next deal.</source>
        <translation>次の配りから%1チャートでドリルを続けます。</translation>
    </message>
    <message>
        <source>The hand history %1 is in use by another program. The hands are kept and saved as soon as it is free.</source>
        <translation>手の履歴 %1 は別のプログラムが使用中です。手は残しておき、空きしだい保存します。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message numerus="yes">
        <source>%n hand(s) of this session could not be saved to the hand history %1. Save them as a CSV file before quitting?</source>
        <translation>
            <numerusform>このセッションの %n 手を手の履歴 %1 に保存できませんでした。終了する前に CSV ファイルとして保存しますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>Save Unsaved Hands</source>
        <translation>保存されていない手を保存</translation>
    </message>
    <message>
        <source>The hands could not be saved to %1: %2</source>
        <translation>手を %1 に保存できませんでした: %2</translation>
    </message>
    <message>
        <source>another program is using it</source>
        <translation>別のプログラムが使用中です</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>読み取り専用です</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>フォルダーを作れません</translation>
    </message>
    <message>
        <source>a folder or a device stands in its place</source>
        <translation>その場所にフォルダーかデバイスがあります</translation>
    </message>
    <message>
        <source>it cannot be read or written: its permissions forbid it or the disk fails</source>
        <translation>読み書きできません。アクセス権で禁じられているか、ディスクの故障です</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Mode: %1</source>
        <translation>モード: %1</translation>
    </message>
    <message>
        <source>The statistics and the history were cleared.</source>
        <translation>成績と手の履歴を消去しました。</translation>
    </message>
    <message>
        <source>The history was exported to %1, then cleared.</source>
        <translation>手の履歴を %1 にエクスポートしてから消去しました。</translation>
    </message>
    <message>
        <source>The history was exported to %1.</source>
        <translation>手の履歴を %1 にエクスポートしました。</translation>
    </message>
    <message numerus="yes">
        <source>%n hand(s) saved to %1.</source>
        <translation>
            <numerusform>%n 手を %1 に保存しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>a newer version of the trainer wrote it</source>
        <translation>新しい版のトレーナーが書いたものです</translation>
    </message>
    <message>
        <source>Choose &amp;Game</source>
        <translation>ゲームの選択(&amp;G)</translation>
    </message>
    <message>
        <source>Tarvello (this table)</source>
        <translation>Tarvello (この台)</translation>
    </message>
    <message>
        <source>&amp;Other Game File…</source>
        <translation>ほかのゲームのファイル(&amp;O)…</translation>
    </message>
    <message>
        <source>Other Game File</source>
        <translation>ほかのゲームのファイル</translation>
    </message>
    <message>
        <source>Game definitions (*.json);;All files (*)</source>
        <translation>ゲーム定義 (*.json);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Choose Game</source>
        <translation>ゲームの選択</translation>
    </message>
    <message>
        <source>%1 is no game the trainer can deal: %2</source>
        <translation>%1 はトレーナーが配れるゲームではありません: %2</translation>
    </message>
    <message>
        <source>Making the charts of %1; play goes on meanwhile…</source>
        <translation>%1 の戦略表を作っています。その間もプレイを続けられます…</translation>
    </message>
    <message>
        <source>The charts of %1 could not be made: %2</source>
        <translation>%1 の戦略表を作れませんでした: %2</translation>
    </message>
    <message>
        <source>Tarvello Trainer — %1</source>
        <translation>Tarvello トレーナー — %1</translation>
    </message>
    <message>
        <source>Dealing %1.</source>
        <translation>%1 を配ります。</translation>
    </message>
    <message>
        <source>Tarvello</source>
        <translation>Tarvello</translation>
    </message>
    <message>
        <source>That deal is of %1: choose that game to play it again.</source>
        <translation>その手は %1 のものです。もう一度プレイするにはそのゲームを選んでください。</translation>
    </message>
    <message>
        <source>Making the charts of %1…</source>
        <translation>%1 の戦略表を作っています…</translation>
    </message>
    <message>
        <source>The definition file of %1 has not been opened since the trainer started: choose it in Game → Choose Game to see its charts here.</source>
        <translation>%1 の定義ファイルはトレーナーの起動後まだ開かれていません。ここに戦略表を出すには、ゲーム → ゲームの選択 で選んでください。</translation>
    </message>
</context>
<context>
    <name>trainer::MistakeModel</name>
    <message>
        <source>%1, %2</source>
        <translation>%1チャート %2</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Deal</source>
        <translation>配り</translation>
    </message>
    <message>
        <source>Your hold</source>
        <translation>あなたの HOLD</translation>
    </message>
    <message>
        <source>Best hold</source>
        <translation>最善の HOLD</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>損失</translation>
    </message>
    <message>
        <source>Chart line</source>
        <translation>チャートの行</translation>
    </message>
    <message>
        <source>%1 (hinted)</source>
        <translation>%1（ヒント）</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>The time taken to decide, from the deal to the draw</source>
        <translation>配られてから交換するまでに判断にかかった時間</translation>
    </message>
    <message>
        <source>Took</source>
        <translation>判断時間</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>trainer::NoticeBar</name>
    <message>
        <source>Notice</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Close the notice</source>
        <translation>お知らせを閉じる</translation>
    </message>
</context>
<context>
    <name>trainer::ProgressView</name>
    <message>
        <source>Game:</source>
        <translation>ゲーム:</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>per session</source>
        <translation>セッションごと</translation>
    </message>
    <message>
        <source>per 100 hands</source>
        <translation>100 ハンドごと</translation>
    </message>
    <message>
        <source>Progress stretch</source>
        <translation>推移の単位</translation>
    </message>
    <message>
        <source>Given up per hand</source>
        <translation>1ハンドあたりの損失</translation>
    </message>
    <message>
        <source>Mistakes (%)</source>
        <translation>ミス率 (%)</translation>
    </message>
    <message>
        <source>Progress chart</source>
        <translation>推移のグラフ</translation>
    </message>
    <message>
        <source>No hands yet: the chart fills in as you play.</source>
        <translation>まだハンドがありません。プレイするとグラフが描かれます。</translation>
    </message>
    <message>
        <source>Progress by chart line</source>
        <translation>チャートの行ごとの成績</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Hands</source>
        <translation>ハンド数</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>Last %1</source>
        <translation>直近 %1</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>傾向</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>セッション</translation>
    </message>
    <message>
        <source>Hundred hands</source>
        <translation>100 ハンド</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>steady</source>
        <translation>横ばい</translation>
    </message>
    <message>
        <source>too few hands</source>
        <translation>ハンド不足</translation>
    </message>
    <message>
        <source>▼ better</source>
        <translation>▼ 改善</translation>
    </message>
    <message>
        <source>▲ worse</source>
        <translation>▲ 悪化</translation>
    </message>
</context>
<context>
    <name>trainer::ReviewDock</name>
    <message>
        <source>Game:</source>
        <translation>ゲーム:</translation>
    </message>
    <message>
        <source>Tarvello</source>
        <translation>Tarvello</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>復習</translation>
    </message>
    <message>
        <source>Most costly first</source>
        <translation>損失の大きい順</translation>
    </message>
    <message>
        <source>Newest first</source>
        <translation>新しい順</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>並び順</translation>
    </message>
    <message>
        <source>Chart line</source>
        <translation>チャートの行</translation>
    </message>
    <message>
        <source>&amp;Order:</source>
        <translation>並び順(&amp;O):</translation>
    </message>
    <message>
        <source>Chart &amp;line:</source>
        <translation>チャートの行(&amp;L):</translation>
    </message>
    <message>
        <source>No mistakes in the history yet.</source>
        <translation>履歴にはまだミスがありません。</translation>
    </message>
    <message>
        <source>Mistakes</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>All lines</source>
        <translation>すべての行</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2 回)</translation>
    </message>
    <message>
        <source>Play This Deal &amp;Again</source>
        <translation>この配りをもう一度(&amp;A)</translation>
    </message>
    <message>
        <source>A hand of %1: choose that game to see it graded</source>
        <translation>%1 の手です。採点を見るにはそのゲームを選んでください</translation>
    </message>
    <message>
        <source>A hand of %1: its charts are being made</source>
        <translation>%1 の手です。戦略表を作っています</translation>
    </message>
</context>
<context>
    <name>trainer::RuleText</name>
    <message>
        <source>, </source>
        <comment>choices</comment>
        <extracomment>Between choices of ranks that are not the last (&quot;A, K or Q&quot;).</extracomment>
        <translation>、</translation>
    </message>
    <message>
        <source> or </source>
        <extracomment>Before the last choice of ranks (&quot;A, K or Q&quot;).</extracomment>
        <translation> または </translation>
    </message>
    <message>
        <source>royal flush</source>
        <translation>ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ</translation>
    </message>
    <message>
        <source>straight flush</source>
        <translation>ストレートフラッシュ</translation>
    </message>
    <message>
        <source>four of a kind</source>
        <translation>４カード</translation>
    </message>
    <message>
        <source>full house</source>
        <translation>フルハウス</translation>
    </message>
    <message>
        <source>flush</source>
        <translation>フラッシュ</translation>
    </message>
    <message>
        <source>straight</source>
        <translation>ストレート</translation>
    </message>
    <message>
        <source>three of a kind</source>
        <translation>３カード</translation>
    </message>
    <message>
        <source>two pair</source>
        <translation>２ペア</translation>
    </message>
    <message>
        <source>, </source>
        <comment>made hands</comment>
        <extracomment>Between the made hands of one line (&quot;flush, straight&quot;).</extracomment>
        <translation>、</translation>
    </message>
    <message>
        <source>pair</source>
        <translation>ペア</translation>
    </message>
    <message>
        <source>high pair</source>
        <translation>ハイペア</translation>
    </message>
    <message>
        <source>low pair</source>
        <translation>ローペア</translation>
    </message>
    <message>
        <source>pair of %1</source>
        <extracomment>%1: the ranks, &quot;A, K or Q&quot;.</extracomment>
        <translation>%1 のペア</translation>
    </message>
    <message>
        <source>, lowest first</source>
        <translation>、低い方を優先</translation>
    </message>
    <message>
        <source>%1 to a royal flush</source>
        <extracomment>%1: how many cards are held.</extracomment>
        <translation>ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ狙いの %1 枚</translation>
    </message>
    <message>
        <source>%1 to a straight flush</source>
        <translation>ストレートフラッシュ狙いの %1 枚</translation>
    </message>
    <message>
        <source>%1 to a flush</source>
        <translation>フラッシュ狙いの %1 枚</translation>
    </message>
    <message>
        <source>%1 to a straight</source>
        <translation>ストレート狙いの %1 枚</translation>
    </message>
    <message>
        <source>1 lowest high card</source>
        <translation>ハイカード 1 枚（低い方から）</translation>
    </message>
    <message>
        <source>%1 lowest high cards</source>
        <translation>ハイカード %1 枚（低い方から）</translation>
    </message>
    <message>
        <source>1 high card</source>
        <translation>ハイカード 1 枚</translation>
    </message>
    <message>
        <source>%1 high cards</source>
        <translation>ハイカード %1 枚</translation>
    </message>
    <message>
        <source>%1 suited</source>
        <extracomment>%1: the cards held (&quot;K J&quot;, &quot;2 high cards&quot;).</extracomment>
        <translation>%1（同スート）</translation>
    </message>
    <message>
        <source>%1 unsuited</source>
        <translation>%1（オフスート）</translation>
    </message>
    <message>
        <source>discard everything</source>
        <translation>5 枚とも交換</translation>
    </message>
    <message>
        <source>, fitting 1 straight</source>
        <translation>、作れるストレート 1 通り</translation>
    </message>
    <message>
        <source>, fitting %1 straights</source>
        <translation>、作れるストレート %1 通り</translation>
    </message>
    <message>
        <source>, with no high cards</source>
        <translation>、ハイカードなし</translation>
    </message>
    <message>
        <source>, with 1 high card</source>
        <translation>、うちハイカード 1 枚</translation>
    </message>
    <message>
        <source>, with %1 high cards</source>
        <translation>、うちハイカード %1 枚</translation>
    </message>
    <message>
        <source>, a flush penalty</source>
        <translation>、フラッシュペナルティあり</translation>
    </message>
    <message>
        <source>, no flush penalty</source>
        <translation>、フラッシュペナルティなし</translation>
    </message>
    <message>
        <source>, a straight penalty</source>
        <translation>、ストレートペナルティあり</translation>
    </message>
    <message>
        <source>, no straight penalty</source>
        <translation>、ストレートペナルティなし</translation>
    </message>
    <message>
        <source>pair of no rank</source>
        <translation>どのランクでもないペア</translation>
    </message>
    <message>
        <source>the joker</source>
        <translation>ジョーカー</translation>
    </message>
    <message>
        <source>1 deuce</source>
        <translation>デュース 1 枚</translation>
    </message>
    <message>
        <source>%1 deuces</source>
        <translation>デュース %1 枚</translation>
    </message>
    <message>
        <source>, %1 or more flush penalties</source>
        <translation>、フラッシュペナルティ %1 枚以上</translation>
    </message>
    <message>
        <source>, %1 or more straight penalties</source>
        <translation>、ストレートペナルティ %1 枚以上</translation>
    </message>
    <message>
        <source>, fewest straight penalties</source>
        <translation>、ストレートペナルティの最も少ないもの</translation>
    </message>
    <message>
        <source>, with the joker</source>
        <translation>、ジョーカー入り</translation>
    </message>
    <message>
        <source>, with no joker</source>
        <translation>、ジョーカーなし</translation>
    </message>
    <message>
        <source>, with no deuces</source>
        <translation>、デュースなし</translation>
    </message>
    <message>
        <source>, with 1 deuce</source>
        <translation>、デュース 1 枚入り</translation>
    </message>
    <message>
        <source>, with %1 deuces</source>
        <translation>、デュース %1 枚入り</translation>
    </message>
    <message>
        <source>, a pair penalty</source>
        <translation>、ペアペナルティあり</translation>
    </message>
    <message>
        <source>, no pair penalty</source>
        <translation>、ペアペナルティなし</translation>
    </message>
</context>
<context>
    <name>trainer::StatisticsPanel</name>
    <message>
        <source>Statistics</source>
        <translation>成績</translation>
    </message>
    <message>
        <source>Hands</source>
        <translation>ハンド数</translation>
    </message>
    <message>
        <source>Mistakes</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>Given up (expected)</source>
        <translation>損失（期待値）</translation>
    </message>
    <message>
        <source>Given up per hand</source>
        <translation>1ハンドあたりの損失</translation>
    </message>
    <message>
        <source>Points staked</source>
        <translation>賭けた点</translation>
    </message>
    <message>
        <source>Points paid</source>
        <translation>配当の点</translation>
    </message>
    <message>
        <source>Return realised</source>
        <translation>実際の払い戻し率</translation>
    </message>
    <message>
        <source>Return, best play</source>
        <translation>最善の払い戻し率</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>今回</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>通算</translation>
    </message>
    <message>
        <source>Hinted hands</source>
        <translation>ヒントを使ったハンド</translation>
    </message>
    <message>
        <source>Hands played without a hint only.</source>
        <translation>ヒントを使わなかったハンドだけを数えます。</translation>
    </message>
    <message>
        <source>Hands on which the chart line was shown before the draw.</source>
        <translation>交換の前にチャートの行を表示したハンドです。</translation>
    </message>
    <message>
        <source>Game:</source>
        <translation>ゲーム:</translation>
    </message>
</context>
<context>
    <name>trainer::WhyTable</name>
    <message>
        <source>Expected payout</source>
        <translation>期待配当</translation>
    </message>
    <message>
        <source>Chances after the draw</source>
        <translation>交換後の役の確率</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Yours</source>
        <translation>あなた</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>最善</translation>
    </message>
</context>
<context>
    <name>trainer::Wording</name>
    <message>
        <source>Game</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Royal flush</source>
        <translation>ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ</translation>
    </message>
    <message>
        <source>Straight flush</source>
        <translation>ストレートフラッシュ</translation>
    </message>
    <message>
        <source>Four of a kind</source>
        <translation>４カード</translation>
    </message>
    <message>
        <source>Full house</source>
        <translation>フルハウス</translation>
    </message>
    <message>
        <source>Flush</source>
        <translation>フラッシュ</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>ストレート</translation>
    </message>
    <message>
        <source>Three of a kind</source>
        <translation>３カード</translation>
    </message>
    <message>
        <source>Two pair</source>
        <translation>２ペア</translation>
    </message>
    <message>
        <source>One pair</source>
        <translation>１ペア</translation>
    </message>
    <message>
        <source>No hand</source>
        <translation>ブタ</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>初級</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>中級</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>上級</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>なし (5 枚交換)</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>Lesson</source>
        <translation>レッスン</translation>
    </message>
    <message>
        <source>Free Play</source>
        <translation>フリープレイ</translation>
    </message>
    <message>
        <source>Drill</source>
        <translation>ドリル</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>もう一度</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>練習</translation>
    </message>
    <message>
        <source>natural royal flush</source>
        <translation>ﾅﾁｭﾗﾙﾛｲﾔﾙ</translation>
    </message>
    <message>
        <source>four deuces</source>
        <translation>４デュース</translation>
    </message>
    <message>
        <source>wild royal flush</source>
        <translation>ﾜｲﾙﾄﾞﾛｲﾔﾙ</translation>
    </message>
    <message>
        <source>five of a kind</source>
        <translation>５カード</translation>
    </message>
    <message>
        <source>royal flush</source>
        <translation>ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ</translation>
    </message>
    <message>
        <source>straight flush</source>
        <translation>ストレートフラッシュ</translation>
    </message>
    <message>
        <source>four aces with a 2-4 kicker</source>
        <translation>Ａの４カード (キッカー 2～4)</translation>
    </message>
    <message>
        <source>four 2s-4s with an A-4 kicker</source>
        <translation>2～4 の４カード (キッカー A～4)</translation>
    </message>
    <message>
        <source>four aces</source>
        <translation>Ａの４カード</translation>
    </message>
    <message>
        <source>four 2s-4s</source>
        <translation>2～4 の４カード</translation>
    </message>
    <message>
        <source>four 2s-10s</source>
        <translation>2～10 の４カード</translation>
    </message>
    <message>
        <source>four 5s-kings</source>
        <translation>5～K の４カード</translation>
    </message>
    <message>
        <source>four jacks-kings</source>
        <translation>J～K の４カード</translation>
    </message>
    <message>
        <source>four of a kind</source>
        <translation>４カード</translation>
    </message>
    <message>
        <source>full house</source>
        <translation>フルハウス</translation>
    </message>
    <message>
        <source>flush</source>
        <translation>フラッシュ</translation>
    </message>
    <message>
        <source>straight</source>
        <translation>ストレート</translation>
    </message>
    <message>
        <source>three of a kind</source>
        <translation>３カード</translation>
    </message>
    <message>
        <source>two pair</source>
        <translation>２ペア</translation>
    </message>
    <message>
        <source>jacks or better</source>
        <translation>J 以上の１ペア</translation>
    </message>
    <message>
        <source>kings or better</source>
        <translation>K 以上の１ペア</translation>
    </message>
    <message>
        <source>pair</source>
        <translation>１ペア</translation>
    </message>
    <message>
        <source>Tarvello</source>
        <translation>Tarvello</translation>
    </message>
    <message>
        <source>Jacks or Better</source>
        <translation>ジャックス・オア・ベター</translation>
    </message>
    <message>
        <source>Bonus Poker</source>
        <translation>ボーナスポーカー</translation>
    </message>
    <message>
        <source>Bonus Poker Deluxe</source>
        <translation>ボーナスポーカー・デラックス</translation>
    </message>
    <message>
        <source>Double Bonus</source>
        <translation>ダブルボーナス</translation>
    </message>
    <message>
        <source>Double Double Bonus</source>
        <translation>ダブルダブルボーナス</translation>
    </message>
    <message>
        <source>Triple Double Bonus</source>
        <translation>トリプルダブルボーナス</translation>
    </message>
    <message>
        <source>Aces and Faces</source>
        <translation>エーシズ・アンド・フェイシズ</translation>
    </message>
    <message>
        <source>Deuces Wild</source>
        <translation>デュースワイルド</translation>
    </message>
    <message>
        <source>Joker Poker</source>
        <translation>ジョーカーポーカー</translation>
    </message>
    <message>
        <source>Full Pay</source>
        <translation>フルペイ</translation>
    </message>
    <message>
        <source>Not So Ugly</source>
        <translation>ノット・ソー・アグリー</translation>
    </message>
    <message>
        <source>Illinois</source>
        <translation>イリノイ</translation>
    </message>
    <message>
        <source>(Kings or Better)</source>
        <translation>（キングス・オア・ベター）</translation>
    </message>
</context>
</TS>
