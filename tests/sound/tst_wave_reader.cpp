// SPDX-License-Identifier: GPL-3.0-or-later
// The WAVE reader: the built-in sounds, images it must still read, and images it must refuse.

#include "BuiltInSounds.h"
#include "RiffTools.h"
#include "media/WaveReader.h"
#include "platform/Resources.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using media::decodeWave;

namespace {

// Feeds WAVE images to decodeWave and checks the rate, channels and frames that come back, or that
// nothing does. Built-in sounds are loaded from the resources by number; the other two tests
// mostly alter sound 100 (stereo ADPCM) or 105 (8-bit mono PCM) in a chosen spot. QtTest runs a
// test once for each row of the function of the same name ending in _data, and QFETCH picks up the
// row's values by column name.
QByteArray wave(int id) { return platform::loadResource(id, QStringLiteral("WAVE")); }

// The loudest sample among the frames [first, first + count).
int peak(const media::DecodedSound& sound, qsizetype first, qsizetype count)
{
    const auto* samples = reinterpret_cast<const qint16*>(sound.samples.constData());
    int loudest = 0;
    // Samples of the channels are interleaved, so frames are scaled by the channel count: 110
    // stereo frames from frame 0 are samples 0 to 219. The caller must keep the range inside the
    // sound, as nothing here checks it.
    for (qsizetype i = first * sound.channels; i < (first + count) * sound.channels; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
}

// An exact-size copy, so that a read past the end is a read past the allocation.
QByteArray tight(const QByteArray& bytes) { return QByteArray(bytes.constData(), bytes.size()); }

} // namespace

class TestWaveReader : public QObject {
    Q_OBJECT

private slots:
    void decodesEachSoundToItsFrames_data();
    void decodesEachSoundToItsFrames();
    void readsImagesWithUnusualButValidLayouts_data();
    void readsImagesWithUnusualButValidLayouts();
    void refusesImagesThatCannotBePlayed_data();
    void refusesImagesThatCannotBePlayed();
};

void TestWaveReader::decodesEachSoundToItsFrames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");
    for (const sounds::Sound& row : sounds::kSounds)
        QTest::addRow("%d", row.id) << row.id << row.channels << row.frames;
}

// Cut to the "fact" count, not to whole blocks; and sounding right up to both ends, which the
// playback tests rely on to measure lengths on the sink.
void TestWaveReader::decodesEachSoundToItsFrames()
{
    QFETCH(int, id);
    QFETCH(int, channels);
    QFETCH(int, frames);
    const auto sound = decodeWave(wave(id));
    QVERIFY(sound);
    QCOMPARE(sound->sampleRate, sounds::kRate);
    QCOMPARE(sound->channels, channels);
    QCOMPARE(sound->frames(), frames);
    constexpr qsizetype edge = sounds::kRate / 200; // 5 ms
    constexpr int audible = 320;                    // ten times what the playback tests count as sound
    QVERIFY2(peak(*sound, 0, edge) > audible, "quiet start");
    QVERIFY2(peak(*sound, frames - edge, edge) > audible, "quiet end");
}

void TestWaveReader::readsImagesWithUnusualButValidLayouts_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");
    const QByteArray adpcm = wave(100);
    const QByteArray pcm8 = wave(105);
    const sounds::Sound& a = sounds::byId(100);
    const sounds::Sound& p = sounds::byId(105);
    const int blocks = sounds::wholeBlockFrames(a.frames);

    QTest::newRow("unknown chunk of odd size before the data")
        << riff::withChunkBefore(adpcm, "data", riff::makeChunk("junk", "odd")) << a.channels << a.frames;
    QTest::newRow("chunks after the data") << pcm8 << p.channels << p.frames;
    QTest::newRow("bytes after the RIFF form") << adpcm + QByteArray(5, 'x') << a.channels << a.frames;
    QTest::newRow("fact beyond the blocks: whole blocks")
        << riff::withU32(adpcm, riff::chunk(adpcm, "fact")->body(), 100000) << a.channels << blocks;
    QTest::newRow("ADPCM without fact: whole blocks") << riff::withoutChunk(adpcm, "fact") << a.channels << blocks;
    QTest::newRow("16-bit PCM, stereo") << riff::pcm16Wave(1234, 2) << 2 << 1234;
    QTest::newRow("16-bit PCM, mono, 8000 Hz") << riff::pcm16Wave(801, 1, 8000) << 1 << 801;
}

void TestWaveReader::readsImagesWithUnusualButValidLayouts()
{
    QFETCH(QByteArray, image);
    QFETCH(int, channels);
    QFETCH(int, frames);
    // With no spare bytes behind the image, a memory checker can notice an overrun.
    const auto sound = decodeWave(tight(image));
    QVERIFY(sound);
    QCOMPARE(sound->channels, channels);
    QCOMPARE(sound->frames(), frames);
}

void TestWaveReader::refusesImagesThatCannotBePlayed_data()
{
    QTest::addColumn<QByteArray>("image");
    const QByteArray adpcm = wave(100);
    const QByteArray pcm8 = wave(105);
    // Both helpers give offsets into the image and dereference the chunk found, so they may be
    // used only on images that have it.
    const auto fmt = [](const QByteArray& w) { return riff::chunk(w, "fmt ")->body(); };
    const auto header = [](const QByteArray& w, const char* id) { return riff::chunk(w, id)->header; };

    // The fixed seed makes the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(20261218);
    QByteArray noise(4096, '\0');
    for (char& byte : noise)
        byte = char(random.bounded(256));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("shorter than a RIFF header") << adpcm.left(11);
    QTest::newRow("RIFF header only") << riff::withFormSize(adpcm.left(12));
    QTest::newRow("not WAVE") << QByteArray(adpcm).replace(8, 4, "AVI ");
    QTest::newRow("big-endian RIFX") << QByteArray(adpcm).replace(0, 4, "RIFX");
    QTest::newRow("cut short in the data") << adpcm.left(adpcm.size() - 100);
    // Here the form size matches the shortened file, unlike the row above, so only the data
    // chunk's own size reaches too far.
    QTest::newRow("data chunk larger than the form") << riff::withFormSize(adpcm.left(adpcm.size() - 100));
    // The size at offset 4 leaves out the first eight bytes, so the full file size claims eight
    // bytes too many.
    QTest::newRow("form larger than the file") << riff::withU32(adpcm, 4, quint32(adpcm.size()));
    // The size follows the four-byte id. Rounding this one up to even in 32 bits would wrap to 0.
    QTest::newRow("chunk of size 0xFFFFFFFF") << riff::withU32(adpcm, header(adpcm, "LIST") + 4, 0xffffffffu);
    // Six of the header's eight bytes remain: the id and half of the size.
    QTest::newRow("chunk header cut short") << riff::withFormSize(adpcm.left(header(adpcm, "fact") + 6));
    QTest::newRow("garbage instead of chunks") << riff::withFormSize(adpcm.left(12) + noise);
    QTest::newRow("noise") << noise;
    QTest::newRow("no fmt") << QByteArray(adpcm).replace(header(adpcm, "fmt "), 4, "fmx ");
    QTest::newRow("no data") << QByteArray(adpcm).replace(header(adpcm, "data"), 4, "dada");
    QTest::newRow("zero-length fmt") << riff::withBody(adpcm, "fmt ", QByteArray());
    QTest::newRow("fmt of 14 bytes") << riff::withBody(adpcm, "fmt ", adpcm.mid(fmt(adpcm), 14));
    QTest::newRow("zero-length data") << riff::withBody(adpcm, "data", QByteArray());
    // A stereo block of 1012 frames takes 1024 bytes, so 1000 bytes do not fill even one.
    QTest::newRow("data shorter than one block")
        << riff::withBody(adpcm, "data", adpcm.mid(header(adpcm, "data") + 8, 1000));
    QTest::newRow("IEEE float") << riff::withFormatU16(pcm8, 0, 3);
    QTest::newRow("MPEG layer 3") << riff::withFormatU16(adpcm, 0, 0x55);
    QTest::newRow("no channels") << riff::withFormatU16(pcm8, 2, 0);
    // The block align is raised to 3 as well, which fits three 8-bit channels, leaving the channel
    // count as the reason to refuse.
    QTest::newRow("three channels") << riff::withFormatU16(riff::withFormatU16(pcm8, 2, 3), 12, 3);
    QTest::newRow("rate 0") << riff::withU32(pcm8, fmt(pcm8) + 4, 0);
    QTest::newRow("rate 4 GHz") << riff::withU32(pcm8, fmt(pcm8) + 4, 0xfffffff0u);
    QTest::newRow("12-bit PCM") << riff::withFormatU16(pcm8, 14, 12);
    QTest::newRow("PCM block align of 2 for 8-bit mono") << riff::withFormatU16(pcm8, 12, 2);
    QTest::newRow("ADPCM of 8 bits") << riff::withFormatU16(adpcm, 14, 8);
    QTest::newRow("ADPCM samples per block wrong") << riff::withFormatU16(adpcm, 18, 1000);
    QTest::newRow("ADPCM block align 0") << riff::withFormatU16(adpcm, 12, 0);
    // Fourteen bytes are just the two seven-byte channel headers of a block, with no room for
    // coded samples.
    QTest::newRow("ADPCM block align 14 for stereo") << riff::withFormatU16(adpcm, 12, 14);
    QTest::newRow("ADPCM coefficient changed") << riff::withFormatU16(adpcm, 22, 255);
    QTest::newRow("ADPCM six coefficient pairs") << riff::withFormatU16(adpcm, 20, 6);
    // The 22 bytes end right after the number of coefficient pairs, where the table would begin.
    QTest::newRow("ADPCM coefficient table cut off") << riff::withBody(adpcm, "fmt ", adpcm.mid(fmt(adpcm), 22));
    // Unlike a count that is too large, zero is not replaced by the whole blocks.
    QTest::newRow("ADPCM fact of 0") << riff::withU32(adpcm, riff::chunk(adpcm, "fact")->body(), 0);
}

void TestWaveReader::refusesImagesThatCannotBePlayed()
{
    QFETCH(QByteArray, image);
    QVERIFY(!decodeWave(tight(image)));
}

QTEST_MAIN(TestWaveReader)
#include "tst_wave_reader.moc"
