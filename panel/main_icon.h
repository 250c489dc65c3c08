// Icon 128, the program's icon, in every size it ships in; used by the panel and the About box.
#pragma once

#include <QIcon>

QIcon LoadMainIcon();
