// The in-process backend: simulated controllers placed among decoy interfaces, so that every rule
// of discovery can be exercised without hardware.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "device/hid_transport.h"
#include "sim/controller.h"

// One HID interface as enumeration sees it. With a controller it is that controller's collection;
// without, a decoy with the identity given here.
struct SimInterface {
  std::string path;
  std::shared_ptr<SimController> controller;
  HidAttributes attributes;
  HidCaps caps;
  bool pathReadable = true;
  std::error_code openError;  // when set, every open fails with it
  bool attributesReadable = true;
  bool capsReadable = true;

  static SimInterface For(std::shared_ptr<SimController> controller, std::string path = {});
  static SimInterface Decoy(std::uint16_t vendorId, std::uint16_t productId, std::uint16_t usagePage = 0x0001,
                            std::uint16_t usage = 0x0002);
};

class SimBackend final : public HidBackend {
 public:
  SimBackend& Add(SimInterface interface);
  void SetEnumerationFails(bool fails) { enumerationFails_ = fails; }
  int openCount() const { return openCount_; }

  std::unique_ptr<HidInterfaceList> Enumerate() override;
  OpenOutcome Open(const std::string& path) override;

 private:
  std::vector<SimInterface> interfaces_;
  std::unordered_map<std::string, std::size_t> byPath_;  // discovery opens every candidate by path
  bool enumerationFails_ = false;
  std::atomic<int> openCount_{0};
};
