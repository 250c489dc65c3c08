// The machine's controllers, as a test's backend has them, handed to tactoractl as its own: the
// command line owns the backend it is given, the test keeps its own to look at afterwards.
#pragma once

#include <memory>
#include <string>

#include "device/hid_transport.h"

class BorrowedBackend final : public HidBackend {
 public:
  explicit BorrowedBackend(HidBackend& backend) : backend_(backend) {}
  std::unique_ptr<HidInterfaceList> Enumerate() override { return backend_.Enumerate(); }
  OpenOutcome Open(const std::string& path) override { return backend_.Open(path); }

 private:
  HidBackend& backend_;
};
