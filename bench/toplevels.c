// SPDX-License-Identifier: GPL-3.0-or-later
#define _GNU_SOURCE
#include "toplevels.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <string.h>
#include <time.h>

// Keeps a fixed table of the root window's children up to date from X events and finds in it the
// window that a drawn rectangle falls on. watchRoot subscribes, the caller passes the events to
// trackTopLevels, and titledWindowAt then searches the table that results. The table and its count
// are static, so a process follows one screen. A window created before watchRoot ran sends no
// CreateNotify and so has no slot.
enum { kMaxWindows = 256 };

static struct TopLevel windows[kMaxWindows];
static int windowCount;

double monotonicNow(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

double wallNow(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

// Xlib's default handler ends the process on an error; returning lets the failed request show up
// through its own return value instead.
static int dropXError(Display* dpy, XErrorEvent* e)
{
    (void)dpy;
    (void)e;
    return 0;
}

void ignoreXErrors(Display* dpy)
{
    (void)dpy;
    XSetErrorHandler(dropXError);
}

int watchRoot(Display* dpy)
{
    int damageEvent, damageError;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError))
        return -1;
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XDamageCreate(dpy, root, XDamageReportRawRectangles);
    // The round trip makes the server act on both requests before the caller goes on, for example
    // to start the program whose first window it wants to see.
    XSync(dpy, False);
    return damageEvent;
}

struct TopLevel* findWindow(Window id)
{
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].id == id)
            return &windows[i];
    return NULL;
}

/* Slots are reused, never moved, so pointers to them stay valid. */
static struct TopLevel* addWindow(const XCreateWindowEvent* e)
{
    // A destroyed window leaves None as its id, so looking up None finds a free slot before the
    // table grows.
    struct TopLevel* w = findWindow(None);
    if (!w && windowCount < kMaxWindows)
        w = &windows[windowCount++];
    // With 256 windows alive at once, a further one is simply not followed.
    if (!w)
        return NULL;
    // Clears viewable and mappedAt left by the slot's former window, so that the new one counts as
    // not yet mapped.
    memset(w, 0, sizeof *w);
    w->id = e->window;
    w->x = e->x;
    w->y = e->y;
    w->width = e->width;
    w->height = e->height;
    return w;
}

struct TopLevel* trackTopLevels(const XEvent* ev, Window root, double now)
{
    struct TopLevel* w = NULL;
    switch (ev->type) {
    case CreateNotify:
        return ev->xcreatewindow.parent == root ? addWindow(&ev->xcreatewindow) : NULL;
    case DestroyNotify:
        w = findWindow(ev->xdestroywindow.window);
        // Frees the slot but still returns it, so its id is already None for the caller; the event
        // holds the id of the window that went.
        if (w)
            w->id = None;
        return w;
    case ConfigureNotify:
        w = findWindow(ev->xconfigure.window);
        if (w) {
            w->x = ev->xconfigure.x;
            w->y = ev->xconfigure.y;
            w->width = ev->xconfigure.width;
            w->height = ev->xconfigure.height;
        }
        return w;
    case MapNotify:
        w = findWindow(ev->xmap.window);
        if (w) {
            w->viewable = 1;
            // Keeps the time of the first mapping when a window is hidden and shown again.
            if (w->mappedAt == 0)
                w->mappedAt = now;
        }
        return w;
    case UnmapNotify:
        w = findWindow(ev->xunmap.window);
        if (w)
            w->viewable = 0;
        return w;
    }
    return NULL;
}

/* _NET_WM_NAME (UTF-8) if set, else WM_NAME. */
int titleIs(Display* dpy, Window id, const char* title)
{
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* value = NULL;
    int same = 0;
    // The length is in units of four bytes, so up to 4096 bytes are read. Xlib adds a zero byte
    // after the data, which strcmp relies on.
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

int intersects(const struct TopLevel* w, const XRectangle* r)
{
    // Edges that merely touch do not count: a window at x 100 with width 50 ends before 150, so a
    // rectangle starting at 150 misses it.
    return r->x < w->x + w->width && w->x < r->x + r->width && r->y < w->y + w->height && w->y < r->y + r->height;
}

struct TopLevel* titledWindowAt(Display* dpy, const XRectangle* r, const char* title)
{
    // The title is compared last because it costs a round trip to the server; the other tests use
    // the table alone.
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].id != None && windows[i].viewable && intersects(&windows[i], r)
            && titleIs(dpy, windows[i].id, title))
            return &windows[i];
    return NULL;
}
