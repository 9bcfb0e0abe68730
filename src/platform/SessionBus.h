// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <memory>

namespace platform {

// Asks the session bus, on a thread of its own, to greet a new connection, as Qt does when it
// connects (the bus launched first where the session has none, as libdbus launches it). Where
// the bus never answers, the thread waits on for good and nothing else waits for it.
class SessionBusProbe {
public:
    SessionBusProbe();
    // True once the bus has greeted the probe or has failed it (no bus to be had); false when it
    // has done neither by the deadline.
    bool answeredBy(std::chrono::steady_clock::time_point deadline) const;

private:
    struct Answer;
    std::shared_ptr<Answer> answer_;
};

} // namespace platform
