// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The maker's own advertisement captions shown on the information window.

namespace advert {

// The main product: its name spelled down the black panel one letter to a label.
inline constexpr const char* kMainProductName = "Varlo";
inline constexpr const char* kMainProductTitle = "Varlo 3.10";
inline constexpr const char* kSlogan = "VARLO KEEPS YOUR SHOP IN BALANCE";
inline constexpr const char* kSecondSlogan = "Easy to learn, fast to use.";
inline constexpr const char* kMainProductDescription =
    "Varlo runs a small shop from one window: stock, till and books work hand in hand. "
    "It grows with your trade, from a single market stall to a chain of outlets.";
inline constexpr const char* kFirstModule =
    "Stock Desk: keeps every item of your shop in view, from the shelf to the supplier, "
    "and it warns you in good time before anything runs low or goes out of date.";
inline constexpr const char* kSecondModule =
    "Report Desk: turns the figures of your shop into clear charts and tables of sales, stock and "
    "profit for any week, month or year, and prints them ready for the bank, the tax office or your "
    "next meeting.";
inline constexpr const char* kThirdModule =
    "Ledger Desk: books every sale, purchase and payment while it happens, so that the month's "
    "accounts, the tax figures and your bank balance always agree.";
inline constexpr const char* kFourthModule = "Security Manager Pro";

// The second product.
inline constexpr const char* kSecondProductName = "Letter Works";
inline constexpr const char* kSecondProductVersion = "2.4";

// The people.
inline constexpr const char* kFirstAuthor = "Ivo Marsh";
inline constexpr const char* kSecondAuthor = "Ada Quill";

} // namespace advert
