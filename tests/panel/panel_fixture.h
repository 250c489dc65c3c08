// A panel over a simulated controller on virtual time, with message boxes recorded. The controller
// sits behind a decoy and takes 33-byte output reports, so every write length shows whether it
// came from the collection's capabilities or was one of the fixed eight-byte commands.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <memory>
#include <string>
#include <vector>

#include "panel/control_ids.h"
#include "panel/tactora_dlg.h"
#include "sim/controller.h"
#include "sim/fake_clock.h"
#include "sim/sim_backend.h"
#include "tests/support/message_recorder.h"

constexpr std::uint16_t TEST_OUTPUT_REPORT_LENGTH = 33;

// Right click off, no mirroring, Touch Screen, serial of a fully featured controller.
ControllerDescription FullController();

// "5A 50 00 00 00 00 00 AA /33": the first eight bytes and the write length.
std::string Sent(const ReportBuffer& frame, std::size_t writeLength);
// A frame as the panel writes it: with the collection's length, or eight bytes for a save.
std::string Sent(std::uint8_t command, std::uint8_t d0 = 0, std::uint8_t d1 = 0, std::uint8_t d2 = 0,
                 std::uint8_t d3 = 0, std::uint8_t d4 = 0);
extern const std::string QUERY;
extern const std::string SAVE;

// Where a group box's frame line runs across an image of the whole panel: the first row, down a
// column clear of the title, that differs from the background above the box; -1 for none.
int FrameLineY(const QImage& panel, const QWidget& box);

class PanelTest : public testing::Test {
 public:
  PanelTest();
  ~PanelTest() override;

  // Creates the panel over `description`'s controller, shows it and runs its initialisation.
  void StartPanel(const ControllerDescription& description = FullController());
  // Creates the panel and shows it, without initialising it.
  void CreatePanel(const ControllerDescription& description = FullController());
  // Creates the panel and leaves it hidden, as start-up finds it.
  void BuildPanel(const ControllerDescription& description = FullController());

  std::vector<std::string> Frames() const;
  QWidget* Control(int id) const { return panel_->GetDlgItem(id); }
  QAbstractButton* Button(int id) const { return qobject_cast<QAbstractButton*>(Control(id)); }
  QString Text(int id) const { return qobject_cast<QLabel*>(Control(id))->text(); }
  QSlider* Slider() const { return panel_->m_sliderDelay; }
  // The identifiers of the 13 device controls that are enabled, in ascending order.
  std::vector<int> EnabledDeviceControls() const;
  // A real mouse click in the middle of the control.
  void Click(int id);
  // A right click at `where` in the panel, delivered through its window as the window system does;
  // returns the popup it opened, closed again, or null.
  QWidget* RightClickAt(QPoint where);

  FakeClock clock_;
  std::shared_ptr<SimController> controller_;
  SimBackend backend_;
  MessageRecorder recorder_;
  int registrations_ = 0;
  bool registrationSucceeds_ = true;
  std::unique_ptr<CTactoraDlg> panel_;
};
