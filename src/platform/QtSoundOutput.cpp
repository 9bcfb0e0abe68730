#include "platform/QtSoundOutput.h"

#include <QApplication>

namespace platform {

// Placeholder until the WAVE player lands: silent.
void QtSoundOutput::play(const QByteArray&) {}
void QtSoundOutput::stop() {}
void QtSoundOutput::beep() { QApplication::beep(); }

} // namespace platform
