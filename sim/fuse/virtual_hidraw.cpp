// Answers FUSE callbacks for a directory of hidraw-like files from one Server, which Mount passes
// to fuse_new and each callback fetches back from the context. Open turns a present node into an
// OpenFile under a numeric handle; later calls look the handle up under the server's mutex, and
// reads and writes let go of it before a transfer that may wait. One thread wakes pollers, and a
// watchdog aborts the process if the mount outlives its lifetime. The destructor stops the
// notifier first, then the FUSE loop, and the watchdog last.
#define FUSE_USE_VERSION 35

#include "sim/fuse/virtual_hidraw.h"

#include <fcntl.h>
#include <fuse.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <span>
#include <thread>
#include <utility>

#include "device/serial_text.h"
#include "sim/fuse/crash_guard.h"

namespace {

constexpr std::uint16_t BUS_USB_TYPE = 0x03;
constexpr std::chrono::milliseconds POLL_RECHECK{1};
// A blocking read waits in slices this long, so it looks at `stopping` again between them.
constexpr std::chrono::milliseconds BLOCKING_READ_SLICE{50};
constexpr std::size_t UNIQ_SIZE = 64;  // hid_device.uniq, its terminator included

// Continuation bytes have the bits 10xxxxxx: 0xA9 & 0xC0 is 0x80, while a lead byte such as 0xC3
// gives 0xC0.
bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The whole characters of `serial` that fit in the uniq with its terminator: usb_string() stops at
// the first character that does not fit (utf16s_to_utf8s(), fs/nls/nls_base.c).
std::string CutToUniq(std::string serial) {
  if (serial.size() < UNIQ_SIZE) return serial;
  // Start at the first byte that must go and step back to the start of its character. With 62
  // ASCII bytes and a two-byte character, the size is 64 and byte 63 is a continuation, so the cut
  // falls at 62 and the character goes whole.
  std::size_t end = UNIQ_SIZE - 1;
  while (end > 0 && IsUtf8Continuation(serial[end])) --end;
  serial.resize(end);
  return serial;
}

}  // namespace

VirtualHidrawNode VirtualHidrawNode::For(std::shared_ptr<SimController> controller, std::string name) {
  const ControllerDescription& d = controller->description();
  VirtualHidrawNode node;
  node.name = std::move(name);
  node.vendorId = d.vendorId;
  node.productId = d.productId;
  node.descriptor = ControllerReportDescriptor(d);
  // The kernel keeps the USB serial string as UTF-8, empty when the device has none.
  if (d.serial) node.usbSerial = SerialToNarrowText(*d.serial);
  // Both start as the whole string; Add shortens only the uniq.
  node.uniq = node.usbSerial.value_or("");
  // Moved last: `d` refers into the controller, which the node's pointer now keeps alive.
  node.controller = std::move(controller);
  return node;
}

// Leaves `controller` null, which the callbacks take as a node that is always plugged in, and sets
// neither uniq nor USB serial.
VirtualHidrawNode VirtualHidrawNode::Decoy(std::string name, std::uint16_t vendorId, std::uint16_t productId,
                                           std::vector<std::uint8_t> descriptor) {
  VirtualHidrawNode node;
  node.name = std::move(name);
  node.vendorId = vendorId;
  node.productId = productId;
  node.descriptor = std::move(descriptor);
  return node;
}

struct VirtualHidrawDirectory::Server {
  // Shared between the name table and the open files, so a node taken out of the table lives on
  // until its last file is released.
  struct Node {
    VirtualHidrawNode description;
    std::chrono::system_clock::time_point changedAt;
    int openAttempts = 0;
  };

  struct OpenFile {
    std::shared_ptr<Node> node;
    std::shared_ptr<SimPort> port;  // null on a decoy; holds the file's queue of input reports
    // The poll handle this file owns, at most one. Whoever takes it out must destroy it.
    fuse_pollhandle* pendingPoll = nullptr;
  };

  ~Server() {
    // Only handles still parked on a file are left to free; the notifier destroys those it took.
    for (auto& [id, file] : files)
      if (file->pendingPoll) fuse_pollhandle_destroy(file->pendingPoll);
  }

  // Every member below is guarded by `mutex`. Lock order: this mutex, then a controller's.
  mutable std::mutex mutex;
  // Wakes the notifier and the blocking reads on decoys.
  std::condition_variable changed;
  std::map<std::string, std::shared_ptr<Node>> nodes;
  // Keyed by the number Open stores in fi->fh. Callbacks copy the shared pointer, so a file
  // released meanwhile stays valid for them.
  std::map<std::uint64_t, std::shared_ptr<OpenFile>> files;
  std::uint64_t nextFileId = 1;
  std::uint64_t events = 0;  // counts what may change readiness: new polls, writes
  std::chrono::milliseconds kernelWriteTimeout{5000};
  bool stopping = false;

  fuse* session = nullptr;
  std::thread loop;
  std::thread pollNotifier;
  std::thread watchdog;  // watches the whole life of the mount, unmounting included
  // Separate from `mutex`, so the watchdog can still act while a stuck callback holds that one.
  std::mutex watchdogMutex;
  std::condition_variable unmounted;
  bool done = false;  // guarded by watchdogMutex
  std::string abortPath;
  int guardSlot = -1;

  // The caller holds `mutex`. FUSE paths start with a slash, so "/hidraw0" is looked up as
  // "hidraw0". The node of an unplugged controller stays in the table but counts as absent, and
  // shows up again once the controller is plugged in.
  std::shared_ptr<Node> PresentNodeLocked(const std::string& path) const {
    const auto it = nodes.find(path.substr(1));
    if (it == nodes.end()) return nullptr;
    const auto& controller = it->second->description.controller;
    return !controller || controller->plugged() ? it->second : nullptr;
  }

  std::shared_ptr<OpenFile> FileLocked(const fuse_file_info* fi) const {
    const auto it = files.find(fi->fh);
    return it == files.end() ? nullptr : it->second;
  }

  // A decoy has no port and so never counts as dead.
  static bool Dead(const OpenFile& file) { return file.port && !file.port->alive(); }

  // As hidraw_poll(): always writable, readable while reports are queued, and POLLERR|POLLHUP once
  // the device is gone.
  static unsigned ReadinessLocked(OpenFile& file) {
    unsigned events = POLLOUT | POLLWRNORM;
    if (file.port && file.port->Readable()) events |= POLLIN | POLLRDNORM;
    if (Dead(file)) events |= POLLERR | POLLHUP;
    return events;
  }

  // Wakes the pollers whose files have become readable or gone. A controller makes its reports
  // when its time comes, so readiness is re-checked on a short tick while anyone waits.
  void NotifyPollers() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
      // Taken under the same lock as the scan below, so an event that comes after the scan makes
      // the two counts differ.
      const std::uint64_t seen = events;
      std::vector<fuse_pollhandle*> ready;
      bool waiting = false;
      for (auto& [id, file] : files) {
        if (!file->pendingPoll) continue;
        // POLLOUT is left out of the test: it is set for every file and would wake each poller at
        // once.
        if (ReadinessLocked(*file) & (POLLIN | POLLERR)) {
          // Taken off the file while the lock is held, so neither Poll nor Release can destroy the
          // same handle again.
          ready.push_back(std::exchange(file->pendingPoll, nullptr));
        } else {
          waiting = true;
        }
      }
      // The handles now belong to this thread alone, so callbacks may use the mutex while the
      // kernel is being notified.
      lock.unlock();
      for (fuse_pollhandle* handle : ready) {
        fuse_notify_poll(handle);
        fuse_pollhandle_destroy(handle);
      }
      lock.lock();
      // Whatever happened while we were notifying must not be slept through.
      const auto woken = [&] { return stopping || events != seen; };
      // The tick runs only while some poll is unanswered. Otherwise the thread sleeps until a
      // poll, a write or the shutdown changes the count.
      if (waiting)
        changed.wait_for(lock, POLL_RECHECK, woken);
      else
        changed.wait(lock, woken);
    }
  }
};

namespace {

using Server = VirtualHidrawDirectory::Server;

Server& ServerOf() { return *static_cast<Server*>(fuse_get_context()->private_data); }

void* Init(fuse_conn_info*, fuse_config* config) {
  // Every read and write goes to us as it was made, and nothing about the nodes is cached: they
  // come and go as controllers are plugged in and out.
  config->direct_io = 1;
  config->entry_timeout = 0;
  config->attr_timeout = 0;
  config->negative_timeout = 0;
  // Lets calls on open files arrive with a null path, which is why GetAttr and ReadDir check for
  // one.
  config->nullpath_ok = 1;
  // libfuse makes this return value the context's private_data from now on; ServerOf depends on it
  // still being the Server.
  return fuse_get_context()->private_data;
}

// Splits off the whole seconds and gives the rest in nanoseconds: 1.25 s becomes {1, 250000000}.
timespec ToTimespec(std::chrono::system_clock::time_point when) {
  const auto since = when.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count())};
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi) {
  std::memset(st, 0, sizeof *st);
  if (!fi && path && std::strcmp(path, "/") == 0) {
    st->st_mode = S_IFDIR | 0755;
    st->st_nlink = 2;
    return 0;
  }
  Server& server = ServerOf();
  std::lock_guard<std::mutex> guard(server.mutex);
  // An open file keeps its node, as an open /dev node outlives its removal; it comes without a path.
  const std::shared_ptr<Server::OpenFile> file = fi ? server.FileLocked(fi) : nullptr;
  const std::shared_ptr<Server::Node> node = file   ? file->node
                                             : path ? server.PresentNodeLocked(path)
                                                    : nullptr;
  if (!node) return -ENOENT;
  // A regular file: a character device would be opened by the kernel itself, not served by us.
  st->st_mode = S_IFREG | 0660;
  st->st_nlink = 1;
  // All three times show when the node appeared, which Add computes from its age.
  st->st_ctim = st->st_mtim = st->st_atim = ToTimespec(node->changedAt);
  return 0;
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
  // The only directory; an open one comes without a path.
  if (path && std::strcmp(path, "/") != 0) return -ENOTDIR;
  fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags{});
  fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags{});
  Server& server = ServerOf();
  std::lock_guard<std::mutex> guard(server.mutex);
  // The lock is held for the whole walk, so the listing shows the table at one moment. Unplugged
  // controllers are passed over.
  for (const auto& [name, node] : server.nodes)
    if (server.PresentNodeLocked("/" + name)) fill(buffer, name.c_str(), nullptr, 0, fuse_fill_dir_flags{});
  return 0;
}

int Open(const char* path, fuse_file_info* fi) {
  Server& server = ServerOf();
  std::lock_guard<std::mutex> guard(server.mutex);
  const std::shared_ptr<Server::Node> node = server.PresentNodeLocked(path);
  if (!node) return -ENOENT;
  // Counted before any refusal, so the denied opens below use up their quota. An absent node
  // counts nothing.
  ++node->openAttempts;
  const VirtualHidrawNode& d = node->description;
  // A set openError wins over deniedOpens and never runs out.
  if (d.openError) return -d.openError;
  // With deniedOpens at 2, attempts 1 and 2 get EACCES and the third goes on.
  if (node->openAttempts <= d.deniedOpens) return -EACCES;
  auto file = std::make_shared<Server::OpenFile>();
  file->node = node;
  if (d.controller) {
    // Called with the server's mutex held, which fits the lock order: the server first, then the
    // controller.
    file->port = d.controller->Open();
    if (!file->port) return -ENODEV;
  }
  // Handle numbers are counted up and not reused, so a stale one finds no file.
  fi->fh = server.nextFileId++;
  fi->direct_io = 1;
  fi->nonseekable = 1;
  server.files.emplace(fi->fh, std::move(file));
  return 0;
}

int Release(const char*, fuse_file_info* fi) {
  Server& server = ServerOf();
  std::lock_guard<std::mutex> guard(server.mutex);
  const auto it = server.files.find(fi->fh);
  if (it == server.files.end()) return 0;
  if (it->second->pendingPoll) fuse_pollhandle_destroy(it->second->pendingPoll);
  // Drops the table's reference; a Read or Write still under way keeps its own until it returns.
  server.files.erase(it);
  return 0;
}

// The next report for `file`: blocks unless `nonBlocking`. A read that brings no report fails with
// its error, as hidraw_read() does; it never returns 0 bytes.
int ReadReport(Server& server, const std::shared_ptr<Server::OpenFile>& file, char* buffer, std::size_t size,
               bool nonBlocking) {
  const auto bytes = std::span(reinterpret_cast<std::uint8_t*>(buffer), size);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(server.mutex);
      // Checked on each round, so a blocking read gives up when the directory is being destroyed.
      if (server.stopping) return -EINTR;
      if (!file->port) {
        if (nonBlocking) return -EAGAIN;
        // A decoy never has a report. The wait releases the mutex, and whether it is notified or
        // times out, the loop starts over and checks `stopping`.
        server.changed.wait_for(lock, BLOCKING_READ_SLICE);
        continue;
      }
    }
    // The mutex is free here, so a read that waits on its port does not hold up other callbacks.
    const ReadOutcome outcome =
        file->port->Read(bytes, nonBlocking ? std::chrono::milliseconds(0) : BLOCKING_READ_SLICE);
    if (outcome.status == TransferStatus::Completed) return static_cast<int>(outcome.bytesRead);
    if (outcome.status == TransferStatus::Failed) return -outcome.error.value();
    // Neither completed nor failed means that no report came in time: a non-blocking read says so,
    // a blocking one waits for another slice.
    if (nonBlocking) return -EAGAIN;
  }
}

int Read(const char*, char* buffer, std::size_t size, off_t, fuse_file_info* fi) {
  Server& server = ServerOf();
  std::shared_ptr<Server::OpenFile> file;
  {
    std::lock_guard<std::mutex> guard(server.mutex);
    file = server.FileLocked(fi);
  }
  if (!file) return -EBADF;
  return ReadReport(server, file, buffer, size, (fi->flags & O_NONBLOCK) != 0);
}

int Write(const char*, const char* data, std::size_t size, off_t, fuse_file_info* fi) {
  Server& server = ServerOf();
  std::shared_ptr<Server::OpenFile> file;
  std::chrono::milliseconds kernelTimeout;
  {
    std::lock_guard<std::mutex> guard(server.mutex);
    file = server.FileLocked(fi);
    // Copied under the lock, so a later SetKernelWriteTimeout affects only writes that start after
    // it.
    kernelTimeout = server.kernelWriteTimeout;
  }
  if (!file) return -EBADF;
  // A decoy takes the whole write and drops it.
  if (!file->port) return static_cast<int>(size);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  // Made without the mutex, since the controller may hold the write for as long as the timeout.
  const WriteOutcome outcome = file->port->Write({bytes, size}, kernelTimeout);
  if (outcome.status != TransferStatus::Completed) return -outcome.error.value();
  std::lock_guard<std::mutex> guard(server.mutex);
  ++server.events;  // the reply may be waiting for a poller
  server.changed.notify_all();
  return static_cast<int>(size);
}

// Reports the readiness now and, if nothing can be read yet, leaves the handle for NotifyPollers.
// The handle is ours on every path: it is either parked on the file or destroyed, and it is null
// when the caller wants no wake-up.
int Poll(const char*, fuse_file_info* fi, fuse_pollhandle* handle, unsigned* revents) {
  Server& server = ServerOf();
  std::lock_guard<std::mutex> guard(server.mutex);
  const std::shared_ptr<Server::OpenFile> file = server.FileLocked(fi);
  if (!file) {
    if (handle) fuse_pollhandle_destroy(handle);
    return -EBADF;
  }
  *revents = Server::ReadinessLocked(*file);
  // A newer poll replaces the parked one, which keeps it to one handle a file.
  if (file->pendingPoll) fuse_pollhandle_destroy(std::exchange(file->pendingPoll, nullptr));
  if (handle && (*revents & (POLLIN | POLLERR)))
    fuse_pollhandle_destroy(handle);
  else if (handle)
    file->pendingPoll = handle;
  // Tells the notifier that there may be a new handle to watch; it could be asleep without a tick.
  ++server.events;
  server.changed.notify_all();
  return 0;
}

// Compares type and number only, because the size encoded in the command varies with the caller's
// buffer.
bool IsHidrawIoctl(unsigned int cmd, unsigned number) {
  return _IOC_TYPE(cmd) == 'H' && _IOC_NR(cmd) == number;
}

int Ioctl(const char*, unsigned int cmd, void*, fuse_file_info* fi, unsigned int, void* data) {
  Server& server = ServerOf();
  std::shared_ptr<Server::OpenFile> file;
  {
    std::lock_guard<std::mutex> guard(server.mutex);
    file = server.FileLocked(fi);
  }
  if (!file) return -EBADF;
  // Comes before all commands, so a file whose controller is gone answers even the descriptor
  // queries with ENODEV.
  if (Server::Dead(*file)) return -ENODEV;
  const VirtualHidrawNode& d = file->node->description;
  if (cmd == static_cast<unsigned int>(HIDIOCGRDESCSIZE)) {
    *static_cast<int*>(data) = static_cast<int>(d.descriptor.size());
    return 0;
  }
  if (cmd == static_cast<unsigned int>(HIDIOCGRDESC)) {
    auto* out = static_cast<hidraw_report_descriptor*>(data);
    // Capped at the size of the fixed array in hidraw_report_descriptor, while HIDIOCGRDESCSIZE
    // above gives the full length.
    const std::size_t length = std::min<std::size_t>(d.descriptor.size(), HID_MAX_DESCRIPTOR_SIZE);
    out->size = static_cast<std::uint32_t>(length);
    std::memcpy(out->value, d.descriptor.data(), length);
    return 0;
  }
  if (cmd == static_cast<unsigned int>(HIDIOCGRAWINFO)) {
    auto* out = static_cast<hidraw_devinfo*>(data);
    out->bustype = BUS_USB_TYPE;
    out->vendor = static_cast<__s16>(d.vendorId);
    out->product = static_cast<__s16>(d.productId);
    return 0;
  }
  if (IsHidrawIoctl(cmd, _IOC_NR(HIDIOCGRAWUNIQ(0))) && _IOC_DIR(cmd) == _IOC_READ && d.uniqIoctl) {
    // As the kernel does: the text and its terminator, cut to the caller's buffer.
    const std::size_t length = std::min<std::size_t>(d.uniq.size() + 1, _IOC_SIZE(cmd));
    // A uniq of "AB12" takes 5 bytes with its terminator. A buffer of 64 gets all 5; a buffer of 3
    // gets "AB1" without a terminator, and 3 is returned.
    std::memcpy(data, d.uniq.c_str(), length);
    return static_cast<int>(length);
  }
  // Also the answer to HIDIOCGRAWUNIQ on a node whose uniqIoctl is off.
  return -ENOTTY;
}

fuse_operations Operations() {
  // The empty braces null every callback that is not set below.
  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.readdir = ReadDir;
  ops.open = Open;
  ops.release = Release;
  ops.read = Read;
  ops.write = Write;
  ops.poll = Poll;
  ops.ioctl = Ioctl;
  return ops;
}

}  // namespace

std::unique_ptr<VirtualHidrawDirectory> VirtualHidrawDirectory::Mount(std::string& whyNot,
                                                                      std::chrono::seconds lifetime) {
  // Tested before anything is created, so this failure leaves nothing to undo.
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    whyNot = "/dev/fuse is not available: " + std::string(std::strerror(errno));
    return nullptr;
  }
  // mkdtemp() replaces the X's in place, so from then on `pattern` is the real path.
  char pattern[] = "/tmp/tactora-hidraw-XXXXXX";
  if (!::mkdtemp(pattern)) {
    whyNot = "cannot make a mount point: " + std::string(std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<VirtualHidrawDirectory> directory(new VirtualHidrawDirectory);
  directory->mountpoint_ = pattern;
  directory->server_ = std::make_unique<Server>();
  Server& server = *directory->server_;

  const char* argv[] = {"tactora-virtual-hidraw", "-o", "fsname=tactora-hidraw"};
  fuse_args args = FUSE_ARGS_INIT(3, const_cast<char**>(argv));
  const fuse_operations ops = Operations();
  // The Server's address goes to FUSE and to three threads. It lives on the heap, so it stays put
  // when the directory's pointer is handed to the caller.
  server.session = fuse_new(&args, &ops, sizeof ops, &server);
  fuse_opt_free_args(&args);
  if (!server.session || fuse_mount(server.session, pattern) != 0) {
    whyNot = "FUSE cannot mount here (needs root and /dev/fuse)";
    if (server.session) fuse_destroy(std::exchange(server.session, nullptr));
    ::rmdir(pattern);
    // Without a server the destructor returns at once. It would otherwise join threads that were
    // never started.
    directory->server_.reset();
    return nullptr;
  }
  InstallCrashGuard();
  // Has to follow fuse_mount: the path is found through the mount's entry in mountinfo.
  server.abortPath = AbortPathOf(pattern);
  server.guardSlot = GuardConnection(server.abortPath, pattern);
  server.loop = std::thread([&server] {
    fuse_loop_config config{};
    config.max_idle_threads = 8;
    // Several workers are needed because a blocking read occupies one for as long as it waits.
    fuse_loop_mt(server.session, &config);
  });
  server.pollNotifier = std::thread([&server] { server.NotifyPollers(); });
  server.watchdog = std::thread([&server, lifetime, mountpoint = directory->mountpoint_] {
    std::unique_lock<std::mutex> lock(server.watchdogMutex);
    // True once the destructor has set `done`; false means the lifetime ran out first.
    if (server.unmounted.wait_for(lock, lifetime, [&] { return server.done; })) return;
    std::fprintf(stderr, "virtual hidraw directory %s still mounted after %llds: giving up\n",
                 mountpoint.c_str(), static_cast<long long>(lifetime.count()));
    // Raises SIGABRT, one of the crash guard's signals, so guarded connections are cut before the
    // process ends.
    std::abort();
  });
  return directory;
}

VirtualHidrawDirectory::~VirtualHidrawDirectory() {
  if (!server_) return;
  Server& server = *server_;
  {
    std::lock_guard<std::mutex> guard(server.mutex);
    // Ends NotifyPollers and makes blocking reads return EINTR. The changed event count matters to
    // a notifier that is between scan and wait.
    server.stopping = true;
    ++server.events;
  }
  server.changed.notify_all();
  // Joined before the session is destroyed, as this thread still passes poll handles to FUSE.
  server.pollNotifier.join();
  fuse_exit(server.session);
  // Files may still be open on the mount (a writer thread finishing a write the kernel held): cutting
  // the connection fails their operations and ends the loop, where a detached mount would linger.
  ::umount2(mountpoint_.c_str(), MNT_DETACH);
  AbortConnection(server.abortPath);
  ReleaseGuard(server.guardSlot);
  // No callback runs after this, so the session can be taken down.
  server.loop.join();
  fuse_unmount(server.session);
  fuse_destroy(server.session);
  ::rmdir(mountpoint_.c_str());
  {
    std::lock_guard<std::mutex> guard(server.watchdogMutex);
    // Set only after all the steps above, so the watchdog also covers an unmount that hangs.
    server.done = true;
  }
  server.unmounted.notify_all();
  server.watchdog.join();
}

void VirtualHidrawDirectory::Add(VirtualHidrawNode node) {
  auto entry = std::make_shared<Server::Node>();
  // Read from `node` before the next line moves it away.
  entry->changedAt = std::chrono::system_clock::now() - node.age;
  entry->description = std::move(node);
  entry->description.uniq = CutToUniq(std::move(entry->description.uniq));
  std::lock_guard<std::mutex> guard(server_->mutex);
  // std::move is only a cast here, so the name is read before the assignment empties `entry`. A
  // node of the same name is replaced, with its attempt count back at 0, while files open on the
  // old one keep it.
  server_->nodes[entry->description.name] = std::move(entry);
}

// Takes the name out of the table only; open files go on working with their node and its port.
void VirtualHidrawDirectory::Remove(const std::string& name) {
  std::lock_guard<std::mutex> guard(server_->mutex);
  server_->nodes.erase(name);
}

int VirtualHidrawDirectory::openAttempts(const std::string& name) const {
  std::lock_guard<std::mutex> guard(server_->mutex);
  const auto it = server_->nodes.find(name);
  return it == server_->nodes.end() ? 0 : it->second->openAttempts;
}

// Counts by name over the open files, so files on a removed or replaced node of that name are
// included.
int VirtualHidrawDirectory::openFiles(const std::string& name) const {
  std::lock_guard<std::mutex> guard(server_->mutex);
  return static_cast<int>(std::count_if(server_->files.begin(), server_->files.end(), [&](const auto& entry) {
    return entry.second->node->description.name == name;
  }));
}

namespace {

// The listing of the mounted directory, and each node's devices as its description gives them.
class VirtualUdev final : public HidrawSource {
 public:
  VirtualUdev(const VirtualHidrawDirectory& directory, const Server& server)
      : listing_(MakeDirectorySource(directory.path())), directory_(directory), server_(server) {}

  // Lists the real mount, which calls back into ReadDir. The server's mutex must therefore not be
  // held here.
  std::optional<HidrawNodeList> List() override { return listing_->List(); }

  HidrawNodeDevices Devices(const std::string& devnode) override {
    // Answers from the table rather than the mount, so holding the mutex does no harm.
    std::lock_guard<std::mutex> guard(server_.mutex);
    for (const auto& [name, node] : server_.nodes) {
      if (directory_.PathOf(name) != devnode) continue;
      const VirtualHidrawNode& d = node->description;
      return {HidAttributes{d.vendorId, d.productId}, d.uniq, d.usbSerial};
    }
    // A path outside the table gets an empty description.
    return {};
  }

 private:
  std::unique_ptr<HidrawSource> listing_;
  const VirtualHidrawDirectory& directory_;
  const Server& server_;
};

}  // namespace

std::unique_ptr<HidrawSource> VirtualHidrawDirectory::Source() const {
  return std::make_unique<VirtualUdev>(*this, *server_);
}

void VirtualHidrawDirectory::SetKernelWriteTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard<std::mutex> guard(server_->mutex);
  server_->kernelWriteTimeout = timeout;
}
