// Starts a program on $DISPLAY and prints how long it took until its first window showed its
// first painted pixels, and the program's peak resident memory:
//
//     first_frame_probe PROGRAM [ARGS...]
//     -> map_ms=98.1 first_frame_ms=123.4 cpu_ms=80.2 peak_rss_kib=45678
//
// Meant for an X server with no window manager, so that top-level windows are children of the
// root window and nothing but the program draws on them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double TimeoutMs = 10000.0;

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A window may vanish between its event and our request about it; that only means it is not
// the one we wait for.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

bool isViewableOutputWindow(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.c_class == InputOutput && attributes.map_state == IsViewable;
}

// Another client's window (a leftover of an earlier run) carries another _NET_WM_PID; a window
// without one is given the benefit of the doubt.
bool mayBelongTo(Display* display, Window window, pid_t pid) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) != Success ||
        data == nullptr) {
        return true;
    }
    const bool same = format == 32 && count == 1 && pid_t(*reinterpret_cast<long*>(data)) == pid;
    XFree(data);
    return same;
}

pid_t start(char* const argv[]) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// Waits for the next event, or returns false once the deadline has passed.
bool nextEvent(Display* display, double deadline, XEvent& event) {
    while (XPending(display) == 0) {
        const double left = deadline - nowMs();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, int(left) + 1) < 0 && errno != EINTR)
            return false;
    }
    XNextEvent(display, &event);
    return true;
}

struct Frame {
    double mapMs = -1;
    double firstFrameMs = -1;
};

// Damage is tracked from each new window's creation rather than from its mapping: the program
// may paint before this process has read the MapNotify, and that paint would go unseen. Damage
// on an unmapped window is clipped away, so the first report on a viewable window is the first
// frame on screen.
Frame watchFirstFrame(Display* display, int damageBase, pid_t pid, double started) {
    Frame frame;
    const double deadline = started + TimeoutMs;
    XEvent event;
    while (frame.firstFrameMs < 0 && nextEvent(display, deadline, event)) {
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && frame.mapMs < 0 &&
                   mayBelongTo(display, event.xmap.window, pid)) {
            frame.mapMs = nowMs() - started;
        } else if (event.type == damageBase + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (isViewableOutputWindow(display, damage.drawable) &&
                mayBelongTo(display, damage.drawable, pid)) {
                frame.firstFrameMs = nowMs() - started;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before its first frame\n");
            return {};
        }
    }
    return frame;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageBase = 0;
    int damageErrorBase = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageBase, &damageErrorBase)) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double started = nowMs();
    const pid_t pid = start(argv + 1);
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    const Frame frame = watchFirstFrame(display, damageBase, pid, started);

    // Killed rather than closed, so that both programs end the same way. ru_maxrss is the peak
    // of the process's whole life, the probe's own small image before exec included, alike for
    // every program measured.
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    XCloseDisplay(display);
    if (frame.firstFrameMs < 0) {
        std::fprintf(stderr, "no painted window within %.0f ms\n", TimeoutMs);
        return 1;
    }
    // CPU time is far less disturbed by a busy machine than the wall clock: a second opinion.
    const double cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("map_ms=%.1f first_frame_ms=%.1f cpu_ms=%.1f peak_rss_kib=%ld\n", frame.mapMs,
                frame.firstFrameMs, cpuMs, usage.ru_maxrss);
    return 0;
}
