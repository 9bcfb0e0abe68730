// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in sounds as designed, stated once: tst_sound_resources checks the program's WAVE
// resources against this table, and the other sound tests take what they expect from it.

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace sounds {

// Every sound's frames per second.
constexpr int kRate = 22050;
// Frames in a Microsoft ADPCM block, mono or stereo.
constexpr int kAdpcmFramesPerBlock = 1012;

// WAVE format tags.
constexpr quint32 kPcm = 1;
constexpr quint32 kAdpcm = 2;

struct Sound {
    int id;
    quint32 tag;
    int channels;
    int frames;
    int sameBytesAs; // 0, or the sound whose bytes these are
    bool played;     // by one of the sound options
};

inline constexpr Sound kSounds[] = {
    {99, kAdpcm, 2, 7744, 106, false}, {100, kAdpcm, 2, 5171, 0, true}, {101, kAdpcm, 1, 16428, 0, true},
    {102, kAdpcm, 2, 6539, 0, true},   {103, kAdpcm, 2, 3987, 0, true}, {104, kAdpcm, 2, 3266, 0, true},
    {105, kPcm, 1, 5754, 0, true},     {106, kAdpcm, 2, 7744, 0, true}, {107, kAdpcm, 1, 16428, 101, false},
};

inline const Sound& byId(int id)
{
    const auto* found =
        std::find_if(std::begin(kSounds), std::end(kSounds), [id](const Sound& s) { return s.id == id; });
    if (found == std::end(kSounds))
        qFatal("no built-in sound %d", id);
    return *found;
}

inline double lengthMs(int id) { return byId(id).frames * 1000.0 / kRate; }

// The frames of the whole ADPCM blocks that hold a sound's frames.
inline int wholeBlockFrames(int frames)
{
    return (frames + kAdpcmFramesPerBlock - 1) / kAdpcmFramesPerBlock * kAdpcmFramesPerBlock;
}

} // namespace sounds
