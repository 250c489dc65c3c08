// Shows what discovery finds among a simulated controller and its decoys.
#include <cstdio>

#include "device/link.h"
#include "sim/sim_backend.h"

int main() {
  auto controller = std::make_shared<SimController>();
  SimBackend backend;
  // The second decoy carries the vendor and product id constants of a real controller, so
  // discovery has to look past the ids to tell it from the last interface.
  backend.Add(SimInterface::Decoy(0x046D, 0xC077))
      .Add(SimInterface::Decoy(CONTROLLER_VENDOR_ID, CONTROLLER_PRODUCT_IDS[0], 0xFF00, 0x0001))
      .Add(SimInterface::For(controller));
  DeviceSlot slot;
  const MessageSink print = [](const std::string& text, MessageIcon) { std::printf("message: %s\n", text.c_str()); };
  if (!FindAndOpenDevice(backend, slot, [] { return true; }, print)) {
    std::printf("No device\n");
    return 1;
  }
  const HidCaps caps = slot.caps();
  std::printf("controller found: usage page %04X usage %04X output report %u bytes\n", caps.usagePage, caps.usage,
              caps.outputReportByteLength);
  std::printf("serial: %s\n", ReadSerialNumber(slot.handle()).value_or("").c_str());
  // A failed exchange, or a reply that does not decode, only leaves out the parameter line: the
  // exit status is 1 solely when no device was found.
  ReportBuffer reply{};
  if (Transact({&SystemClock(), print}, slot.handle(), BuildCommandPacket(CMD_QUERY_PARAMETERS),
               CommandWriteLength(CMD_QUERY_PARAMETERS, caps.outputReportByteLength), reply)) {
    // The block is optional, so it is tested before its scales are read.
    const auto block = DecodeParameterBlock(reply);
    if (block) std::printf("x scale %u, y scale %u, touch mode %u\n", block->xScale, block->yScale, block->touchMode);
  }
  return 0;
}
