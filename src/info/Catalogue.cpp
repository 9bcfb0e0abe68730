#include "info/Catalogue.h"

namespace catalogue {

const char* const kNames[kEntries] = {
    "Cinderbox", "Quillpad", "Tallyho", "Spindle", "Lantern", "Ledger", "Pebble",
    "Fernwatch", "Mosaic", "Vane", "Kettle", "Driftwood", "Inkwell", "Marlin",
    "Harbour", "Riddler", "Sundial", "Beacon", "Keyring",
};

const IconPicture kIcons[kIconPictures] = {
    {"01.bmp", "Keyring"}, {"02.bmp", ""}, {"03.bmp", "Pebble"}, {"04.bmp", "Harnwick"},
    {"05.bmp", "Cinderbox"}, {"06.bmp", "Sundial"}, {"07.bmp", "Mosaic"}, {"08.bmp", ""},
    {"09.bmp", "Quillpad"}, {"10.bmp", "Beacon"}, {"11.bmp", "Kettle"}, {"12.bmp", "Spindle"},
    {"13.bmp", "Varlo"}, {"14.bmp", "Lantern"}, {"15.bmp", "Driftwood"}, {"16.bmp", "Tallyho"},
    {"17.bmp", "Inkwell"}, {"18.bmp", ""}, {"19.bmp", "Fernwatch"}, {"20.bmp", "Harbour"},
    {"21.bmp", "Ledger"}, {"22.bmp", "Riddler"}, {"23.bmp", "Marlin"}, {"24.bmp", "Vane"},
};

const char* const kDescriptions[kEntries] = {
    // 1 Cinderbox
    "\r\n"
    "Cinderbox finds the leftovers that programs leave behind: temporary files, forgotten "
    "downloads, empty folders and logs that nobody reads. It shows you what it found, how much "
    "room it takes, and removes only what you tick.\r\n"
    "\r\n"
    "Nothing is deleted for good at once: Cinderbox keeps the swept files in its own bin for a "
    "week, so a wrong tick costs you nothing.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 2 Quillpad
    "\r\n"
    "Quillpad is the notepad we wished we had: it opens in a blink, saves every note while you "
    "type and finds any word in all your notes at once.\r\n"
    "\r\n"
    "Notes can be pinned above other windows, coloured by topic and printed as neat cards.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 3 Tallyho
    "\r\n"
    "Tallyho is our thank-you to everybody who wrote to us: a free tally counter for the "
    "desktop. Count visitors at the door, laps on the track or cups of tea in the office with "
    "one click or one key.\r\n"
    "\r\n"
    "It keeps up to nine counters side by side, each with a name and a colour, and it remembers "
    "them until you reset them.\r\n"
    "\r\n"
    "Share it with your friends; it costs nothing and never will.\r\n"
    "\r\n"
    "\t\t\t\t                    Ivo and Ada\r\n"
    "\r\n",

    // 4 Spindle
    "\r\n"
    "Spindle cuts a file of any size into pieces that fit your disks or your mail, and joins "
    "them again on the other side. Every piece carries a check sum, so a damaged piece is found "
    "before the file is put together.\r\n"
    "\r\n"
    "Sizes to choose from:\r\n"
    "- floppy disk\r\n"
    "- mail attachment\r\n"
    "- a size of your own\r\n"
    "\r\n"
    "\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 5 Lantern
    "\r\n"
    "Lantern dims the screen softly as the evening falls and brightens it again in the morning, "
    "following the hours you set. Late work is easier on the eyes and the room stays dark.\r\n"
    "\r\n"
    "A hot key switches it off at once when you need true colours.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 6 Ledger (Ledger Works)
    "Ledger Works is the database program for people who never wanted a database. Members of a "
    "club, the books of a library, the customers of a workshop: describe your cards in plain "
    "words and Ledger Works builds the forms, the lists and the search for you.\r\n"
    "\r\n"
    "Every card can hold text, numbers, dates, pictures and notes of any length. Lists sort and "
    "filter on any field, and print as tables, labels or letters.\r\n"
    "\r\n"
    "What you get:\r\n"
    "- forms made for you from your own words\r\n"
    "- search across all fields while you type\r\n"
    "- labels, letters and reports in minutes\r\n"
    "- safe copies of your data every day\r\n"
    "\r\n"
    "Ledger Works reads and writes comma-separated files, so your data is never locked in.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 7 Pebble
    "\r\n"
    "Pebble is a small calculator that keeps a paper tape: every figure you enter stays in view, "
    "can be corrected in place, and the total follows.\r\n"
    "\r\n"
    "Tapes can be saved, printed or copied into a letter.\r\n"
    "\r\n"
    "\t\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 8 Fernwatch
    "\r\n"
    "Fernwatch keeps an eye on the folders you choose and tells you when a file arrives, changes "
    "or goes away. Ideal for shared folders, download folders and the folder of a scanner.\r\n"
    "\r\n"
    "It can also copy each new file to a second place as it arrives.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 9 Mosaic
    "\r\n"
    "Mosaic shows a whole folder of pictures as a wall of small tiles, and any picture full "
    "size with a click. Turn, crop and rename pictures in batches, or play them as a slide "
    "show.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 10 Vane
    "\r\n"
    "Vane is a weather diary: note the sky, the wind and the temperature each day in a few "
    "clicks, and watch the months come together as charts.\r\n"
    "\r\n"
    "Gardeners, sailors and schools use it to compare one year with the next.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 11 Kettle
    "\r\n"
    "Kettle is a kitchen timer for the desktop with as many timers as you have pots. Each one "
    "has a name and a sound of its own, and they count down side by side.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 12 Driftwood
    "\r\n"
    "Driftwood remembers everything you copy. Texts and pictures you copied an hour ago, or "
    "yesterday, are one click away, and the ones you use often can be kept for good.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 13 Inkwell
    "\r\n"
    "Inkwell shows every font on your computer, installed or not, with a sample text of your "
    "choice. Compare fonts side by side and print a sheet of the ones you like.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 14 Marlin
    "\r\n"
    "Marlin finds files by name, by size, by date or by a word inside them, on every disk at "
    "once, and lists them as it goes.\r\n"
    "\r\n"
    "Searches you need again can be saved under a name of their own.\r\n"
    "\r\n"
    "\t\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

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

    // 16 Riddler
    "\r\n"
    "Riddler brings a new word puzzle every day: letter grids, hidden words and number squares, "
    "from easy to fiendish. Hints are there when you are stuck, and your best times are kept.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n"
    "\r\n",

    // 17 Sundial
    "\r\n"
    "Sundial shows the time in the cities you choose, side by side, with day and night marked on "
    "a small map. Planning a call to the other side of the world takes one look.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",

    // 18 Beacon
    "\r\n"
    "Beacon watches the machines and web sites that matter to you and rings a bell when one of "
    "them stops answering. A green, amber or red light for each shows how they are doing at a "
    "glance.\r\n"
    "\r\n"
    "Beacon keeps a log of every outage with its start, its end and its length, and prints a "
    "monthly summary for your records.\r\n"
    "\r\n"
    "\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n"
    "\r\n",

    // 19 Keyring
    "\r\n"
    "Keyring keeps your passwords and PINs locked under one master word, and types them for you "
    "where they are needed. It makes strong new passwords on request.\r\n"
    "\r\n"
    "\t\t\t\tHarnwick Software  *  14 Copper Lane, Ellesby  *  www.harnwick.example\r\n",
};

const char* const kAuthors =
    "\t\tThe people behind Harnwick\r\n"
    "\r\n"
    "Prof. Hollis Dunmore, our honoured guide, taught us to write programs that people enjoy "
    "using; he still reads every manual we write before anyone else sees it.\r\n"
    "\r\n"
    "Ivo Marsh started Harnwick at his kitchen table with a tally counter for his rowing club; "
    "today he designs our programs and answers most of your letters himself.\r\n"
    "\r\n"
    "Ada Quill joined Harnwick to write Ledger Works and stayed to build Varlo; she looks after "
    "the databases, the printing and the speed of everything we make.\r\n"
    "\r\n"
    "Write to us:\r\n"
    "Harnwick Software, 14 Copper Lane, Ellesby EB4 2QT\r\n"
    "Phone: 555-0142 (office), 555-0187 (support)\r\n"
    "E-mail: ivo@harnwick.example, ada@harnwick.example\r\n";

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
