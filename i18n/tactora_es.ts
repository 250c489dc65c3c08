<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Autores de Tactora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>Acerca de Tactora</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora, versión %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>Creado %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>El toque quedó a %1 del objetivo central. Guardar conserva esta calibración.</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>El objetivo %1 se movió durante el muestreo: considere Salir y una nueva calibración.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Calibración de Tactora</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>Toque el centro de cada cruz cuando aparezca</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>Mantenga el toque hasta que el círculo se vuelva verde</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>¿Desea guardar el resultado? ( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>Sin toques desde hace un rato: se sale de la calibración en %1</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>Toque el objetivo central para comprobar</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>Modo de demostración: el controlador es simulado</translation>
    </message>
    <message>
        <source>&amp;Unplug controller</source>
        <translation>&amp;Desconectar controlador</translation>
    </message>
    <message>
        <source>&amp;Plug controller in</source>
        <translation>&amp;Conectar controlador</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device.</source>
        <translation>No se puede obtener la información del dispositivo.</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>No se puede obtener la información del dispositivo !</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>Ratón</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>Pantalla táctil</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> Clic derecho</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> Espejo X</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Espejo Y</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> Camb. XY</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Device Info</source>
        <extracomment>Group title over the controller&apos;s serial number.</extracomment>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <extracomment>Group title over Mirror X, Mirror Y and Swap X Y.</extracomment>
        <translation>Coordenadas</translation>
    </message>
    <message>
        <source>Right Click</source>
        <extracomment>Group title: the right click that a long press stands for.</extracomment>
        <translation>Clic derecho</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>Modo táctil</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>Retardo</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>Below the left end of the delay slider: a short delay.</extracomment>
        <translation>Ráp.</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>Below the right end of the delay slider: a long delay.</extracomment>
        <translation>Lent.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Window menu entry that closes the panel.</extracomment>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>&amp;Deshacer el último cambio</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora (compilado %1)</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>&amp;Acerca de Tactora...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>Sin dispositivo</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>Introduzca un entero entre %1 y %2.</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>¿Deshacer el último cambio?

Esto restaura el ajuste guardado el %1 y lo guarda:
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>El ajuste del controlador cambió mientras la pregunta estaba abierta. No se deshizo nada; elija Deshacer el último cambio otra vez para ver qué restauraría.</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>&amp;Pantalla táctil</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>Como lo asigna el escritorio</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>Parece que la operación falló. ¡Repita la calibración!</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>Parece fuera de rango. ¡Repita la calibración!</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>No se puede escribir en el dispositivo. %1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>No se puede leer del dispositivo. %1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>Hay un controlador de pantalla táctil conectado, pero este usuario no puede abrirlo.

Instale la regla de udev que acompaña a Tactora (res/70-tactora.rules) y luego desconecte el controlador y vuelva a conectarlo:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

Un usuario que no haya iniciado sesión en la pantalla de esta máquina también debe pertenecer al grupo plugdev.</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>Hay un controlador de pantalla táctil conectado, pero este usuario no puede abrirlo.

Puede que otro programa lo tenga abierto en exclusiva: cierre ese programa y luego desconecte el controlador y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>el ajuste anterior a este cambio no se guardó, así que no se puede deshacer: %1</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>el controlador no lo informó</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>nada que deshacer: no se guardó ningún ajuste de este controlador</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>el ajuste guardado el %1 contiene un valor que las peticiones del controlador no pueden devolver</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>nada que deshacer: cada ajuste guardado es el que el controlador tiene ahora</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>el ajuste restaurado sigue en el historial: %1</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>no hay carpeta donde guardarlo: ni XDG_STATE_HOME ni HOME tienen una ruta absoluta</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>no se puede crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>no se puede leer el historial %1: %2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>el historial %1 no lo escribió Tactora: %2; muévalo y el próximo cambio empezará uno nuevo</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>no se puede escribir el historial %1: %2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>No hay ningún monitor llamado %1. La calibración se hace en %2, donde el escritorio pone los toques.</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>No hay ningún monitor llamado %1. Toque la pantalla que quiere calibrar.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>El escritorio reparte los toques de la pantalla táctil por los %1 monitores, así que un toque en %2 cae en otro sitio.

¿Asignar la pantalla táctil a %2 antes de la calibración?</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>El escritorio pone los toques de la pantalla táctil en %1, no en %2, donde se hace la calibración.

¿Asignar la pantalla táctil a %2 antes de la calibración?</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>La pantalla táctil queda asignada a %1 hasta que cierre la sesión. Para conservarlo, ponga esto en %2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>No se pudo asignar la pantalla táctil a %1. La calibración sigue; antes de guardar, la comprobación muestra dónde caen sus toques.</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>El escritorio aplica una calibración propia%1 encima de la del controlador. Una nueva calibración se sumaría a ella y los toques se desviarían más.

¿Restablecer la calibración del escritorio para esta calibración?</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>No se pudo restablecer la calibración propia del escritorio. La calibración sigue; antes de guardar, la comprobación muestra dónde caen sus toques.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>El escritorio reparte los toques de la pantalla táctil por los dos monitores, así que un toque en %1 cae en otro sitio.

¿Asignar la pantalla táctil a %1 antes de la calibración?</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>Toque esta pantalla</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora: toque esta pantalla</translation>
    </message>
</context>
</TS>
