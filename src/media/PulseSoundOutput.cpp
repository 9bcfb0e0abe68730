// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/PulseSoundOutput.h"

#include "platform/Timer.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace media {

namespace {

// The stream's buffer: the server asks for more when it falls a request's worth below its
// length, and puts about half of what remains into the output device's own buffer (50 ms here).
// A sound starts and stops at once however long these are (the server rewrites what the device
// holds), so they only set how often the client is woken as a sound drains: a few times per
// sound.
constexpr pa_usec_t bufferMicroseconds = 300'000;
constexpr pa_usec_t requestMicroseconds = 100'000;
// Silence ahead of every sound: a start that cuts a sound still playing is heard as a new
// sound, not spliced onto the old one.
constexpr pa_usec_t leadMicroseconds = 20'000;
// Silence after every sound. A stream that runs dry on its last frame leaves that frame in the
// server's resampler, which lets it out as a faint click when the next sound comes.
constexpr pa_usec_t trailMicroseconds = 50'000;
// A server that is missing or has gone away is looked for again at most this often.
constexpr qint64 reconnectMilliseconds = 1000;

pa_sample_spec sampleSpecOf(const DecodedSound& sound)
{
    return {PA_SAMPLE_S16LE, quint32(sound.sampleRate), quint8(sound.channels)};
}

bool sameSpec(const pa_sample_spec& a, const pa_sample_spec& b)
{
    return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}

} // namespace

// Every member is used with the loop locked, or on the loop thread, which holds the lock while
// it runs callbacks.
class PulseSoundOutput::Server {
public:
    // Nothing when the loop cannot be made or its thread started (as when the process is out of
    // address space): the alarm then rings without its sound.
    static std::unique_ptr<Server> start(QByteArray clientName)
    {
        pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
        if (!loop)
            return nullptr;
        pa_threaded_mainloop_set_name(loop, "sound");
        if (pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            return nullptr;
        }
        return std::unique_ptr<Server>(new Server(std::move(clientName), loop));
    }

    ~Server()
    {
        {
            Locked locked(loop_);
            endRepeats();
            dropStream();
            dropContext();
        }
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The rest happens on the loop thread: connecting can take a while, and a start must not.
    void play(std::shared_ptr<const DecodedSound> sound)
    {
        Locked locked(loop_);
        endRepeats();
        startSoon(std::move(sound));
    }

    void ring(std::shared_ptr<const DecodedSound> sound, int periodMs, bool startNow)
    {
        Locked locked(loop_);
        repeated_ = sound;
        repeatPeriodMs_ = periodMs;
        scheduleRepeat();
        if (startNow) {
            startSoon(std::move(sound));
        } else {
            wanted_.reset();
            dropStream();
        }
    }

    void endRepeatsNow()
    {
        Locked locked(loop_);
        endRepeats();
    }

    void stop()
    {
        Locked locked(loop_);
        endRepeats();
        wanted_.reset();
        dropStream();
    }

private:
    Server(QByteArray clientName, pa_threaded_mainloop* loop) : clientName_(std::move(clientName)), loop_(loop) {}

    class Locked {
    public:
        explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
        ~Locked() { pa_threaded_mainloop_unlock(loop_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    static void onStartRequested(pa_mainloop_api*, void* self) { static_cast<Server*>(self)->startWanted(); }

    static void onRepeatDue(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
    {
        static_cast<Server*>(self)->repeat();
    }

    void startSoon(std::shared_ptr<const DecodedSound> sound)
    {
        wanted_ = std::move(sound);
        pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &Server::onStartRequested, this);
    }

    void repeat()
    {
        wanted_ = repeated_;
        startWanted();
        scheduleRepeat(repeatDueMs_);
    }

    // At the next tick of a window timer of the period after the one just due: a wall-clock
    // moment, which the loop takes as such. A wake-up a little early must not repeat the tick;
    // a wall clock set back by more than a period must not hold the repeats back.
    void scheduleRepeat(qint64 lastDueMs = 0)
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const bool early = lastDueMs > now && lastDueMs - now < repeatPeriodMs_;
        const qint64 dueMs = platform::nextTickAfter(early ? lastDueMs : now, repeatPeriodMs_);
        repeatDueMs_ = dueMs;
        const timeval due{time_t(platform::floorDiv(dueMs, 1000)),
                          suseconds_t((dueMs - platform::floorDiv(dueMs, 1000) * 1000) * 1000)};
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
        if (repeatEvent_)
            api->time_restart(repeatEvent_, &due);
        else
            repeatEvent_ = api->time_new(api, &due, &Server::onRepeatDue, this);
    }

    void endRepeats()
    {
        repeated_.reset();
        if (!repeatEvent_)
            return;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
        api->time_free(repeatEvent_);
        repeatEvent_ = nullptr;
    }

    static void onContextState(pa_context* context, void* self)
    {
        if (pa_context_get_state(context) == PA_CONTEXT_READY)
            static_cast<Server*>(self)->startWanted();
    }

    static void onStreamState(pa_stream* stream, void* self)
    {
        if (pa_stream_get_state(stream) == PA_STREAM_READY)
            static_cast<Server*>(self)->startWanted();
    }

    static void onStreamWantsMore(pa_stream*, size_t, void* self) { static_cast<Server*>(self)->feed(); }

    static void onFlushed(pa_stream*, int, void* self) { static_cast<Server*>(self)->flushed(); }

    // libpulse marks the operation done only after this callback returns.
    void flushed()
    {
        pa_operation_unref(flush_);
        flush_ = nullptr;
        startWanted();
    }

    // Starts the wanted sound now if its stream is ready, or else gets the stream ready.
    void startWanted()
    {
        if (!wanted_)
            return;
        const pa_sample_spec spec = sampleSpecOf(*wanted_);
        if (stream_ && sameSpec(*pa_stream_get_sample_spec(stream_), spec)) {
            const pa_stream_state_t state = pa_stream_get_state(stream_);
            if (state == PA_STREAM_READY) {
                if (!flushAnswered())
                    return; // the server has not read the last start yet; this one waits for it
                restartWith(std::move(wanted_));
                return;
            }
            if (state == PA_STREAM_CREATING)
                return; // it starts the sound once it is ready
        }
        dropStream();
        if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY)
            openStream(spec);
        else
            connect();
    }

    void connect()
    {
        if (context_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            return; // still connecting
        if (sinceConnect_.isValid() && sinceConnect_.elapsed() < reconnectMilliseconds)
            return;
        dropContext();
        sinceConnect_.start();
        // Its memory pool is a mapping of 64 MiB, which a memory limit can refuse: that is tried
        // again as a missing server is.
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), clientName_.constData());
        if (!context_)
            return;
        pa_context_set_state_callback(context_, &Server::onContextState, this);
        // Never start a server of our own: without one the alarm is silent.
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    }

    void openStream(const pa_sample_spec& spec)
    {
        stream_ = pa_stream_new(context_, "alarm sound", &spec, nullptr);
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, &Server::onStreamState, this);
        pa_stream_set_write_callback(stream_, &Server::onStreamWantsMore, this);
        pa_buffer_attr buffer;
        buffer.maxlength = quint32(-1);
        buffer.tlength = quint32(pa_usec_to_bytes(bufferMicroseconds, &spec));
        // A sound may start with its first frame, and one shorter than the buffer still plays.
        buffer.prebuf = quint32(pa_frame_size(&spec));
        buffer.minreq = quint32(pa_usec_to_bytes(requestMicroseconds, &spec));
        buffer.fragsize = quint32(-1);
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
            dropStream();
    }

    // A server that has stopped reading leaves the flush unanswered; until it answers, nothing
    // more is sent, so the client holds no more than one start's worth.
    bool flushAnswered()
    {
        if (!flush_)
            return true;
        if (pa_operation_get_state(flush_) == PA_OPERATION_RUNNING)
            return false;
        pa_operation_unref(flush_);
        flush_ = nullptr;
        return true;
    }

    // Drops what the stream still holds, so the new sound is heard from its beginning at once.
    void restartWith(std::shared_ptr<const DecodedSound> sound)
    {
        flush_ = pa_stream_flush(stream_, &Server::onFlushed, this);
        const pa_sample_spec* spec = pa_stream_get_sample_spec(stream_);
        leadBytes_ = pa_usec_to_bytes(leadMicroseconds, spec);
        trailBytes_ = pa_usec_to_bytes(trailMicroseconds, spec);
        if (size_t(silence_.size()) < std::max(leadBytes_, trailBytes_))
            silence_ = QByteArray(qsizetype(std::max(leadBytes_, trailBytes_)), '\0');
        playing_ = std::move(sound);
        written_ = 0;
        feed();
    }

    // Writes as much of the lead silence, the sound and the trailing silence as the stream asks
    // for, and no more: the rest waits for the server to ask again. What a client writes beyond
    // that, libpulse keeps in memory for as long as the server does not read it.
    void feed()
    {
        while (playing_) {
            const size_t room = pa_stream_writable_size(stream_);
            if (room == 0 || room == size_t(-1))
                return;
            const size_t soundEnd = leadBytes_ + size_t(playing_->samples.size());
            const char* data = silence_.constData();
            size_t length = leadBytes_ - std::min(written_, leadBytes_);
            if (written_ >= leadBytes_ && written_ < soundEnd) {
                data = playing_->samples.constData() + (written_ - leadBytes_);
                length = soundEnd - written_;
            } else if (written_ >= soundEnd) {
                length = soundEnd + trailBytes_ - written_;
            }
            length = std::min(length, room);
            if (pa_stream_write(stream_, data, length, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                playing_.reset();
                return;
            }
            written_ += length;
            if (written_ == soundEnd + trailBytes_)
                playing_.reset();
        }
    }

    void dropStream()
    {
        playing_.reset();
        if (flush_) {
            pa_operation_cancel(flush_);
            pa_operation_unref(flush_);
            flush_ = nullptr;
        }
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }

    void dropContext()
    {
        if (!context_)
            return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    const QByteArray clientName_;
    pa_threaded_mainloop* const loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    QElapsedTimer sinceConnect_;
    // The sound of the latest start, until its stream is ready.
    std::shared_ptr<const DecodedSound> wanted_;
    // The ringing sound, started again at every tick of its period.
    std::shared_ptr<const DecodedSound> repeated_;
    int repeatPeriodMs_ = 0;
    qint64 repeatDueMs_ = 0;
    pa_time_event* repeatEvent_ = nullptr;
    // The flush of the latest start, until the server has answered it.
    pa_operation* flush_ = nullptr;
    // The sound being written, with silence before and after it, and how many bytes of that
    // whole have been written.
    std::shared_ptr<const DecodedSound> playing_;
    size_t leadBytes_ = 0;
    size_t trailBytes_ = 0;
    size_t written_ = 0;
    QByteArray silence_;
};

PulseSoundOutput::PulseSoundOutput() = default;

PulseSoundOutput::~PulseSoundOutput() = default;

PulseSoundOutput::Server* PulseSoundOutput::server()
{
    if (!server_) {
        const QString name = QCoreApplication::applicationName();
        server_ = Server::start(name.isEmpty() ? QByteArrayLiteral("Harnwick Alarm") : name.toUtf8());
    }
    return server_.get();
}

void PulseSoundOutput::play(const QByteArray& waveFile)
{
    std::shared_ptr<const DecodedSound> sound = sounds_.find(waveFile);
    if (!sound) {
        stop();
        return;
    }
    if (Server* s = server())
        s->play(std::move(sound));
}

void PulseSoundOutput::ring(const QByteArray& waveFile, int periodMs, bool startNow)
{
    std::shared_ptr<const DecodedSound> sound = sounds_.find(waveFile);
    if (!sound) {
        stop();
        return;
    }
    if (Server* s = server())
        s->ring(std::move(sound), periodMs, startNow);
}

void PulseSoundOutput::endRepeats()
{
    if (server_)
        server_->endRepeatsNow();
}

void PulseSoundOutput::stop()
{
    if (server_)
        server_->stop();
}

void PulseSoundOutput::beep() { QApplication::beep(); }

} // namespace media
