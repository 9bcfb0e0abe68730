// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/QtMediaPlayer.h"

#include "media/QuietMessages.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <gst/gst.h>

namespace media {

namespace {

// The designed player rewinds and plays a clip up to this many times in a row.
constexpr int kLoops = 1000000;
// How often a playing clip is checked for moving on.
constexpr int kStallCheckMilliseconds = 500;

// Qt's GStreamer player builds its pipeline from these elements as soon as it is made. Without
// one of them Qt 6.4 waits forever for a pipeline that cannot start (the program hangs), or
// links a pipeline with holes.
constexpr const char* kPlayerElements[] = {
    "pipeline",  "bin",          "queue",         "identity", "input-selector", "typefind",      "fakesink",
    "decodebin", "audioconvert", "audioresample", "volume",   "videoconvert",   "autoaudiosink",
};

bool hasElement(const char* name)
{
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory)
        return false;
    gst_object_unref(factory);
    return true;
}

// Qt's player runs its pipeline on the system clock, so the audio sink keeps correcting its own
// clock's skew against it. After the rewind at the end of a pass GStreamer 1.22 computes absurd
// skews there, and the clip goes on looping without its sound for good. A sink that does not
// chase the clock is put back in step by every rewind, and one pass is too short to drift.
struct HarnwickSinkTracer {
    GstTracer parent;
};
struct HarnwickSinkTracerClass {
    GstTracerClass parent;
};
G_DEFINE_TYPE(HarnwickSinkTracer, harnwick_sink_tracer, GST_TYPE_TRACER)
void harnwick_sink_tracer_class_init(HarnwickSinkTracerClass*) {}
void harnwick_sink_tracer_init(HarnwickSinkTracer*) {}

void stopChasingTheClock(GObject*, GstClockTime, GstElement* element)
{
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "slave-method"))
        gst_util_set_object_arg(G_OBJECT(element), "slave-method", "none");
}

void keepAudioSinksOffTheClock()
{
    auto* tracer = GST_TRACER(g_object_new(harnwick_sink_tracer_get_type(), nullptr));
    gst_tracing_register_hook(tracer, "element-new", G_CALLBACK(stopChasingTheClock));
}

bool canBuildPlayer()
{
    static const bool can = [] {
        if (!gst_init_check(nullptr, nullptr, nullptr))
            return false;
        keepAudioSinksOffTheClock();
        for (const char* name : kPlayerElements) {
            if (!hasElement(name))
                return false;
        }
        return true;
    }();
    return can;
}

// A bare video area: no controls, no context menu, clicks do nothing, the picture fills the
// rectangle whatever its aspect ratio. Playback errors are dropped: the area simply stays empty.
class QtMediaPlayer final : public platform::MediaPlayer {
public:
    explicit QtMediaPlayer(QWidget* parent) : platform::MediaPlayer(parent), video_(new QVideoWidget(this))
    {
        setContextMenuPolicy(Qt::NoContextMenu);
        video_->setContextMenuPolicy(Qt::NoContextMenu);
        video_->setAspectRatioMode(Qt::IgnoreAspectRatio);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(video_);

        audio_.setVolume(1.0);
        player_.setAudioOutput(&audio_);
        player_.setVideoOutput(video_);
        player_.setLoops(kLoops);

        stallCheck_.setInterval(kStallCheckMilliseconds);
        connect(&stallCheck_, &QTimer::timeout, this, [this] { rewindIfStalled(); });
        connect(&player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
            lastPosition_ = -1;
            if (state == QMediaPlayer::PlayingState)
                stallCheck_.start();
            else
                stallCheck_.stop();
        });
    }

    bool play(const QString& path) override
    {
        player_.setSource(QUrl::fromLocalFile(path));
        player_.play();
        return player_.error() == QMediaPlayer::NoError;
    }

private:
    // Qt 6.4's GStreamer player, with its sound on PulseAudio, now and then stands still while it
    // says it plays: at the end of the clip without rewinding it, or in the middle. A clip that
    // has not moved since the last check starts again from its beginning.
    void rewindIfStalled()
    {
        const qint64 position = player_.position();
        if (hasClipOpen() && position == lastPosition_)
            player_.setPosition(0);
        lastPosition_ = position;
    }

    bool hasClipOpen() const
    {
        const QMediaPlayer::MediaStatus status = player_.mediaStatus();
        return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
               || status == QMediaPlayer::BufferedMedia;
    }

    QVideoWidget* video_;
    QAudioOutput audio_{this};
    QMediaPlayer player_{this};
    QTimer stallCheck_{this};
    qint64 lastPosition_ = -1;
};

} // namespace

platform::MediaPlayer* QtMediaPlayers::create(QWidget* parent)
{
    quietMediaMessages();
    if (!canBuildPlayer())
        return new platform::EmptyMediaPlayer(parent);
    return new QtMediaPlayer(parent);
}

} // namespace media
