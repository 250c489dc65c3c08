// The virtual hidraw directory behaves as the kernel's hidraw nodes do, seen through plain system
// calls: what the backend's tests over it are worth rests on this.
#include <dirent.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>

#include "device/serial_text.h"
#include "tests/support/case_name.h"
#include "tests/support/fuse_fixture.h"

namespace {

// Owns one descriptor and closes it when the scope ends, so an ASSERT that returns early leaks
// nothing. Being a local of the test body, it is closed before the fixture and its mount go. The
// -1 of a failed open is kept for the test to check and is not closed.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Skipping names with a leading dot drops "." and "..", which readdir() may return. A directory
// that cannot be opened gives an empty set, the same as one without nodes.
std::set<std::string> Listing(const std::string& path) {
  std::set<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.') names.insert(entry->d_name);
  ::closedir(dir);
  return names;
}

// A length of 8 sends just the start of the frame. True means that write() took exactly the bytes
// asked for; an error's -1 and a short count both give false.
bool WriteFrame(int fd, std::uint8_t command, std::size_t length = REPORT_BUFFER_SIZE) {
  const ReportBuffer frame = BuildCommandPacket(command);
  return ::write(fd, frame.data(), length) == static_cast<ssize_t>(length);
}

// Gives 0 both on a timeout and when poll() itself fails. POLLERR and POLLHUP can come back
// although only POLLIN is asked for, since poll() always reports them; that is why callers mask
// the result.
short PollIn(int fd, int timeoutMs) {
  pollfd waiter{fd, POLLIN, 0};
  return ::poll(&waiter, 1, timeoutMs) > 0 ? waiter.revents : 0;
}

class VirtualHidraw : public FuseTest {
 protected:
  // GTEST_SKIP in the base SetUp() returns from that function alone. Without the IsSkipped() check
  // this one would go on and dereference the directory that was never mounted.
  void SetUp() override {
    FuseTest::SetUp();
    if (IsSkipped()) return;
    directory().Add(VirtualHidrawNode::For(controller_, "hidraw0"));
  }
  // Shared with the node hidraw0, so a test can inject a fault or unplug from the controller's
  // side while it holds the node open.
  std::shared_ptr<SimController> controller_ = std::make_shared<SimController>();
};

TEST_F(VirtualHidraw, AnswersTheHidrawIoctls) {
  Fd fd(::open(PathOf("hidraw0").c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_GE(fd.get(), 0) << std::strerror(errno);

  const std::vector<std::uint8_t> expected = ControllerReportDescriptor(controller_->description());
  int size = 0;
  ASSERT_EQ(::ioctl(fd.get(), HIDIOCGRDESCSIZE, &size), 0);
  EXPECT_EQ(size, static_cast<int>(expected.size()));
  hidraw_report_descriptor descriptor{};
  // HIDIOCGRDESC copies no more than the size the caller has filled in, so the size from the first
  // ioctl has to be stored before the second.
  descriptor.size = static_cast<std::uint32_t>(size);
  ASSERT_EQ(::ioctl(fd.get(), HIDIOCGRDESC, &descriptor), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(descriptor.value, descriptor.value + size), expected);

  hidraw_devinfo info{};
  ASSERT_EQ(::ioctl(fd.get(), HIDIOCGRAWINFO, &info), 0);
  // The kernel's struct holds both ids as signed 16-bit values. Without the cast, an id of 0x8000
  // or more would compare as a negative number.
  EXPECT_EQ(static_cast<std::uint16_t>(info.vendor), CONTROLLER_VENDOR_ID);
  EXPECT_EQ(static_cast<std::uint16_t>(info.product), CONTROLLER_PRODUCT_IDS[0]);

  std::array<char, 256> uniq{};
  // The result counts the terminator: 14 characters and the zero make 15.
  EXPECT_EQ(::ioctl(fd.get(), HIDIOCGRAWUNIQ(256), uniq.data()), 15);
  EXPECT_STREQ(uniq.data(), "TC-4070-000123");
  // Cut to the caller's buffer, without the terminator, as the kernel does.
  std::array<char, 4> shortUniq{};
  EXPECT_EQ(::ioctl(fd.get(), HIDIOCGRAWUNIQ(4), shortUniq.data()), 4);
  EXPECT_EQ(std::string(shortUniq.data(), 4), "TC-4");
}

// As on kernels before 5.6, which lack the ioctl.
TEST_F(VirtualHidraw, UniqFailsWhereTheKernelLacksTheIoctl) {
  VirtualHidrawNode node = VirtualHidrawNode::For(controller_, "hidraw1");
  node.uniqIoctl = false;
  directory().Add(node);
  Fd fd(::open(PathOf("hidraw1").c_str(), O_RDWR));
  std::array<char, 256> uniq{};
  EXPECT_EQ(::ioctl(fd.get(), HIDIOCGRAWUNIQ(256), uniq.data()), -1);
  // This also catches a failed open, as an ioctl on -1 would set EBADF instead.
  EXPECT_EQ(errno, ENOTTY);
}

// The serial is the UTF-16 text the controller is given; uniq is the UTF-8 expected from the
// ioctl, without its terminator.
struct UniqCase {
  const char* name;
  std::u16string serial;
  std::string uniq;
};

class UniqOfLongSerials : public VirtualHidraw, public testing::WithParamInterface<UniqCase> {};

// usbhid keeps the serial in 64 bytes with the terminator, whole characters only; the USB device's
// own attribute keeps all of it.
TEST_P(UniqOfLongSerials, HoldsSixtyThreeBytes) {
  ControllerDescription description;
  description.serial = GetParam().serial;
  directory().Add(VirtualHidrawNode::For(std::make_shared<SimController>(description), "hidraw1"));
  Fd fd(::open(PathOf("hidraw1").c_str(), O_RDWR));
  std::array<char, 256> uniq{};
  // One more than the text for the terminator: 63 bytes of text give 64, the 62 of the edge case
  // give 63.
  EXPECT_EQ(::ioctl(fd.get(), HIDIOCGRAWUNIQ(256), uniq.data()),
            static_cast<int>(GetParam().uniq.size() + 1));
  EXPECT_EQ(uniq.data(), GetParam().uniq);
  const HidrawNodeDevices devices = directory().Source()->Devices(PathOf("hidraw1"));
  EXPECT_EQ(devices.hidUniq, GetParam().uniq);
  EXPECT_EQ(devices.usbSerial, SerialToNarrowText(GetParam().serial));
}

// 126 UTF-16 units are the most a USB string descriptor can carry: 255 bytes at most, less 2 of
// header. In the edge case the text ends at the character that does not fit; the S behind it is
// not moved up into the free byte 63.
INSTANTIATE_TEST_SUITE_P(VirtualHidraw, UniqOfLongSerials,
                         testing::Values(UniqCase{"fits", std::u16string(63, u'S'), std::string(63, 'S')},
                                         UniqCase{"longest", std::u16string(126, u'S'), std::string(63, 'S')},
                                         // The "é" would take bytes 63 and 64: it is left out whole.
                                         UniqCase{"characterAtTheEdge", std::u16string(62, u'S') + u"\u00E9S",
                                                  std::string(62, 'S')}),
                         CaseName());

TEST_F(VirtualHidraw, HandsOutOneReportPerReadWithOrWithoutBlocking) {
  Fd fd(::open(PathOf("hidraw0").c_str(), O_RDWR | O_NONBLOCK));
  ASSERT_GE(fd.get(), 0);
  std::array<std::uint8_t, 64> report{};
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), -1);
  EXPECT_EQ(errno, EAGAIN);

  // Two replies are queued before anything is read, so the reads below show both their order and
  // where one report ends.
  ASSERT_TRUE(WriteFrame(fd.get(), CMD_QUERY_PARAMETERS));
  ASSERT_TRUE(WriteFrame(fd.get(), CMD_SAVE_PARAMETERS, 8));
  EXPECT_TRUE(PollIn(fd.get(), 5000) & POLLIN);
  // A short read takes a whole report and keeps only what fits.
  EXPECT_EQ(::read(fd.get(), report.data(), 8), 8);
  EXPECT_EQ(report[1], CMD_QUERY_PARAMETERS);
  // Had the 8-byte read left the other 56 bytes queued, this read would return those instead of
  // the second reply.
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), 64);
  EXPECT_EQ(report[1], CMD_SAVE_PARAMETERS);
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), -1);
  EXPECT_EQ(errno, EAGAIN);

  // Without O_NONBLOCK the read may come before the reply is ready: it waits instead of failing
  // with EAGAIN.
  Fd blocking(::open(PathOf("hidraw0").c_str(), O_RDWR));
  ASSERT_TRUE(WriteFrame(blocking.get(), CMD_SET_SWAP_XY));
  EXPECT_EQ(::read(blocking.get(), report.data(), report.size()), 64);
  EXPECT_EQ(report[0], REPLY_HEADER);
  EXPECT_EQ(report[1], CMD_SET_SWAP_XY);
  EXPECT_EQ(controller_->frames().back().writeLength, 64u);
}

TEST_F(VirtualHidraw, PollWakesWhenALateReplyArrives) {
  Fd fd(::open(PathOf("hidraw0").c_str(), O_RDWR));
  controller_->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::SlowReply, std::chrono::milliseconds(500)});
  ASSERT_TRUE(WriteFrame(fd.get(), CMD_QUERY_PARAMETERS));
  // A timeout of 0 only looks, well within the 500 ms delay. The next poll's 10 seconds are just
  // an upper limit, as it returns once the reply is there.
  EXPECT_EQ(PollIn(fd.get(), 0), 0) << "the reply is not due yet";
  EXPECT_TRUE(PollIn(fd.get(), 10000) & POLLIN);
}

// As hidraw_read() and hidraw_poll() on a device that has gone: what was queued is still handed
// out, then reads fail with EIO and polls say POLLERR|POLLHUP.
TEST_F(VirtualHidraw, AnUnpluggedControllerFailsLikeAVanishedDevice) {
  Fd fd(::open(PathOf("hidraw0").c_str(), O_RDWR));
  ASSERT_GE(fd.get(), 0);
  ASSERT_TRUE(WriteFrame(fd.get(), CMD_QUERY_PARAMETERS));
  // The reply has to be in the queue before the unplug, or there would be nothing left to hand out
  // afterwards.
  ASSERT_TRUE(PollIn(fd.get(), 5000) & POLLIN);
  controller_->Unplug();

  EXPECT_EQ(PollIn(fd.get(), 0) & (POLLIN | POLLERR | POLLHUP), POLLIN | POLLERR | POLLHUP);
  std::array<std::uint8_t, 64> report{};
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), 64) << "queued before the unplug";
  EXPECT_EQ(report[1], CMD_QUERY_PARAMETERS);
  // With the one queued report taken, POLLIN must be gone while the error bits stay.
  EXPECT_EQ(PollIn(fd.get(), 5000) & (POLLIN | POLLERR | POLLHUP), POLLERR | POLLHUP);
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), -1);
  EXPECT_EQ(errno, EIO);
  const ReportBuffer frame = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  EXPECT_EQ(::write(fd.get(), frame.data(), frame.size()), -1);
  // Writes to the vanished device fail with ENODEV, unlike reads, which fail with EIO.
  EXPECT_EQ(errno, ENODEV);
  EXPECT_TRUE(Listing(directory().path()).empty());
  EXPECT_EQ(::open(PathOf("hidraw0").c_str(), O_RDWR), -1);
  EXPECT_EQ(errno, ENOENT);

  controller_->Replug();
  EXPECT_EQ(Listing(directory().path()), std::set<std::string>{"hidraw0"});
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), -1)
      << "an open from before the unplug stays dead";
  // Replugging brings back the name, not the old descriptor: a client has to open the node again
  // to reach the controller.
  Fd fresh(::open(PathOf("hidraw0").c_str(), O_RDWR));
  ASSERT_TRUE(WriteFrame(fresh.get(), CMD_QUERY_PARAMETERS));
  EXPECT_EQ(::read(fresh.get(), report.data(), report.size()), 64);
}

// What the link calls an empty report is, on a node, a read that fails: never one of 0 bytes.
TEST_F(VirtualHidraw, AReplyWithoutDataFailsTheReadWithEio) {
  Fd fd(::open(PathOf("hidraw0").c_str(), O_RDWR));
  controller_->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::EmptyReply});
  ASSERT_TRUE(WriteFrame(fd.get(), CMD_QUERY_PARAMETERS));
  std::array<std::uint8_t, 64> report{};
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), -1);
  EXPECT_EQ(errno, EIO);
  // EIO is also what a read gives after an unplug. A second exchange on the same descriptor tells
  // the two apart.
  ASSERT_TRUE(WriteFrame(fd.get(), CMD_SAVE_PARAMETERS, 8));
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), 64) << "the node is still there";
}

// hidraw_report_event() keeps 63 reports per open file and throws away those that find it full.
TEST_F(VirtualHidraw, EachOpenFileQueuesSixtyThreeReportsOfTheirOwnLength) {
  ControllerDescription description;
  description.touchCollectionIds = {0x01};
  auto sharing = std::make_shared<SimController>(description);
  directory().Add(VirtualHidrawNode::For(sharing, "hidraw1"));
  // O_NONBLOCK lets the read after the last queued report end in EAGAIN; a blocking one would hang
  // the test.
  Fd fd(::open(PathOf("hidraw1").c_str(), O_RDWR | O_NONBLOCK));
  ASSERT_GE(fd.get(), 0);
  sharing->TouchScreen(100);
  std::array<std::uint8_t, 64> report{};
  for (std::size_t i = 0; i < HIDRAW_QUEUE_CAPACITY; ++i) {
    // The buffer has room for 64 bytes, but the read returns the touch report's own length,
    // without padding. Its first byte is the report id set above.
    ASSERT_EQ(::read(fd.get(), report.data(), report.size()),
              static_cast<ssize_t>(TOUCH_COLLECTION_REPORT_SIZE));
    EXPECT_EQ(report[0], 0x01);
  }
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), -1);
  EXPECT_EQ(errno, EAGAIN);
}

TEST_F(VirtualHidraw, RefusesOpensAsTheNodeSays) {
  VirtualHidrawNode busy = VirtualHidrawNode::Decoy("hidraw1", 0x046D, 0xC077, {});
  busy.openError = EBUSY;
  directory().Add(busy);
  EXPECT_EQ(::open(PathOf("hidraw1").c_str(), O_RDWR), -1);
  EXPECT_EQ(errno, EBUSY);
  // An open that is refused still counts as an attempt.
  EXPECT_EQ(directory().openAttempts("hidraw1"), 1);
}

// Uses no fixture, because the test itself has to destroy the mount while a descriptor is open.
TEST(VirtualHidrawMount, UnmountsEvenWithAFileLeftOpen) {
  std::string whyNot;
  auto directory = VirtualHidrawDirectory::Mount(whyNot);
  if (!directory) GTEST_SKIP() << "this machine cannot serve a virtual hidraw node: " << whyNot;
  directory->Add(VirtualHidrawNode::Decoy("hidraw0", 0x046D, 0xC077, {}));
  Fd fd(::open(directory->PathOf("hidraw0").c_str(), O_RDWR));
  ASSERT_GE(fd.get(), 0);
  // An ordinary unmount is refused as busy while a file is open. The read below must then fail
  // rather than wait for a server that has gone.
  directory.reset();
  std::array<std::uint8_t, 64> report{};
  EXPECT_EQ(::read(fd.get(), report.data(), report.size()), -1);
}

}  // namespace
