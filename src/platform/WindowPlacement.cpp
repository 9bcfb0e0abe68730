// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPlacement.h"
#include "platform/Ewmh.h"
#include "platform/FreePlace.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {
constexpr int kDesignFrame = 3;
constexpr int kDesignCaption = 19;

// The X connection the program's windows live on; none on other window systems.
xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window manager's atoms, from xcb-ewmh, and the few others asked about here, interned all at
// once: one round trip to the display rather than one each.
struct Display {
    xcb_ewmh_connection_t* ewmh = nullptr;
    int screen = 0;
    xcb_atom_t motifHints = XCB_ATOM_NONE, wmState = XCB_ATOM_NONE, stateStaysOnTop = XCB_ATOM_NONE;
};

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t atomAnswered(xcb_connection_t* c, xcb_intern_atom_cookie_t asked)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, asked, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* c, const char* name)
{
    return xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
}

// An atom lasts as long as the display server: interned once for the connection the windows use;
// none where the window manager's could not be.
Display* display(xcb_connection_t* c)
{
    static Display interned;
    static xcb_connection_t* internedFor = nullptr;
    if (internedFor == c)
        return &interned;
    // Asked before the window manager's atoms are waited for, so that all come in one round trip.
    const xcb_intern_atom_cookie_t motif = askAtom(c, "_MOTIF_WM_HINTS");
    const xcb_intern_atom_cookie_t wmState = askAtom(c, "WM_STATE");
    const xcb_intern_atom_cookie_t staysOnTop = askAtom(c, "_NET_WM_STATE_STAYS_ON_TOP");
    interned.ewmh = ewmhOf(c);
    interned.motifHints = atomAnswered(c, motif);
    interned.wmState = atomAnswered(c, wmState);
    interned.stateStaysOnTop = atomAnswered(c, staysOnTop);
    if (!interned.ewmh)
        return nullptr;
    const xcb_window_t root = rootOf(c);
    for (int i = 0; i < interned.ewmh->nb_screens; ++i)
        if (interned.ewmh->screens[i]->root == root)
            interned.screen = i;
    internedFor = c;
    return &interned;
}

// The display the program's windows live on, where it is X11.
Display* windowsDisplay()
{
    xcb_connection_t* c = x11Connection();
    return c ? display(c) : nullptr;
}

// The workspace the user is looking at, as the window manager says; none without one.
std::optional<uint32_t> currentDesktop(Display& d)
{
    uint32_t desktop = 0;
    if (!xcb_ewmh_get_current_desktop_reply(d.ewmh, xcb_ewmh_get_current_desktop(d.ewmh, d.screen), &desktop, nullptr))
        return std::nullopt;
    return desktop;
}

// Puts a window on the workspace the user is looking at. A window not shown yet says so itself;
// a managed one asks the window manager, which otherwise would show it where it was, unseen.
void moveToCurrentDesktop(QWidget* window)
{
    Display* d = windowsDisplay();
    if (!d)
        return;
    const std::optional<uint32_t> desktop = currentDesktop(*d);
    if (!desktop)
        return;
    const auto id = xcb_window_t(window->winId());
    if (!window->isVisible())
        xcb_ewmh_set_wm_desktop(d->ewmh, id, *desktop);
    else
        xcb_ewmh_request_change_wm_desktop(d->ewmh, d->screen, id, *desktop, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_flush(d->ewmh->connection);
}

// Motif hints as window managers read them: moving and closing only, a border, a caption and a
// window menu, but no resize handles and no minimise or maximise button. Qt asks for resizing
// even of a window of fixed size.
void askCloseOnly(QWidget* window)
{
    Display* d = windowsDisplay();
    if (!d)
        return;
    xcb_connection_t* c = d->ewmh->connection;
    enum : uint32_t { Functions = 1, Decorations = 2 };
    enum : uint32_t { FuncMove = 4, FuncClose = 32 };
    enum : uint32_t { DecorBorder = 2, DecorTitle = 8, DecorMenu = 16 };
    const uint32_t hints[5] = {Functions | Decorations, FuncMove | FuncClose, DecorBorder | DecorTitle | DecorMenu, 0,
                               0};
    const xcb_atom_t motif = d->motifHints;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), motif, motif, 32, 5, hints);
    xcb_flush(c);
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    constexpr uint32_t kLongestRead = 4096; // in 32-bit units: a title, a class, a list of windows
    return xcb_get_property(c, 0, window, property, type, 0, kLongestRead);
}

// A property asked for as it is stored; empty when the window has none.
QByteArray propertyAnswered(xcb_connection_t* c, xcb_get_property_cookie_t asked)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, asked, nullptr);
    QByteArray value;
    if (reply)
        value =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

QByteArray propertyOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return propertyAnswered(c, askProperty(c, window, property, type));
}

// The window manager's list of the windows it manages.
std::vector<xcb_window_t> windowsAnswered(Display& d, xcb_get_property_cookie_t asked)
{
    xcb_ewmh_get_windows_reply_t list{};
    if (!xcb_ewmh_get_client_list_reply(d.ewmh, asked, &list, nullptr))
        return {};
    std::vector<xcb_window_t> windows(list.windows, list.windows + list.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&list);
    return windows;
}

std::vector<xcb_window_t> managedWindows(Display& d)
{
    return windowsAnswered(d, xcb_ewmh_get_client_list(d.ewmh, d.screen));
}

// The windows that may be a program's top-level windows: those the window manager manages, and
// the root's children, where windows stand without one or once hidden. Asked together.
std::vector<xcb_window_t> topLevelWindows(Display& d)
{
    xcb_connection_t* c = d.ewmh->connection;
    const xcb_get_property_cookie_t managed = xcb_ewmh_get_client_list(d.ewmh, d.screen);
    const xcb_query_tree_cookie_t rootChildren = xcb_query_tree(c, rootOf(c));
    std::vector<xcb_window_t> windows = windowsAnswered(d, managed);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, rootChildren, nullptr);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree));
    }
    free(tree);
    return windows;
}

QByteArray titleOf(Display& d, xcb_window_t window)
{
    xcb_ewmh_get_utf8_strings_reply_t name{};
    if (xcb_ewmh_get_wm_name_reply(d.ewmh, xcb_ewmh_get_wm_name(d.ewmh, window), &name, nullptr)) {
        const QByteArray title(name.strings, int(name.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        if (!title.isEmpty())
            return title;
    }
    return propertyOf(d.ewmh->connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
}

// The window's rectangle on the screen with the window manager's frame around it, in X pixels.
std::optional<QRect> outerRectOf(Display& d, xcb_window_t window)
{
    xcb_connection_t* c = d.ewmh->connection;
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* corner =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootOf(c), 0, 0), nullptr);
    std::optional<QRect> rect;
    if (size && corner) {
        xcb_ewmh_get_extents_reply_t frame{}; // none without a window manager
        if (!xcb_ewmh_get_frame_extents_reply(d.ewmh, xcb_ewmh_get_frame_extents(d.ewmh, window), &frame, nullptr))
            frame = {};
        rect = QRect(corner->dst_x, corner->dst_y, size->width, size->height)
                   .adjusted(-int(frame.left), -int(frame.top), int(frame.right), int(frame.bottom));
    }
    free(size);
    free(corner);
    return rect;
}

// The class parts of the windows' WM_CLASS ("instance\0class\0"), asked of all at once.
std::vector<QByteArray> classesOf(xcb_connection_t* c, const std::vector<xcb_window_t>& windows)
{
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(windows.size());
    for (const xcb_window_t window : windows)
        asked.push_back(askProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
    std::vector<QByteArray> classes;
    classes.reserve(windows.size());
    for (const xcb_get_property_cookie_t cookie : asked) {
        const QList<QByteArray> parts = propertyAnswered(c, cookie).split('\0');
        classes.push_back(parts.size() > 1 ? parts[1] : QByteArray());
    }
    return classes;
}

// The outer rectangles of the open windows of this program's class (Qt's xcb plugin names it after
// the application) and this window's title, in the window's own pixels; nothing where the window
// system lists no windows. Asked before the window's own native window is made: one made before
// its first move would take that move for the client area's place, not the frame's.
std::optional<std::vector<QRect>> openWindowsLike(QWidget* window)
{
    Display* d = windowsDisplay();
    if (!d)
        return std::nullopt;
    const QByteArray ownClass = QCoreApplication::applicationName().toLocal8Bit();
    const QByteArray ownTitle = window->windowTitle().toUtf8();
    const auto own = xcb_window_t(window->internalWinId());
    const qreal ratio = window->devicePixelRatioF();
    std::vector<QRect> open;
    const std::vector<xcb_window_t> windows = topLevelWindows(*d);
    const std::vector<QByteArray> classes = classesOf(d->ewmh->connection, windows);
    for (size_t i = 0; i < windows.size(); ++i) {
        const xcb_window_t other = windows[i];
        if (other == own || classes[i] != ownClass || titleOf(*d, other) != ownTitle)
            continue;
        if (const std::optional<QRect> rect = outerRectOf(*d, other))
            open.push_back(QRectF(QPointF(rect->topLeft()) / ratio, QSizeF(rect->size()) / ratio).toAlignedRect());
    }
    return open;
}

// Minimised as the display has it. Qt learns of it from an event of its own, which a busy program
// may not have handled yet.
bool iconicOnDisplay(QWidget* window)
{
    Display* d = windowsDisplay();
    if (!d)
        return false;
    xcb_connection_t* c = d->ewmh->connection;
    const xcb_atom_t wmState = d->wmState;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), wmState, wmState, 0, 1), nullptr);
    constexpr uint32_t kIconicState = 3;
    const bool iconic = reply && xcb_get_property_value_length(reply) >= 4
                        && *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == kIconicState;
    free(reply);
    return iconic;
}

// Withdrawn as the window manager has it: no longer in its list of managed windows. Until then it
// may still write its own view of the window (minimised, its workspace) over what the window says
// of itself for the next mapping.
bool managedOnDisplay(Display& d, xcb_window_t window)
{
    const std::vector<xcb_window_t> managed = managedWindows(d);
    return std::find(managed.begin(), managed.end(), window) != managed.end();
}

// Calls its function once the window manager has let go of a window that was unmapped to be
// withdrawn, as its client list changes without it, or after a second at most: a busy window
// manager takes its time. The window's thread goes on meanwhile.
class WithdrawalWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    WithdrawalWatch(QWidget* window, Display& d, std::function<void()> then)
        : QObject(window), display_(d), window_(xcb_window_t(window->winId())), then_(std::move(then))
    {
        constexpr int kLongestWaitMs = 1000;
        listenToRoot();
        QCoreApplication::instance()->installNativeEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, &WithdrawalWatch::finish);
        if (!managedOnDisplay(display_, window_))
            QTimer::singleShot(0, this, &WithdrawalWatch::finish);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (changed->atom == display_.ewmh->_NET_CLIENT_LIST && !managedOnDisplay(display_, window_))
            QTimer::singleShot(0, this, &WithdrawalWatch::finish);
        return false;
    }

private:
    // Qt's own mask on the root window, with changes of its properties.
    void listenToRoot()
    {
        xcb_connection_t* c = display_.ewmh->connection;
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, rootOf(c)), nullptr);
        const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        free(attributes);
        xcb_change_window_attributes(c, rootOf(c), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }

    void finish()
    {
        if (done_)
            return;
        done_ = true;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        deleteLater();
        then_();
    }

    Display& display_;
    xcb_window_t window_;
    std::function<void()> then_;
    bool done_ = false;
};

// What a withdrawn window tells the window manager when it is mapped again: a user time of 0 asks
// not to be given the keyboard; and topmost as before (Qt says so itself only in a showing of its
// own, which comes after the mapping).
void prepareMappingAnew(QWidget* window)
{
    Display* d = windowsDisplay();
    if (!d)
        return;
    const auto id = xcb_window_t(window->winId());
    xcb_ewmh_set_wm_user_time(d->ewmh, id, 0);
    if (window->windowFlags() & Qt::WindowStaysOnTopHint) {
        xcb_atom_t above[2] = {d->ewmh->_NET_WM_STATE_ABOVE, d->stateStaysOnTop};
        xcb_ewmh_set_wm_state(d->ewmh, id, 2, above);
    }
    xcb_flush(d->ewmh->connection);
}

} // namespace

void placeTopmostClearOfOthers(QWidget* window, int x, int y, int outerWidth, int outerHeight)
{
    const QRect designed(x, y, outerWidth, outerHeight);
    const std::optional<std::vector<QRect>> open = openWindowsLike(window);
    const QRect place = open ? firstFreePlace(designed, *open, window->screen()->availableGeometry()) : designed;
    placeTopmost(window, place.x(), place.y(), outerWidth, outerHeight);
}

void placeTopmost(QWidget* window, int x, int y, int outerWidth, int outerHeight)
{
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setFixedSize(outerWidth - 2 * kDesignFrame, outerHeight - 2 * kDesignFrame - kDesignCaption);
    window->move(x, y);
    askCloseOnly(window);
    showAndRaise(window);
}

void showAndRaise(QWidget* window)
{
    moveToCurrentDesktop(window);
    // Minimised, maximised or full screen by the window manager: shown normal again.
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        window->setWindowState(Qt::WindowNoState);
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

// Shows the window forward without activating it, onto the workspace the user is looking at.
void showWithoutActivating(QWidget* window, bool mappedAnew)
{
    moveToCurrentDesktop(window);
    if (mappedAnew)
        window->setWindowState(Qt::WindowNoState);
    // Qt hands the widget's attribute to its window only when it makes the window: the window is
    // told itself, for this showing only.
    const char* const withoutActivating = "_q_showWithoutActivating";
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (QWindow* handle = window->windowHandle())
        handle->setProperty(withoutActivating, true);
    window->show();
    window->raise();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (QWindow* handle = window->windowHandle())
        handle->setProperty(withoutActivating, QVariant());
}

} // namespace

void bringForwardWithoutKeyboard(QWidget* window, const std::function<void()>& thenForward)
{
    // Qt on X11 maps a hidden window that shows without activating as not wanting the keyboard
    // (_NET_WM_USER_TIME 0), but not one restored from minimised (for openbox also: from another
    // workspace), which the window manager then focuses: such a window is withdrawn first, so that
    // it is mapped anew, onto this workspace, as Qt takes it out of minimised or shows it.
    const bool mappedAnew = (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
                            || iconicOnDisplay(window);
    Display* d = mappedAnew ? windowsDisplay() : nullptr;
    if (!d) {
        showWithoutActivating(window, mappedAnew);
        thenForward();
        return;
    }
    window->hide();
    new WithdrawalWatch(window, *d, [window, thenForward] {
        prepareMappingAnew(window);
        showWithoutActivating(window, true);
        thenForward();
    });
}

} // namespace platform
