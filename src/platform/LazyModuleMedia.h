// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"
#include "platform/SoundOutput.h"

#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

struct MediaModule;

// The program's sound output: the media module's, loaded on a thread of its own when a sound is
// first prepared, handed over or played, never at start-up. Until it is loaded a handed ringing
// waits with the loading thread, which hands it on: a caller never waits for the load but to
// play at once. Without the module every sound is silence; the beep needs no module.
class ModuleSoundOutput final : public SoundOutput {
public:
    void prepare() override;
    void play(const QByteArray& waveFile) override;
    void ring(const QByteArray& waveFile, const RingMoment& from, int periodMs) override;
    void endRepeats() override;
    void stop() override;
    void beep() override;

private:
    struct HandedRing {
        QByteArray waveFile;
        RingMoment from;
        int periodMs;
    };

    // With the lock held.
    void startLoading();
    void joinLoadingThread();
    void loaded(const MediaModule* module);
    SoundOutput* loadedOutput(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::unique_ptr<SoundOutput> output_;
    // The module's output has been made, or the module found missing.
    bool resolved_ = false;
    std::optional<HandedRing> handed_;
    // The load; its destructor, which runs first, waits for the loading thread.
    std::future<void> loading_;
};

// The program's video players: the media module's, loaded when the first one is made. Without
// the module a player is an empty area that plays nothing.
class ModuleMediaPlayers final : public MediaPlayerFactory {
public:
    MediaPlayer* create(QWidget* parent) override;
};

} // namespace platform
