// Mounts a fresh virtual hidraw directory for each test and unmounts it afterwards, pass or fail.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim/fuse/virtual_hidraw.h"

class FuseTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    directory_ = VirtualHidrawDirectory::Mount(whyNot);
    if (!directory_) GTEST_SKIP() << "this machine cannot serve a virtual hidraw node: " << whyNot;
  }

  VirtualHidrawDirectory& directory() { return *directory_; }
  std::string PathOf(const std::string& name) const { return directory_->PathOf(name); }

  std::unique_ptr<VirtualHidrawDirectory> directory_;
};
