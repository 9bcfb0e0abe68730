#pragma once
#include <QFont>
#include <QString>

namespace platform {

// Maps the designed font families to installed look-alikes with close metrics. Call once, after
// the application object exists and before any window is built.
void installDesignFonts();

// A designed font: family, size in points at 96 dots per inch, weight 700 when bold.
QFont designFont(const QString& family, double points, bool bold = false, bool underline = false);

} // namespace platform
