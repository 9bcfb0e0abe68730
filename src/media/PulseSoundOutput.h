// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "media/DecodedSounds.h"
#include "platform/SoundOutput.h"

#include <memory>

namespace media {

// Plays WAVE file images on the sound server's default output (PulseAudio, or PipeWire's pulse
// service). One stream carries the starts that follow each other: a start drops what the stream
// still holds and writes the new sound as far as the stream asks, the rest when the server asks
// for more. A ringing is written as one run of repeats, started at its moment by the loop thread. The server is talked
// to from a loop thread of its own: a start hands the sound over and returns, and a slow, hung or missing server never
// holds up the caller nor makes the client hold more than one sound. Call it from one thread.
class PulseSoundOutput final : public platform::SoundOutput {
public:
    PulseSoundOutput();
    ~PulseSoundOutput() override;
    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

    void play(const QByteArray& waveFile) override;
    void ring(const QByteArray& waveFile, const platform::RingMoment& from, int periodMs) override;
    void endRepeats() override;
    void stop() override;
    void beep() override;

private:
    class Server;
    Server* server();
    // Made on the first play: a program that never sounds never talks to the server.
    std::unique_ptr<Server> server_;
    DecodedSounds sounds_;
};

} // namespace media
