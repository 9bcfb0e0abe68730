// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in WAVE sounds against the table of the alarm's sounds.

#include "BuiltInSounds.h"
#include "RiffTools.h"
#include "platform/Resources.h"

#include <QtTest>

namespace {

constexpr quint32 rate = sounds::kRate;
constexpr quint32 adpcmSamplesPerBlock = sounds::kAdpcmFramesPerBlock;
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

void TestSoundResources::eachSoundMatchesTheTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<quint32>("tag");
    QTest::addColumn<quint32>("channels");
    QTest::addColumn<quint32>("frames");
    for (const sounds::Sound& row : sounds::kSounds)
        QTest::addRow("%d", row.id) << row.id << row.tag << quint32(row.channels) << quint32(row.frames);
}

void TestSoundResources::eachSoundMatchesTheTable()
{
    QFETCH(int, id);
    QFETCH(quint32, tag);
    QFETCH(quint32, channels);
    QFETCH(quint32, frames);
    const QByteArray sound = wave(id);
    QVERIFY(sound.size() > 44);
    QVERIFY(sound.size() <= largestSound);
    QCOMPARE(sound.left(4), QByteArray("RIFF"));
    QCOMPARE(qsizetype(riff::u32(sound, 4)) + 8, sound.size());
    QCOMPARE(sound.mid(8, 4), QByteArray("WAVE"));

    const auto format = riff::chunk(sound, "fmt ");
    const auto data = riff::chunk(sound, "data");
    QVERIFY(format && data);
    const qsizetype f = format->body();
    QCOMPARE(riff::u16(sound, f), tag);
    QCOMPARE(riff::u16(sound, f + 2), channels);
    QCOMPARE(riff::u32(sound, f + 4), rate);
    const quint32 blockAlign = riff::u16(sound, f + 12);
    if (tag == sounds::kPcm) {
        QCOMPARE(format->size, 16u);
        QCOMPARE(blockAlign, channels);
        QCOMPARE(riff::u16(sound, f + 14), 8u);
        QCOMPARE(riff::u32(sound, f + 8), rate * blockAlign);
        QCOMPARE(data->size, frames * blockAlign);
        return;
    }
    QCOMPARE(blockAlign, channels == 2 ? 1024u : 512u);
    QCOMPARE(riff::u16(sound, f + 14), 4u);
    QCOMPARE(riff::u32(sound, f + 8), (rate * blockAlign + adpcmSamplesPerBlock / 2) / adpcmSamplesPerBlock);
    QCOMPARE(format->size, 50u);
    QCOMPARE(riff::u16(sound, f + 16), 32u); // extra format bytes
    QCOMPARE(riff::u16(sound, f + 18), adpcmSamplesPerBlock);
    QCOMPARE(riff::u16(sound, f + 20), 7u); // coefficient pairs
    const qint16 coefficients[] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
    for (int i = 0; i < 14; ++i)
        QCOMPARE(qint16(riff::u16(sound, f + 22 + 2 * i)), coefficients[i]);
    const auto fact = riff::chunk(sound, "fact");
    QVERIFY(fact);
    QCOMPARE(fact->size, 4u);
    QCOMPARE(riff::u32(sound, fact->body()), frames);
    // Just the blocks the frames need.
    const quint32 blocks = (frames + adpcmSamplesPerBlock - 1) / adpcmSamplesPerBlock;
    QCOMPARE(data->size, blocks * blockAlign);
}

void TestSoundResources::copiesAreByteIdenticalAndTheRestDiffer()
{
    for (const sounds::Sound& a : sounds::kSounds) {
        if (a.sameBytesAs) {
            QCOMPARE(wave(a.id), wave(a.sameBytesAs));
            continue;
        }
        for (const sounds::Sound& b : sounds::kSounds) {
            if (b.id > a.id && !b.sameBytesAs)
                QVERIFY2(wave(a.id) != wave(b.id), qPrintable(QStringLiteral("%1 and %2").arg(a.id).arg(b.id)));
        }
    }
}

// Readers must skip chunks they do not know to find the data: at least one sound shows it.
void TestSoundResources::aListChunkComesBeforeTheDataOfASound()
{
    QStringList withList;
    for (const sounds::Sound& built : sounds::kSounds) {
        const int id = built.id;
        const QByteArray sound = wave(id);
        const auto list = riff::chunk(sound, "LIST");
        if (list && list->header < riff::chunk(sound, "data")->header) {
            QCOMPARE(sound.mid(list->body(), 4), QByteArray("INFO"));
            withList << QString::number(id);
        }
    }
    qInfo("sounds with a LIST chunk before their data: %s", qPrintable(withList.join(QLatin1Char(' '))));
    QVERIFY(!withList.isEmpty());
}

QTEST_MAIN(TestSoundResources)
#include "tst_sound_resources.moc"
