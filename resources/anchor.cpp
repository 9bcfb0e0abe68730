// SPDX-License-Identifier: GPL-3.0-or-later
// The resource library needs one translation unit of its own; the data comes from qt_add_resources.
