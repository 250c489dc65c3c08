<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Tactora yazarları</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>Tactora hakkında</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora, sürüm %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>Derleme %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>Dokunma orta hedeften %1 uzağa düştü. Kaydet bu kalibrasyonu korur.</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>Hedef %1 örnekleme sırasında kaydı: Çıkış yapıp yeni bir kalibrasyon düşünün.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>Çı&amp;kış</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>&amp;Kaydet</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Tactora kalibrasyonu</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>Her artı göründüğünde ortasına dokunun</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>Daire yeşile dönene kadar dokunmayı sürdürün</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>Sonuç kaydedilsin mi? ( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>Bir süredir dokunma yok: kalibrasyondan %1 içinde çıkılıyor</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>Denetlemek için orta hedefe dokunun</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>Tanıtım kipi: denetleyici benzetilmiş</translation>
    </message>
    <message>
        <source>&amp;Unplug controller</source>
        <translation>Denetleyiciyi &amp;çıkar</translation>
    </message>
    <message>
        <source>&amp;Plug controller in</source>
        <translation>Denetleyiciyi &amp;tak</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device.</source>
        <translation>Aygıt bilgisi alınamıyor.</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>Aygıt bilgisi alınamıyor !</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>Fare</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>Dokunmatik</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>Oto</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> Sağ tık açık</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> X yansıt</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Y yansıt</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> XY değiştir</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>Kalibrasyon</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>Device Info</source>
        <extracomment>Group title over the controller&apos;s serial number.</extracomment>
        <translation>Aygıt</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <extracomment>Group title over Mirror X, Mirror Y and Swap X Y.</extracomment>
        <translation>Koordinat</translation>
    </message>
    <message>
        <source>Right Click</source>
        <extracomment>Group title: the right click that a long press stands for.</extracomment>
        <translation>Sağ tık</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>Dokunma kipi</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>Gecikme</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>Below the left end of the delay slider: a short delay.</extracomment>
        <translation>Kısa</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>Below the right end of the delay slider: a long delay.</extracomment>
        <translation>Uzun</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Window menu entry that closes the panel.</extracomment>
        <translation>&amp;Kapat</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>Son değişikliği &amp;geri al</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora (derleme %1)</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>Tactora &amp;hakkında...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>Aygıt yok</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>%1 ile %2 arasında bir tam sayı girin.</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>Son değişiklik geri alınsın mı?

Bu, %1 tarihinde saklanan ayarı geri koyar ve kaydeder:
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>Soru açıkken denetleyicinin ayarı değişti. Hiçbir şey geri alınmadı; neyin geri konacağını görmek için Son değişikliği geri al komutunu yeniden seçin.</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>&amp;Dokunmatik ekran</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>Masaüstünün eşlediği gibi</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>İşlem başarısız görünüyor. Lütfen kalibrasyonu yineleyin!</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>Aralık dışında görünüyor. Lütfen kalibrasyonu yineleyin!</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Başarısız</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Aygıta yazılamıyor. %1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>Aygıttan okunamıyor. %1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>Bir dokunmatik ekran denetleyicisi takılı, ancak bu kullanıcı onu açamaz.

Tactora ile gelen udev kuralını (res/70-tactora.rules) kurun, ardından denetleyiciyi çıkarıp yeniden takın:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

Bu makinenin kendi ekranında oturum açmamış bir kullanıcının plugdev grubunda da olması gerekir.</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>Bir dokunmatik ekran denetleyicisi takılı, ancak bu kullanıcı onu açamaz.

Başka bir program onu yalnızca kendisi için açık tutuyor olabilir: o programı kapatın, ardından denetleyiciyi çıkarıp yeniden takın.</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>bu değişiklikten önceki ayar saklanmadı, bu yüzden geri alınamaz: %1</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>denetleyici onu bildirmedi</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>geri alınacak bir şey yok: bu denetleyicinin hiçbir ayarı saklanmadı</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>%1 tarihinde saklanan ayar, denetleyici isteklerinin geri taşıyamayacağı bir değer içeriyor</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>geri alınacak bir şey yok: saklanan her ayar denetleyicinin şu anki ayarı</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>geri konan ayar geçmişte kalıyor: %1</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>saklanacak klasör yok: ne XDG_STATE_HOME ne de HOME mutlak bir yol</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>%1 klasörü oluşturulamıyor: %2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>%1 geçmişi okunamıyor: %2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>%1 geçmişini Tactora yazmadı: %2; onu taşıyın, sonraki değişiklik yenisini başlatır</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>%1 geçmişi yazılamıyor: %2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>%1 adında bir monitör yok. Kalibrasyon, masaüstünün dokunmaları koyduğu %2 üzerinde yapılır.</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>%1 adında bir monitör yok. Kalibre etmek istediğiniz ekrana dokunun.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>Masaüstü, dokunmatik ekranın dokunmalarını %1 monitörün tümüne yayıyor, bu yüzden %2 üzerindeki bir dokunma başka yere düşüyor.

Kalibrasyondan önce dokunmatik ekran %2 ile eşlensin mi?</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>Masaüstü, dokunmatik ekranın dokunmalarını kalibrasyonun yapıldığı %2 yerine %1 üzerine koyuyor.

Kalibrasyondan önce dokunmatik ekran %2 ile eşlensin mi?</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>Dokunmatik ekran, oturumu kapatana kadar %1 ile eşlendi. Korumak için bunu şuraya koyun: %2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Dokunmatik ekran %1 ile eşlenemedi. Kalibrasyon sürüyor; kaydetmeden önce denetim dokunmalarınızın nereye düştüğünü gösterir.</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>Masaüstü, denetleyicininkinin üstüne kendi kalibrasyonunu%1 uyguluyor. Yeni bir kalibrasyon ona eklenir ve dokunmalar daha da kayar.

Bu kalibrasyon için masaüstünün kalibrasyonu sıfırlansın mı?</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>Masaüstünün kendi kalibrasyonu sıfırlanamadı. Kalibrasyon sürüyor; kaydetmeden önce denetim dokunmalarınızın nereye düştüğünü gösterir.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>Masaüstü, dokunmatik ekranın dokunmalarını iki monitöre yayıyor, bu yüzden %1 üzerindeki bir dokunma başka yere düşüyor.

Kalibrasyondan önce dokunmatik ekran %1 ile eşlensin mi?</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>Bu ekrana dokunun</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora: Bu ekrana dokunun</translation>
    </message>
</context>
</TS>
