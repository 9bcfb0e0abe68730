// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPlacement.h"
#include "platform/FreePlace.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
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

// The atoms asked about here, interned all at once: one round trip to the display rather than
// one each (the window's placement asked for three before its first paint).
struct Atoms {
    xcb_atom_t clientList, currentDesktop, wmDesktop, motifHints, wmName, utf8String, frameExtents, wmState, userTime,
        state, stateAbove, stateStaysOnTop;
};

Atoms internAtoms(xcb_connection_t* c)
{
    static constexpr const char* names[] = {
        "_NET_CLIENT_LIST",  "_NET_CURRENT_DESKTOP", "_NET_WM_DESKTOP",     "_MOTIF_WM_HINTS",
        "_NET_WM_NAME",      "UTF8_STRING",          "_NET_FRAME_EXTENTS",  "WM_STATE",
        "_NET_WM_USER_TIME", "_NET_WM_STATE",        "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STAYS_ON_TOP"};
    static_assert(std::size(names) * sizeof(xcb_atom_t) == sizeof(Atoms), "a name for every atom");
    std::array<xcb_intern_atom_cookie_t, std::size(names)> asked{};
    for (size_t i = 0; i < asked.size(); ++i)
        asked[i] = xcb_intern_atom(c, 0, uint16_t(strlen(names[i])), names[i]);
    std::array<xcb_atom_t, std::size(names)> found{};
    for (size_t i = 0; i < asked.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, asked[i], nullptr);
        found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
    }
    Atoms atoms{};
    memcpy(&atoms, found.data(), sizeof atoms);
    return atoms;
}

// An atom lasts as long as the display server: interned once for the connection the windows use.
const Atoms& atoms(xcb_connection_t* c)
{
    static xcb_connection_t* internedFor = nullptr;
    static Atoms interned{};
    if (internedFor != c) {
        interned = internAtoms(c);
        internedFor = c;
    }
    return interned;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The workspace the user is looking at, as the window manager says; none without one.
std::optional<uint32_t> currentDesktop(xcb_connection_t* c)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootOf(c), atoms(c).currentDesktop, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<uint32_t> desktop;
    if (reply && xcb_get_property_value_length(reply) == 4)
        desktop = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    free(reply);
    return desktop;
}

// Puts a window on the workspace the user is looking at. A window not shown yet says so itself;
// a managed one asks the window manager, which otherwise would show it where it was, unseen.
void moveToCurrentDesktop(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const std::optional<uint32_t> desktop = currentDesktop(c);
    if (!desktop)
        return;
    const xcb_atom_t wmDesktop = atoms(c).wmDesktop;
    const auto id = xcb_window_t(window->winId());
    if (!window->isVisible()) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, wmDesktop, XCB_ATOM_CARDINAL, 32, 1, &*desktop);
    } else {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = wmDesktop;
        message.data.data32[0] = *desktop;
        message.data.data32[1] = 1; // asked by an application
        xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(c);
}

// Motif hints as window managers read them: moving and closing only, a border, a caption and a
// window menu, but no resize handles and no minimise or maximise button. Qt asks for resizing
// even of a window of fixed size.
void askCloseOnly(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    enum : uint32_t { Functions = 1, Decorations = 2 };
    enum : uint32_t { FuncMove = 4, FuncClose = 32 };
    enum : uint32_t { DecorBorder = 2, DecorTitle = 8, DecorMenu = 16 };
    const uint32_t hints[5] = {Functions | Decorations, FuncMove | FuncClose, DecorBorder | DecorTitle | DecorMenu, 0,
                               0};
    const xcb_atom_t motif = atoms(c).motifHints;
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

std::vector<uint32_t> cardinalsOf(const QByteArray& value)
{
    std::vector<uint32_t> numbers(size_t(value.size()) / sizeof(uint32_t));
    // An empty vector's data() may be null, which memcpy must not get even for no bytes.
    if (!numbers.empty())
        memcpy(numbers.data(), value.constData(), numbers.size() * sizeof(uint32_t));
    return numbers;
}

// The window manager's list of the windows it manages.
std::vector<xcb_window_t> managedWindows(xcb_connection_t* c)
{
    return cardinalsOf(propertyOf(c, rootOf(c), atoms(c).clientList, XCB_ATOM_WINDOW));
}

// The windows that may be a program's top-level windows: those the window manager manages, and
// the root's children, where windows stand without one or once hidden. Asked together.
std::vector<xcb_window_t> topLevelWindows(xcb_connection_t* c)
{
    const xcb_get_property_cookie_t managed = askProperty(c, rootOf(c), atoms(c).clientList, XCB_ATOM_WINDOW);
    const xcb_query_tree_cookie_t rootChildren = xcb_query_tree(c, rootOf(c));
    std::vector<xcb_window_t> windows = cardinalsOf(propertyAnswered(c, managed));
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, rootChildren, nullptr);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree));
    }
    free(tree);
    return windows;
}

QByteArray titleOf(xcb_connection_t* c, xcb_window_t window)
{
    const QByteArray title = propertyOf(c, window, atoms(c).wmName, atoms(c).utf8String);
    return title.isEmpty() ? propertyOf(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : title;
}

// The window's rectangle on the screen with the window manager's frame around it, in X pixels.
std::optional<QRect> outerRectOf(xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* corner =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootOf(c), 0, 0), nullptr);
    std::optional<QRect> rect;
    if (size && corner) {
        std::vector<uint32_t> frame = cardinalsOf(propertyOf(c, window, atoms(c).frameExtents, XCB_ATOM_CARDINAL));
        frame.resize(4); // left, right, top, bottom; none without a window manager
        rect = QRect(corner->dst_x, corner->dst_y, size->width, size->height)
                   .adjusted(-int(frame[0]), -int(frame[2]), int(frame[1]), int(frame[3]));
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
    xcb_connection_t* c = x11Connection();
    if (!c)
        return std::nullopt;
    const QByteArray ownClass = QCoreApplication::applicationName().toLocal8Bit();
    const QByteArray ownTitle = window->windowTitle().toUtf8();
    const auto own = xcb_window_t(window->internalWinId());
    const qreal ratio = window->devicePixelRatioF();
    std::vector<QRect> open;
    const std::vector<xcb_window_t> windows = topLevelWindows(c);
    const std::vector<QByteArray> classes = classesOf(c, windows);
    for (size_t i = 0; i < windows.size(); ++i) {
        const xcb_window_t other = windows[i];
        if (other == own || classes[i] != ownClass || titleOf(c, other) != ownTitle)
            continue;
        if (const std::optional<QRect> rect = outerRectOf(c, other))
            open.push_back(QRectF(QPointF(rect->topLeft()) / ratio, QSizeF(rect->size()) / ratio).toAlignedRect());
    }
    return open;
}

// Minimised as the display has it. Qt learns of it from an event of its own, which a busy program
// may not have handled yet.
bool iconicOnDisplay(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    const xcb_atom_t wmState = atoms(c).wmState;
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
bool managedOnDisplay(xcb_connection_t* c, xcb_window_t window)
{
    const std::vector<xcb_window_t> managed = managedWindows(c);
    return std::find(managed.begin(), managed.end(), window) != managed.end();
}

// Waits, a short while at most, for the window manager to let go of a window that was unmapped
// to be withdrawn; a busy window manager takes its time.
void waitUntilWithdrawn(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    constexpr int kLongestWaitMs = 1000;
    constexpr int kLookEveryMs = 5;
    const auto id = xcb_window_t(window->winId());
    QElapsedTimer waited;
    waited.start();
    while (managedOnDisplay(c, id) && waited.elapsed() < kLongestWaitMs)
        QThread::msleep(kLookEveryMs);
}

// What a withdrawn window tells the window manager when it is mapped again: a user time of 0 asks
// not to be given the keyboard; and topmost as before (Qt says so itself only in a showing of its
// own, which comes after the mapping).
void prepareMappingAnew(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    const uint32_t never = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atoms(c).userTime, XCB_ATOM_CARDINAL, 32, 1, &never);
    if (window->windowFlags() & Qt::WindowStaysOnTopHint) {
        const xcb_atom_t above[2] = {atoms(c).stateAbove, atoms(c).stateStaysOnTop};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atoms(c).state, XCB_ATOM_ATOM, 32, 2, above);
    }
    xcb_flush(c);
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

void bringForwardWithoutKeyboard(QWidget* window)
{
    // Qt on X11 maps a hidden window that shows without activating as not wanting the keyboard
    // (_NET_WM_USER_TIME 0), but not one restored from minimised (for openbox also: from another
    // workspace), which the window manager then focuses: such a window is withdrawn first, so that
    // it is mapped anew, onto this workspace, as Qt takes it out of minimised or shows it.
    const bool mappedAnew = (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
                            || iconicOnDisplay(window);
    if (mappedAnew) {
        window->hide();
        waitUntilWithdrawn(window);
        prepareMappingAnew(window);
    }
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

} // namespace platform
