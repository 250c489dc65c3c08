<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>© The Tactora authors</source>
        <extracomment>The copyright line; keep the sign before it.</extracomment>
        <translation>© Tactora 저자</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>About Tactora</source>
        <translation>Tactora 정보</translation>
    </message>
    <message>
        <source>Tactora, Version %1</source>
        <extracomment>%1 is the version number, such as 1.1.0.1.</extracomment>
        <translation>Tactora 버전 %1</translation>
    </message>
    <message>
        <source>Build on %1</source>
        <extracomment>%1 is the date and time the program was built.</extracomment>
        <translation>빌드 %1</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>The touch landed %1 from the centre target. Save keeps this calibration.</source>
        <extracomment>%1 is the distance, such as &quot;12 px (3.4 mm)&quot;.</extracomment>
        <translation>터치가 가운데 표적에서 %1 떨어졌습니다. 저장하면 이 보정을 유지합니다.</translation>
    </message>
    <message>
        <source>Target %1 moved during sampling: consider Exit and a new calibration.</source>
        <extracomment>%1 is the number of the target, 1 to 4; Exit is the button that leaves the calibration.</extracomment>
        <translation>측정 중에 표적 %1이(가) 움직였습니다. 종료하고 다시 보정하세요.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that leaves the calibration without saving.</extracomment>
        <translation>종료(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <extracomment>Button that keeps the calibration in the controller.</extracomment>
        <translation>저장(&amp;S)</translation>
    </message>
    <message>
        <source>Tactora Calibration</source>
        <translation>Tactora 보정</translation>
    </message>
    <message>
        <source>Please touch the center of each cross as it appears</source>
        <extracomment>The first instruction, above the screen&apos;s middle; the crosses mark the targets.</extracomment>
        <translation>십자가 나타나면 그 중심을 터치하세요</translation>
    </message>
    <message>
        <source>Hold the touch until the circle changes to green</source>
        <extracomment>The second instruction, below the screen&apos;s middle; the circle turns green once the target is taken.</extracomment>
        <translation>원이 녹색으로 바뀔 때까지 계속 터치하세요</translation>
    </message>
    <message>
        <source>Do you want to save the result ? ( %1 )</source>
        <extracomment>%1 counts down the seconds before the result is put back unsaved.</extracomment>
        <translation>결과를 저장하시겠습니까? ( %1 )</translation>
    </message>
    <message>
        <source>No touch for a while: leaving calibration in %1</source>
        <extracomment>%1 counts down the seconds before a calibration nobody touches is left.</extracomment>
        <translation>한동안 터치가 없습니다: %1초 후 보정을 끝냅니다</translation>
    </message>
    <message>
        <source>Touch the centre target to check</source>
        <extracomment>Asks for a touch on the target in the screen&apos;s centre, to check the result before saving it.</extracomment>
        <translation>확인하려면 가운데 표적을 터치하세요</translation>
    </message>
</context>
<context>
    <name>CTactoraDlg</name>
    <message>
        <source>Demo mode: the controller is simulated</source>
        <translation>데모 모드: 컨트롤러는 모의입니다</translation>
    </message>
    <message>
        <source>&amp;Unplug controller</source>
        <translation>컨트롤러 분리(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Plug controller in</source>
        <translation>컨트롤러 연결(&amp;P)</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device.</source>
        <translation>장치 정보를 가져올 수 없습니다.</translation>
    </message>
    <message>
        <source>Can&apos;t get the information of the device !</source>
        <translation>장치 정보를 가져올 수 없습니다 !</translation>
    </message>
    <message>
        <source>Mouse</source>
        <extracomment>Touch mode: the controller acts as a mouse.</extracomment>
        <translation>마우스</translation>
    </message>
    <message>
        <source>Touch Screen</source>
        <extracomment>Touch mode: the controller acts as a touch screen.</extracomment>
        <translation>터치스크린</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Touch mode: the controller chooses between mouse and touch screen by itself.</extracomment>
        <translation>자동</translation>
    </message>
    <message>
        <source> Enable Right Click</source>
        <extracomment>Check box; keep the leading space. A long press stands for a right click.</extracomment>
        <translation> 오른쪽 클릭 사용</translation>
    </message>
    <message>
        <source> Mirror X</source>
        <extracomment>Check box; keep the leading space. Mirrors the horizontal axis of the touch screen.</extracomment>
        <translation> X 반전</translation>
    </message>
    <message>
        <source> Mirror Y</source>
        <extracomment>Check box; keep the leading space. Mirrors the vertical axis of the touch screen.</extracomment>
        <translation> Y 반전</translation>
    </message>
    <message>
        <source> Swap X Y</source>
        <extracomment>Check box; keep the leading space. Swaps the X and Y axes of the touch screen.</extracomment>
        <translation> X Y 바꾸기</translation>
    </message>
    <message>
        <source>Calibration</source>
        <extracomment>Button (and group title) that starts the calibration.</extracomment>
        <translation>보정</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: puts the controller&apos;s calibration back to the factory&apos;s.</extracomment>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Device Info</source>
        <extracomment>Group title over the controller&apos;s serial number.</extracomment>
        <translation>장치 정보</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <extracomment>Group title over Mirror X, Mirror Y and Swap X Y.</extracomment>
        <translation>좌표</translation>
    </message>
    <message>
        <source>Right Click</source>
        <extracomment>Group title: the right click that a long press stands for.</extracomment>
        <translation>오른쪽 클릭</translation>
    </message>
    <message>
        <source>Touch Mode</source>
        <extracomment>Group title over Mouse, Touch Screen and Auto.</extracomment>
        <translation>터치 모드</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <extracomment>How long a press is held before it counts as a right click.</extracomment>
        <translation>지연 시간</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>Below the left end of the delay slider: a short delay.</extracomment>
        <translation>빠름</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>Below the right end of the delay slider: a long delay.</extracomment>
        <translation>느림</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <extracomment>Window menu entry that closes the panel.</extracomment>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Undo last change</source>
        <extracomment>Window menu entry: puts back the controller&apos;s setting from before the last saved change.</extracomment>
        <translation>마지막 변경 취소(&amp;U)</translation>
    </message>
    <message>
        <source>Tactora (Build on %1)</source>
        <extracomment>The window title; %1 is the date and time the program was built.</extracomment>
        <translation>Tactora (빌드 %1)</translation>
    </message>
    <message>
        <source>&amp;About Tactora...</source>
        <translation>Tactora 정보(&amp;A)...</translation>
    </message>
    <message>
        <source>No device</source>
        <translation>장치 없음</translation>
    </message>
    <message>
        <source>Enter an integer between %1 and %2.</source>
        <translation>%1에서 %2 사이의 정수를 입력하세요.</translation>
    </message>
    <message>
        <source>Undo the last change?

This puts back the setting kept at %1 and saves it:
</source>
        <extracomment>%1 is the date and time the setting was kept; the changes follow, one a line, in English.</extracomment>
        <translation>마지막 변경을 취소하시겠습니까?

%1에 보관한 설정을 되돌리고 저장합니다:
</translation>
    </message>
    <message>
        <source>The controller&apos;s setting changed while the question was open. Nothing was undone; choose Undo last change again to see what it would put back.</source>
        <translation>질문이 열려 있는 동안 컨트롤러 설정이 바뀌었습니다. 아무것도 취소하지 않았습니다. 무엇이 되돌려지는지 보려면 마지막 변경 취소를 다시 선택하세요.</translation>
    </message>
    <message>
        <source>&amp;Touch screen</source>
        <translation>터치스크린(&amp;T)</translation>
    </message>
    <message>
        <source>As the desktop maps it</source>
        <translation>데스크톱이 연결한 대로</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>It seems operation failed, Please redo the calibration !</source>
        <translation>작업이 실패한 것 같습니다. 보정을 다시 하세요!</translation>
    </message>
    <message>
        <source>It seems out of range, Please redo the calibration !</source>
        <translation>범위를 벗어난 것 같습니다. 보정을 다시 하세요!</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>실패</translation>
    </message>
    <message>
        <source>Can&apos;t write to the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>장치에 쓸 수 없습니다. %1</translation>
    </message>
    <message>
        <source>Can&apos;t read from the device. %1</source>
        <extracomment>%1 is the name of the failure, in quotes; keep it as it is.</extracomment>
        <translation>장치에서 읽을 수 없습니다. %1</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the controller and plug it in again:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

A user who is not logged in at this machine&apos;s own screen must also be in the plugdev group.</source>
        <translation>터치스크린 컨트롤러가 연결되어 있지만 이 사용자는 열 수 없습니다.

Tactora와 함께 제공되는 udev 규칙(res/70-tactora.rules)을 설치한 다음 컨트롤러를 뽑았다가 다시 꽂으세요:

sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/
sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw --action=change

이 컴퓨터의 화면에서 로그인하지 않은 사용자는 plugdev 그룹에도 속해야 합니다.</translation>
    </message>
    <message>
        <source>A touch-screen controller is attached, but this user may not open it.

Another program may be holding it open for itself: close that program, then unplug the controller and plug it in again.</source>
        <translation>터치스크린 컨트롤러가 연결되어 있지만 이 사용자는 열 수 없습니다.

다른 프로그램이 독점으로 열어 두었을 수 있습니다. 그 프로그램을 닫은 다음 컨트롤러를 뽑았다가 다시 꽂으세요.</translation>
    </message>
    <message>
        <source>the setting before this change was not kept, so it cannot be undone: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>이 변경 전의 설정을 보관하지 못해 취소할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>the controller did not report it</source>
        <translation>컨트롤러가 알려 주지 않았습니다</translation>
    </message>
    <message>
        <source>nothing to undo: no setting of this controller was kept</source>
        <translation>취소할 것이 없습니다: 이 컨트롤러의 설정은 보관되지 않았습니다</translation>
    </message>
    <message>
        <source>the setting kept at %1 holds a word that the controller&apos;s requests cannot carry back</source>
        <extracomment>%1 is the date and time the setting was kept.</extracomment>
        <translation>%1에 보관한 설정에는 컨트롤러 요청으로 되돌릴 수 없는 값이 있습니다</translation>
    </message>
    <message>
        <source>nothing to undo: every kept setting is the one the controller holds now</source>
        <translation>취소할 것이 없습니다: 보관한 설정이 모두 컨트롤러의 현재 설정과 같습니다</translation>
    </message>
    <message>
        <source>the setting put back stays in the history: %1</source>
        <extracomment>%1 is why, in words of its own.</extracomment>
        <translation>되돌린 설정은 기록에 남습니다: %1</translation>
    </message>
    <message>
        <source>there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path</source>
        <translation>보관할 폴더가 없습니다: XDG_STATE_HOME과 HOME 모두 절대 경로가 아닙니다</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason, in English.</extracomment>
        <translation>%1 폴더를 만들 수 없습니다: %2</translation>
    </message>
    <message>
        <source>cannot read the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>기록 %1을(를) 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one</source>
        <extracomment>%1 is a file, %2 what is wrong with it, in English.</extracomment>
        <translation>기록 %1은(는) Tactora가 쓴 것이 아닙니다: %2. 옮기면 다음 변경 때 새로 만듭니다</translation>
    </message>
    <message>
        <source>cannot write the history %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason, in English.</extracomment>
        <translation>기록 %1에 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>There is no monitor named %1. The calibration runs on %2, where the desktop puts the touches.</source>
        <translation>%1(이)라는 모니터가 없습니다. 데스크톱이 터치를 보내는 %2에서 보정합니다.</translation>
    </message>
    <message>
        <source>There is no monitor named %1. Touch the screen you want to calibrate.</source>
        <translation>%1(이)라는 모니터가 없습니다. 보정할 화면을 터치하세요.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over all %1 monitors, so a touch on %2 lands somewhere else.

Map the touch screen to %2 before the calibration?</source>
        <extracomment>%1 is how many monitors there are, three or more.</extracomment>
        <translation>데스크톱이 터치스크린의 터치를 모니터 %1대 전체에 펼치므로 %2의 터치가 다른 곳에 찍힙니다.

보정하기 전에 터치스크린을 %2에 연결하시겠습니까?</translation>
    </message>
    <message>
        <source>The desktop puts the touch screen&apos;s touches on %1, not on %2 where the calibration runs.

Map the touch screen to %2 before the calibration?</source>
        <translation>데스크톱이 터치스크린의 터치를 보정하는 %2가 아니라 %1에 보냅니다.

보정하기 전에 터치스크린을 %2에 연결하시겠습니까?</translation>
    </message>
    <message>
        <source>The touch screen is mapped to %1 until you log out. To keep it, put this in %2</source>
        <extracomment>%2 is where the mapping is kept, and what to put there, in English.</extracomment>
        <translation>터치스크린은 로그아웃할 때까지 %1에 연결됩니다. 유지하려면 다음 파일에 이 내용을 넣으세요: %2</translation>
    </message>
    <message>
        <source>The touch screen could not be mapped to %1. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>터치스크린을 %1에 연결하지 못했습니다. 보정은 계속됩니다. 저장하기 전에 확인에서 터치가 어디에 찍히는지 보여 줍니다.</translation>
    </message>
    <message>
        <source>The desktop applies a calibration of its own%1 on top of the controller&apos;s. A new calibration would add to it, and touches would drift further.

Reset the desktop&apos;s calibration for this calibration?</source>
        <extracomment>%1 is empty, or what holds the desktop&apos;s calibration in parentheses, after a space: &quot; (libinput Calibration Matrix)&quot;.</extracomment>
        <translation>데스크톱이 컨트롤러의 보정 위에 자체 보정%1을(를) 적용합니다. 새 보정이 여기에 더해져 터치가 더 어긋납니다.

이번 보정을 위해 데스크톱의 보정을 초기화하시겠습니까?</translation>
    </message>
    <message>
        <source>The desktop&apos;s own calibration could not be reset. The calibration goes on; before you save, the check shows where your touches land.</source>
        <translation>데스크톱 자체 보정을 초기화하지 못했습니다. 보정은 계속됩니다. 저장하기 전에 확인에서 터치가 어디에 찍히는지 보여 줍니다.</translation>
    </message>
    <message>
        <source>The desktop spreads the touch screen&apos;s touches over both monitors, so a touch on %1 lands somewhere else.

Map the touch screen to %1 before the calibration?</source>
        <translation>데스크톱이 터치스크린의 터치를 두 모니터 전체에 펼치므로 %1의 터치가 다른 곳에 찍힙니다.

보정하기 전에 터치스크린을 %1에 연결하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>TouchThisScreen</name>
    <message>
        <source>Touch this screen</source>
        <translation>이 화면을 터치하세요</translation>
    </message>
    <message>
        <source>Tactora: Touch this screen</source>
        <translation>Tactora: 이 화면을 터치하세요</translation>
    </message>
</context>
</TS>
