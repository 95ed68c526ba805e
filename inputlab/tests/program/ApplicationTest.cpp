// The Qt application object of the program itself, on a real X server (Xvfb) with a window
// manager where one is installed: the titles the server holds, the actions the window manager
// offers, and a failure that escapes the message loop.
#include "inputlab/tests/support/ScriptedMessageBoxes.h"
#include "inputlab/tests/support/SequenceRandomSource.h"
#include "inputlab/toolkit/qt/QtApplication.h"
#include "inputlab/toolkit/qt/QtControl.h"
#include "inputlab/toolkit/qt/QtControlFactory.h"
#include "inputlab/toolkit/qt/QtMessageBoxes.h"
#include "inputlab/trainer/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <xcb/xcb.h>

namespace {

// Points at the local object in main, so it is valid only while RUN_ALL_TESTS runs. The message
// loop test needs it because Qt allows one application object per process and main already holds
// it.
ui::qt::QtApplication* application = nullptr;

// Asks the server for the number behind a name and waits for the answer. The 0 stands for "not
// only if it exists", so an unknown name is created; XCB_ATOM_NONE comes back only when there is
// no reply.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // A reply from xcb is allocated with malloc and belongs to the caller; free accepts the null
    // of a failed request.
    std::free(reply);
    return found;
}

// The title as the window manager reads it from the server.
std::string serverTitle(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The length limit counts units of four bytes, so 1024 lets through up to 4096 bytes of title.
    // A property that is unset or of another type than UTF8_STRING yields no bytes, and the title
    // stays empty.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, id, atom(connection, "_NET_WM_NAME"),
                                                atom(connection, "UTF8_STRING"), 0, 1024),
                               nullptr);
    std::string title;
    if (reply) {
        // The bytes of a property have no terminating zero, so the length must be passed along
        // with the pointer.
        title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return title;
}

xcb_connection_t* serverConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The atoms of a window's property, by name.
std::vector<std::string> atomNames(xcb_window_t window, const char* property) {
    xcb_connection_t* connection = serverConnection();
    // Reads at most 64 units of four bytes, which is 64 atoms. A property the window doesn't have
    // gives an empty list, and the waiting loops below rely on that.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom(connection, property), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    std::vector<std::string> names;
    if (reply) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four of them: a value of 12 bytes holds 3
        // atoms.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            xcb_get_atom_name_reply_t* name = xcb_get_atom_name_reply(
                connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
            if (name) {
                names.emplace_back(xcb_get_atom_name_name(name),
                                   xcb_get_atom_name_name_length(name));
            }
            std::free(name);
        }
    }
    std::free(reply);
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Waits until the server reports what is awaited, as long as a busy machine needs: the limit
// only keeps a server that never answers from hanging the suite.
template <class Condition> bool waitFor(Condition reported) {
    const QDeadlineTimer deadline(std::chrono::minutes(1));
    while (!reported()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

// Shows a real box, reads its title from the server while it is up and closes it by clicking its
// first button. The text "(no box)" comes back if the callback never got to read a title, which
// keeps that case apart from an empty title.
std::string titleOfBoxWithCaption(const std::string& caption) {
    ui::qt::QtMessageBoxes boxes;
    std::string title = "(no box)";
    // Queued before show, because the box runs a message loop of its own and the code after show
    // has to wait for its answer. The callback runs inside that loop, while the locals it captures
    // by reference are still alive.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = serverTitle(box);
        qobject_cast<QMessageBox*>(box)->buttons().front()->click();
    });
    boxes.show({.kind = ui::BoxKind::Plain, .caption = caption, .text = "x"});
    return title;
}

} // namespace

TEST(WindowTitleTest, IsExactlyTheCaptionGiven) {
    // serverTitle uses Qt's X11 interface, which is null on any other platform, so the test stops
    // here instead of going on to dereference it.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    EXPECT_EQ(titleOfBoxWithCaption("Инструкция"), "Инструкция");
    // Qt can add the application's display name to a window title; comparing with an empty caption
    // shows up anything added.
    EXPECT_EQ(titleOfBoxWithCaption(""), "");
    EXPECT_EQ(titleOfBoxWithCaption("Лабораторная работа"), "Лабораторная работа");
}

// The window manager offers what a window of fixed size can do: close, move, but not maximise
// or resize. (Full screen is the window manager's own to offer.)
TEST(WindowManagerTest, OffersNoMaximiseForTheFixedSizeWindow) {
    const xcb_window_t root =
        xcb_setup_roots_iterator(xcb_get_setup(serverConnection())).data->root;
    // on_x_server.sh says whether it started one; a slow start is waited for.
    if (std::getenv("LABS_WINDOW_MANAGER") == nullptr) {
        GTEST_SKIP() << "no window manager runs on this X server";
    }
    ASSERT_TRUE(waitFor([&] { return !atomNames(root, "_NET_SUPPORTED").empty(); }))
        << "the window manager never took over";
    ui::qt::QtControlFactory controls;
    ScriptedMessageBoxes boxes;
    SequenceRandomSource random;
    TForm1 window(controls, boxes, random);
    window.show();
    const auto id = static_cast<xcb_window_t>(ui::qt::widgetOf(window)->window()->winId());
    std::vector<std::string> actions;
    ASSERT_TRUE(waitFor([&] {
        actions = atomNames(id, "_NET_WM_ALLOWED_ACTIONS");
        return contains(actions, "_NET_WM_ACTION_CLOSE");
    })) << "the window was never managed";
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_MOVE"));
    for (const char* refused : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                "_NET_WM_ACTION_RESIZE"}) {
        EXPECT_FALSE(contains(actions, refused)) << refused;
    }
    window.close();
}

// Run last: it ends the message loop of the application.
TEST(MessageLoopTest, AFailureThatEscapesItIsShownAndEndsTheProgram) {
    ui::qt::QtControlFactory controls;
    ScriptedMessageBoxes boxes;
    SequenceRandomSource random;
    TForm1 window(controls, boxes, random);
    // Drops whatever boxes came up while the window was built, so that the count below covers the
    // message loop alone.
    boxes.forget();
    // Fires once run has started the loop, so the exception is thrown from inside an event and not
    // from the test body.
    QTimer::singleShot(0, [] { throw std::runtime_error("Out of memory"); });
    // Should the failure not end the loop, this ends it after five seconds with code 0, and the
    // comparison with 1 fails instead of the test hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(0); }); // a guard, never reached
    EXPECT_EQ(application->run(window), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The expected text has a full stop that the exception's own message lacks.
    EXPECT_EQ(boxes.shown()[0].request, errorBox("Out of memory."));
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets can't be created without an application object, so it is built before the tests
    // start and outlives all of them.
    ui::qt::QtApplication program("inputlab", "test");
    application = &program;
    return RUN_ALL_TESTS();
}
