#include "tests/support/window_manager_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The window's parent and the root, or nothing if the window is gone.
std::optional<std::pair<xcb_window_t, xcb_window_t>> ParentAndRoot(xcb_connection_t* c, xcb_window_t w) {
  ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
  if (!tree) return std::nullopt;
  return std::make_pair(tree->parent, tree->root);
}

}  // namespace

std::optional<QRect> WindowManagerFrame(const QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c || !window.internalWinId()) return std::nullopt;
  // Climb to the ancestor that is a child of the root: the manager's frame, or the window itself
  // while it has none.
  xcb_window_t top = static_cast<xcb_window_t>(window.internalWinId());
  for (;;) {
    const auto link = ParentAndRoot(c, top);
    if (!link) return std::nullopt;
    if (link->first == link->second) break;
    top = link->first;
  }
  if (top == window.internalWinId()) return std::nullopt;
  ReplyPtr<xcb_get_geometry_reply_t> place(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr),
                                           &std::free);
  if (!place) return std::nullopt;
  const int border = place->border_width;
  return QRect(place->x, place->y, place->width + 2 * border, place->height + 2 * border);
}
