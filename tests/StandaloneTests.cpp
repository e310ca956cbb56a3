#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <vector>

// Last: Xlib's macros would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{
/** The standalone program, started in a process group of its own so that nothing it starts can outlive the test. */
class StandaloneProcess
{
public:
    StandaloneProcess()
    {
        posix_spawnattr_t attributes;
        posix_spawnattr_init (&attributes);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup (&attributes, 0);
        char* arguments[] = { const_cast<char*> (BREVANE_STANDALONE), nullptr };
        if (posix_spawn (&pid, BREVANE_STANDALONE, nullptr, &attributes, arguments, environ) != 0)
            pid = 0;
        posix_spawnattr_destroy (&attributes);
    }

    ~StandaloneProcess()
    {
        if (pid > 0 && ! exited)
        {
            kill (-pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
    }

    /** Waits for the program to end; its exit status, or -1 if it did not end in time or ended by a signal. */
    int waitForExit (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        while (juce::Time::getMillisecondCounter() < end)
        {
            int status = 0;
            if (waitpid (pid, &status, WNOHANG) == pid)
            {
                exited = true;
                return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
            }
            juce::Thread::sleep (10);
        }
        return -1;
    }

    pid_t pid = 0;

private:
    bool exited = false;
};

/** The live processes of a process group (zombies, already dead, left out), one "pid (name) state ... command
    line" a line, read from /proc. */
juce::String processesInGroup (pid_t group)
{
    juce::StringArray found;
    for (const auto& entry : std::filesystem::directory_iterator ("/proc"))
    {
        std::ifstream stat (entry.path() / "stat");
        std::string line;
        if (! std::getline (stat, line))
            continue;

        // After the command name, which is in parentheses and may hold spaces: state, parent, group.
        std::istringstream fields (line.substr (line.rfind (')') + 1));
        std::string state;
        long parent = 0, processGroup = 0;
        if (fields >> state >> parent >> processGroup && processGroup == group && state != "Z")
        {
            std::ifstream commandLine (entry.path() / "cmdline");
            std::string arguments ((std::istreambuf_iterator<char> (commandLine)), std::istreambuf_iterator<char>());
            std::replace (arguments.begin(), arguments.end(), '\0', ' ');
            found.add (entry.path().filename().string() + " " + line.substr (line.find ('(')) + " " + arguments);
        }
    }
    return found.joinIntoString ("\n");
}

/** Looks at the X display the tests run on, as a window manager would. */
class Desktop
{
public:
    Desktop() : display (XOpenDisplay (nullptr))
    {
        // A window manager creates these; without one, JUCE would find none at start-up and ignore a close request.
        if (display != nullptr)
            for (const auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW" })
                XInternAtom (display, name, False);
    }
    ~Desktop()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }

    /** The top-level window that the process shows, once it is mapped; 0 while there is none. */
    Window visibleWindowOf (pid_t pid) const
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count);
        Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            XWindowAttributes attributes;
            if (processOf (children[i]) == pid && XGetWindowAttributes (display, children[i], &attributes) != 0
                && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (children != nullptr)
            XFree (children);
        return found;
    }

    juce::String titleOf (Window window) const
    {
        const auto bytes = property (window, XInternAtom (display, "WM_NAME", False), AnyPropertyType);
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    }

    /** What a window manager sends when the user clicks the close button. */
    void requestClose (Window window) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long> (XInternAtom (display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent (display, window, False, NoEventMask, &event);
        XFlush (display);
    }

private:
    pid_t processOf (Window window) const
    {
        const auto bytes = property (window, XInternAtom (display, "_NET_WM_PID", False), XA_CARDINAL);
        return bytes.size() == sizeof (unsigned long)
                   ? static_cast<pid_t> (*reinterpret_cast<const unsigned long*> (bytes.data()))
                   : 0;
    }

    /** A window property's data as Xlib hands it over (32-bit items arrive as longs). */
    std::vector<char> property (Window window, Atom name, Atom type) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        std::vector<char> bytes;
        if (XGetWindowProperty (display, window, name, 0, 1024, False, type, &actualType, &format, &items, &remaining,
                                &data)
                == Success
            && data != nullptr)
        {
            const auto itemSize = format == 32 ? sizeof (long) : static_cast<size_t> (format / 8);
            bytes.assign (reinterpret_cast<const char*> (data),
                          reinterpret_cast<const char*> (data) + items * itemSize);
            XFree (data);
        }
        return bytes;
    }

    Display* display;
};
} // namespace

TEST (Standalone, OpensItsWindowWithoutAnAudioDeviceAndQuitsCleanlyWhenClosed)
{
    // The program keeps its settings in the user's home: a fresh one here.
    const TemporaryHome home;
    const Desktop desktop;
    ASSERT_TRUE (desktop.isOpen());

    const auto started = juce::Time::getMillisecondCounterHiRes();
    StandaloneProcess program;
    ASSERT_GT (program.pid, 0);

    Window window = 0;
    while (window == 0 && juce::Time::getMillisecondCounterHiRes() - started < 30000.0)
    {
        juce::Thread::sleep (5);
        window = desktop.visibleWindowOf (program.pid);
    }
    ASSERT_NE (window, 0u) << "no window within 30 s";

    const auto opened = juce::Time::getMillisecondCounterHiRes() - started;
    std::cout << "Standalone window visible after " << juce::roundToInt (opened) << " ms\n";
    EXPECT_EQ (desktop.titleOf (window), "Brevane");

    // Let it settle as a user would before closing it.
    juce::Thread::sleep (500);
    desktop.requestClose (window);

    EXPECT_EQ (program.waitForExit (20000), 0);
    // JUCE asks /usr/bin/gsettings for the desktop's scale and stops waiting for it after 200 ms; on a busy machine it
    // may finish a moment after the program. Anything else, or anything that stays, is a fault.
    auto leftRunning = processesInGroup (program.pid);
    for (int wait = 0; wait < 100 && leftRunning.isNotEmpty(); ++wait)
    {
        juce::Thread::sleep (50);
        leftRunning = processesInGroup (program.pid);
    }
    EXPECT_EQ (leftRunning, "") << "processes of the program still running";

    // JUCE's standalone remembers the plug-in's state and its audio settings beside each other.
    const auto settings = home.folder.getChildFile (".config/Brevane.settings");
    EXPECT_TRUE (settings.existsAsFile());
    EXPECT_TRUE (settings.loadFileAsString().contains ("filterState"));
}
