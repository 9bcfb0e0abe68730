#pragma once
#include <QString>
#include <optional>

namespace platform {

// Why the program's windows cannot be shown, as one line for the user; nothing when they can.
// Asked before the application object exists, because Qt aborts when its platform fails.
std::optional<QString> displayProblem();

} // namespace platform
