// One simulated controller served as a virtual hidraw node (FUSE), for the end-to-end suite under
// wine. Prints the node's path, then takes one command a line on standard input:
//   frames         prints every frame received since the last "frames", one a line, and "end"
//   no-reply CMD   the next request with command byte CMD (hex) is taken but never answered
//   unplug-on-read the next request is taken, then the controller is pulled out
//   replug         the controller comes back
//   quit
// A frame is printed as its bytes in hex up to its last non-zero byte, and never fewer than the
// protocol's eight, so a frame and the same frame padded with zeros to a whole report read alike.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

#include "device/protocol.h"
#include "sim/controller.h"
#include "sim/fuse/virtual_hidraw.h"

namespace {

std::string FrameText(const FrameRecord& frame) {
  std::size_t end = frame.bytes.size();
  while (end > FRAME_LENGTH && frame.bytes[end - 1] == 0) --end;
  std::ostringstream text;
  for (std::size_t i = 0; i < end; ++i) {
    static const char digits[] = "0123456789ABCDEF";
    if (i) text << ' ';
    text << digits[frame.bytes[i] >> 4] << digits[frame.bytes[i] & 0xF];
  }
  return text.str();
}

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sim_node_server SERIAL\n";
    return 2;
  }
  std::string whyNot;
  auto directory = VirtualHidrawDirectory::Mount(whyNot, std::chrono::minutes(10));
  if (!directory) {
    std::cerr << "sim_node_server: " << whyNot << "\n";
    return 77;
  }
  ControllerDescription description;
  description.serial = Utf16(argv[1]);
  auto controller = std::make_shared<SimController>(description);
  VirtualHidrawNode node = VirtualHidrawNode::For(controller, "hidraw0");
  directory->Add(node);
  std::cout << directory->PathOf("hidraw0") << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "frames") {
      for (const FrameRecord& frame : controller->frames()) std::cout << FrameText(frame) << "\n";
      controller->ClearFrames();
      std::cout << "end" << std::endl;
    } else if (command == "no-reply") {
      unsigned byte = 0;
      words >> std::hex >> byte;
      controller->InjectFault(static_cast<std::uint8_t>(byte), {FaultKind::ReadTimeout, {}, {}});
    } else if (command == "unplug-on-read") {
      controller->InjectFault(std::nullopt, {FaultKind::Unplug, {}, {}});
    } else if (command == "replug") {
      controller->Replug();
      directory->Add(node);
    } else if (command == "quit") {
      break;
    }
  }
  return 0;
}
