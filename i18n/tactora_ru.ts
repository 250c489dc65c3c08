<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Авторы Tactora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>О программе Tactora</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora, версия %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>Сборка %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>Касание легло в %1 от центральной мишени. «Сохранить» оставит эту калибровку.</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>Мишень %1 сдвинулась при замере: лучше выйти и провести новую калибровку.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Калибровка Tactora</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>Касайтесь центра каждого крестика, когда он появится</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>Удерживайте касание, пока круг не станет зелёным</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>Сохранить результат? ( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>Давно нет касаний: выход из калибровки через %1</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>Коснитесь центральной мишени для проверки</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>Демо-режим: контроллер — имитатор</translation>
    </message>
    <message>
        <source>&amp;Unplug controller</source>
        <translation>&amp;Отключить контроллер</translation>
    </message>
    <message>
        <source>&amp;Plug controller in</source>
        <translation>&amp;Подключить контроллер</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device.</source>
        <translation>Не удаётся получить сведения об устройстве.</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>Не удаётся получить сведения об устройстве !</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>Мышь</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>Сенсорный</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>Авто</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> Правый щелчок</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> Отраж. X</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Отраж. Y</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> Обмен XY</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Device Info</source>
        <extracomment>Group title over the controller&apos;s serial number.</extracomment>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <extracomment>Group title over Mirror X, Mirror Y and Swap X Y.</extracomment>
        <translation>Координаты</translation>
    </message>
    <message>
        <source>Right Click</source>
        <extracomment>Group title: the right click that a long press stands for.</extracomment>
        <translation>Правый щелчок</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>Режим касания</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>Below the left end of the delay slider: a short delay.</extracomment>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>Below the right end of the delay slider: a long delay.</extracomment>
        <translation>Макс</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Window menu entry that closes the panel.</extracomment>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>&amp;Отменить последнее изменение</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora (сборка %1)</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>&amp;О программе Tactora...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>Нет устройства</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>Введите целое число от %1 до %2.</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>Отменить последнее изменение?

Будет возвращена и сохранена настройка, сохранённая %1:
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>Настройка контроллера изменилась, пока вопрос был открыт. Ничего не отменено; снова выберите «Отменить последнее изменение», чтобы увидеть, что будет возвращено.</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>&amp;Сенсорный экран</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>Как привязал рабочий стол</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>Похоже, операция не удалась. Повторите калибровку!</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>Похоже, значения вне диапазона. Повторите калибровку!</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Сбой</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Не удаётся записать на устройство. %1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Не удаётся прочитать с устройства. %1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>Контроллер сенсорного экрана подключён, но этому пользователю нельзя его открыть.

Установите правило udev из комплекта Tactora (res/70-tactora.rules), затем отключите контроллер и подключите снова:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

Пользователь, вошедший не за собственным экраном этой машины, должен также состоять в группе plugdev.</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>Контроллер сенсорного экрана подключён, но этому пользователю нельзя его открыть.

Возможно, другая программа держит его открытым только для себя: закройте её, затем отключите контроллер и подключите снова.</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>настройка до этого изменения не сохранена, поэтому его нельзя отменить: %1</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>контроллер её не сообщил</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>отменять нечего: ни одной настройки этого контроллера не сохранено</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>настройка, сохранённая %1, содержит значение, которое запросы контроллера не могут вернуть</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>отменять нечего: каждая сохранённая настройка совпадает с текущей настройкой контроллера</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>возвращённая настройка остаётся в истории: %1</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>её негде хранить: ни XDG_STATE_HOME, ни HOME не заданы абсолютным путём</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>не удаётся создать папку %1: %2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>не удаётся прочитать историю %1: %2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>история %1 записана не Tactora: %2; уберите её, и следующее изменение начнёт новую</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>не удаётся записать историю %1: %2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>Монитора с именем %1 нет. Калибровка идёт на %2, куда рабочий стол направляет касания.</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>Монитора с именем %1 нет. Коснитесь экрана, который нужно откалибровать.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>Рабочий стол распределяет касания сенсорного экрана по всем %1 мониторам, поэтому касание на %2 попадает в другое место.

Привязать сенсорный экран к %2 перед калибровкой?</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>Рабочий стол направляет касания сенсорного экрана на %1, а не на %2, где идёт калибровка.

Привязать сенсорный экран к %2 перед калибровкой?</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>Сенсорный экран привязан к %1 до выхода из сеанса. Чтобы сохранить привязку, поместите это в %2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Не удалось привязать сенсорный экран к %1. Калибровка продолжается; перед сохранением проверка покажет, куда попадают касания.</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>Рабочий стол применяет собственную калибровку%1 поверх калибровки контроллера. Новая калибровка добавится к ней, и касания сместятся ещё сильнее.

Сбросить калибровку рабочего стола для этой калибровки?</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Не удалось сбросить собственную калибровку рабочего стола. Калибровка продолжается; перед сохранением проверка покажет, куда попадают касания.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>Рабочий стол распределяет касания сенсорного экрана по обоим мониторам, поэтому касание на %1 попадает в другое место.

Привязать сенсорный экран к %1 перед калибровкой?</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>Коснитесь этого экрана</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora: коснитесь этого экрана</translation>
    </message>
</context>
</TS>
