// Drives a real editor window on an X display the way a person would and
// times what the screen shows: keys and clicks go in through XTEST, every
// change of the screen comes back through the X Damage extension, and the
// program's own CPU time comes from /proc. Used by bench/screen.sh.
//
//   screen_probe launch NAME TIMEOUT_S -- COMMAND [ARGS...]
//       Starts the command, waits until a window whose name contains NAME is
//       mapped and then until the screen and the process are idle. Prints
//       "pid shown_ms idle_ms" (idle_ms is -1 when TIMEOUT_S ran out).
//   screen_probe keys PID NAME KEY COUNT [GAP_MS]
//       Presses KEY COUNT times, GAP_MS (default 450) apart, and prints for
//       each press "first_ms last_ms": the first and the last screen change
//       after it.
//   screen_probe command PID NAME TIMEOUT_S KEY [KEY...]
//       Presses the keys one after another; from the last one, waits until
//       the screen and the process are idle. Prints "first_ms settled_ms
//       idle_ms painted_ms": the first screen change, the last one that was
//       more than a caret blink or a scroll bar before the screen stayed
//       still for kQuietMs, the end of all activity, and the last paint of
//       the text area before that end (-1: none).
//   screen_probe settle PID NAME TIMEOUT_S KEY [KEY...]
//       As command, but returns once the text has settled, whatever the
//       process still does in the background. Prints "first_ms settled_ms".
//   screen_probe click NAME X Y BUTTON
//       Clicks at X, Y inside the window (negative values count from the
//       right or bottom edge; "mid" is the middle).
//   screen_probe idle PID TIMEOUT_S
//       Waits until the screen and the process are idle; prints "idle_ms".
//   screen_probe save PID NAME FILE TIMEOUT_S KEY DURING_KEY
//       Presses KEY (the save), DURING_KEY 5 ms later, and watches FILE's
//       folder (inotify): prints "disk_ms key_ms idle_ms": when FILE was
//       closed after writing or renamed into place, the first paint taller
//       than kTextPaintHeight after DURING_KEY (from that key), and the end
//       of all activity (-1 for what did not come within TIMEOUT_S).
//   screen_probe hold PID NAME KEY HOLD_MS REPEAT_MS
//       Sets the X server's autorepeat to REPEAT_MS between repeats (after a
//       first delay of kRepeatDelayMs), holds KEY down for HOLD_MS, lets it
//       go and puts the autorepeat back. Prints one line per interval between
//       two frames (paints that come less than kFrameGapMs apart are one
//       frame; caret blinks are left out) from the first repeat on.
//   screen_probe copy FILE
//       Prints the milliseconds one copy pass of FILE's bytes into new memory
//       takes (the fastest of 15).
//
// A KEY is a key name with optional modifiers: "x", "Left", "ctrl+End",
// "alt+t". Idle means no screen change taller than a line (a caret blink) for
// kQuietMs and no stretch of kCpuSampleMs in which the process used more than
// two fifths of a processor. With SCREEN_PROBE_TRACE set, every screen change
// is written to the standard error.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr long kQuietMs = 400;
constexpr long kCpuSampleMs = 50;
// Keys come this far apart: after Geany's symbol list update (250 ms after
// a change, then a parse of the page), before any caret blinks (500 ms in
// Quillfen, 600 in Geany).
constexpr long kKeyGapMs = 450;
constexpr long kKeySettleMs = 150;
// A caret blink repaints the caret's line, a strip no taller than this;
// the end of a command or of a page's layout repaints more, or keeps the
// process busy.
constexpr int kBlinkHeight = 20;
// A scroll bar alone is a strip no wider than this.
constexpr int kScrollBarWidth = 24;
// A paint of the text area (after Page Down, a replacement all over the page)
// is taller and wider than this; a status line, a tab's label, a side panel
// or a caret is not.
constexpr int kTextPaintHeight = 100;
constexpr int kTextPaintWidth = 300;
// The key pressed while a save runs goes in this long after the save's.
constexpr long kDuringSaveMs = 5;
// Paints closer together than this are one frame.
constexpr double kFrameGapMs = 4;
constexpr unsigned int kRepeatDelayMs = 250;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "screen_probe: %s\n", message.c_str());
    std::exit(1);
}

// CPU time of the whole process in clock ticks, or nothing once it is gone.
std::optional<long> CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return std::nullopt;
    }
    // The command name may hold spaces; the fields after it are plain.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            utime = std::stol(field);
        } else if (index == 15) {
            stime = std::stol(field);
        }
    }
    return utime + stime;
}

class Screen {
  public:
    Screen()
        : display_(XOpenDisplay(nullptr)), trace_(std::getenv("SCREEN_PROBE_TRACE") != nullptr) {
        if (display_ == nullptr) {
            Fail("cannot open the display");
        }
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(display_, &error, &error, &major, &minor)) {
            Fail("the display has no XTEST");
        }
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            Fail("the display has no DAMAGE");
        }
        // Windows come and go while the tree is walked; a request about one
        // that has gone fails, and the walk goes on.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        root_ = DefaultRootWindow(display_);
        damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
    }
    ~Screen() {
        XDamageDestroy(display_, damage_);
        XCloseDisplay(display_);
    }

    struct Change {
        double at;
        bool blink;
        bool scrollBar;
        bool text;
    };

    // Screen changes that arrive until `until` (monotonic ms), or until
    // `wake` has something to read, when one is given (the changes already
    // queued are read first).
    std::vector<Change> Changes(double until, int wake = -1) {
        std::vector<Change> changes;
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify) {
                    const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
                    changes.push_back({NowMs(), damage.area.height <= kBlinkHeight,
                                       damage.area.width <= kScrollBarWidth,
                                       damage.area.height > kTextPaintHeight &&
                                           damage.area.width > kTextPaintWidth});
                    if (trace_) {
                        std::fprintf(stderr, "change %.1f %dx%d+%d+%d\n", changes.back().at,
                                     damage.area.width, damage.area.height, damage.area.x,
                                     damage.area.y);
                    }
                }
            }
            const double left = until - NowMs();
            if (left <= 0) {
                return changes;
            }
            std::array<pollfd, 2> fds{pollfd{ConnectionNumber(display_), POLLIN, 0},
                                      pollfd{wake, POLLIN, 0}};
            poll(fds.data(), wake < 0 ? 1 : 2, static_cast<int>(left) + 1);
            if (fds[0].revents & POLLIN) {
                XEventsQueued(display_, QueuedAfterReading);
            }
            if (wake >= 0 && (fds[1].revents & POLLIN)) {
                until = NowMs();
            }
        }
    }
    void Drain() { Changes(NowMs()); }

    // A mapped window whose name contains `name`, found depth first.
    std::optional<Window> Find(const std::string& name) { return Find(root_, name); }
    Window Wait(const std::string& name, double until) {
        while (NowMs() < until) {
            if (const auto window = Find(name)) {
                return *window;
            }
            usleep(5000);
        }
        Fail("no window named like " + name);
    }

    struct Place {
        int x, y, width, height;
    };
    Place PlaceOf(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }

    void Key(const std::string& chord) {
        Press(chord);
        Release(chord);
    }
    void Press(const std::string& chord) {
        for (const KeyCode c : Codes(chord)) {
            XTestFakeKeyEvent(display_, c, True, CurrentTime);
        }
        XFlush(display_);
    }
    void Release(const std::string& chord) {
        const std::vector<KeyCode> codes = Codes(chord);
        for (auto c = codes.rbegin(); c != codes.rend(); ++c) {
            XTestFakeKeyEvent(display_, *c, False, CurrentTime);
        }
        XFlush(display_);
    }

    // The server's autorepeat: delay before the first repeat, then the time
    // between repeats; returns the one it had.
    std::pair<unsigned int, unsigned int> SetRepeat(unsigned int delayMs, unsigned int intervalMs) {
        unsigned int oldDelay = 0;
        unsigned int oldInterval = 0;
        XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &oldDelay, &oldInterval);
        XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delayMs, intervalMs);
        XSync(display_, False);
        return {oldDelay, oldInterval};
    }

  private:
    // The key codes of a chord, modifiers first.
    std::vector<KeyCode> Codes(const std::string& chord) {
        std::vector<KeyCode> codes;
        std::string_view rest = chord;
        while (true) {
            const auto plus = rest.find('+');
            if (plus == std::string_view::npos || plus + 1 == rest.size()) {
                break;
            }
            const std::string modifier(rest.substr(0, plus));
            const KeySym sym = modifier == "ctrl"    ? XK_Control_L
                               : modifier == "alt"   ? XK_Alt_L
                               : modifier == "shift" ? XK_Shift_L
                                                     : NoSymbol;
            if (sym == NoSymbol) {
                Fail("unknown modifier in " + chord);
            }
            codes.push_back(XKeysymToKeycode(display_, sym));
            rest.remove_prefix(plus + 1);
        }
        const KeySym sym = XStringToKeysym(std::string(rest).c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
        if (code == 0) {
            Fail("unknown key " + chord);
        }
        codes.push_back(code);
        return codes;
    }

  public:
    void Click(int x, int y, unsigned int button) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        XFlush(display_);
    }
    // Points at the window and gives it the keyboard, as a window manager
    // would on a click.
    void Focus(Window window, int x, int y) {
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(display_, &focused, &revert);
        if (focused == window) {
            return;
        }
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XSync(display_, False);
    }

  private:
    std::optional<Window> Find(Window window, const std::string& name) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) &&
            attributes.map_state == IsViewable && window != root_) {
            XTextProperty text{};
            if (XGetWMName(display_, window, &text) && text.value != nullptr) {
                const std::string title(reinterpret_cast<const char*>(text.value), text.nitems);
                XFree(text.value);
                if (title.find(name) != std::string::npos) {
                    return window;
                }
            }
        }
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) {
            return std::nullopt;
        }
        std::optional<Window> found;
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = Find(children[i], name);
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    Display* display_;
    bool trace_;
    Window root_;
    Damage damage_;
    int damageEvent_ = 0;
};

// Waits from `start` until the screen and the process have been idle for a
// while; returns the moment (ms after start) the last activity ended, or -1
// when `timeoutMs` ran out first. `active` is the last activity seen so far;
// `lastText`, if given, is moved on to each paint of the text area.
double WaitIdle(Screen& display, pid_t pid, double start, double timeoutMs, double active = 0,
                double* lastText = nullptr) {
    double lastActive = std::max(start, active);
    auto ticks = CpuTicks(pid);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    // More than a tick in a sample, two fifths of a processor, counts as busy.
    const long busyTicks = std::max(1L, ticksPerSecond * kCpuSampleMs / 1000 / 5);
    while (NowMs() - start < timeoutMs) {
        const double sampleStart = NowMs();
        for (const auto& change : display.Changes(sampleStart + kCpuSampleMs)) {
            if (!change.blink) {
                lastActive = std::max(lastActive, change.at);
            }
            if (change.text && lastText != nullptr) {
                *lastText = change.at;
            }
        }
        const auto now = CpuTicks(pid);
        if (!now) {
            Fail("the program ended");
        }
        if (*now - *ticks > busyTicks) {
            lastActive = NowMs();
        }
        ticks = now;
        if (NowMs() - lastActive >= kQuietMs) {
            return lastActive - start;
        }
    }
    return -1;
}

int Launch(const std::string& name, double timeoutMs, char** command) {
    Screen display;
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        setsid();
        execvp(command[0], command);
        _exit(127);
    }
    if (pid < 0) {
        Fail("cannot start the program");
    }
    display.Wait(name, start + timeoutMs);
    const double shown = NowMs() - start;
    const double idle = WaitIdle(display, pid, start, timeoutMs);
    std::printf("%d %.1f %.1f\n", pid, shown, idle);
    return 0;
}

Window Focus(Screen& display, const std::string& name) {
    const Window window = display.Wait(name, NowMs() + 10000);
    const auto place = display.PlaceOf(window);
    display.Focus(window, place.x + place.width / 2, place.y + place.height / 2);
    return window;
}

int Keys(pid_t pid, const std::string& name, const std::string& key, int count, long gapMs) {
    Screen display;
    Focus(display, name);
    for (int i = 0; i < count; ++i) {
        display.Changes(NowMs() + static_cast<double>(gapMs));
        const double start = NowMs();
        display.Key(key);
        double first = -1;
        double last = -1;
        // The first change may take long; after it, the screen settles.
        double until = start + 30000;
        while (NowMs() < until) {
            const auto changes = display.Changes(std::min(until, NowMs() + 10));
            for (const auto& change : changes) {
                if (first < 0) {
                    first = change.at - start;
                }
                last = change.at - start;
                until = change.at + kKeySettleMs;
            }
        }
        if (!CpuTicks(pid)) {
            Fail("the program ended");
        }
        std::printf("%.2f %.2f\n", first, last);
        std::fflush(stdout);
    }
    return 0;
}

int Command(pid_t pid, const std::string& name, double timeoutMs, char** keys, int count,
            bool untilIdle) {
    Screen display;
    Focus(display, name);
    display.Changes(NowMs() + kKeyGapMs);
    for (int i = 0; i + 1 < count; ++i) {
        display.Key(keys[i]);
        display.Changes(NowMs() + kKeyGapMs);
    }
    const double start = NowMs();
    display.Key(keys[count - 1]);
    double first = -1;
    double active = start;
    double settled = start;
    double painted = -1;
    // The text is settled once it has not changed for a while, whatever the
    // scroll bar and the process still do.
    const auto note = [&](const Screen::Change& change) {
        if (first < 0) {
            first = change.at - start;
        }
        if (change.text) {
            painted = change.at;
        }
        if (!change.blink) {
            active = change.at;
            if (!change.scrollBar) {
                settled = change.at;
            }
        }
    };
    while ((first < 0 || NowMs() - settled < kQuietMs) && NowMs() - start < timeoutMs) {
        for (const auto& change : display.Changes(NowMs() + 10)) {
            note(change);
        }
    }
    if (!untilIdle) {
        std::printf("%.1f %.1f\n", first, settled - start);
        return 0;
    }
    const double idle = WaitIdle(display, pid, start, timeoutMs, active, &painted);
    std::printf("%.1f %.1f %.1f %.1f\n", first, settled - start, idle,
                painted < 0 ? -1.0 : painted - start);
    return 0;
}

int Coordinate(const std::string& value, int origin, int size) {
    if (value == "mid") {
        return origin + size / 2;
    }
    const int v = std::stoi(value);
    return v < 0 ? origin + size + v : origin + v;
}

int Click(const std::string& name, const std::string& x, const std::string& y, int button) {
    Screen display;
    const auto place = display.PlaceOf(display.Wait(name, NowMs() + 10000));
    display.Click(Coordinate(x, place.x, place.width), Coordinate(y, place.y, place.height),
                  static_cast<unsigned int>(button));
    return 0;
}

int Idle(pid_t pid, double timeoutMs) {
    Screen display;
    std::printf("%.1f\n", WaitIdle(display, pid, NowMs(), timeoutMs));
    return 0;
}

// The moment (monotonic ms) an inotify event on the watched folder names
// `file`, if one is waiting.
std::optional<double> FileWritten(int watch, const std::string& file) {
    alignas(inotify_event) char buffer[4096];
    std::optional<double> at;
    while (true) {
        const ssize_t length = read(watch, buffer, sizeof buffer);
        if (length <= 0) {
            return at;
        }
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (event->len > 0 && file == event->name && !at) {
                at = NowMs();
            }
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int Save(pid_t pid, const std::string& name, const std::string& path, double timeoutMs,
         const std::string& key, const std::string& duringKey) {
    Screen display;
    Focus(display, name);
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        Fail("cannot watch " + folder);
    }
    display.Changes(NowMs() + kKeyGapMs);
    FileWritten(watch, file);
    const double start = NowMs();
    display.Key(key);
    display.Changes(start + kDuringSaveMs);
    const double keyStart = NowMs();
    display.Key(duringKey);
    double disk = -1;
    double keyPaint = -1;
    double active = start;
    while ((disk < 0 || keyPaint < 0) && NowMs() - start < timeoutMs) {
        for (const auto& change : display.Changes(NowMs() + 5, watch)) {
            if (!change.blink) {
                active = change.at;
            }
            if (change.text && keyPaint < 0) {
                keyPaint = change.at - keyStart;
            }
        }
        if (const auto written = FileWritten(watch, file); written && disk < 0) {
            disk = *written - start;
        }
    }
    close(watch);
    const double idle = WaitIdle(display, pid, start, timeoutMs, active);
    std::printf("%.1f %.2f %.1f\n", disk, keyPaint, idle);
    return 0;
}

int Hold(pid_t pid, const std::string& name, const std::string& key, double holdMs,
         unsigned int repeatMs) {
    Screen display;
    Focus(display, name);
    const auto [oldDelay, oldInterval] = display.SetRepeat(kRepeatDelayMs, repeatMs);
    display.Changes(NowMs() + kKeyGapMs);
    const double start = NowMs();
    display.Press(key);
    std::vector<double> frames;
    for (const auto& change : display.Changes(start + holdMs)) {
        if (change.blink) {
            continue;
        }
        if (frames.empty() || change.at - frames.back() >= kFrameGapMs) {
            frames.push_back(change.at);
        } else {
            // A frame's time is the end of its paints.
            frames.back() = change.at;
        }
    }
    display.Release(key);
    display.SetRepeat(oldDelay, oldInterval);
    if (!CpuTicks(pid)) {
        Fail("the program ended");
    }
    // The frames of the repeats: those after the first delay.
    const double repeatsFrom = start + kRepeatDelayMs;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        if (frames[i - 1] >= repeatsFrom) {
            std::printf("%.2f\n", frames[i] - frames[i - 1]);
        }
    }
    return 0;
}

void* volatile copyEscapes = nullptr;

int Copy(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        Fail("cannot read " + path);
    }
    double fastest = 1e30;
    for (int pass = 0; pass < 15; ++pass) {
        const double start = NowMs();
        std::string copy = bytes;
        // The copy escapes, so it cannot be left out.
        copyEscapes = copy.data();
        fastest = std::min(fastest, NowMs() - start);
    }
    std::printf("%.2f\n", fastest);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "launch" && argc > 5 && std::strcmp(argv[4], "--") == 0) {
        return Launch(argv[2], std::atof(argv[3]) * 1000, argv + 5);
    }
    if (verb == "keys" && (argc == 6 || argc == 7)) {
        return Keys(std::atoi(argv[2]), argv[3], argv[4], std::atoi(argv[5]),
                    argc == 7 ? std::atol(argv[6]) : kKeyGapMs);
    }
    if ((verb == "command" || verb == "settle") && argc > 5) {
        return Command(std::atoi(argv[2]), argv[3], std::atof(argv[4]) * 1000, argv + 5, argc - 5,
                       verb == "command");
    }
    if (verb == "click" && argc == 6) {
        return Click(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    }
    if (verb == "idle" && argc == 4) {
        return Idle(std::atoi(argv[2]), std::atof(argv[3]) * 1000);
    }
    if (verb == "save" && argc == 8) {
        return Save(std::atoi(argv[2]), argv[3], argv[4], std::atof(argv[5]) * 1000, argv[6],
                    argv[7]);
    }
    if (verb == "hold" && argc == 7) {
        return Hold(std::atoi(argv[2]), argv[3], argv[4], std::atof(argv[5]),
                    static_cast<unsigned int>(std::atoi(argv[6])));
    }
    if (verb == "copy" && argc == 3) {
        return Copy(argv[2]);
    }
    std::fprintf(stderr,
                 "usage: screen_probe launch NAME TIMEOUT_S -- COMMAND...\n"
                 "       screen_probe keys PID NAME KEY COUNT [GAP_MS]\n"
                 "       screen_probe command PID NAME TIMEOUT_S KEY...\n"
                 "       screen_probe settle PID NAME TIMEOUT_S KEY...\n"
                 "       screen_probe click NAME X Y BUTTON\n"
                 "       screen_probe idle PID TIMEOUT_S\n"
                 "       screen_probe save PID NAME FILE TIMEOUT_S KEY DURING_KEY\n"
                 "       screen_probe hold PID NAME KEY HOLD_MS REPEAT_MS\n"
                 "       screen_probe copy FILE\n");
    return 2;
}
