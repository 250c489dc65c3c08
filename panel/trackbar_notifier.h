// Gives a QSlider the scroll notifications of a trackbar, so that a handler written for them runs
// once per notification with the slider already at its new position. QSlider reports an action
// before its value moves and has no end-of-tracking signal; a trackbar notifies after each move
// and again when the key or mouse button that moved it is let go.
#pragma once

#include <QObject>

class QSlider;
class QWheelEvent;

// Trackbar notification codes.
constexpr int TB_LINEUP = 0;
constexpr int TB_LINEDOWN = 1;
constexpr int TB_PAGEUP = 2;
constexpr int TB_PAGEDOWN = 3;
constexpr int TB_THUMBPOSITION = 4;
constexpr int TB_THUMBTRACK = 5;
constexpr int TB_TOP = 6;
constexpr int TB_BOTTOM = 7;
constexpr int TB_ENDTRACK = 8;

class TrackbarNotifier : public QObject {
  Q_OBJECT
 public:
  explicit TrackbarNotifier(QSlider* slider);

 signals:
  // Only the user's operation raises it: a line, page, home or end move, every step of a drag,
  // the thumb position when a drag ends, end-of-tracking on releasing the key or button, and a
  // line move for each notch of the wheel over the focused slider. Positions set by the program
  // raise nothing.
  void scrolled(int code, int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnAction(int action);
  void OnMouseRelease();
  bool OnWheel(QWheelEvent& wheel);

  QSlider* slider_;
  bool mouseDown_ = false;      // a mouse button went down on the slider
  bool mouseTracking_ = false;  // ... and grabbed the thumb or paged it
  int wheelAngle_ = 0;          // wheel turned short of a whole notch, in eighths of a degree
};
