/*
 * Builds the panel over a simulated controller and turns the traffic between them into text that
 * tests can compare. BuildPanel wires up the objects, CreatePanel also shows the window, and
 * StartPanel also runs the initialisation, so a test enters at the stage it needs. Frames and Sent
 * write a frame in the same format, which lets logged and expected frames be compared as plain
 * strings.
 */
#include "tests/panel/panel_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "panel/control_sets.h"

ControllerDescription FullController() {
  ControllerDescription description;
  description.serial = u"TC-4070-000123";
  description.outputReportLength = TEST_OUTPUT_REPORT_LENGTH;
  // The values are positional, so their order must follow the fields of the parameter block.
  description.parameters = {DEFAULT_AXIS_SCALE,      0, 0, 0, DEFAULT_AXIS_SCALE, 0, 0,
                            TOUCH_MODE_TOUCH_SCREEN, 0};
  return description;
}

std::string Sent(const ReportBuffer& frame, std::size_t writeLength) {
  FrameRecord record{{frame.begin(), frame.begin() + FRAME_LENGTH}, writeLength};
  return record.Hex8() + " /" + std::to_string(writeLength);
}

std::string Sent(std::uint8_t command, std::uint8_t d0, std::uint8_t d1, std::uint8_t d2, std::uint8_t d3,
                 std::uint8_t d4) {
  const std::size_t length = command == CMD_SAVE_PARAMETERS ? 8 : TEST_OUTPUT_REPORT_LENGTH;
  return Sent(BuildCommandPacket(command, d0, d1, d2, d3, d4), length);
}

int FrameLineY(const QImage& panel, const QWidget& box) {
  const int x = box.x() + box.width() * 3 / 4;
  // The top row of the box is level with the upper half of the title, above the frame, so in this
  // column it shows plain background.
  const QRgb background = panel.pixel(x, box.y());
  for (int y = box.y() + 1; y <= box.geometry().bottom(); ++y) {
    if (panel.pixel(x, y) != background) return y;
  }
  return -1;
}

// The eighth byte is the sum of the first seven, modulo 256: 5A + 50 = AA here, and 5A + 70 = CA
// for the save.
const std::string QUERY = "5A 50 00 00 00 00 00 AA /33";
const std::string SAVE = "5A 70 00 00 00 00 00 CA /8";

// The flag is global and outlives a panel, so it is cleared before and after each test.
PanelTest::PanelTest() { g_bConnected = 0; }

PanelTest::~PanelTest() { g_bConnected = 0; }

void PanelTest::BuildPanel(const ControllerDescription& description) {
  controller_ = std::make_shared<SimController>(description, clock_);
  backend_.Add(SimInterface::Decoy(0x1D50, 0x6089)).Add(SimInterface::For(controller_));
  // The callback reads registrationSucceeds_ when it is called, so a test can change it after the
  // panel is built.
  panel_ = std::make_unique<CTactoraDlg>(
      backend_,
      [this] {
        ++registrations_;
        return registrationSucceeds_;
      },
      clock_);
}

void PanelTest::CreatePanel(const ControllerDescription& description) {
  BuildPanel(description);
  panel_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
}

void PanelTest::StartPanel(const ControllerDescription& description) {
  CreatePanel(description);
  panel_->OnInitDialog();
}

std::vector<std::string> PanelTest::Frames() const {
  std::vector<std::string> frames;
  for (const FrameRecord& frame : controller_->frames())
    frames.push_back(frame.Hex8() + " /" + std::to_string(frame.writeLength));
  return frames;
}

std::vector<int> PanelTest::EnabledDeviceControls() const {
  std::vector<int> enabled;
  for (int id : DEVICE_CONTROLS) {
    if (Control(id)->isEnabled()) enabled.push_back(id);
  }
  // Sorted so that expectations do not depend on the order of DEVICE_CONTROLS.
  std::sort(enabled.begin(), enabled.end());
  return enabled;
}

void PanelTest::Click(int id) {
  QWidget* control = Control(id);
  QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
}

QWidget* PanelTest::RightClickAt(QPoint where) {
  QWidget* shown = nullptr;
  // Runs inside the menu's own loop when one opens, or right after the click when none does.
  QTimer::singleShot(0, [&shown] {
    shown = QApplication::activePopupWidget();
    if (shown) shown->close();
  });
  QTest::mouseClick(panel_->windowHandle(), Qt::RightButton, {}, where);
  // If no menu opened, this runs the pending timer before the local it writes to goes away.
  QCoreApplication::processEvents();
  return shown;
}
