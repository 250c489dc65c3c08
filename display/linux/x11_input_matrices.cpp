#include "display/linux/x11_input_matrices.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The X calls this file makes, from the libraries loaded at run time.
struct XLibraries {
  decltype(&::XOpenDisplay) openDisplay = nullptr;
  decltype(&::XCloseDisplay) closeDisplay = nullptr;
  decltype(&::XInternAtom) internAtom = nullptr;
  decltype(&::XFree) free = nullptr;
  decltype(&::XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&::XIQueryVersion) queryVersion = nullptr;
  decltype(&::XIQueryDevice) queryDevice = nullptr;
  decltype(&::XIFreeDeviceInfo) freeDeviceInfo = nullptr;
  decltype(&::XIGetProperty) getProperty = nullptr;
};

template <typename Function>
bool Load(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// Loaded once and kept: a library with X's error handlers in it is not safely unloaded.
const XLibraries* Libraries() {
  static const std::optional<XLibraries> loaded = []() -> std::optional<XLibraries> {
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xi = x11 ? ::dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!xi) return std::nullopt;
    XLibraries x;
    const bool all = Load(x11, "XOpenDisplay", x.openDisplay) && Load(x11, "XCloseDisplay", x.closeDisplay) &&
                     Load(x11, "XInternAtom", x.internAtom) && Load(x11, "XFree", x.free) &&
                     Load(x11, "XSetErrorHandler", x.setErrorHandler) &&
                     Load(xi, "XIQueryVersion", x.queryVersion) && Load(xi, "XIQueryDevice", x.queryDevice) &&
                     Load(xi, "XIFreeDeviceInfo", x.freeDeviceInfo) &&
                     Load(xi, "XIGetProperty", x.getProperty);
    return all ? std::optional(x) : std::nullopt;
  }();
  return loaded ? &*loaded : nullptr;
}

// Xlib's own handler ends the process on any error, and a device may go between listing it and
// asking for its properties: such a property is then only absent.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

class Session {
 public:
  Session(const XLibraries& x, Display* display)
      : x_(x), display_(display), previous_(x.setErrorHandler(IgnoreError)) {}
  ~Session() {
    x_.closeDisplay(display_);
    x_.setErrorHandler(previous_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The property's items of `type` and `format` bits; none when absent or otherwise.
  template <typename Item>
  std::optional<std::vector<Item>> Property(int device, const char* name, Atom type, int format) const {
    const Atom property = x_.internAtom(display_, name, True);
    if (property == None) return std::nullopt;
    Atom foundType = None;
    int foundFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // 64 items hold any matrix or node path the drivers set; a longer one is not one of theirs.
    if (x_.getProperty(display_, device, property, 0, 64, False, AnyPropertyType, &foundType, &foundFormat,
                       &count, &after, &data) != Success)
      return std::nullopt;
    std::unique_ptr<unsigned char, decltype(x_.free)> owned(data, x_.free);
    if (!data || foundType != type || foundFormat != format || after != 0) return std::nullopt;
    static_assert(sizeof(Item) * 8 == 8 || sizeof(Item) * 8 == 32);
    if (static_cast<int>(sizeof(Item)) * 8 != format) return std::nullopt;
    std::vector<Item> items(count);
    std::memcpy(items.data(), data, count * sizeof(Item));
    return items;
  }

  Atom FloatType() const { return x_.internAtom(display_, "FLOAT", True); }

  template <typename Each>
  void ForEachPointer(Each each) const {
    int count = 0;
    XIDeviceInfo* devices = x_.queryDevice(display_, XIAllDevices, &count);
    if (!devices) return;
    for (int i = 0; i < count; ++i)
      if (devices[i].use == XISlavePointer || devices[i].use == XIFloatingSlave)
        each(devices[i].deviceid, std::string(devices[i].name ? devices[i].name : ""));
    x_.freeDeviceInfo(devices);
  }

 private:
  const XLibraries& x_;
  Display* display_;
  XErrorHandler previous_;
};

std::optional<DesktopMatrix> MatrixOf(const Session& x, int device, const std::string& name,
                                      const char* property) {
  // XI2 hands a property over packed at its format's size (unlike the core protocol's properties,
  // whose 32-bit items come as longs): a FLOAT property is an array of floats.
  const std::optional<std::vector<float>> items = x.Property<float>(device, property, x.FloatType(), 32);
  if (!items) return std::nullopt;
  DesktopMatrix matrix{name, property, "", {}};
  std::ostringstream text;
  for (float value : *items) {
    matrix.values.push_back(value);
    text << (matrix.values.size() > 1 ? " " : "") << value;
  }
  matrix.text = text.str();
  if (matrix.values.size() != 9) matrix.values.clear();
  return matrix;
}

bool IsOneOf(const Session& x, int device, const std::string& name,
             const std::vector<ControllerInput>& inputs) {
  const std::optional<std::vector<char>> node = x.Property<char>(device, "Device Node", XA_STRING, 8);
  if (node) {
    const std::string path(node->begin(), std::find(node->begin(), node->end(), '\0'));
    return std::any_of(inputs.begin(), inputs.end(),
                       [&](const ControllerInput& input) { return input.node == path; });
  }
  return !name.empty() && std::any_of(inputs.begin(), inputs.end(),
                                      [&](const ControllerInput& input) { return input.name == name; });
}

}  // namespace

std::vector<DesktopMatrix> X11MatricesOf(const std::vector<ControllerInput>& inputs) {
  std::vector<DesktopMatrix> found;
  const char* display = std::getenv("DISPLAY");
  const XLibraries* x = inputs.empty() || !display || !*display ? nullptr : Libraries();
  if (!x) return found;
  Display* connection = x->openDisplay(display);
  if (!connection) return found;
  const Session session(*x, connection);
  int major = 2, minor = 0;
  if (x->queryVersion(connection, &major, &minor) != Success) return found;
  session.ForEachPointer([&](int device, const std::string& name) {
    if (!IsOneOf(session, device, name, inputs)) return;
    for (const char* property : {"Coordinate Transformation Matrix", "libinput Calibration Matrix"})
      if (std::optional<DesktopMatrix> matrix = MatrixOf(session, device, name, property))
        found.push_back(std::move(*matrix));
  });
  return found;
}
