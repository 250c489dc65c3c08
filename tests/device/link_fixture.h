// A simulated controller behind the link, on virtual time, with every message recorded.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/link.h"
#include "sim/fake_clock.h"
#include "sim/sim_backend.h"
#include "tests/support/recorded_message.h"

// Output reports of 33 bytes: a frame's write length then shows whether it took the collection's
// length or was one of the fixed eight-byte commands.
constexpr std::uint16_t THIRTY_THREE_BYTES = 33;
inline ControllerDescription WithOutputReportLength(std::uint16_t length,
                                                    ControllerDescription description = {}) {
  description.outputReportLength = length;
  return description;
}

class LinkFixture {
 public:
  explicit LinkFixture(ControllerDescription description = {})
      : controller(std::make_shared<SimController>(std::move(description), clock)) {
    services.clock = &clock;
    services.showMessage = Recorder();
  }

  MessageSink Recorder() {
    return [this](const std::string& text, MessageIcon icon) { messages.push_back({text, icon}); };
  }

  bool Discover() {
    return FindAndOpenDevice(
        backend, slot, [this] { return ++registrations, registrationSucceeds; }, Recorder());
  }

  // Every frame the controller took: its first eight bytes and its write length, "5A 50 ... AA /33".
  std::vector<std::string> Frames() const {
    std::vector<std::string> sent;
    for (const FrameRecord& frame : controller->frames())
      sent.push_back(frame.Hex8() + " /" + std::to_string(frame.writeLength));
    return sent;
  }

  FakeClock clock;
  std::shared_ptr<SimController> controller;
  SimBackend backend;
  DeviceSlot slot;
  LinkServices services;
  std::vector<RecordedMessage> messages;
  int registrations = 0;
  bool registrationSucceeds = true;
};
