#include "tests/support/window_manager_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

struct TreeLinks {
  xcb_window_t parent;
  xcb_window_t root;
};

// Where `w` hangs in the window tree, or nothing if the window is gone.
std::optional<TreeLinks> LinksOf(xcb_connection_t* c, xcb_window_t w) {
  ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
  if (!tree) return std::nullopt;
  return TreeLinks{tree->parent, tree->root};
}

}  // namespace

std::optional<QRect> WindowManagerFrame(const QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c || !window.internalWinId()) return std::nullopt;
  // Climb to the ancestor that is a child of the root: the manager's frame, or the window itself
  // while it has none.
  xcb_window_t top = static_cast<xcb_window_t>(window.internalWinId());
  for (;;) {
    const auto links = LinksOf(c, top);
    if (!links) return std::nullopt;
    if (links->parent == links->root) break;
    top = links->parent;
  }
  if (top == window.internalWinId()) return std::nullopt;
  ReplyPtr<xcb_get_geometry_reply_t> place(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr),
                                           &std::free);
  if (!place) return std::nullopt;
  const int border = place->border_width;
  return QRect(place->x, place->y, place->width + 2 * border, place->height + 2 * border);
}
