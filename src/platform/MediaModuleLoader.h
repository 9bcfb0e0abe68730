// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace platform {

class MediaPlayer;
class SoundOutput;

// What the media module gives the program: the parts that need GStreamer, libsndfile and libpulse.
// The program loads the module only when a sound first plays or a clip is first to play, so
// that none of those libraries is loaded, relocated or initialised at start-up or for a window
// without a clip.
struct MediaModule {
    SoundOutput* (*createSoundOutput)();
    MediaPlayer* (*createPlayer)(QWidget* parent);
};

// The module's file, in the program's folder or where the install rules put it, and the one
// function it exports.
inline constexpr const char* kMediaModuleFile = "harnwick-media.so";
inline constexpr const char* kMediaModuleEntry = "harnwickMediaModule";
using MediaModuleEntry = const MediaModule* (*)();

// The media module of the program in programFolder, loaded on the first call; nullptr when it cannot
// be loaded, and then for the rest of the run. Safe to call from any thread (Qt's
// applicationDirPath() is not: callers on other threads get the folder from the main thread).
const MediaModule* mediaModule(const QString& programFolder);

} // namespace platform
