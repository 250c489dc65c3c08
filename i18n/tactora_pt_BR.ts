<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Autores do Tactora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>Sobre o Tactora</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora, versão %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>Gerado %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>O toque ficou a %1 do alvo central. Salvar mantém esta calibração.</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>O alvo %1 se moveu durante a amostragem: considere Sair e uma nova calibração.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>Sai&amp;r</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Calibração do Tactora</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>Toque o centro de cada cruz quando ela aparecer</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>Mantenha o toque até o círculo ficar verde</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>Deseja salvar o resultado? ( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>Sem toques há algum tempo: saindo da calibração em %1</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>Toque o alvo central para verificar</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>Modo de demonstração: o controlador é simulado</translation>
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
        <translation>Não foi possível obter as informações do dispositivo.</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>Não foi possível obter as informações do dispositivo !</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>Tela de toque</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> Clique direito</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> Esp. X</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Esp. Y</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> Trocar X Y</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>Redefinir</translation>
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
        <translation>Clique direito</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>Modo de toque</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>Atraso</translation>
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
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>&amp;Desfazer a última alteração</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora (compilado %1)</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>&amp;Sobre o Tactora...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>Sem dispositivo</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>Digite um inteiro entre %1 e %2.</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>Desfazer a última alteração?

Isto restaura a configuração guardada em %1 e a salva:
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>A configuração do controlador mudou enquanto a pergunta estava aberta. Nada foi desfeito; escolha Desfazer a última alteração de novo para ver o que seria restaurado.</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>&amp;Tela de toque</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>Como a área de trabalho mapeia</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>Parece que a operação falhou. Refaça a calibração!</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>Parece fora do intervalo. Refaça a calibração!</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Falha</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Não é possível gravar no dispositivo. %1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Não é possível ler do dispositivo. %1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>Há um controlador de tela sensível ao toque conectado, mas este usuário não pode abri-lo.

Instale a regra do udev que acompanha o Tactora (res/70-tactora.rules), depois desconecte o controlador e conecte-o de novo:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

Um usuário que não está conectado na própria tela desta máquina também precisa estar no grupo plugdev.</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>Há um controlador de tela sensível ao toque conectado, mas este usuário não pode abri-lo.

Outro programa pode estar com ele aberto só para si: feche esse programa, depois desconecte o controlador e conecte-o de novo.</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>a configuração anterior a esta alteração não foi guardada, então não pode ser desfeita: %1</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>o controlador não a informou</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>nada a desfazer: nenhuma configuração deste controlador foi guardada</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>a configuração guardada em %1 contém um valor que as solicitações do controlador não conseguem devolver</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>nada a desfazer: cada configuração guardada é a que o controlador tem agora</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>a configuração restaurada continua no histórico: %1</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>não há pasta onde guardá-la: nem XDG_STATE_HOME nem HOME é um caminho absoluto</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>não é possível criar a pasta %1: %2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>não é possível ler o histórico %1: %2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>o histórico %1 não foi escrito pelo Tactora: %2; mova-o, e a próxima alteração começa um novo</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>não é possível gravar o histórico %1: %2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>Não há nenhum monitor chamado %1. A calibração é feita em %2, onde a área de trabalho põe os toques.</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>Não há nenhum monitor chamado %1. Toque a tela que deseja calibrar.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>A área de trabalho espalha os toques da tela sensível ao toque por todos os %1 monitores, então um toque em %2 cai em outro lugar.

Mapear a tela sensível ao toque para %2 antes da calibração?</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>A área de trabalho põe os toques da tela sensível ao toque em %1, não em %2, onde a calibração é feita.

Mapear a tela sensível ao toque para %2 antes da calibração?</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>A tela sensível ao toque fica mapeada para %1 até você sair da sessão. Para mantê-la, coloque isto em %2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Não foi possível mapear a tela sensível ao toque para %1. A calibração continua; antes de salvar, a verificação mostra onde seus toques caem.</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>A área de trabalho aplica uma calibração própria%1 por cima da do controlador. Uma nova calibração se somaria a ela, e os toques se desviariam mais.

Redefinir a calibração da área de trabalho para esta calibração?</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Não foi possível redefinir a calibração própria da área de trabalho. A calibração continua; antes de salvar, a verificação mostra onde seus toques caem.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>A área de trabalho espalha os toques da tela sensível ao toque pelos dois monitores, então um toque em %1 cai em outro lugar.

Mapear a tela sensível ao toque para %1 antes da calibração?</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>Toque esta tela</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora: toque esta tela</translation>
    </message>
</context>
</TS>
