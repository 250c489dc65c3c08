#include "app/graphical_session.h"

bool DisplayToTry() { return true; }
