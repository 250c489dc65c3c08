#include "panel/main_icon.h"

QIcon LoadMainIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/tactora-%1.png").arg(size));
  return icon;
}
