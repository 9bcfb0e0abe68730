// SPDX-License-Identifier: GPL-3.0-or-later
/* The X server's bells, as it reports them to a client that selects XKB's bell events: every
 * bell a program rings on the display, audible or not (Xvfb has no speaker).
 *
 *   bell_watcher          prints "ready" once selected, then one line per bell:
 *                         "WALL_MS SERVER_MS NAME" (receipt on the wall clock, the server's
 *                         timestamp of the bell, its name or "-" for an unnamed bell)
 *   bell_watcher NAME     rings one bell named NAME and exits: a mark in the watcher's stream,
 *                         which the server orders among the other clients' bells
 *
 * Runs until it is ended or the display goes away. */
#define _GNU_SOURCE
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long wallMilliseconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static Display* openWithXkb(void)
{
    int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
    Display* display = XkbOpenDisplay(NULL, NULL, NULL, &major, &minor, &reason);
    if (!display)
        fprintf(stderr, "bell_watcher: no display with XKB (reason %d)\n", reason);
    return display;
}

static int ringMark(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, False);
    if (!XkbBell(display, None, 0, atom)) {
        fprintf(stderr, "bell_watcher: the server refused the bell\n");
        return 1;
    }
    XSync(display, False);
    return 0;
}

static void printBell(Display* display, const XkbBellNotifyEvent* bell)
{
    char* name = bell->name != None ? XGetAtomName(display, bell->name) : NULL;
    printf("%lld %lu %s\n", wallMilliseconds(), (unsigned long)bell->time, name ? name : "-");
    XFree(name);
}

static int watch(Display* display)
{
    int eventBase = 0;
    if (!XkbQueryExtension(display, NULL, &eventBase, NULL, NULL, NULL)
        || !XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        fprintf(stderr, "bell_watcher: cannot select the bell events\n");
        return 1;
    }
    // Selected once the server has the request: no bell after "ready" is missed.
    XSync(display, False);
    puts("ready");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        const XkbEvent* xkb = (const XkbEvent*)&event;
        if (event.type == eventBase && xkb->any.xkb_type == XkbBellNotify)
            printBell(display, &xkb->bell);
    }
}

int main(int argc, char** argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0);
    Display* display = openWithXkb();
    if (!display)
        return 1;
    if (argc == 1)
        return watch(display);
    const int status = ringMark(display, argv[1]);
    XCloseDisplay(display);
    return status;
}
