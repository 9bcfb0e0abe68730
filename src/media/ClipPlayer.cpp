// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/ClipPlayer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include <gst/gst.h>

#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace media {

namespace {

// A pass that ends this soon after its rewind showed nothing of the clip; this many such ends in
// a row make a clip that cannot play (a broken index ends it at once, again and again).
constexpr qint64 kShortestPassMilliseconds = 250;
constexpr int kShortPassesInARow = 3;

// The pipeline is built from these. Without its sound output, as without a reader for the clip,
// the clip is not played at all: the area stays the empty player's.
constexpr const char* kPipelineElements[] = {
    "playbin", "appsink", "videoconvert", "videoscale", "audioconvert", "audioresample", "volume", "autoaudiosink",
};

bool hasElement(const char* name)
{
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory)
        return false;
    gst_object_unref(factory);
    return true;
}

bool canBuildPipeline()
{
    static const bool can = [] {
        if (!gst_init_check(nullptr, nullptr, nullptr))
            return false;
        // GStreamer's streaming threads come from GLib's shared pool, which keeps threads it no
        // longer needs for a while: a closed player's threads end instead.
        g_thread_pool_set_max_unused_threads(0);
        for (const char* name : kPipelineElements) {
            if (!hasElement(name))
                return false;
        }
        return true;
    }();
    return can;
}

class ClipPlayer;

// What the pipeline's threads share with the player, which may be gone by the time they speak:
// they reach the player only while it lives, by events on the window's thread. The pipeline
// belongs to the link once started; only the window's thread takes it away again.
class Link {
public:
    explicit Link(ClipPlayer* player) : player_(player) {}

    // From the streaming threads: the newest frame, the clip's end, a failure.
    void showFrame(QImage frame);
    void ended();
    void failed();
    // From the thread that started the pipeline: false if it is not wanted any more.
    bool adopt(GstElement* pipeline);

    // From the window's thread.
    QImage takeFrame();
    GstElement* pipeline();
    // The player is going: returns the pipeline, if any, to be stopped.
    GstElement* leave();

private:
    template <typename Event>
    void tell(Event event);

    std::mutex mutex_;
    ClipPlayer* player_;
    GstElement* pipeline_ = nullptr;
    QImage frame_;
    bool failed_ = false;
};

// Stops a pipeline on a thread of its own: its streaming threads end in their own time, and the
// window goes on meanwhile.
void stopInBackground(GstElement* pipeline)
{
    if (!pipeline)
        return;
    std::thread([pipeline] {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }).detach();
}

// A bare video area: no controls, no context menu, clicks pass to the window beneath, the picture
// fills the rectangle whatever its aspect ratio, black until the first frame. Playback errors are
// dropped: the area simply turns black again.
class ClipPlayer final : public platform::MediaPlayer {
public:
    explicit ClipPlayer(QWidget* parent) : platform::MediaPlayer(parent)
    {
        setContextMenuPolicy(Qt::NoContextMenu);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    ~ClipPlayer() override { stopInBackground(link_->leave()); }

    bool play(const QString& path) override;

    // Events from the link, on the window's thread.
    void frameArrived();
    void ended();
    void failed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void stop();

    std::shared_ptr<Link> link_ = std::make_shared<Link>(this);
    QImage frame_;
    QElapsedTimer sinceRewind_;
    int shortPasses_ = 0;
};

// Qt's event queue hands a posted call from a streaming thread to the window's thread behind locks
// of its own, which a thread sanitizer cannot see; it sees this one, held while the call is posted
// and taken before the call reads what it carries.
std::mutex& handOver()
{
    static std::mutex mutex;
    return mutex;
}

template <typename Event>
void Link::tell(Event event)
{
    if (!player_)
        return;
    const std::lock_guard posting(handOver());
    QMetaObject::invokeMethod(
        player_,
        [player = player_, event] {
            {
                const std::lock_guard posted(handOver());
            }
            (player->*event)();
        },
        Qt::QueuedConnection);
}

void Link::showFrame(QImage frame)
{
    const std::lock_guard lock(mutex_);
    if (failed_)
        return;
    // A frame still waiting is replaced: the player shows the newest only.
    const bool waiting = !frame_.isNull();
    frame_ = std::move(frame);
    if (!waiting)
        tell(&ClipPlayer::frameArrived);
}

void Link::ended()
{
    const std::lock_guard lock(mutex_);
    tell(&ClipPlayer::ended);
}

void Link::failed()
{
    const std::lock_guard lock(mutex_);
    failed_ = true;
    frame_ = QImage();
    tell(&ClipPlayer::failed);
}

bool Link::adopt(GstElement* pipeline)
{
    const std::lock_guard lock(mutex_);
    if (!player_ || failed_)
        return false;
    pipeline_ = pipeline;
    return true;
}

QImage Link::takeFrame()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(frame_, QImage());
}

GstElement* Link::pipeline()
{
    const std::lock_guard lock(mutex_);
    return pipeline_;
}

GstElement* Link::leave()
{
    const std::lock_guard lock(mutex_);
    player_ = nullptr;
    return std::exchange(pipeline_, nullptr);
}

// GStreamer keeps a copy of the shared link for each callback and drops it with the pipeline.
gpointer keepLink(const std::shared_ptr<Link>& link) { return new std::shared_ptr<Link>(link); }
void dropLink(gpointer data, GClosure* = nullptr) { delete static_cast<std::shared_ptr<Link>*>(data); }
Link& linkOf(gpointer data) { return **static_cast<std::shared_ptr<Link>*>(data); }

// The frame as 32-bit RGB: the sink takes BGRx only, whose rows are whole words without padding.
QImage pictureOf(GstSample* sample)
{
    const GstStructure* format = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int width = 0;
    int height = 0;
    gst_structure_get_int(format, "width", &width);
    gst_structure_get_int(format, "height", &height);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (width <= 0 || height <= 0 || !buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return {};
    const qsizetype stride = qsizetype(width) * 4;
    QImage picture;
    if (map.size >= gsize(stride * height))
        picture = QImage(map.data, width, height, stride, QImage::Format_RGB32).copy();
    gst_buffer_unmap(buffer, &map);
    return picture;
}

GstFlowReturn onNewSample(GstElement* sink, gpointer data)
{
    GstSample* sample = nullptr;
    g_signal_emit_by_name(sink, "pull-sample", &sample);
    if (sample) {
        linkOf(data).showFrame(pictureOf(sample));
        gst_sample_unref(sample);
    }
    return GST_FLOW_OK;
}

// A message dropped here is the handler's to free; each holds its sender, so one kept would keep
// the whole pipeline (decoders, buffers, some 0.6 MB) after the player had gone.
GstBusSyncReply onMessage(GstBus*, GstMessage* message, gpointer data)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
        linkOf(data).ended();
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        linkOf(data).failed();
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// A clip this small decodes in time on one thread; the decoders would start one for each core.
void decodeOnOneThread(GstBin*, GstBin*, GstElement* element, gpointer)
{
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads"))
        g_object_set(element, "max-threads", 1, nullptr);
}

// Now and then, just after a rewind, the sound server's stream read a time centuries ahead as the
// pipeline's clock, and the sound sink placed its samples by it: frames and sound stood still for
// good. The system clock paces the frames; the sound plays as the server takes it.
void playSoundByTheServer(GstBin*, GstBin*, GstElement* element, gpointer)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    if (factory
        && gst_element_factory_list_is_type(factory,
                                            GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO)
        && g_object_class_find_property(G_OBJECT_GET_CLASS(element), "sync"))
        g_object_set(element, "sync", FALSE, nullptr);
}

GstElement* newPipeline(const std::shared_ptr<Link>& link, const QString& path)
{
    GstElement* frames = gst_element_factory_make("appsink", nullptr);
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!frames || !pipeline) {
        for (GstElement* element : {frames, pipeline}) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        return nullptr;
    }
    gst_object_ref_sink(pipeline);
    GstClock* clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(pipeline), clock);
    gst_object_unref(clock);
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(frames, "caps", caps, "emit-signals", TRUE, "max-buffers", 1u, "drop", TRUE, nullptr);
    gst_caps_unref(caps);
    g_signal_connect_data(frames, "new-sample", G_CALLBACK(onNewSample), keepLink(link), dropLink, GConnectFlags(0));

    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    g_object_set(pipeline, "uri", uri.constData(), "video-sink", frames, nullptr);
    gst_util_set_object_arg(G_OBJECT(pipeline), "flags", "video+audio+soft-volume");
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(decodeOnOneThread), nullptr);
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(playSoundByTheServer), nullptr);
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, onMessage, keepLink(link), [](gpointer data) { dropLink(data); });
    gst_object_unref(bus);
    return pipeline;
}

// On a thread of its own: GStreamer's first start reads (or builds) its plugin registry, and a
// pipeline's start opens the clip and the sound server.
void startPipeline(const std::shared_ptr<Link>& link, const QString& path)
{
    if (!canBuildPipeline())
        return;
    GstElement* pipeline = newPipeline(link, path);
    if (!pipeline)
        return;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE || !link->adopt(pipeline))
        stopInBackground(pipeline);
}

bool ClipPlayer::play(const QString& path)
{
    stop();
    sinceRewind_.start();
    shortPasses_ = 0;
    std::thread(startPipeline, link_, path).detach();
    return true;
}

void ClipPlayer::stop()
{
    stopInBackground(link_->leave());
    link_ = std::make_shared<Link>(this);
    frame_ = QImage();
    update();
}

void ClipPlayer::frameArrived()
{
    frame_ = link_->takeFrame();
    update();
}

void ClipPlayer::ended()
{
    shortPasses_ = sinceRewind_.elapsed() < kShortestPassMilliseconds ? shortPasses_ + 1 : 0;
    if (shortPasses_ >= kShortPassesInARow) {
        stop();
        return;
    }
    if (GstElement* pipeline = link_->pipeline())
        gst_element_seek_simple(pipeline, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                                0);
    sinceRewind_.restart();
}

void ClipPlayer::failed() { stop(); }

void ClipPlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (frame_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), frame_);
}

} // namespace

platform::MediaPlayer* ClipPlayers::create(QWidget* parent) { return new ClipPlayer(parent); }

} // namespace media
