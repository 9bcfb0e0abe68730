// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LazyModuleMedia.h"

#include "platform/MediaModuleLoader.h"

#include <QApplication>
#include <system_error>

namespace platform {

void ModuleSoundOutput::prepare()
{
    std::lock_guard lock(mutex_);
    startLoading();
}

void ModuleSoundOutput::joinLoadingThread()
{
    // Once it is done: the process ends without running destructors, which would join it.
    if (resolved_ && loading_.valid())
        loading_.get();
}

void ModuleSoundOutput::startLoading()
{
    joinLoadingThread();
    if (resolved_ || loading_.valid())
        return;
    // Qt's applicationDirPath() is for the main thread only.
    const QString folder = QCoreApplication::applicationDirPath();
    try {
        loading_ = std::async(std::launch::async, [this, folder] { loaded(mediaModule(folder)); });
    } catch (const std::system_error&) {
        // No thread to be had (a memory limit): the caller loads it.
        resolved_ = true;
        if (const MediaModule* module = mediaModule(folder))
            output_.reset(module->createSoundOutput());
    }
}

void ModuleSoundOutput::loaded(const MediaModule* module)
{
    std::lock_guard lock(mutex_);
    resolved_ = true;
    if (module)
        output_.reset(module->createSoundOutput());
    if (output_ && handed_)
        output_->ring(handed_->waveFile, handed_->from, handed_->periodMs);
    handed_.reset();
}

SoundOutput* ModuleSoundOutput::loadedOutput(std::unique_lock<std::mutex>& lock)
{
    startLoading();
    if (!resolved_) {
        lock.unlock();
        loading_.wait();
        lock.lock();
    }
    return output_.get();
}

void ModuleSoundOutput::play(const QByteArray& waveFile)
{
    std::unique_lock lock(mutex_);
    handed_.reset();
    if (SoundOutput* sound = loadedOutput(lock))
        sound->play(waveFile);
}

void ModuleSoundOutput::ring(const QByteArray& waveFile, const RingMoment& from, int periodMs)
{
    std::lock_guard lock(mutex_);
    startLoading();
    if (output_)
        output_->ring(waveFile, from, periodMs);
    else if (!resolved_)
        handed_ = HandedRing{waveFile, from, periodMs};
}

void ModuleSoundOutput::endRepeats()
{
    std::lock_guard lock(mutex_);
    joinLoadingThread();
    handed_.reset();
    if (output_)
        output_->endRepeats();
}

void ModuleSoundOutput::stop()
{
    // Before the first sound there is nothing to silence, and no reason to load the module.
    std::lock_guard lock(mutex_);
    joinLoadingThread();
    handed_.reset();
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
