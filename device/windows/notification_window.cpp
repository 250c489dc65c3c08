/*
 * Runs a message-only window on a thread of its own and calls the sink there for each HID
 * interface that arrives or goes. Open starts the thread and waits until it reports whether
 * registration worked; the destructor posts a quit message and joins it.
 */
#include "device/windows/notification_window.h"

#include <windows.h>
// After windows.h, which they build on.
#include <dbt.h>
extern "C" {
#include <hidsdi.h>
}

#include <future>
#include <thread>

namespace {

constexpr wchar_t WINDOW_CLASS[] = L"TactoraHidNotifications";

}  // namespace

struct NotificationWindow::Impl {
  ChangeSink sink;
  std::thread thread;
  HWND window = nullptr;
  DWORD threadId = 0;

  // The thread's body: the window, its registration and its message loop. `ready` says whether the
  // window is registered.
  void Run(std::promise<bool>& ready) {
    // Stored before ready is set, so it is valid by the time Open returns and the destructor posts
    // to it.
    threadId = ::GetCurrentThreadId();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WINDOW_CLASS;
    // A second monitor in the process finds the class registered already.
    ::RegisterClassExW(&windowClass);
    window = ::CreateWindowExW(0, WINDOW_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               windowClass.hInstance, nullptr);
    HDEVNOTIFY registration = window ? Register() : nullptr;
    // Nothing below touches ready, which lives on Open's stack and goes when Open returns.
    ready.set_value(registration != nullptr);
    if (!registration) {
      if (window) ::DestroyWindow(window);
      return;
    }
    // The loop ends on WM_QUIT or an error. The window is destroyed here because only the thread
    // that created a window may destroy it.
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    ::UnregisterDeviceNotification(registration);
    ::DestroyWindow(window);
  }

  // The window learns its Impl before registering, so the first notification already finds the
  // sink.
  HDEVNOTIFY Register() {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    ::HidD_GetHidGuid(&filter.dbcc_classguid);
    return ::RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DEVICECHANGE) return ::DefWindowProcW(window, message, wParam, lParam);
    auto* impl = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    // Some device changes carry no data block, so the header may be null.
    const bool aboutInterface = header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE;
    if (impl && aboutInterface && (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE))
      impl->sink(wParam == DBT_DEVICEARRIVAL);
    return TRUE;
  }
};

NotificationWindow::NotificationWindow() : impl_(std::make_unique<Impl>()) {}

NotificationWindow::~NotificationWindow() {
  // No thread is left to stop if Open was never called or failed.
  if (!impl_->thread.joinable()) return;
  ::PostThreadMessageW(impl_->threadId, WM_QUIT, 0, 0);
  impl_->thread.join();
}

bool NotificationWindow::Open(ChangeSink sink) {
  // A second Open while the thread runs keeps the first sink and drops the new one.
  if (impl_->thread.joinable()) return true;
  impl_->sink = std::move(sink);
  std::promise<bool> ready;
  std::future<bool> registered = ready.get_future();
  impl_->thread = std::thread([this, &ready] { impl_->Run(ready); });
  if (registered.get()) return true;
  // Joining leaves the thread unjoinable, so a later Open can try again.
  impl_->thread.join();
  return false;
}
