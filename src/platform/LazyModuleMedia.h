// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"
#include "platform/SoundOutput.h"

#include <future>
#include <memory>

namespace platform {

struct MediaModule;

// The program's sound output: the media module's, loaded on the first play (or made ready by
// prepare()). Without the module every sound is silence; the beep needs no module.
class ModuleSoundOutput final : public SoundOutput {
public:
    // Loads the module on a thread of its own: this call returns at once, and a play that
    // comes before the module is loaded waits only for the rest of the load.
    void prepare() override;
    void play(const QByteArray& waveFile) override;
    void ring(const QByteArray& waveFile, int periodMs, bool startNow) override;
    void endRepeats() override;
    void stop() override;
    void beep() override;

private:
    SoundOutput* output();

    // The load started by prepare(); its destructor waits for the loading thread.
    std::future<const MediaModule*> loading_;
    std::unique_ptr<SoundOutput> output_;
    // The module's output has been made, or the module found missing.
    bool resolved_ = false;
};

// The program's video players: the media module's, loaded when the first one is made. Without
// the module a player is an empty area that plays nothing.
class ModuleMediaPlayers final : public MediaPlayerFactory {
public:
    MediaPlayer* create(QWidget* parent) override;
};

} // namespace platform
