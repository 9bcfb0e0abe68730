// SPDX-License-Identifier: GPL-3.0-or-later
/* Starts a program and watches its window from the X server's side: reports when the
 * top-level window with the given title is mapped and first painted, then logs every later
 * repaint of it. Subscribes before the program is started, so nothing is missed and nothing
 * is polled.
 *
 *   bench-xwatch TITLE LOGFILE -- PROGRAM [ARGS...]
 *
 * Standard output: "pid N", then "mapped MS" and "painted MS" (milliseconds since the exec) and
 * "cpu MS" (the program's time on a CPU up to the first paint, all threads, from /proc).
 * LOGFILE: one line per repaint, "WALLCLOCK_S X Y W H" (rectangle relative to the window).
 * Runs until SIGTERM/SIGINT, until the program exits or until the display goes away; but for a
 * signal it waits for the program to end, so that the program is never left to an init that
 * may be slow to reap it. */
#define _GNU_SOURCE
#include "toplevels.h"

#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

static volatile sig_atomic_t stopRequested;

static void requestStop(int signo)
{
    (void)signo;
    stopRequested = 1;
}

/* Time on a CPU of the program's threads alive now. */
static double cpuMilliseconds(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    unsigned long long total = 0;
    struct dirent* task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.')
            continue;
        char statPath[sizeof path + sizeof task->d_name + 16];
        snprintf(statPath, sizeof statPath, "%s/%s/schedstat", path, task->d_name);
        FILE* f = fopen(statPath, "r");
        unsigned long long onCpu = 0;
        if (f && fscanf(f, "%llu", &onCpu) == 1)
            total += onCpu;
        if (f)
            fclose(f);
    }
    closedir(tasks);
    return (double)total / 1e6;
}

static pid_t startProgram(char** argv)
{
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        perror(argv[0]);
        _exit(127);
    }
    return pid;
}

int main(int argc, char** argv)
{
    if (argc < 5 || strcmp(argv[3], "--") != 0) {
        fprintf(stderr, "usage: %s TITLE LOGFILE -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    FILE* log = fopen(argv[2], "w");
    if (!log) {
        perror(argv[2]);
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        perror("bench-xwatch: cannot open the display");
        return 2;
    }
    int damageEvent = watchRoot(dpy);
    if (damageEvent < 0) {
        fputs("bench-xwatch: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    ignoreXErrors(dpy);
    signal(SIGTERM, requestStop);
    signal(SIGINT, requestStop);
    Window root = DefaultRootWindow(dpy);

    double startedAt = monotonicNow();
    pid_t child = startProgram(argv + 4);
    printf("pid %d\n", (int)child);
    fflush(stdout);

    struct TopLevel* target = NULL;
    int painted = 0;
    int reaped = 0;
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    while (!stopRequested) {
        if (!XPending(dpy)) {
            if (waitpid(child, NULL, WNOHANG) == child) {
                reaped = 1;
                break;
            }
            if (poll(&pfd, 1, 200) < 0 && !stopRequested)
                break;
            if (pfd.revents & (POLLHUP | POLLERR))
                break;
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        double now = monotonicNow();
        double wallClock = wallNow();
        if (ev.type == DestroyNotify && target && target->id == ev.xdestroywindow.window)
            break;
        if (!trackTopLevels(&ev, root, now) && ev.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&ev;
            if (!target) {
                target = titledWindowAt(dpy, &d->area, title);
                if (!target)
                    continue;
            }
            if (!target->viewable || !intersects(target, &d->area))
                continue;
            if (!painted) {
                painted = 1;
                printf("mapped %.3f\npainted %.3f\ncpu %.3f\n", (target->mappedAt - startedAt) * 1e3,
                       (now - startedAt) * 1e3, cpuMilliseconds(child));
                fflush(stdout);
            }
            fprintf(log, "%.6f %d %d %d %d\n", wallClock, d->area.x - target->x, d->area.y - target->y, d->area.width,
                    d->area.height);
            fflush(log);
        }
    }
    fclose(log);
    XCloseDisplay(dpy);
    if (!reaped && !stopRequested)
        waitpid(child, NULL, 0);
    return 0;
}
