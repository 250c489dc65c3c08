<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Tactora 作者</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>Tactora について</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora バージョン %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>ビルド %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>タッチは中央のターゲットから %1 の位置でした。「保存」でこのキャリブレーションを残します。</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>サンプリング中にターゲット %1 がずれました。終了して再キャリブレーションしてください。</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Tactora キャリブレーション</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>十字が表示されたら、その中心をタッチしてください</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>円が緑色になるまでタッチしたままにしてください</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>結果を保存しますか？( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>しばらくタッチがありません：%1 秒後にキャリブレーションを終了します</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>確認するには中央のターゲットをタッチしてください</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>デモモード：コントローラーはシミュレーションです</translation>
    </message>
    <message>
        <source>&amp;Unplug controller</source>
        <translation>コントローラーを外す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Plug controller in</source>
        <translation>コントローラーを接続(&amp;P)</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device.</source>
        <translation>デバイスの情報を取得できません。</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>デバイスの情報を取得できません！</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>マウス</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>タッチパネル</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>自動</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> 右クリック有効</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> X 反転</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Y 反転</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> XY 入替</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>校正</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Device Info</source>
        <extracomment>Group title over the controller&apos;s serial number.</extracomment>
        <translation>デバイス情報</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <extracomment>Group title over Mirror X, Mirror Y and Swap X Y.</extracomment>
        <translation>座標</translation>
    </message>
    <message>
        <source>Right Click</source>
        <extracomment>Group title: the right click that a long press stands for.</extracomment>
        <translation>右クリック</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>タッチモード</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>遅延時間</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>Below the left end of the delay slider: a short delay.</extracomment>
        <translation>速い</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>Below the right end of the delay slider: a long delay.</extracomment>
        <translation>遅い</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Window menu entry that closes the panel.</extracomment>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>最後の変更を元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora（ビルド %1）</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>Tactora について(&amp;A)...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>デバイスなし</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>%1 から %2 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>最後の変更を元に戻しますか？

%1 に保管した設定を戻して保存します：
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>確認中にコントローラーの設定が変わりました。何も元に戻していません。もう一度「最後の変更を元に戻す」を選んで、戻る内容を確認してください。</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>タッチスクリーン(&amp;T)</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>デスクトップの割り当てどおり</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>操作に失敗したようです。キャリブレーションをやり直してください！</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>範囲外のようです。キャリブレーションをやり直してください！</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>デバイスに書き込めません。%1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>デバイスから読み取れません。%1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>タッチスクリーンのコントローラーが接続されていますが、このユーザーは開くことができません。

Tactora に付属の udev ルール（res/70-tactora.rules）をインストールしてから、コントローラーを抜いて差し直してください：

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

このマシンの画面でログインしていないユーザーは、plugdev グループにも属している必要があります。</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>タッチスクリーンのコントローラーが接続されていますが、このユーザーは開くことができません。

別のプログラムが独占して開いている可能性があります。そのプログラムを閉じてから、コントローラーを抜いて差し直してください。</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>この変更の前の設定を保管できなかったため、元に戻せません：%1。</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>コントローラーが報告しませんでした</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>元に戻すものはありません：このコントローラーの設定は保管されていません。</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>%1 に保管した設定には、コントローラーへの要求で戻せない値が含まれています。</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>元に戻すものはありません：保管した設定はどれもコントローラーの現在の設定と同じです。</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>戻した設定は履歴に残ります：%1。</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>保管するフォルダーがありません：XDG_STATE_HOME も HOME も絶対パスではありません</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>フォルダー %1 を作成できません：%2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>履歴 %1 を読み取れません：%2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>履歴 %1 は Tactora が書いたものではありません：%2。移動すれば、次の変更で新しく作られます</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>履歴 %1 に書き込めません：%2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>%1 という名前のモニターはありません。デスクトップがタッチを割り当てている %2 でキャリブレーションします。</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>%1 という名前のモニターはありません。キャリブレーションする画面をタッチしてください。</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>デスクトップはタッチスクリーンのタッチを %1 台のモニター全体に割り当てているため、%2 でのタッチは別の場所になります。

キャリブレーションの前にタッチスクリーンを %2 に割り当てますか？</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>デスクトップはタッチスクリーンのタッチを、キャリブレーションする %2 ではなく %1 に割り当てています。

キャリブレーションの前にタッチスクリーンを %2 に割り当てますか？</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>タッチスクリーンはログアウトするまで %1 に割り当てられます。残すには、次のファイルにこれを書き込んでください：%2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>タッチスクリーンを %1 に割り当てられませんでした。キャリブレーションは続きます。保存の前に、確認でタッチの位置がわかります。</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>デスクトップはコントローラーのキャリブレーションの上に独自のキャリブレーション%1を適用しています。新しいキャリブレーションはそれに重なり、タッチのずれが大きくなります。

このキャリブレーションのためにデスクトップのキャリブレーションをリセットしますか？</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>デスクトップ独自のキャリブレーションをリセットできませんでした。キャリブレーションは続きます。保存の前に、確認でタッチの位置がわかります。</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>デスクトップはタッチスクリーンのタッチを両方のモニターに割り当てているため、%1 でのタッチは別の場所になります。

キャリブレーションの前にタッチスクリーンを %1 に割り当てますか？</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>この画面をタッチ</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora：この画面をタッチ</translation>
    </message>
</context>
</TS>
