/*
 * Loads Xlib and XInput 2 when a session is first wanted, and reads and changes input device
 * properties through the loaded functions. XSession::Open takes the function table, opens the
 * display and swaps in an error handler that counts; the destructor closes the display and puts
 * the former handler back. The typed readers go through Property, which turns down a property of
 * another type or format. SetFloatProperty learns from the shared error count whether the server
 * took a change, so it needs an XSync on both sides of the request.
 */
#include "display/linux/x11_connection.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// `Function` is deduced from the field passed in, so the symbol is cast to the type the X header
// declares for it.
template <typename Function>
bool Load(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// All or nothing: one missing symbol gives none, so whoever holds a RandR need not test its
// pointers one by one.
std::optional<XLibraries::RandR> LoadRandR() {
  void* xrandr = ::dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!xrandr) return std::nullopt;
  XLibraries::RandR r;
  const bool all =
      Load(xrandr, "XRRQueryVersion", r.queryVersion) && Load(xrandr, "XRRGetMonitors", r.getMonitors) &&
      Load(xrandr, "XRRFreeMonitors", r.freeMonitors) &&
      Load(xrandr, "XRRGetScreenResourcesCurrent", r.getScreenResources) &&
      Load(xrandr, "XRRFreeScreenResources", r.freeScreenResources) &&
      Load(xrandr, "XRRGetOutputInfo", r.getOutputInfo) &&
      Load(xrandr, "XRRFreeOutputInfo", r.freeOutputInfo) && Load(xrandr, "XRRGetCrtcInfo", r.getCrtcInfo) &&
      Load(xrandr, "XRRFreeCrtcInfo", r.freeCrtcInfo) &&
      Load(xrandr, "XRRGetOutputPrimary", r.getOutputPrimary);
  return all ? std::optional(r) : std::nullopt;
}

// Loaded once and kept: a library with X's error handlers in it is not safely unloaded.
const XLibraries* Libraries() {
  // The lambda runs on the first call only, and a failure is kept too: later calls return null
  // without trying again.
  static const std::optional<XLibraries> loaded = []() -> std::optional<XLibraries> {
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xi = x11 ? ::dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!xi) return std::nullopt;
    XLibraries x;
    const bool all = Load(x11, "XOpenDisplay", x.openDisplay) && Load(x11, "XCloseDisplay", x.closeDisplay) &&
                     Load(x11, "XInternAtom", x.internAtom) && Load(x11, "XGetAtomName", x.getAtomName) &&
                     Load(x11, "XFree", x.free) && Load(x11, "XSetErrorHandler", x.setErrorHandler) &&
                     Load(x11, "XSync", x.sync) && Load(x11, "XDefaultRootWindow", x.defaultRootWindow) &&
                     Load(xi, "XIQueryVersion", x.queryVersion) && Load(xi, "XIQueryDevice", x.queryDevice) &&
                     Load(xi, "XIFreeDeviceInfo", x.freeDeviceInfo) &&
                     Load(xi, "XIGetProperty", x.getProperty) &&
                     Load(xi, "XIChangeProperty", x.changeProperty);
    if (!all) return std::nullopt;
    // A failure here leaves `randr` empty and does not fail the load.
    x.randr = LoadRandR();
    return x;
  }();
  return loaded ? &*loaded : nullptr;
}

// Counts the errors since the last XSync, so that a refused change is told apart from a done one.
int g_errors = 0;
// Xlib's default handler ends the process on a protocol error; this one returns, and the program
// goes on. Xlib ignores the returned value.
int CountError(Display*, XErrorEvent*) {
  ++g_errors;
  return 0;
}

}  // namespace

std::unique_ptr<XSession> XSession::Open() {
  const char* name = std::getenv("DISPLAY");
  // Without a DISPLAY the libraries are not even loaded.
  const XLibraries* x = !name || !*name ? nullptr : Libraries();
  if (!x) return nullptr;
  Display* display = x->openDisplay(name);
  if (!display) return nullptr;
  // From here the session owns the display, so the failing return below closes it and restores the
  // handler.
  std::unique_ptr<XSession> session(new XSession(*x, display));
  // The version asked for goes in and the server's comes back in the same variables. XInput 2
  // wants this exchange before its other requests.
  int major = 2, minor = 0;
  if (x->queryVersion(display, &major, &minor) != Success) return nullptr;
  return session;
}

// `x` is the table kept in Libraries(), which outlives the session, so holding a reference is
// enough.
XSession::XSession(const XLibraries& x, Display* display)
    : x_(x), display_(display), previous_(x.setErrorHandler(CountError)) {}

XSession::~XSession() {
  // XCloseDisplay does a last XSync, so errors still on their way reach CountError; the former
  // handler may come back only after that.
  x_.closeDisplay(display_);
  x_.setErrorHandler(previous_);
}

std::optional<std::vector<unsigned char>> XSession::Property(int device, const char* name, Atom type,
                                                             int format, unsigned long& count) const {
  // True looks the atom up without creating it. A name without an atom cannot be a property of any
  // device.
  const Atom property = x_.internAtom(display_, name, True);
  if (property == None) return std::nullopt;
  Atom foundType = None;
  int foundFormat = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // 64 items hold any matrix or node path the drivers set; a longer one is not one of theirs.
  if (x_.getProperty(display_, device, property, 0, 64, False, AnyPropertyType, &foundType, &foundFormat,
                     &count, &after, &data) != Success)
    return std::nullopt;
  // Owned before the checks, so that the early return frees the data as well.
  std::unique_ptr<unsigned char, decltype(x_.free)> owned(data, x_.free);
  // A nonzero `after` means part of the property was left unread. A matrix of nine floats passes
  // with count 9, format 32 and after 0, and 9 * (32 / 8) = 36 bytes are copied.
  if (!data || foundType != type || foundFormat != format || after != 0) return std::nullopt;
  // XI2 hands a property over packed at its format's size (unlike the core protocol's properties,
  // whose 32-bit items come as longs).
  return std::vector<unsigned char>(data, data + count * (format / 8));
}

std::optional<std::vector<float>> XSession::FloatProperty(int device, const char* name) const {
  unsigned long count = 0;
  // This is None while no client has made the FLOAT atom, and an absent property's type is None
  // too; the format, 0 against 32, still rejects it.
  const Atom floatType = x_.internAtom(display_, "FLOAT", True);
  const auto bytes = Property(device, name, floatType, 32, count);
  if (!bytes) return std::nullopt;
  std::vector<float> items(count);
  std::memcpy(items.data(), bytes->data(), count * sizeof(float));
  return items;
}

std::optional<std::string> XSession::StringProperty(int device, const char* name) const {
  unsigned long count = 0;
  const auto bytes = Property(device, name, XA_STRING, 8, count);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), std::find(bytes->begin(), bytes->end(), '\0'));
}

bool XSession::SetFloatProperty(int device, const char* name, const std::vector<float>& values) const {
  // Reading first proves that the property exists with this type and size, so the change below
  // neither creates one nor alters its length.
  const std::optional<std::vector<float>> now = FloatProperty(device, name);
  if (!now || now->size() != values.size()) return false;
  const Atom property = x_.internAtom(display_, name, True);
  const Atom floatType = x_.internAtom(display_, "FLOAT", True);
  // XIChangeProperty takes a pointer to non-const data, hence the copy.
  std::vector<float> items = values;
  // Brings in the errors of earlier requests before the count is cleared, so they are not blamed
  // on this change. The second sync waits until the server has handled the change and any error
  // has been counted.
  x_.sync(display_, False);
  g_errors = 0;
  x_.changeProperty(display_, device, property, floatType, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(items.data()), static_cast<int>(items.size()));
  x_.sync(display_, False);
  return g_errors == 0;
}

std::vector<XSession::Pointer> XSession::Pointers() const {
  std::vector<Pointer> pointers;
  int count = 0;
  XIDeviceInfo* devices = x_.queryDevice(display_, XIAllDevices, &count);
  if (!devices) return pointers;
  for (int i = 0; i < count; ++i)
    if (devices[i].use == XISlavePointer || devices[i].use == XIFloatingSlave)
      pointers.push_back({devices[i].deviceid, devices[i].name ? devices[i].name : ""});
  // The names were copied into strings above, so the list can go.
  x_.freeDeviceInfo(devices);
  return pointers;
}
