// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/Catalogue.h"

namespace catalogue {

// Defined constexpr, so that the build checks that every entry has its name and description.
constexpr const char* kNames[kEntries] = {
    "Kettle", "Datebook",  "Pebble", "Quillpad",  "Sundial", "Letters",  "Carillon", "Snapshot",  "Easel",   "Keyring",
    "Vane",   "Fernwatch", "Marlin", "Cinderbox", "Harbour", "Dialtone", "Purse",    "Homestead", "Lantern",
};

// Each entry's icon is the small twin of its picture; the two last keys serve no entry.
const IconPicture kIcons[kIconPictures] = {
    {"10.bmp", "Keyring"},   {"21.bmp", ""},          {"03.bmp", "Pebble"},    {"22.bmp", "Harnwick"},
    {"14.bmp", "Cinderbox"}, {"05.bmp", "Sundial"},   {"09.bmp", "Easel"},     {"23.bmp", ""},
    {"04.bmp", "Quillpad"},  {"18.bmp", "Homestead"}, {"01.bmp", "Kettle"},    {"17.bmp", "Purse"},
    {"20.bmp", "Varlo"},     {"19.bmp", "Lantern"},   {"12.bmp", "Fernwatch"}, {"02.bmp", "Datebook"},
    {"08.bmp", "Snapshot"},  {"24.bmp", ""},          {"11.bmp", "Vane"},      {"15.bmp", "Harbour"},
    {"06.bmp", "Letters"},   {"16.bmp", "Dialtone"},  {"13.bmp", "Marlin"},    {"07.bmp", "Carillon"},
};

// One text per entry in the order of kNames, so that entry k is element k - 1 in both arrays:
// entry 6 is kNames[5] and kDescriptions[5]. The compiler joins neighbouring literals, and only
// the comma after the last one ends a text. Take care with positions when moving entries: the
// information window asks for entries 4, 6 and 18 by number, and its picture files are numbered
// the same way. The order itself is not checked by the build.
constexpr const char* kDescriptions[kEntries] = {
    // 1 Kettle
    "\r\n"
    "Kettle is a kitchen timer for the desktop with as many timers as you have pots on the stove. "
    "Each one has a name and a sound of its own, and they all count down side by side.\r\n"
    "\r\n"
    "A timer that has rung keeps blinking until you look, so nothing boils over while you are "
    "on the phone.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 2 Datebook
    "\r\n"
    "Datebook is a diary that fits beside your work: appointments, birthdays and the days the "
    "bins go out, shown a day, a week or a month at a time.\r\n"
    "\r\n"
    "It reminds you in good time, prints a pocket calendar for the year and shares the dates of "
    "a whole family or office.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 3 Pebble
    "\r\n"
    "Pebble is our thank-you to everybody who wrote to us: a free calculator that keeps a paper "
    "tape. Every figure you enter stays in view, can be corrected in place, and the total "
    "follows.\r\n"
    "\r\n"
    "Tapes can be saved, printed or copied into a letter.\r\n"
    "\r\n"
    "Share it with your friends; it costs nothing and never will.\r\n"
    "\r\n"
    "\t\t\t\t                    Ivo and Ada\r\n"
    "\r\n",

    // 4 Quillpad
    "\r\n"
    "Quillpad is the notepad we wished we had: it opens in a blink, saves every note while you "
    "type and finds any word in all your notes at once.\r\n"
    "\r\n"
    "Notes can be:\r\n"
    "- pinned above other windows\r\n"
    "- coloured by topic\r\n"
    "- printed as neat cards\r\n"
    "\r\n"
    "\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 5 Sundial
    "\r\n"
    "Sundial shows the time in the cities you choose, side by side, with day and night marked "
    "on a small globe. Planning a call to the other side of the world takes one look.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 6 Letters: the second product, Letter Works
    "Letter Works is the database program for everybody who writes to many people. Members of a "
    "club, the customers of a workshop, the guests of a wedding: keep them on cards, and Letter "
    "Works writes the letters, the envelopes and the labels for you.\r\n"
    "\r\n"
    "Every card can hold addresses, phone numbers, dates and notes of any length. Lists sort and "
    "filter on any field, and every letter can be printed for all cards or for a chosen few.\r\n"
    "\r\n"
    "What you get:\r\n"
    "- forms made for you from your own words\r\n"
    "- search across all fields while you type\r\n"
    "- letters, envelopes and labels in minutes\r\n"
    "- safe copies of your cards every day\r\n"
    "\r\n"
    "Letter Works reads and writes comma-separated files, so your data is never locked in.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 7 Carillon
    "\r\n"
    "Carillon plays your music from the corner of the screen: make lists of songs, shuffle them "
    "and let them fade into one another. It wakes you with a song of your choice, too.\r\n"
    "\r\n"
    "\t\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 8 Snapshot
    "\r\n"
    "Snapshot takes a picture of the whole screen, of one window or of any rectangle you draw, "
    "with one key. Arrows and notes can be added before the picture is saved or printed.\r\n"
    "\r\n"
    "It is the quickest way to show the support desk what went wrong.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 9 Easel
    "\r\n"
    "Easel is a paint box for young and old: brushes, pencils, stamps and a bucket of colour, "
    "with an undo for every stroke. Pictures can be printed as cards and posters.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 10 Keyring
    "\r\n"
    "Keyring keeps your passwords and PINs locked under one master word, and types them for you "
    "where they are needed. It makes strong new passwords on request.\r\n"
    "\r\n"
    "\t\t\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 11 Vane
    "\r\n"
    "Vane is a weather diary: note the sky, the wind and the temperature each day in a few "
    "clicks, and watch the months come together as charts.\r\n"
    "\r\n"
    "Gardeners, sailors and schools use it to compare one year with the next.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 12 Fernwatch
    "\r\n"
    "Fernwatch keeps an eye on the folders you choose and tells you when a file arrives, changes "
    "or goes away. Ideal for shared folders, download folders and the folder of a scanner.\r\n"
    "\r\n"
    "It can also copy each new file to a second place as it arrives.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 13 Marlin
    "\r\n"
    "Marlin finds files by name, by size, by date or by a word inside them, on every disk at "
    "once, and lists them as it goes.\r\n"
    "\r\n"
    "Searches you need again can be saved under a name of their own.\r\n"
    "\r\n"
    "\t\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 14 Cinderbox
    "\r\n"
    "Cinderbox finds the leftovers that programs leave behind: temporary files, forgotten "
    "downloads, empty folders and logs that nobody reads. It shows you what it found, how much "
    "room it takes, and removes only what you tick.\r\n"
    "\r\n"
    "Nothing is deleted for good at once: Cinderbox keeps the swept files in its own bin for a "
    "week, so a wrong tick costs you nothing.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 15 Harbour
    "\r\n"
    "Harbour is an address book that fits in your pocket: names, addresses, phone numbers and "
    "birthdays, searched as you type and printed as a little booklet.\r\n"
    "\r\n"
    "Each entry may hold:\r\n"
    "- three phone numbers\r\n"
    "- two postal addresses\r\n"
    "- a birthday and a note\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 16 Dialtone
    "\r\n"
    "Dialtone dials the number you pick from your address book through the modem and keeps a log "
    "of every call with its time and its length. Notes made during a call are kept with it.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n"
    "\r\n",

    // 17 Purse
    "\r\n"
    "Purse keeps the household money in order: what comes in, what goes out and what is left "
    "for the holidays. Standing orders book themselves, and a chart shows where the money "
    "goes.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 18 Homestead
    "\r\n"
    "Homestead lists everything in your home, room by room, with its price, its receipt and its "
    "guarantee. When the insurance asks, the list is ready; when a guarantee is about to run "
    "out, Homestead tells you first.\r\n"
    "\r\n"
    "Pictures of your things can be kept with the list, and the whole list prints as a neat "
    "booklet for your records.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n"
    "\r\n",

    // 19 Lantern
    "\r\n"
    "Lantern dims the screen softly as the evening falls and brightens it again in the morning, "
    "following the hours you set. Late work is easier on the eyes and the room stays dark.\r\n"
    "\r\n"
    "A hot key switches it off at once when you need true colours.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",
};

namespace {
// An initialiser list shorter than kEntries would leave the last entries null.
constexpr bool everyEntryFilled(const char* const (&texts)[kEntries])
{
    // The parameter is a reference to an array of exactly kEntries pointers, so its length is part
    // of the type and an array of another size does not compile. It also lets this loop visit each
    // element; a plain pointer parameter would have lost the length. The function is constexpr so
    // that the assertions below can run it during the build.
    for (const char* text : texts) {
        // Elements without an initialiser are null pointers. With 18 texts for 19 entries,
        // texts[18] is null and the result is false. An empty string is not null and passes.
        if (!text)
            return false;
    }
    // Reached when no element was null. That proves the count only: two entries with the same
    // text, or two texts in each other's place, pass as well, so compare the numbered comments in
    // the table with kNames after an edit.
    return true;
}
} // namespace
// Without this check a short list would still compile, and the entry would show as a nameless
// item: a null name becomes an empty string, and an empty key finds no icon in the image list. The
// elements can be read here because the array is defined constexpr in this file; the header
// declares it merely as const, so another source file could not make the same check. Too many
// names need no check, as the compiler refuses excess initialisers.
static_assert(everyEntryFilled(kNames), "every catalogue entry needs a name");
// This also catches a lost comma between two descriptions. The two texts would then be joined into
// one, every later text would move up by one place and the last element would be null. Dropping
// the comma after text 3, for example, puts texts 3 and 4 into element 2, text 5 into element 3,
// and leaves element 18 empty, which stops the build. An extra comma inside a text gives one
// element too many and fails to compile by itself.
static_assert(everyEntryFilled(kDescriptions), "every catalogue entry needs a description");

// One string, joined from all the literals up to the semicolon, so a comma must not follow any of
// them. A const pointer at namespace scope is private to its source file by default; the extern
// declaration in the included header is what lets the information window link to it. The window
// converts the text as Latin-1, one byte to a character, so a letter beyond ASCII saved here as
// UTF-8 would show as two or more wrong characters.
const char* const kAuthors =
    "\t\tThe people behind Harnwick\r\n"
    "\r\n"
    "Prof. Hollis Dunmore, our honoured guide, taught us to write programs that people enjoy "
    "using; he still reads every manual we write before anyone else sees it.\r\n"
    "\r\n"
    "Ivo Marsh started Harnwick at his kitchen table with a tally counter for his rowing club; "
    "today he designs our programs and answers most of your letters himself.\r\n"
    "\r\n"
    "Ada Quill joined Harnwick to write Letter Works and stayed to build Varlo; she looks after "
    "the databases, the printing and the speed of everything we make.\r\n"
    "\r\n"
    "Write to us:\r\n"
    "Harnwick Software, 14 Copper Lane, Ellesby EB4 2QT\r\n"
    "Phone: 555-0142 (office), 555-0187 (support)\r\n"
    "E-mail: ivo@harnwick.example, ada@harnwick.example\r\n";

// Shown in a read-only plain text box, where the addresses are ordinary text and not links. The
// box takes each CRLF pair as one line break, so a blank line needs a pair of its own, and the
// pair at the very end leaves an empty last line. The leading tabs move the text to tab stops that
// the window sets to eight average characters: two tabs start a line about sixteen characters in,
// four tabs about thirty-two. Changing that distance moves the headings and signatures here.
const char* const kHomePages =
    "\t\tOur home pages\r\n"
    "\r\n"
    "Everything we make can be tried for thirty days before you buy it. The newest versions, "
    "the manuals and the answers to the questions we are asked most are waiting on our pages.\r\n"
    "\r\n"
    "Registered users find their updates on the same pages; bring the key from your letter.\r\n"
    "\r\n"
    "http://www.harnwick.example\r\n"
    "\r\n"
    "http://support.harnwick.example\r\n"
    "\r\n"
    "Mirrors:\r\n"
    "\r\n"
    "http://north.mirror.harnwick.example\r\n"
    "http://south.mirror.harnwick.example\r\n"
    "http://east.mirror.harnwick.example\r\n"
    "\r\n"
    "Thank you for visiting us!\r\n"
    "\r\n"
    "\t\t\tHarnwick Software  *  14 Copper Lane, Ellesby\r\n"
    "\t\t\t\tivo@harnwick.example  *  ada@harnwick.example\r\n";

} // namespace catalogue
