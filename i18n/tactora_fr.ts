<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Auteurs de Tactora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>À propos de Tactora</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora, version %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>Compilé %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>Le toucher est à %1 de la cible centrale. Enregistrer conserve cette calibration.</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>La cible %1 a bougé pendant la mesure : pensez à Quitter et à une nouvelle calibration.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Calibration Tactora</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>Touchez le centre de chaque croix dès son apparition</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>Maintenez le toucher jusqu&apos;à ce que le cercle devienne vert</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>Voulez-vous enregistrer le résultat ? ( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>Aucun toucher depuis un moment : fin de la calibration dans %1</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>Touchez la cible centrale pour vérifier</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>Mode démo : le contrôleur est simulé</translation>
    </message>
    <message>
        <source>&amp;Unplug controller</source>
        <translation>&amp;Débrancher le contrôleur</translation>
    </message>
    <message>
        <source>&amp;Plug controller in</source>
        <translation>&amp;Brancher le contrôleur</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device.</source>
        <translation>Impossible d&apos;obtenir les informations de l&apos;appareil.</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>Impossible d&apos;obtenir les informations de l&apos;appareil !</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>Souris</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>Écran tactile</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> Clic droit actif</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> Miroir X</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Miroir Y</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> Éch. XY</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>Calibrer</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Device Info</source>
        <extracomment>Group title over the controller&apos;s serial number.</extracomment>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <extracomment>Group title over Mirror X, Mirror Y and Swap X Y.</extracomment>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Right Click</source>
        <extracomment>Group title: the right click that a long press stands for.</extracomment>
        <translation>Clic droit</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>Mode tactile</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>Délai</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>Below the left end of the delay slider: a short delay.</extracomment>
        <translation>Vite</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>Below the right end of the delay slider: a long delay.</extracomment>
        <translation>Lent</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Window menu entry that closes the panel.</extracomment>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>&amp;Annuler la dernière modification</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora (compilé le %1)</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>À &amp;propos de Tactora...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>Aucun appareil</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>Saisissez un entier entre %1 et %2.</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>Annuler la dernière modification ?

Cela rétablit le réglage conservé le %1 et l&apos;enregistre :
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>Le réglage du contrôleur a changé pendant que la question était ouverte. Rien n&apos;a été annulé ; choisissez de nouveau Annuler la dernière modification pour voir ce qui serait rétabli.</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>É&amp;cran tactile</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>Comme le bureau l&apos;associe</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>L&apos;opération semble avoir échoué. Veuillez refaire la calibration !</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>Cela semble hors limites. Veuillez refaire la calibration !</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Impossible d&apos;écrire sur l&apos;appareil. %1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Impossible de lire depuis l&apos;appareil. %1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>Un contrôleur d&apos;écran tactile est branché, mais cet utilisateur ne peut pas l&apos;ouvrir.

Installez la règle udev fournie avec Tactora (res/70-tactora.rules), puis débranchez le contrôleur et rebranchez-le :

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

Un utilisateur qui n&apos;est pas connecté à l&apos;écran de cette machine doit aussi faire partie du groupe plugdev.</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>Un contrôleur d&apos;écran tactile est branché, mais cet utilisateur ne peut pas l&apos;ouvrir.

Un autre programme le tient peut-être ouvert pour lui seul : fermez ce programme, puis débranchez le contrôleur et rebranchez-le.</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>le réglage d&apos;avant cette modification n&apos;a pas été conservé, elle ne peut donc pas être annulée : %1</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>le contrôleur ne l&apos;a pas indiqué</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>rien à annuler : aucun réglage de ce contrôleur n&apos;a été conservé</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>le réglage conservé le %1 contient une valeur que les requêtes du contrôleur ne peuvent pas rétablir</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>rien à annuler : chaque réglage conservé est celui que le contrôleur a maintenant</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>le réglage rétabli reste dans l&apos;historique : %1</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>il n&apos;y a aucun dossier où le conserver : ni XDG_STATE_HOME ni HOME n&apos;est un chemin absolu</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>impossible de créer le dossier %1 : %2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>impossible de lire l&apos;historique %1 : %2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>l&apos;historique %1 n&apos;a pas été écrit par Tactora : %2 ; déplacez-le, et la prochaine modification en commencera un nouveau</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>impossible d&apos;écrire l&apos;historique %1 : %2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>Il n&apos;y a aucun moniteur nommé %1. La calibration se fait sur %2, où le bureau place les touchers.</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>Il n&apos;y a aucun moniteur nommé %1. Touchez l&apos;écran à calibrer.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>Le bureau répartit les touchers de l&apos;écran tactile sur les %1 moniteurs : un toucher sur %2 arrive ailleurs.

Associer l&apos;écran tactile à %2 avant la calibration ?</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>Le bureau place les touchers de l&apos;écran tactile sur %1, pas sur %2 où se fait la calibration.

Associer l&apos;écran tactile à %2 avant la calibration ?</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>L&apos;écran tactile est associé à %1 jusqu&apos;à la fin de la session. Pour le garder, mettez ceci dans %2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>L&apos;écran tactile n&apos;a pas pu être associé à %1. La calibration continue ; avant d&apos;enregistrer, la vérification montre où arrivent vos touchers.</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>Le bureau applique une calibration à lui%1 par-dessus celle du contrôleur. Une nouvelle calibration s&apos;y ajouterait et les touchers dériveraient davantage.

Réinitialiser la calibration du bureau pour cette calibration ?</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>La calibration propre au bureau n&apos;a pas pu être réinitialisée. La calibration continue ; avant d&apos;enregistrer, la vérification montre où arrivent vos touchers.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>Le bureau répartit les touchers de l&apos;écran tactile sur les deux moniteurs : un toucher sur %1 arrive ailleurs.

Associer l&apos;écran tactile à %1 avant la calibration ?</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>Touchez cet écran</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora : touchez cet écran</translation>
    </message>
</context>
</TS>
