// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of the maker's further programs and the texts of the Authors and Homepages pages.

namespace catalogue {

// The number of entries; the window numbers them 1..kEntries. Every array and loop over the
// entries takes its size from here.
constexpr int kEntries = 19;
static_assert(kEntries == 19, "the designed catalogue has 19 entries");

// Entry names, in list order (entry 1 first). Each is also the key of the entry's icon.
extern const char* const kNames[kEntries];

// The pictures of the icon list in their stored order, with their keys ("" for none).
struct IconPicture {
    const char* file;
    const char* key;
};
constexpr int kIconPictures = 24;
extern const IconPicture kIcons[kIconPictures];

// The entry descriptions, in list order, and the two other texts; lines end in CRLF.
extern const char* const kDescriptions[kEntries];
extern const char* const kAuthors;
extern const char* const kHomePages;

} // namespace catalogue
