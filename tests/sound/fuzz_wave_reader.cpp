// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the WAVE reader (built and run by fuzz_wave_reader.sh).

#include "media/WaveReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No copy: a read past the input is a read past the fuzzer's own allocation.
    const QByteArray image = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto sound = media::decodeWave(image);
    if (sound) {
        const bool wellFormed = (sound->channels == 1 || sound->channels == 2) && sound->sampleRate > 0
                                && sound->frames() > 0 && sound->samples.size() % (2 * sound->channels) == 0;
        if (!wellFormed)
            __builtin_trap();
    }
    return 0;
}
