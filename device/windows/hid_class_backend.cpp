/*
 * Turns the system's set of HID interfaces into paths, and a path into a connection that owns an
 * open handle. The list asks SetupDi afresh for each index, while a connection reads its
 * collection's capabilities on first need and keeps them, because the report lengths in them size
 * every write and are passed along with every read. Each failed system call comes back as an empty
 * result or an error code, so callers can pass over one interface and go on.
 */
#include "device/windows/hid_class_backend.h"

#include <windows.h>
// After windows.h, which they build on.
#include <setupapi.h>
// hidsdi.h brings hidpi.h, in the order they need; neither declares C linkage itself.
extern "C" {
#include <hidsdi.h>
}

#include <algorithm>
#include <vector>

#include "device/windows/interface_path.h"
#include "device/windows/overlapped_io.h"
#include "device/windows/sequence_mutex.h"
#include "device/windows/wide_text.h"
#include "device/windows/win32_error.h"

namespace {

// 126 UTF-16 code units, the longest a USB string descriptor holds, and the terminator fit.
constexpr std::size_t SERIAL_BUFFER_BYTES = 256;

GUID HidInterfaceClass() {
  GUID hidClass;
  ::HidD_GetHidGuid(&hidClass);
  return hidClass;
}

class HidClassConnection final : public HidConnection {
 public:
  // Takes over the handle and closes it on destruction, which is why copying is deleted: two
  // copies would close it twice.
  HidClassConnection(HANDLE handle, const std::string& path)
      : handle_(handle), io_(handle), sequence_(path) {}
  ~HidClassConnection() override { ::CloseHandle(handle_); }
  HidClassConnection(const HidClassConnection&) = delete;
  HidClassConnection& operator=(const HidClassConnection&) = delete;

  std::optional<HidAttributes> Attributes() override {
    HIDD_ATTRIBUTES attributes{};
    // HidD_GetAttributes expects the caller to have filled in the structure's size.
    attributes.Size = sizeof attributes;
    if (!::HidD_GetAttributes(handle_, &attributes)) return std::nullopt;
    return HidAttributes{attributes.VendorID, attributes.ProductID};
  }

  std::optional<HidCaps> Capabilities() override {
    // Only a successful read is kept, so after a failure the next call tries again. Write and Read
    // rely on caps_ being filled whenever this returns a value.
    if (!caps_) caps_ = ReadCaps();
    if (!caps_) return std::nullopt;
    return HidCaps{caps_->UsagePage, caps_->Usage, caps_->InputReportByteLength,
                   caps_->OutputReportByteLength};
  }

  std::optional<std::u16string> SerialNumber() override {
    // The buffer is counted in wchar_t but the call takes its size in bytes: 256 bytes are 128
    // code units of two bytes.
    std::vector<wchar_t> serial(SERIAL_BUFFER_BYTES / sizeof(wchar_t), L'\0');
    if (!::HidD_GetSerialNumberString(handle_, serial.data(), SERIAL_BUFFER_BYTES)) return std::nullopt;
    // Cuts at the first NUL; should there be none, the whole buffer is taken rather than reading
    // past it.
    const auto end = std::find(serial.begin(), serial.end(), L'\0');
    return std::u16string(serial.begin(), end);
  }

  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) override {
    // With a 65-byte output report, a 9-byte frame goes out as those 9 bytes and 56 zeros. When
    // the capabilities cannot be read the length counts as 0, so the data goes out as given, as
    // does data already long enough.
    const std::size_t reportLength = Capabilities() ? caps_->OutputReportByteLength : 0;
    if (data.size() >= reportLength) return io_.Write(data, wait);
    std::vector<std::uint8_t> report(reportLength, 0);
    std::copy(data.begin(), data.end(), report.begin());
    return io_.Write(report, wait);
  }

  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
    const std::size_t reportLength = Capabilities() ? caps_->InputReportByteLength : 0;
    return io_.Read(buffer, reportLength, wait);
  }

  std::error_code LockForSequence(std::chrono::milliseconds wait) override { return sequence_.Lock(wait); }
  void UnlockSequence() override { sequence_.Unlock(); }

 private:
  std::optional<HIDP_CAPS> ReadCaps() {
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!::HidD_GetPreparsedData(handle_, &preparsed)) return std::nullopt;
    HIDP_CAPS caps{};
    // The status is checked only after the preparsed data is freed, so a failure here does not
    // leak it.
    const NTSTATUS status = ::HidP_GetCaps(preparsed, &caps);
    ::HidD_FreePreparsedData(preparsed);
    // HIDP_STATUS_SUCCESS is not zero, so a test against 0 would reject good capabilities.
    if (status != HIDP_STATUS_SUCCESS) return std::nullopt;
    return caps;
  }

  HANDLE handle_;
  OverlappedIo io_;
  SequenceMutex sequence_;
  std::optional<HIDP_CAPS> caps_;
};

class HidClassInterfaceList final : public HidInterfaceList {
 public:
  // Takes over the device information set and destroys it with the list.
  HidClassInterfaceList(HDEVINFO set, GUID hidClass) : set_(set), hidClass_(hidClass) {}
  ~HidClassInterfaceList() override { ::SetupDiDestroyDeviceInfoList(set_); }
  HidClassInterfaceList(const HidClassInterfaceList&) = delete;
  HidClassInterfaceList& operator=(const HidClassInterfaceList&) = delete;

  // Any failure to fetch the entry reads as the end of the list, which is what stops a caller
  // counting up from 0.
  bool Has(std::size_t index) override { return InterfaceAt(index).has_value(); }

  std::optional<std::string> Path(std::size_t index) override {
    std::optional<SP_DEVICE_INTERFACE_DATA> found = InterfaceAt(index);
    if (!found) return std::nullopt;
    // The detail has no fixed length, so it is asked for twice: the first call, given no buffer,
    // fails but reports the bytes needed. If it reports nothing, size stays 0 and the check below
    // gives up.
    DWORD size = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set_, &*found, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return std::nullopt;
    std::vector<std::uint8_t> storage(size, 0);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
    // This is the size of the fixed structure, not of the buffer with the path behind it; SetupDi
    // rejects any other value.
    detail->cbSize = sizeof *detail;
    if (!::SetupDiGetDeviceInterfaceDetailW(set_, &*found, detail, size, nullptr, nullptr))
      return std::nullopt;
    return Utf8FromWide(detail->DevicePath);
  }

  // Worked out from the path text alone, so the ids are known even for an interface that will not
  // open.
  std::optional<HidAttributes> ListedAttributes(std::size_t index) override {
    const std::optional<std::string> path = Path(index);
    if (!path) return std::nullopt;
    return IdsFromInterfacePath(*path);
  }

 private:
  std::optional<SP_DEVICE_INTERFACE_DATA> InterfaceAt(std::size_t index) {
    SP_DEVICE_INTERFACE_DATA found{};
    found.cbSize = sizeof found;
    if (!::SetupDiEnumDeviceInterfaces(set_, nullptr, &hidClass_, static_cast<DWORD>(index), &found))
      return std::nullopt;
    return found;
  }

  HDEVINFO set_;
  GUID hidClass_;
};

class HidClassBackend final : public HidBackend {
 public:
  std::unique_ptr<HidInterfaceList> Enumerate() override {
    const GUID hidClass = HidInterfaceClass();
    const HDEVINFO set =
        ::SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    // Failure is INVALID_HANDLE_VALUE, not null. A set with no interfaces is no failure: it gives
    // a list whose index 0 is already absent.
    if (set == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<HidClassInterfaceList>(set, hidClass);
  }

  OpenOutcome Open(const std::string& path) override {
    // Windows keeps mice and keyboards for itself, so asking to read and write their collections
    // is refused; that comes back as an error for the one path.
    const HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {nullptr, LastWin32Error()};
    return {std::make_unique<HidClassConnection>(handle, path), {}};
  }
};

}  // namespace

std::unique_ptr<HidBackend> MakeHidClassBackend() { return std::make_unique<HidClassBackend>(); }
