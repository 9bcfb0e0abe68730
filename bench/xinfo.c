// SPDX-License-Identifier: GPL-3.0-or-later
/* Opens and closes a program's second window as a user does, and times it from the X server's
 * side. Reads one command a line on standard input and answers each with one line:
 *
 *   open X Y        runs "xdotool mousemove X Y click 1" and waits until a window titled TITLE
 *                   is mapped and drawn into: "opened MAPPED_MS PAINTED_MS", milliseconds since
 *                   xdotool was started
 *   video X Y W H   waits until the rectangle (relative to that window) shows a picture that is
 *                   not black: "video MS" since the last open's start
 *   hash X Y W H    "hash HEX" of the rectangle's pixels now
 *   close           asks the window to close, as its close box does (WM_DELETE_WINDOW), and
 *                   waits until it is destroyed: "closed MS"
 *   quit OTHER      asks the program's window titled OTHER (the rest of the line) to close, as
 *                   its close box does: "sent", or "no window" when none is shown
 *
 * A wait that is not over within 20 s answers "timeout".
 *
 *   bench-xinfo TITLE */
#define _GNU_SOURCE
#include "toplevels.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

enum { kTimeoutSeconds = 20 };
/* A pixel is not black when one of its channels is above this. */
enum { kBlackest = 40 };

static Display* dpy;
static Window root;
static int damageEvent;
static const char* title;
static struct TopLevel* target;
static double openedAt;

/* The next event, or 0 when none came before the deadline. */
static int nextEvent(XEvent* ev, double deadline)
{
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    while (!XPending(dpy)) {
        double left = deadline - monotonicNow();
        if (left <= 0 || poll(&pfd, 1, (int)(left * 1000) + 1) < 0)
            return 0;
    }
    XNextEvent(dpy, ev);
    trackTopLevels(ev, root, monotonicNow());
    return 1;
}

static int isDamage(const XEvent* ev) { return ev->type == damageEvent + XDamageNotify; }

static XImage* grab(int x, int y, int w, int h)
{
    return XGetImage(dpy, root, target->x + x, target->y + y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
}

static int showsAPicture(int x, int y, int w, int h)
{
    XImage* image = grab(x, y, w, h);
    if (!image)
        return 0;
    int found = 0;
    for (int j = 0; j < h && !found; ++j)
        for (int i = 0; i < w && !found; ++i) {
            unsigned long p = XGetPixel(image, i, j);
            found = ((p >> 16) & 0xff) > kBlackest || ((p >> 8) & 0xff) > kBlackest || (p & 0xff) > kBlackest;
        }
    XDestroyImage(image);
    return found;
}

static void hash(int x, int y, int w, int h)
{
    XImage* image = grab(x, y, w, h);
    uint64_t value = 1469598103934665603ull;
    for (int j = 0; image && j < h; ++j)
        for (int i = 0; i < w; ++i) {
            value ^= XGetPixel(image, i, j) & 0xffffff;
            value *= 1099511628211ull;
        }
    if (image)
        XDestroyImage(image);
    printf("hash %016llx\n", (unsigned long long)value);
}

static void openWindow(int x, int y)
{
    char xs[16], ys[16];
    snprintf(xs, sizeof xs, "%d", x);
    snprintf(ys, sizeof ys, "%d", y);
    target = NULL;
    openedAt = monotonicNow();
    pid_t click = fork();
    if (click == 0) {
        execlp("xdotool", "xdotool", "mousemove", xs, ys, "click", "1", (char*)NULL);
        _exit(127);
    }
    double deadline = openedAt + kTimeoutSeconds;
    XEvent ev;
    while (nextEvent(&ev, deadline)) {
        if (!isDamage(&ev))
            continue;
        const XRectangle* area = &((const XDamageNotifyEvent*)&ev)->area;
        target = titledWindowAt(dpy, area, title);
        if (target) {
            double paintedAt = monotonicNow();
            waitpid(click, NULL, 0);
            printf("opened %.3f %.3f\n", (target->mappedAt - openedAt) * 1e3, (paintedAt - openedAt) * 1e3);
            return;
        }
    }
    waitpid(click, NULL, 0);
    puts("timeout");
}

static void video(int x, int y, int w, int h)
{
    XRectangle rect = {(short)(target->x + x), (short)(target->y + y), (unsigned short)w, (unsigned short)h};
    struct TopLevel area = {None, rect.x, rect.y, w, h, 1, 0};
    double deadline = monotonicNow() + kTimeoutSeconds;
    XEvent ev;
    if (showsAPicture(x, y, w, h)) {
        printf("video %.3f\n", (monotonicNow() - openedAt) * 1e3);
        return;
    }
    while (nextEvent(&ev, deadline)) {
        if (isDamage(&ev) && intersects(&area, &((const XDamageNotifyEvent*)&ev)->area) && showsAPicture(x, y, w, h)) {
            printf("video %.3f\n", (monotonicNow() - openedAt) * 1e3);
            return;
        }
    }
    puts("timeout");
}

static void sendDelete(Window id)
{
    XEvent message;
    memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = id;
    message.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, id, False, NoEventMask, &message);
    XFlush(dpy);
}

static void closeByItsBox(void)
{
    double startedAt = monotonicNow();
    Window id = target->id;
    sendDelete(id);
    XEvent ev;
    while (nextEvent(&ev, startedAt + kTimeoutSeconds)) {
        if (ev.type == DestroyNotify && ev.xdestroywindow.window == id) {
            printf("closed %.3f\n", (monotonicNow() - startedAt) * 1e3);
            target = NULL;
            return;
        }
    }
    puts("timeout");
}

/* It was mapped before this watcher started: looked up among the root's children. */
static void quitWindow(const char* other)
{
    Window parent, *children = NULL, found = None;
    unsigned int count = 0;
    if (XQueryTree(dpy, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == None; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(dpy, children[i], &attributes) && attributes.map_state == IsViewable
                && titleIs(dpy, children[i], other))
                found = children[i];
        }
        XFree(children);
    }
    if (found == None) {
        puts("no window");
        return;
    }
    sendDelete(found);
    puts("sent");
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s TITLE\n", argv[0]);
        return 2;
    }
    title = argv[1];
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        perror("bench-xinfo: cannot open the display");
        return 2;
    }
    damageEvent = watchRoot(dpy);
    if (damageEvent < 0) {
        fputs("bench-xinfo: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    ignoreXErrors(dpy);
    root = DefaultRootWindow(dpy);
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        int x, y, w, h;
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            trackTopLevels(&ev, root, monotonicNow());
        }
        line[strcspn(line, "\n")] = '\0';
        if (sscanf(line, "open %d %d", &x, &y) == 2)
            openWindow(x, y);
        else if (strncmp(line, "quit ", 5) == 0)
            quitWindow(line + 5);
        else if (!target && strncmp(line, "open", 4) != 0)
            puts("no window");
        else if (sscanf(line, "video %d %d %d %d", &x, &y, &w, &h) == 4)
            video(x, y, w, h);
        else if (sscanf(line, "hash %d %d %d %d", &x, &y, &w, &h) == 4)
            hash(x, y, w, h);
        else if (strncmp(line, "close", 5) == 0)
            closeByItsBox();
        else
            puts("unknown command");
        fflush(stdout);
    }
    XCloseDisplay(dpy);
    return 0;
}
