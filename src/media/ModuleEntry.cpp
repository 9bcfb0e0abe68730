// SPDX-License-Identifier: GPL-3.0-or-later
// The media module's one exported function, through which the program reaches the parts below.
#include "media/ClipPlayer.h"
#include "media/PulseSoundOutput.h"
#include "platform/MediaModuleLoader.h"

#include <type_traits>

namespace {

platform::SoundOutput* createSoundOutput() { return new media::PulseSoundOutput; }

platform::MediaPlayer* createPlayer(QWidget* parent) { return media::ClipPlayers().create(parent); }

constexpr platform::MediaModule kModule{createSoundOutput, createPlayer};

} // namespace

extern "C" Q_DECL_EXPORT const platform::MediaModule* harnwickMediaModule() { return &kModule; }
static_assert(std::is_same_v<decltype(&harnwickMediaModule), platform::MediaModuleEntry>);
