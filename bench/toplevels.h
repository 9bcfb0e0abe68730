// SPDX-License-Identifier: GPL-3.0-or-later
/* The top-level windows of an X screen as the benchmark's watchers follow them: created,
 * configured, mapped and destroyed, from the root window's structure events. */
#pragma once
#include <X11/Xlib.h>

struct TopLevel {
    Window id;
    int x, y, width, height;
    int viewable;
    double mappedAt; /* monotonic seconds, 0 until mapped */
};

double monotonicNow(void);
double wallNow(void);
/* Ignores the errors of windows that vanish between an event and a property read. */
void ignoreXErrors(Display* dpy);
/* Subscribes to the root window's structure events and to DAMAGE on the root, which reports
 * drawing into every window on the screen in root coordinates. Returns the DAMAGE event base,
 * or -1 without the extension. */
int watchRoot(Display* dpy);
/* Follows one event; returns the window it concerns when it is a top-level one, else NULL. */
struct TopLevel* trackTopLevels(const XEvent* ev, Window root, double now);
struct TopLevel* findWindow(Window id);
int titleIs(Display* dpy, Window id, const char* title);
int intersects(const struct TopLevel* w, const XRectangle* r);
/* The first viewable window titled TITLE that the rectangle touches, else NULL. */
struct TopLevel* titledWindowAt(Display* dpy, const XRectangle* r, const char* title);
