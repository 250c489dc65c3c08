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

  FakeClock clock;
  std::shared_ptr<SimController> controller;
  SimBackend backend;
  DeviceSlot slot;
  LinkServices services;
  std::vector<RecordedMessage> messages;
  int registrations = 0;
  bool registrationSucceeds = true;
};
