#include "panel/trackbar_notifier.h"

#include <QKeyEvent>
#include <QSlider>
#include <QWheelEvent>
#include <optional>
#include <utility>

namespace {

int CodeForAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return TB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return TB_BOTTOM;
    default:
      return TB_THUMBTRACK;
  }
}

// The keys a trackbar moves with, and whose release ends tracking.
bool IsTrackbarKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// A trackbar's Up and Page Up move toward its minimum and Down and Page Down toward its maximum;
// QSlider has them the other way round for a horizontal slider.
std::optional<QAbstractSlider::SliderAction> TrackbarAction(int key) {
  switch (key) {
    case Qt::Key_Up:
      return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down:
      return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp:
      return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown:
      return QAbstractSlider::SliderPageStepAdd;
    default:
      return std::nullopt;
  }
}

// One notch of a mouse wheel, in the eighths of a degree of QWheelEvent::angleDelta.
constexpr int WHEEL_NOTCH = 120;

}  // namespace

TrackbarNotifier::TrackbarNotifier(QSlider* slider) : QObject(slider), slider_(slider) {
  // actionTriggered comes only from the user's input, never from setValue.
  connect(slider, &QAbstractSlider::actionTriggered, this, &TrackbarNotifier::OnAction);
  connect(slider, &QAbstractSlider::sliderPressed, this, [this] { mouseTracking_ = mouseDown_; });
  slider->installEventFilter(this);
}

void TrackbarNotifier::OnAction(int action) {
  if (mouseDown_) mouseTracking_ = true;
  // The action has moved sliderPosition but not yet the value: report the position after the move.
  emit scrolled(CodeForAction(action), slider_->sliderPosition());
}

void TrackbarNotifier::OnMouseRelease() {
  const bool tracking = std::exchange(mouseTracking_, false);
  mouseDown_ = false;
  if (!tracking) return;
  if (slider_->isSliderDown()) emit scrolled(TB_THUMBPOSITION, slider_->sliderPosition());
  emit scrolled(TB_ENDTRACK, slider_->sliderPosition());
}

bool TrackbarNotifier::OnWheel(QWheelEvent& wheel) {
  // A trackbar hears the wheel only while it has the focus, so turning the wheel on the way past
  // changes no setting.
  if (!slider_->hasFocus()) {
    wheel.ignore();
    return true;
  }
  // A notch away from the user moves one line towards the minimum, as Up does, and a notch
  // towards the user one line towards the maximum, as Down does. Horizontal wheels give their
  // turn in x. Where the system inverts the deltas ("natural" scrolling), inverted() says so, and
  // a slider follows the wheel itself (QWheelEvent::inverted()). Fine-grained wheels add up to
  // whole notches.
  const QPoint angle = wheel.angleDelta();
  const int turn = angle.y() != 0 ? angle.y() : angle.x();
  wheelAngle_ += wheel.inverted() ? -turn : turn;
  for (; wheelAngle_ >= WHEEL_NOTCH; wheelAngle_ -= WHEEL_NOTCH)
    slider_->triggerAction(QAbstractSlider::SliderSingleStepSub);
  for (; wheelAngle_ <= -WHEEL_NOTCH; wheelAngle_ += WHEEL_NOTCH)
    slider_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  wheel.accept();
  return true;
}

bool TrackbarNotifier::eventFilter(QObject* watched, QEvent* event) {
  // A disabled slider takes no input, though its event filters still see some.
  if (watched != slider_ || !slider_->isEnabled()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      mouseDown_ = true;
      break;
    case QEvent::MouseButtonRelease:
      // Seen before the slider handles it, while a drag still shows as the slider being down.
      OnMouseRelease();
      break;
    case QEvent::KeyPress:
      if (const auto action = TrackbarAction(static_cast<QKeyEvent*>(event)->key())) {
        slider_->triggerAction(*action);
        return true;
      }
      break;
    case QEvent::Wheel:
      return OnWheel(*static_cast<QWheelEvent*>(event));
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat() && IsTrackbarKey(key->key()))
        emit scrolled(TB_ENDTRACK, slider_->sliderPosition());
      break;
    }
    default:
      break;
  }
  return false;
}
