// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace media {

enum class WaveEncoding { Pcm8Unsigned, Pcm16, MsAdpcm };

// Where the parts of a WAVE file image lie, found by walking its RIFF chunks. Offsets and
// sizes always lie inside the image.
struct WaveLayout {
    WaveEncoding encoding = WaveEncoding::Pcm16;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    qsizetype formatOffset = 0; // the body of the "fmt " chunk
    qsizetype formatSize = 0;
    qsizetype dataOffset = 0; // the body of the "data" chunk
    qsizetype dataSize = 0;
    std::optional<quint32> factFrames; // the sample count of the "fact" chunk
};

// Interleaved signed 16-bit samples ready for an audio output.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;

    qsizetype frames() const { return samples.size() / (2 * channels); }
};

// The layout of a playable WAVE image: mono or stereo, PCM 8-bit unsigned, PCM 16-bit or
// Microsoft ADPCM. Chunks it does not know are skipped. nullopt if it cannot be played: not a
// WAVE image, a chunk reaching past the end, no or an unusable "fmt ", no or an empty "data".
std::optional<WaveLayout> readWaveLayout(const QByteArray& file);

// The sound of a playable WAVE image, cut to the count of its "fact" chunk; nullopt if it
// cannot be played.
std::optional<DecodedSound> decodeWave(const QByteArray& file);

} // namespace media
