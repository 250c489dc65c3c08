// What the X server itself says of a top-level window's place: whether a window manager has taken
// it into a frame of its own, and where that frame is. Qt's own frameGeometry() is not enough to
// wait on: it caches the frame margins, and a margin read just before the manager reparents the
// window can stay zero until the window next moves.
#pragma once

#include <QRect>
#include <optional>

class QWidget;

// The frame the window manager put `window` in, in screen coordinates; nothing while the window
// is not (yet) in one.
std::optional<QRect> WindowManagerFrame(const QWidget& window);
