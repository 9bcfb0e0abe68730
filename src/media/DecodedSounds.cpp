// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/DecodedSounds.h"

#include <algorithm>

namespace media {

// Searches entries by their full bytes and decodes only on a miss; a failed decode is kept too, as
// a null sound, so repeated requests do not retry it while it stays listed.
std::shared_ptr<const DecodedSound> DecodedSounds::find(const QByteArray& waveFile)
{
    auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.waveFile == waveFile; });
    if (hit == entries_.end()) {
        std::optional<DecodedSound> decoded = decodeWave(waveFile);
        Entry entry{waveFile, decoded ? std::make_shared<const DecodedSound>(std::move(*decoded)) : nullptr};
        if (entries_.size() == capacity)
            entries_.pop_back();
        entries_.insert(entries_.begin(), std::move(entry));
        return entries_.front().sound;
    }
    // A hit on C in A, B, C gives C, A, B, so the back stays the longest unrequested.
    std::rotate(entries_.begin(), hit, hit + 1);
    return entries_.front().sound;
}

} // namespace media
