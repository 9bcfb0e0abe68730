// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LazyModuleMedia.h"

#include "platform/MediaModuleLoader.h"

#include <QApplication>
#include <system_error>

namespace platform {

void ModuleSoundOutput::prepare()
{
    if (resolved_ || loading_.valid())
        return;
    try {
        loading_ = std::async(std::launch::async, mediaModule, QCoreApplication::applicationDirPath());
    } catch (const std::system_error&) {
        // No thread to be had (a memory limit): the first play loads it.
    }
}

SoundOutput* ModuleSoundOutput::output()
{
    if (!resolved_) {
        resolved_ = true;
        const MediaModule* module =
            loading_.valid() ? loading_.get() : mediaModule(QCoreApplication::applicationDirPath());
        if (module)
            output_.reset(module->createSoundOutput());
    }
    return output_.get();
}

void ModuleSoundOutput::play(const QByteArray& waveFile)
{
    if (SoundOutput* sound = output())
        sound->play(waveFile);
}

void ModuleSoundOutput::ring(const QByteArray& waveFile, int periodMs, bool startNow)
{
    if (SoundOutput* sound = output())
        sound->ring(waveFile, periodMs, startNow);
}

void ModuleSoundOutput::endRepeats()
{
    if (output_)
        output_->endRepeats();
}

void ModuleSoundOutput::stop()
{
    // Before the first play there is nothing to silence, and no reason to load the module.
    if (output_)
        output_->stop();
}

void ModuleSoundOutput::beep() { QApplication::beep(); }

MediaPlayer* ModuleMediaPlayers::create(QWidget* parent)
{
    if (const MediaModule* module = mediaModule(QCoreApplication::applicationDirPath()))
        return module->createPlayer(parent);
    return new EmptyMediaPlayer(parent);
}

} // namespace platform
