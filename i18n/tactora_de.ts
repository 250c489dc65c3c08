<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Tactora-Autoren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>Über Tactora</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora, Version %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>Erstellt %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>Die Berührung lag %1 vom mittleren Ziel entfernt. Speichern behält diese Kalibrierung.</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>Ziel %1 hat sich beim Messen bewegt: besser Beenden und neu kalibrieren.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Tactora-Kalibrierung</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>Berühren Sie die Mitte jedes Kreuzes, sobald es erscheint</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>Halten Sie die Berührung, bis der Kreis grün wird</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>Möchten Sie das Ergebnis speichern? ( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>Länger keine Berührung: Kalibrierung endet in %1</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>Zum Prüfen das mittlere Ziel berühren</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>Demomodus: der Controller ist simuliert</translation>
    </message>
    <message>
        <source>&amp;Unplug controller</source>
        <translation>Controller &amp;trennen</translation>
    </message>
    <message>
        <source>&amp;Plug controller in</source>
        <translation>Controller &amp;anschließen</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device.</source>
        <translation>Die Geräteinformationen sind nicht abrufbar.</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>Die Geräteinformationen sind nicht abrufbar !</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>Maus</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>Touchscreen</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> Rechtsklick an</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> Spiegel X</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Spiegel Y</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> Tausch XY</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Device Info</source>
        <extracomment>Group title over the controller&apos;s serial number.</extracomment>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <extracomment>Group title over Mirror X, Mirror Y and Swap X Y.</extracomment>
        <translation>Koordinaten</translation>
    </message>
    <message>
        <source>Right Click</source>
        <extracomment>Group title: the right click that a long press stands for.</extracomment>
        <translation>Rechtsklick</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>Touch-Modus</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>Wartezeit</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>Below the left end of the delay slider: a short delay.</extracomment>
        <translation>kurz</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>Below the right end of the delay slider: a long delay.</extracomment>
        <translation>lang</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Window menu entry that closes the panel.</extracomment>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>Letzte Änderung &amp;rückgängig</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora (erstellt %1)</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>&amp;Über Tactora...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>Kein Gerät</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>Geben Sie eine ganze Zahl von %1 bis %2 ein.</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>Letzte Änderung rückgängig machen?

Dies stellt die am %1 aufbewahrte Einstellung wieder her und speichert sie:
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>Die Einstellung des Controllers hat sich geändert, während die Frage offen war. Nichts wurde rückgängig gemacht; wählen Sie erneut „Letzte Änderung rückgängig“, um zu sehen, was es zurückbringen würde.</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>&amp;Touchscreen</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>Wie der Desktop ihn zuordnet</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>Der Vorgang ist anscheinend fehlgeschlagen. Bitte kalibrieren Sie erneut!</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>Der Wert liegt anscheinend außerhalb des Bereichs. Bitte kalibrieren Sie erneut!</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Schreiben auf das Gerät nicht möglich. %1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Lesen vom Gerät nicht möglich. %1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>Ein Touchscreen-Controller ist angeschlossen, aber dieser Benutzer darf ihn nicht öffnen.

Installieren Sie die udev-Regel, die Tactora beiliegt (res/70-tactora.rules), und stecken Sie den Controller dann aus und wieder ein:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

Ein Benutzer, der nicht am eigenen Bildschirm dieses Rechners angemeldet ist, muss außerdem in der Gruppe plugdev sein.</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>Ein Touchscreen-Controller ist angeschlossen, aber dieser Benutzer darf ihn nicht öffnen.

Vielleicht hält ein anderes Programm ihn für sich allein offen: Schließen Sie dieses Programm, und stecken Sie den Controller dann aus und wieder ein.</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>die Einstellung vor dieser Änderung wurde nicht aufbewahrt und lässt sich daher nicht rückgängig machen: %1</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>der Controller hat sie nicht gemeldet</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>nichts rückgängig zu machen: von diesem Controller wurde keine Einstellung aufbewahrt</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>die am %1 aufbewahrte Einstellung enthält einen Wert, den die Anfragen des Controllers nicht zurückbringen können</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>nichts rückgängig zu machen: jede aufbewahrte Einstellung ist die, die der Controller jetzt hat</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>die zurückgebrachte Einstellung bleibt im Verlauf: %1</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>es gibt keinen Ordner, um sie aufzubewahren: weder XDG_STATE_HOME noch HOME ist ein absoluter Pfad</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>der Ordner %1 lässt sich nicht anlegen: %2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>der Verlauf %1 ist nicht lesbar: %2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>der Verlauf %1 stammt nicht von Tactora: %2; verschieben Sie ihn, dann beginnt die nächste Änderung einen neuen</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>der Verlauf %1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>Es gibt keinen Monitor namens %1. Die Kalibrierung läuft auf %2, wohin der Desktop die Berührungen legt.</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>Es gibt keinen Monitor namens %1. Berühren Sie den Bildschirm, den Sie kalibrieren möchten.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>Der Desktop verteilt die Berührungen des Touchscreens über alle %1 Monitore, sodass eine Berührung auf %2 woanders landet.

Den Touchscreen vor der Kalibrierung %2 zuordnen?</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>Der Desktop legt die Berührungen des Touchscreens auf %1, nicht auf %2, wo die Kalibrierung läuft.

Den Touchscreen vor der Kalibrierung %2 zuordnen?</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>Der Touchscreen ist %1 zugeordnet, bis Sie sich abmelden. Um das zu behalten, tragen Sie dies ein in %2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Der Touchscreen ließ sich %1 nicht zuordnen. Die Kalibrierung geht weiter; vor dem Speichern zeigt die Prüfung, wo Ihre Berührungen landen.</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>Der Desktop wendet eine eigene Kalibrierung%1 über der des Controllers an. Eine neue Kalibrierung käme hinzu, und die Berührungen würden weiter abweichen.

Die Kalibrierung des Desktops für diese Kalibrierung zurücksetzen?</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Die eigene Kalibrierung des Desktops ließ sich nicht zurücksetzen. Die Kalibrierung geht weiter; vor dem Speichern zeigt die Prüfung, wo Ihre Berührungen landen.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>Der Desktop verteilt die Berührungen des Touchscreens über beide Monitore, sodass eine Berührung auf %1 woanders landet.

Den Touchscreen vor der Kalibrierung %1 zuordnen?</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>Diesen Bildschirm berühren</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora: Diesen Bildschirm berühren</translation>
    </message>
</context>
</TS>
