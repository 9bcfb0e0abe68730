// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/PulseSoundOutput.h"

#include "media/RingLayout.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace media {

namespace {

// The stream's buffer: the server asks for more when it falls a request's worth below its
// length. A ringing is written that far ahead, so its repeats follow the output's own clock to
// the frame, and the client is woken about once a request. The server asks the device for
// about half of what the length leaves over two requests (0.2 s here); a length any shorter
// than that would drive the device at its lowest latency, where PulseAudio's null sink also runs
// fast. The client holds what is written ahead until the server has played it: a few blocks of
// its memory pool. A sound starts and stops at once however long these are (the server
// rewrites what the device holds).
constexpr pa_usec_t bufferMicroseconds = 4'000'000;
constexpr pa_usec_t requestMicroseconds = 1'800'000;
// Silence is written from a buffer of this size.
constexpr int silenceBytes = 64 * 1024;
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
            withdraw();
            freeEvent(retryEvent_);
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
        withdraw();
        startSoon({std::move(sound), false, 0, 0});
    }

    void ring(std::shared_ptr<const DecodedSound> sound, const platform::RingMoment& moment, int periodMs)
    {
        Locked locked(loop_);
        const qint64 now = elapsedNowMs();
        if (ringing_ && moment.elapsedMs <= now) {
            if (sound == ringSound_)
                return;
            ringSound_ = sound;
            periodMs_ = periodMs;
            startSoon({std::move(sound), true, nextRepeatAfter(now), periodMs});
            return;
        }
        if (ringing_) {
            wanted_.reset();
            dropStream();
        }
        ringing_ = false;
        ringSound_ = std::move(sound);
        moment_ = moment;
        periodMs_ = periodMs;
        scheduleStart();
        pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &Server::onAdvance, this);
    }

    void endRepeats()
    {
        Locked locked(loop_);
        const bool wasRinging = ringing_;
        withdraw();
        if (!wasRinging)
            return;
        if (wanted_ && wanted_->ring)
            wanted_.reset(); // its first burst is not written yet: nothing plays
        else if (playing_ && stream_)
            askWhereThePlayIs();
    }

    void stop()
    {
        Locked locked(loop_);
        withdraw();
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

    // A sound to start writing once the stream is ready: played once, or rung from its first
    // burst due at an elapsed moment.
    struct Start {
        std::shared_ptr<const DecodedSound> sound;
        bool ring;
        qint64 firstBurstMs;
        int periodMs;
    };

    static qint64 elapsedNowMs() { return platform::SystemClock().elapsedMs(); }

    static qint64 localWallNowMs()
    {
        const QDateTime now = QDateTime::currentDateTime();
        return platform::localWallMs(now.toMSecsSinceEpoch(), now.offsetFromUtc());
    }

    static void onAdvance(pa_mainloop_api*, void* self) { static_cast<Server*>(self)->advance(); }

    static void onStartDue(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
    {
        static_cast<Server*>(self)->scheduleStart();
    }

    static void onRetryDue(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
    {
        static_cast<Server*>(self)->advance();
    }

    // Whatever is to happen next, once the server or the stream has moved on.
    void advance()
    {
        if (wanted_)
            startWanted();
        else if (ringSound_ && !ringing_)
            prepareStream(sampleSpecOf(*ringSound_));
    }

    void startSoon(Start start)
    {
        wanted_ = std::move(start);
        pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &Server::onAdvance, this);
    }

    // Ends the repeats, or withdraws the ringing still to come; the writing goes on.
    void withdraw()
    {
        freeEvent(startEvent_);
        ringSound_.reset();
        ringing_ = false;
    }

    // Rings the handed sound once its moment has come, or looks again when it should have.
    void scheduleStart()
    {
        const qint64 waitMs = msUntilRing(moment_, elapsedNowMs(), localWallNowMs());
        if (waitMs > 0) {
            at(QDateTime::currentMSecsSinceEpoch() + waitMs, startEvent_, &Server::onStartDue);
            return;
        }
        freeEvent(startEvent_);
        ringing_ = true;
        startSoon({ringSound_, true, elapsedNowMs(), periodMs_});
    }

    // The next repeat after an elapsed moment, on the grid of the ringing's first burst.
    qint64 nextRepeatAfter(qint64 nowMs) const
    {
        if (periodMs_ <= 0 || nowMs < gridOriginMs_)
            return std::max(nowMs, gridOriginMs_);
        return gridOriginMs_ + (platform::floorDiv(nowMs - gridOriginMs_, periodMs_) + 1) * periodMs_;
    }

    // A wall-clock moment, which the loop takes as such and turns into one of its own clock at
    // once: a wall clock set later does not move it.
    void at(qint64 wallMs, pa_time_event*& event, pa_time_event_cb_t callback)
    {
        const timeval due{time_t(platform::floorDiv(wallMs, 1000)),
                          suseconds_t((wallMs - platform::floorDiv(wallMs, 1000) * 1000) * 1000)};
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
        if (event)
            api->time_restart(event, &due);
        else
            event = api->time_new(api, &due, callback, this);
    }

    void freeEvent(pa_time_event*& event)
    {
        if (!event)
            return;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
        api->time_free(event);
        event = nullptr;
    }

    static void onContextState(pa_context* context, void* self)
    {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            static_cast<Server*>(self)->advance();
        else if (!PA_CONTEXT_IS_GOOD(state))
            static_cast<Server*>(self)->lost();
    }

    static void onStreamState(pa_stream* stream, void* self)
    {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY)
            static_cast<Server*>(self)->advance();
        else if (!PA_STREAM_IS_GOOD(state))
            static_cast<Server*>(self)->lost();
    }

    static void onStreamWantsMore(pa_stream*, size_t, void* self) { static_cast<Server*>(self)->feed(); }

    static void onUnderflow(pa_stream*, void* self) { static_cast<Server*>(self)->resync(); }

    static void onFlushed(pa_stream*, int, void* self) { static_cast<Server*>(self)->flushed(); }

    static void onWhereThePlayIs(pa_stream*, int success, void* self)
    {
        static_cast<Server*>(self)->endAtPlayingBurst(success != 0);
    }

    // libpulse marks the operation done only after this callback returns.
    void flushed()
    {
        pa_operation_unref(flush_);
        flush_ = nullptr;
        advance();
    }

    // The server went away or dropped the stream: a ringing goes on from the next repeat on once
    // there is one again.
    void lost()
    {
        if (ringing_ && !wanted_)
            wanted_ = Start{ringSound_, true, nextRepeatAfter(elapsedNowMs()), periodMs_};
        scheduleRetry();
    }

    // A stream that ran dry while it rang (a server that stopped reading and then rendered the
    // time it missed in one go) takes up the repeats again on the grid of the first.
    void resync()
    {
        if (ringing_ && !wanted_ && layout_ && !layout_->ending())
            startSoon({ringSound_, true, nextRepeatAfter(elapsedNowMs()), periodMs_});
    }

    void scheduleRetry()
    {
        at(QDateTime::currentMSecsSinceEpoch() + reconnectMilliseconds, retryEvent_, &Server::onRetryDue);
    }

    // Starts the wanted sound now if its stream is ready, or else gets the stream ready.
    void startWanted()
    {
        const pa_sample_spec spec = sampleSpecOf(*wanted_->sound);
        if (stream_ && sameSpec(*pa_stream_get_sample_spec(stream_), spec)) {
            const pa_stream_state_t state = pa_stream_get_state(stream_);
            if (state == PA_STREAM_READY) {
                if (!flushAnswered())
                    return; // the server has not read the last start yet; this one waits for it
                Start start = std::move(*wanted_);
                wanted_.reset();
                restartWith(std::move(start));
                return;
            }
            if (state == PA_STREAM_CREATING)
                return; // it starts the sound once it is ready
        }
        openOrConnect(spec, false);
    }

    // A handed ringing finds its stream ready at its moment, held (corked) until then.
    void prepareStream(const pa_sample_spec& spec)
    {
        if (stream_ && sameSpec(*pa_stream_get_sample_spec(stream_), spec)
            && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)))
            return;
        openOrConnect(spec, true);
    }

    void openOrConnect(const pa_sample_spec& spec, bool corked)
    {
        dropStream();
        if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY)
            openStream(spec, corked);
        else
            connect();
    }

    void connect()
    {
        if (context_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            return; // still connecting
        if (sinceConnect_.isValid() && sinceConnect_.elapsed() < reconnectMilliseconds) {
            scheduleRetry();
            return;
        }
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

    void openStream(const pa_sample_spec& spec, bool corked)
    {
        stream_ = pa_stream_new(context_, "alarm sound", &spec, nullptr);
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, &Server::onStreamState, this);
        pa_stream_set_write_callback(stream_, &Server::onStreamWantsMore, this);
        pa_stream_set_underflow_callback(stream_, &Server::onUnderflow, this);
        pa_buffer_attr buffer;
        buffer.maxlength = quint32(-1);
        buffer.tlength = quint32(pa_usec_to_bytes(bufferMicroseconds, &spec));
        // A sound may start with its first frame, and one shorter than the buffer still plays.
        buffer.prebuf = quint32(pa_frame_size(&spec));
        buffer.minreq = quint32(pa_usec_to_bytes(requestMicroseconds, &spec));
        buffer.fragsize = quint32(-1);
        const pa_stream_flags_t flags =
            pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | (corked ? PA_STREAM_START_CORKED : 0));
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0)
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

    // Drops what the stream still holds, so the new sound is heard from its beginning at once,
    // or after silence up to its first burst.
    void restartWith(Start start)
    {
        flush_ = pa_stream_flush(stream_, &Server::onFlushed, this);
        if (pa_stream_is_corked(stream_) == 1)
            pa_operation_unref(pa_stream_cork(stream_, 0, nullptr, nullptr));
        const pa_sample_spec* spec = pa_stream_get_sample_spec(stream_);
        const qint64 lead = qint64(pa_usec_to_bytes(leadMicroseconds, spec) / pa_frame_size(spec));
        const qint64 trail = qint64(pa_usec_to_bytes(trailMicroseconds, spec) / pa_frame_size(spec));
        const DecodedSound& sound = *start.sound;
        if (start.ring) {
            const qint64 now = elapsedNowMs();
            const qint64 waitMs = std::max<qint64>(0, start.firstBurstMs - now);
            gridOriginMs_ = now + waitMs;
            layout_.emplace(sound.frames(), sound.sampleRate, start.periodMs, lead, trail,
                            waitMs * sound.sampleRate / 1000);
        } else {
            layout_ = RingLayout::once(sound.frames(), sound.sampleRate, lead, trail);
        }
        ++generation_;
        playing_ = std::move(start.sound);
        written_ = 0;
        writtenFromMs_ = elapsedNowMs();
        feed();
    }

    // Writes as much of the layout as the stream asks for, and no more: the rest waits for the
    // server to ask again. What a client writes beyond that, libpulse keeps in memory for as
    // long as the server does not read it. Each write is one block of the client's memory pool,
    // filled whole: the server tells the client of every block it is done with, and that wakes
    // this thread.
    void feed()
    {
        while (playing_) {
            size_t room = pa_stream_writable_size(stream_);
            if (room == 0 || room == size_t(-1))
                return;
            void* block = nullptr;
            if (pa_stream_begin_write(stream_, &block, &room) < 0 || !block) {
                playing_.reset();
                return;
            }
            const qint64 frames = fill(static_cast<char*>(block), written_,
                                       std::min(qint64(room) / frameBytes(), aheadLimit() - written_));
            if (frames <= 0) {
                pa_stream_cancel_write(stream_);
                if (layout_->runAt(written_).frames == 0)
                    playing_.reset();
                return;
            }
            if (pa_stream_write(stream_, block, size_t(frames * frameBytes()), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                playing_.reset();
                return;
            }
            written_ += frames;
        }
    }

    // A server that renders the time it missed in one go (after it was stopped) asks for more
    // as fast as it plays: the writing stays within a buffer's length and a little of the
    // elapsed time, so that the client holds no more than a buffer's worth. The underflow that
    // follows takes up the repeats again.
    qint64 aheadLimit() const
    {
        constexpr qint64 kSlackMs = 500;
        const qint64 aheadMs = elapsedNowMs() - writtenFromMs_ + qint64(bufferMicroseconds / 1000) + kSlackMs;
        return std::max<qint64>(0, aheadMs * playing_->sampleRate / 1000);
    }

    // Copies up to most frames of the layout from a frame on; how many there were.
    qint64 fill(char* to, qint64 frame, qint64 most) const
    {
        qint64 filled = 0;
        while (filled < most) {
            const Chunk chunk = chunkAt(frame + filled, most - filled, false);
            if (chunk.frames == 0)
                break;
            std::memcpy(to + filled * frameBytes(), chunk.data, size_t(chunk.frames * frameBytes()));
            filled += chunk.frames;
        }
        return filled;
    }

    struct Chunk {
        const char* data;
        qint64 frames;
    };

    // At most so many frames of the layout from one on, all silence or all sound; past its end
    // none, or silence if asked for.
    Chunk chunkAt(qint64 frame, qint64 most, bool silencePastEnd) const
    {
        RingLayout::Run run = layout_->runAt(frame);
        if (run.frames == 0 && silencePastEnd)
            run = {-1, most};
        const qint64 frames = std::min({run.frames, most, qint64(silence_.size()) / frameBytes()});
        if (run.soundOffset < 0)
            return {silence_.constData(), frames};
        return {playing_->samples.constData() + run.soundOffset * frameBytes(), frames};
    }

    qint64 frameBytes() const { return qint64(2 * playing_->channels); }

    // The repeats end with the burst heard now, which plays to its end; what was written after it
    // is written again, as silence where the ringing is over. Where the play is, only the server
    // knows.
    void askWhereThePlayIs()
    {
        whereFor_ = generation_;
        if (pa_operation* asked = pa_stream_update_timing_info(stream_, &Server::onWhereThePlayIs, this))
            pa_operation_unref(asked);
    }

    void endAtPlayingBurst(bool answered)
    {
        const pa_timing_info* timing = answered && stream_ ? pa_stream_get_timing_info(stream_) : nullptr;
        if (!playing_ || whereFor_ != generation_ || !timing)
            return;
        const qint64 bytesPerFrame = frameBytes();
        // The byte index of the layout's first frame in the stream.
        const qint64 base = timing->write_index - written_ * bytesPerFrame;
        const qint64 read = (timing->read_index - base) / bytesPerFrame;
        const qint64 heard = read - qint64(timing->sink_usec) * playing_->sampleRate / 1'000'000;
        const qint64 burst = layout_->burstAt(std::max<qint64>(0, heard));
        layout_->endWith(burst);
        qint64 frame = std::max(read, burst < 0 ? qint64(0) : layout_->burstStart(burst + 1));
        for (bool first = true; frame < written_; first = false) {
            const Chunk chunk = chunkAt(frame, written_ - frame, true);
            if (pa_stream_write(stream_, chunk.data, size_t(chunk.frames * bytesPerFrame), nullptr,
                                first ? base + frame * bytesPerFrame : 0, first ? PA_SEEK_ABSOLUTE : PA_SEEK_RELATIVE)
                < 0)
                break;
            frame += chunk.frames;
        }
        feed();
    }

    void dropStream()
    {
        playing_.reset();
        layout_.reset();
        if (flush_) {
            pa_operation_cancel(flush_);
            pa_operation_unref(flush_);
            flush_ = nullptr;
        }
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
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
    pa_time_event* retryEvent_ = nullptr;
    // The ringing handed over, from its moment on; ringing_ once that has come.
    std::shared_ptr<const DecodedSound> ringSound_;
    platform::RingMoment moment_;
    int periodMs_ = 0;
    bool ringing_ = false;
    pa_time_event* startEvent_ = nullptr;
    // Elapsed time of the first burst written: the repeats' grid.
    qint64 gridOriginMs_ = 0;
    // The latest start, until its stream is ready.
    std::optional<Start> wanted_;
    // The flush of the latest start, until the server has answered it.
    pa_operation* flush_ = nullptr;
    // The sound being written, what is written of it where, and how many frames of that.
    std::shared_ptr<const DecodedSound> playing_;
    std::optional<RingLayout> layout_;
    qint64 written_ = 0;
    qint64 writtenFromMs_ = 0; // elapsed time at the first frame written
    // Counts the starts, so that an answer about an earlier one is not taken for the latest.
    quint64 generation_ = 0;
    quint64 whereFor_ = 0;
    const QByteArray silence_ = QByteArray(silenceBytes, '\0');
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

void PulseSoundOutput::ring(const QByteArray& waveFile, const platform::RingMoment& from, int periodMs)
{
    std::shared_ptr<const DecodedSound> sound = sounds_.find(waveFile);
    if (!sound) {
        stop();
        return;
    }
    if (Server* s = server())
        s->ring(std::move(sound), from, periodMs);
}

void PulseSoundOutput::endRepeats()
{
    if (server_)
        server_->endRepeats();
}

void PulseSoundOutput::stop()
{
    if (server_)
        server_->stop();
}

void PulseSoundOutput::beep() { QApplication::beep(); }

} // namespace media
