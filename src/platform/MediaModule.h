#pragma once

class QWidget;

namespace platform {

class MediaPlayer;
class SoundOutput;

// What the media module gives the program: the parts that need Qt Multimedia and libsndfile.
// The program loads the module only when a sound first plays or a video area is first made,
// so that none of those libraries is loaded, relocated or initialised at start-up.
struct MediaModule {
    SoundOutput* (*createSoundOutput)();
    MediaPlayer* (*createPlayer)(QWidget* parent);
};

// The module's file, beside the executable, and the one function it exports.
inline constexpr const char* kMediaModuleFile = "harnwick-media.so";
inline constexpr const char* kMediaModuleEntry = "harnwickMediaModule";
using MediaModuleEntry = const MediaModule* (*)();

// The media module, loaded on the first call; nullptr when it cannot be loaded, and then for
// the rest of the run. Safe to call from any thread.
const MediaModule* mediaModule();

} // namespace platform
