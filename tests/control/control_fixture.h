// A simulated controller, found by discovery, reached as the setting sequences reach it.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "control/settings.h"
#include "tests/device/link_fixture.h"

class ControlFixture : public testing::Test, protected LinkFixture {
 protected:
  explicit ControlFixture(ControllerDescription description) : LinkFixture(std::move(description)) {}
  void SetUp() override {
    backend.Add(SimInterface::For(controller));
    ASSERT_TRUE(Discover());
  }
  ControllerLink Link() { return {services, slot.handle(), slot.caps()}; }
};
