// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace platform {

// What a designed caption shows: "&&" is one literal "&", a single "&" only marks a mnemonic.
QString captionText(const QString& caption);

} // namespace platform
