// Compiled, not run, with exactly the include path and libraries the trainer builds with: the
// toolkit's headers are there, Qt's and the backends' are not.
#if defined(QT_HEADER)
#include <QWidget>
#elif defined(BACKEND_HEADER)
#include "inputlab/toolkit/qt/QtControlFactory.h"
#else
#include "inputlab/toolkit/ui/ControlFactory.h"
#endif
