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
 * Runs until SIGTERM/SIGINT, until the program exits or until the display goes away. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 256 };

struct TopLevel {
    Window id;
    int x, y, width, height;
    int viewable;
    double mappedAt; /* monotonic seconds, 0 until mapped */
};

static struct TopLevel windows[kMaxWindows];
static int windowCount;
static volatile sig_atomic_t stopRequested;

static double monotonicNow(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static double wallNow(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void requestStop(int signo)
{
    (void)signo;
    stopRequested = 1;
}

static struct TopLevel* findWindow(Window id)
{
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].id == id)
            return &windows[i];
    return NULL;
}

/* Slots are reused, never moved, so pointers to them stay valid. */
static void addWindow(const XCreateWindowEvent* e)
{
    struct TopLevel* w = findWindow(None);
    if (!w && windowCount < kMaxWindows)
        w = &windows[windowCount++];
    if (!w)
        return;
    memset(w, 0, sizeof *w);
    w->id = e->window;
    w->x = e->x;
    w->y = e->y;
    w->width = e->width;
    w->height = e->height;
}

static void removeWindow(Window id)
{
    struct TopLevel* w = findWindow(id);
    if (w)
        w->id = None;
}

/* _NET_WM_NAME (UTF-8) if set, else WM_NAME. */
static int titleIs(Display* dpy, Window id, const char* title)
{
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* value = NULL;
    int same = 0;
    if (XGetWindowProperty(dpy, id, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &value) == Success
        && value && type == utf8) {
        same = strcmp((const char*)value, title) == 0;
        XFree(value);
        return same;
    }
    if (value)
        XFree(value);
    char* name = NULL;
    if (XFetchName(dpy, id, &name) && name) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

static int intersects(const struct TopLevel* w, const XRectangle* r)
{
    return r->x < w->x + w->width && w->x < r->x + r->width && r->y < w->y + w->height && w->y < r->y + r->height;
}

static int ignoreXErrors(Display* dpy, XErrorEvent* e)
{
    (void)dpy;
    (void)e; /* a window may vanish between an event and our property read */
    return 0;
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
    int damageEvent, damageError;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        fputs("bench-xwatch: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    signal(SIGTERM, requestStop);
    signal(SIGINT, requestStop);

    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    /* Damage on the root reports drawing into every window on the screen, in root coordinates. */
    XDamageCreate(dpy, root, XDamageReportRawRectangles);
    XSync(dpy, False);

    double startedAt = monotonicNow();
    pid_t child = startProgram(argv + 4);
    printf("pid %d\n", (int)child);
    fflush(stdout);

    struct TopLevel* target = NULL;
    int painted = 0;
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    while (!stopRequested) {
        if (!XPending(dpy)) {
            if (waitpid(child, NULL, WNOHANG) == child)
                break;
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
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
            addWindow(&ev.xcreatewindow);
        } else if (ev.type == DestroyNotify) {
            if (target && target->id == ev.xdestroywindow.window)
                break;
            removeWindow(ev.xdestroywindow.window);
        } else if (ev.type == ConfigureNotify) {
            struct TopLevel* w = findWindow(ev.xconfigure.window);
            if (w) {
                w->x = ev.xconfigure.x;
                w->y = ev.xconfigure.y;
                w->width = ev.xconfigure.width;
                w->height = ev.xconfigure.height;
            }
        } else if (ev.type == MapNotify) {
            struct TopLevel* w = findWindow(ev.xmap.window);
            if (w) {
                w->viewable = 1;
                if (w->mappedAt == 0)
                    w->mappedAt = now;
            }
        } else if (ev.type == UnmapNotify) {
            struct TopLevel* w = findWindow(ev.xunmap.window);
            if (w)
                w->viewable = 0;
        } else if (ev.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&ev;
            if (!target) {
                for (int i = 0; i < windowCount && !target; ++i)
                    if (windows[i].id != None && windows[i].viewable && intersects(&windows[i], &d->area) && titleIs(dpy, windows[i].id, title))
                        target = &windows[i];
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
    return 0;
}
