// The link over the real hidraw backend, against a fresh FUSE-served directory of virtual nodes, on
// real time, with every message recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/link.h"
#include "device/linux/hidraw_backend.h"
#include "tests/support/fuse_fixture.h"

// Tests add virtual nodes to the directory, then call Discover(), which fills slot_; Send() and
// Query() use that slot's handle and caps, so they need a successful discovery first. Messages
// from discovery and requests gather in messages_, which is not cleared between calls.
class HidrawLink : public FuseTest {
 protected:
  void SetUp() override {
    FuseTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be checked
    // before directory() is used.
    if (IsSkipped()) return;
    backend_ = MakeHidrawBackend(directory().Source());
  }

  bool Discover() {
    return FindAndOpenDevice(
        *backend_, slot_, [] { return true; }, Recorder());
  }
  MessageSink Recorder() {
    return [this](const std::string& text, MessageIcon) { messages_.push_back(text); };
  }
  LinkServices Services() {
    LinkServices services;
    services.showMessage = Recorder();
    return services;
  }
  bool Send(const ReportBuffer& request) {
    // The reply is dropped here; the caller learns only whether the request succeeded.
    ReportBuffer reply{};
    return SendRequest(Services(), slot_.handle(), slot_.caps(), request, reply);
  }
  bool Query(ReportBuffer& reply) {
    return SendRequest(Services(), slot_.handle(), slot_.caps(), BuildCommandPacket(CMD_QUERY_PARAMETERS),
                       reply);
  }

  std::shared_ptr<SimController> NewController(std::u16string serial = u"TC-4070-000123") {
    ControllerDescription description;
    description.serial = std::move(serial);
    return std::make_shared<SimController>(description);
  }

  // Declared before slot_, so it is destroyed after it.
  std::unique_ptr<HidBackend> backend_;
  DeviceSlot slot_;
  std::vector<std::string> messages_;
};
