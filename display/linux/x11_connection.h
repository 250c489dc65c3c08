// A connection to the X server with the libraries loaded at run time, so that tactoractl runs on
// machines with no X at all. Only the X readers and writers of display/linux/ include this: it
// brings Xlib's names with it.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The X calls display/linux/ makes, from the libraries loaded at run time. RandR's are separate:
// an X server's input devices can be read without libXrandr.
struct XLibraries {
  decltype(&::XOpenDisplay) openDisplay = nullptr;
  decltype(&::XCloseDisplay) closeDisplay = nullptr;
  decltype(&::XInternAtom) internAtom = nullptr;
  decltype(&::XGetAtomName) getAtomName = nullptr;
  decltype(&::XFree) free = nullptr;
  decltype(&::XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&::XSync) sync = nullptr;
  decltype(&::XDefaultRootWindow) defaultRootWindow = nullptr;
  decltype(&::XIQueryVersion) queryVersion = nullptr;
  decltype(&::XIQueryDevice) queryDevice = nullptr;
  decltype(&::XIFreeDeviceInfo) freeDeviceInfo = nullptr;
  decltype(&::XIGetProperty) getProperty = nullptr;
  decltype(&::XIChangeProperty) changeProperty = nullptr;
  struct RandR {
    decltype(&::XRRQueryVersion) queryVersion = nullptr;
    decltype(&::XRRGetMonitors) getMonitors = nullptr;
    decltype(&::XRRFreeMonitors) freeMonitors = nullptr;
    decltype(&::XRRGetScreenResourcesCurrent) getScreenResources = nullptr;
    decltype(&::XRRFreeScreenResources) freeScreenResources = nullptr;
    decltype(&::XRRGetOutputInfo) getOutputInfo = nullptr;
    decltype(&::XRRFreeOutputInfo) freeOutputInfo = nullptr;
    decltype(&::XRRGetCrtcInfo) getCrtcInfo = nullptr;
    decltype(&::XRRFreeCrtcInfo) freeCrtcInfo = nullptr;
    decltype(&::XRRGetOutputPrimary) getOutputPrimary = nullptr;
  };
  std::optional<RandR> randr;  // none without libXrandr
};

// An open display with Xlib's fatal error handler set aside: a device may go between listing it and
// asking for its properties, and such a property is then only absent. The handler is the process's:
// one session at a time, from one thread.
class XSession {
 public:
  // None when there is no DISPLAY, no server there, no libX11 or libXi, or no XInput 2.
  static std::unique_ptr<XSession> Open();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const XLibraries& x() const { return x_; }
  Display* display() const { return display_; }

  // The property's items of `type` and `format` bits; none when absent or otherwise.
  std::optional<std::vector<float>> FloatProperty(int device, const char* name) const;
  std::optional<std::string> StringProperty(int device, const char* name) const;
  // Replaces a FLOAT property that the device already has, with as many values; false when it has
  // none of that size or the server refused.
  bool SetFloatProperty(int device, const char* name, const std::vector<float>& values) const;

  struct Pointer {
    int id;
    std::string name;
  };
  // The slave and floating pointers: the devices a touch screen's events come from.
  std::vector<Pointer> Pointers() const;

 private:
  XSession(const XLibraries& x, Display* display);
  std::optional<std::vector<unsigned char>> Property(int device, const char* name, Atom type, int format,
                                                     unsigned long& count) const;

  const XLibraries& x_;
  Display* display_;
  XErrorHandler previous_;
};
