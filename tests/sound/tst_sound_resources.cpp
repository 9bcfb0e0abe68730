// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in WAVE sounds against the table of the alarm's sounds.

#include "RiffTools.h"
#include "platform/Resources.h"

#include <QtTest>

namespace {

// Every sound in the table has this rate, so it is no column there.
constexpr quint32 rate = 22050;
// The same for mono and stereo, since a stereo block is twice as large: 1024 bytes against 512.
constexpr quint32 adpcmSamplesPerBlock = 1012;
// In bytes, for the whole image with its headers.
constexpr qsizetype largestSound = 9008;

QByteArray wave(int id) { return platform::loadResource(id, QStringLiteral("WAVE")); }

} // namespace

// Reads the header fields of each built-in image with the plain helpers from RiffTools.h, so that
// the sounds are checked without the player's own WAVE reader.
class TestSoundResources : public QObject {
    Q_OBJECT

private slots:
    void eachSoundMatchesTheTable_data();
    void eachSoundMatchesTheTable();
    void copiesAreByteIdenticalAndTheRestDiffer();
    void aListChunkComesBeforeTheDataOfASound();
};

// Rows 99 and 107 repeat the values of 106 and 101, whose copies they are.
void TestSoundResources::eachSoundMatchesTheTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<quint32>("tag");
    QTest::addColumn<quint32>("channels");
    QTest::addColumn<quint32>("frames");
    const struct {
        int id;
        quint32 tag, channels, frames;
    } table[] = {{99, 2, 2, 7744},  {100, 2, 2, 5171}, {101, 2, 1, 16428}, {102, 2, 2, 6539}, {103, 2, 2, 3987},
                 {104, 2, 2, 3266}, {105, 1, 1, 5754}, {106, 2, 2, 7744},  {107, 2, 1, 16428}};
    for (const auto& row : table)
        QTest::addRow("%d", row.id) << row.id << row.tag << row.channels << row.frames;
}

void TestSoundResources::eachSoundMatchesTheTable()
{
    QFETCH(int, id);
    QFETCH(quint32, tag);
    QFETCH(quint32, channels);
    QFETCH(quint32, frames);
    const QByteArray sound = wave(id);
    // The header reads below use fixed offsets and the helpers do not check bounds, so a missing
    // resource must fail here.
    QVERIFY(sound.size() > 44);
    QVERIFY(sound.size() <= largestSound);
    QCOMPARE(sound.left(4), QByteArray("RIFF"));
    // The form size leaves out the first 8 bytes, the id and the size field itself.
    QCOMPARE(qsizetype(riff::u32(sound, 4)) + 8, sound.size());
    QCOMPARE(sound.mid(8, 4), QByteArray("WAVE"));

    const auto format = riff::chunk(sound, "fmt ");
    const auto data = riff::chunk(sound, "data");
    QVERIFY(format && data);
    // All format fields below are read at offsets from here.
    const qsizetype f = format->body();
    QCOMPARE(riff::u16(sound, f), tag);
    QCOMPARE(riff::u16(sound, f + 2), channels);
    QCOMPARE(riff::u32(sound, f + 4), rate);
    const quint32 blockAlign = riff::u16(sound, f + 12);
    // These samples take one byte per channel, so a frame has as many bytes as channels. The
    // return skips the block checks, which hold for the compressed sounds only.
    if (tag == 1) {
        QCOMPARE(format->size, 16u);
        QCOMPARE(blockAlign, channels);
        QCOMPARE(riff::u16(sound, f + 14), 8u);
        QCOMPARE(riff::u32(sound, f + 8), rate * blockAlign);
        QCOMPARE(data->size, frames * blockAlign);
        return;
    }
    QCOMPARE(blockAlign, channels == 2 ? 1024u : 512u);
    QCOMPARE(riff::u16(sound, f + 14), 4u);
    // Bytes per second, rounded to nearest by adding half the divisor: stereo gives 22311.46 and
    // so 22311, mono 11155.73 and so 11156.
    QCOMPARE(riff::u32(sound, f + 8), (rate * blockAlign + adpcmSamplesPerBlock / 2) / adpcmSamplesPerBlock);
    // The 16 common bytes, a 2-byte count, and the 32 extra bytes it announces: two 2-byte fields
    // and 14 coefficients of 2 bytes.
    QCOMPARE(format->size, 50u);
    QCOMPARE(riff::u16(sound, f + 16), 32u); // extra format bytes
    QCOMPARE(riff::u16(sound, f + 18), adpcmSamplesPerBlock);
    QCOMPARE(riff::u16(sound, f + 20), 7u); // coefficient pairs
    const qint16 coefficients[] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
    // u16() returns an unsigned value, so the cast brings back the sign: 65280 becomes -256.
    for (int i = 0; i < 14; ++i)
        QCOMPARE(qint16(riff::u16(sound, f + 22 + 2 * i)), coefficients[i]);
    const auto fact = riff::chunk(sound, "fact");
    QVERIFY(fact);
    QCOMPARE(fact->size, 4u);
    QCOMPARE(riff::u32(sound, fact->body()), frames);
    // Just the blocks the frames need.
    const quint32 blocks = (frames + adpcmSamplesPerBlock - 1) / adpcmSamplesPerBlock;
    // 16428 frames need 17 blocks, since 16 hold only 16192; in mono that is 17 * 512 = 8704
    // bytes.
    QCOMPARE(data->size, blocks * blockAlign);
}

void TestSoundResources::copiesAreByteIdenticalAndTheRestDiffer()
{
    QCOMPARE(wave(99), wave(106));
    QCOMPARE(wave(107), wave(101));
    // Leaves out 99 and 107, which are copies, and starts b after a so that each pair is compared
    // once.
    for (int a = 100; a <= 106; ++a) {
        for (int b = a + 1; b <= 106; ++b)
            QVERIFY2(wave(a) != wave(b), qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
    }
}

// Readers must skip chunks they do not know to find the data: at least one sound shows it.
void TestSoundResources::aListChunkComesBeforeTheDataOfASound()
{
    QStringList withList;
    for (int id = 99; id <= 107; ++id) {
        const QByteArray sound = wave(id);
        const auto list = riff::chunk(sound, "LIST");
        // Only the order in the file counts: a LIST chunk after the data would not make a reader
        // skip anything.
        if (list && list->header < riff::chunk(sound, "data")->header) {
            QCOMPARE(sound.mid(list->body(), 4), QByteArray("INFO"));
            withList << QString::number(id);
        }
    }
    // Printed before the check, so the log names the sounds found even when there are none.
    qInfo("sounds with a LIST chunk before their data: %s", qPrintable(withList.join(QLatin1Char(' '))));
    QVERIFY(!withList.isEmpty());
}

QTEST_MAIN(TestSoundResources)
#include "tst_sound_resources.moc"
