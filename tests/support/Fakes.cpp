// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fakes.h"

namespace fakes {

// Stands in for the platform by recording requests and giving scripted answers. Dialogs takes its
// answers from a queue, Files looks lengths up in a map, and the factories keep pointers to what
// they create, for the test to drive or inspect.
void Clock::set(int hour, int minute, int second, int msec)
{
    now_ = QDateTime(now_.date(), QTime(hour, minute, second, msec));
}

void Dialogs::messageBox(QWidget*, const QString& text) { messages << text; }

std::optional<QString> Dialogs::inputBox(QWidget*, const QString& prompt)
{
    prompts << prompt;
    if (answers.empty())
        return std::nullopt;
    // Both values are taken out before pop_front destroys the entry.
    const bool confirmed = answers.front().has_value();
    const QString text = answers.front().value_or(QString());
    answers.pop_front();
    if (!confirmed)
        return std::nullopt;
    return text;
}

void ManualTimer::fire()
{
    // A period of 0 counts as stopped.
    if (period_ > 0)
        emit tick();
}

platform::Timer* Timers::create(QObject* parent)
{
    auto* timer = new ManualTimer(parent);
    created.push_back(timer);
    return timer;
}

platform::FileLength Files::fileLength(const QString& path) const
{
    asked << path;
    return lengths.value(path, platform::FileLength{platform::FileLength::Status::NotFound, 0});
}

platform::MediaPlayer* MediaPlayers::create(QWidget* parent)
{
    auto* player = new MediaPlayer(parent);
    // Copied at creation, so changing the factory's flag later leaves existing players alone.
    player->accept = accept;
    created.push_back(player);
    return player;
}

} // namespace fakes
