// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "media/WaveReader.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace media {

// Decoded sounds by the bytes of their WAVE image. A ringing alarm plays the same image twice
// a second: it is decoded once. Holds the few images played most recently.
class DecodedSounds {
public:
    // The sound of a WAVE image, decoded on its first request; nullptr if it cannot be played.
    std::shared_ptr<const DecodedSound> find(const QByteArray& waveFile);

    static constexpr std::size_t capacity = 16;

private:
    struct Entry {
        QByteArray waveFile;
        std::shared_ptr<const DecodedSound> sound;
    };
    std::vector<Entry> entries_; // the most recently requested first
};

} // namespace media
