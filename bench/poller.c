/* Starts one program under the X server in $DISPLAY and times, from outside,
 * what its user sees: the splash on the screen, how long it stays, the quiz
 * window that follows, and (for the quiz itself) a click to its verdict.
 * "On the screen" means read back from the X server: probe pixels of the root
 * window at the window's position, polled every POLL_US microseconds.
 *
 *   poller quiz|baseline PROGRAM
 *
 * Prints one line of name=value pairs; exits 1 with error=... when the
 * program does not show what is expected in time. With BENCH_TRACE set, each
 * moment also goes to stderr as "STAMP <monotonic ms> <what>", on the clock an
 * instrumented build of the program can stamp its own stages with. */

#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { POLL_US = 200 };

/* Where and what to look for, in each window's client coordinates. */
struct Probe {
    const char *what;
    int x, y;
    unsigned rgb;
    bool dark; /* any near-black pixel instead of one colour */
};

static const struct Probe splashProbes[] = {
    {"picture ground", 5, 5, 0xFFFF80, false},
    {"title stroke (bar of its first letter)", 50, 257, 0xFF0000, false},
};
static const struct Probe quizProbes[] = {
    {"window back", 490, 400, 0x0000FF, false},
    {"result label", 980, 585, 0x00FF00, false},
};
/* The stem of the first letter of the verdict for answers 1, 4 and 7. */
static const struct Probe verdictProbe = {"verdict text", 516, 244, 0, true};

struct Point {
    int x, y;
};
static const struct Point answerClicks[] = {{244, 124}, {244, 348}, {236, 564}}; /* Option1, Option4, Option7 */
static const struct Point verdictButton = {756, 104};
static const struct Point exitCorner = {1000, 20};

enum { SPLASH_W = 513, SPLASH_H = 643, QUIZ_W = 1016, QUIZ_H = 741 };
/* Memory is read once the program has settled after each stage. */
enum { SETTLE_MS = 500 };

struct Tracked {
    Window id;
    bool mapped, unmapped;
    double mappedAt, unmappedAt;
};

static Display *display;
static Window root;
static struct Tracked splash, quiz;
static pid_t child;
static int xErrors;

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static bool tracing;

static double stamp(double t, const char *what)
{
    if (tracing)
        fprintf(stderr, "STAMP %.3f poller: %s\n", t, what);
    return t;
}

static void endChild(void)
{
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
        child = 0;
    }
}

static _Noreturn void fail(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    printf("error=\"");
    vprintf(format, args);
    printf("\"\n");
    va_end(args);
    fflush(stdout);
    endChild();
    exit(1);
}

/* A window can go away between an event and a query about it; that is not
 * the program's fault and not ours. */
static int countError(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    ++xErrors;
    return 0;
}

static void classify(Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a))
        return;
    struct Tracked *t = NULL;
    if (a.width == SPLASH_W && a.height == SPLASH_H && !splash.id)
        t = &splash;
    else if (a.width == QUIZ_W && a.height == QUIZ_H && !quiz.id)
        t = &quiz;
    if (!t)
        return;
    t->id = w;
    if (a.map_state == IsViewable && !t->mapped) { /* mapped before we were listening */
        t->mapped = true;
        t->mappedAt = nowMs();
    }
}

static struct Tracked *trackedFor(Window w)
{
    if (splash.id == w)
        return &splash;
    if (quiz.id == w)
        return &quiz;
    return NULL;
}

static void handle(const XEvent *e)
{
    const double t = nowMs();
    switch (e->type) {
    case CreateNotify:
        if (e->xcreatewindow.parent == root && !e->xcreatewindow.override_redirect) {
            /* Our own selection follows the window when the window manager
             * puts it into a frame. */
            XSelectInput(display, e->xcreatewindow.window, StructureNotifyMask);
            classify(e->xcreatewindow.window);
        }
        break;
    case MapNotify: {
        struct Tracked *tr = trackedFor(e->xmap.window);
        if (!tr) {
            classify(e->xmap.window);
            tr = trackedFor(e->xmap.window);
        }
        if (tr && !tr->mapped) {
            tr->mapped = true;
            tr->mappedAt = stamp(t, tr == &splash ? "splash mapped" : "quiz mapped");
        }
        break;
    }
    case UnmapNotify: {
        struct Tracked *tr = trackedFor(e->xunmap.window);
        if (tr && tr->mapped && !tr->unmapped) {
            tr->unmapped = true;
            tr->unmappedAt = stamp(t, tr == &splash ? "splash unmapped" : "quiz unmapped");
        }
        break;
    }
    case ConfigureNotify:
        if (!trackedFor(e->xconfigure.window))
            classify(e->xconfigure.window);
        break;
    default:
        break;
    }
}

/* Waits up to POLL_US for the X connection, then takes every queued event. */
static void pump(void)
{
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    const struct timespec wait = {0, POLL_US * 1000L};
    if (!XPending(display))
        ppoll(&fd, 1, &wait, NULL);
    while (XPending(display)) {
        XEvent e;
        XNextEvent(display, &e);
        handle(&e);
    }
}

static bool toRoot(Window w, int x, int y, int *rx, int *ry)
{
    Window unused;
    const int before = xErrors;
    XTranslateCoordinates(display, w, root, x, y, rx, ry, &unused);
    return xErrors == before;
}

static bool matches(unsigned pixel, const struct Probe *p)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (p->dark)
        return r + g + b < 96;
    const int R = (p->rgb >> 16) & 0xFF, G = (p->rgb >> 8) & 0xFF, B = p->rgb & 0xFF;
    return abs(r - R) <= 16 && abs(g - G) <= 16 && abs(b - B) <= 16;
}

static bool shows(Window w, const struct Probe *probe)
{
    int x, y;
    if (!toRoot(w, probe->x, probe->y, &x, &y))
        return false;
    const int before = xErrors;
    XImage *image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image || xErrors != before)
        return false;
    const unsigned pixel = (unsigned)XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return matches(pixel, probe);
}

static bool showsAll(const struct Tracked *t, const struct Probe *probes, size_t count)
{
    if (!t->mapped || t->unmapped)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!shows(t->id, &probes[i]))
            return false;
    return true;
}

static double residentMiB(void)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)child);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    double kib = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %lf kB", &kib) == 1)
            break;
    fclose(f);
    return kib / 1024.0;
}

static void stillRunning(const char *stage)
{
    int status;
    if (waitpid(child, &status, WNOHANG) == child) {
        child = 0;
        if (WIFSIGNALED(status))
            fail("the program was killed by signal %d while waiting for %s", WTERMSIG(status), stage);
        fail("the program ended with status %d while waiting for %s", WEXITSTATUS(status), stage);
    }
}

typedef bool (*Condition)(void);

static double waitFor(Condition condition, double timeoutMs, const char *stage)
{
    const double until = nowMs() + timeoutMs;
    for (;;) {
        pump();
        if (condition())
            return stamp(nowMs(), stage);
        if (nowMs() > until)
            fail("no %s within %.0f ms", stage, timeoutMs);
        stillRunning(stage);
    }
}

static bool splashShown(void) { return showsAll(&splash, splashProbes, 2); }
static bool splashGone(void) { return splash.unmapped; }
static bool quizShown(void) { return showsAll(&quiz, quizProbes, 2); }
static bool verdictShown(void) { return showsAll(&quiz, &verdictProbe, 1); }

/* Keeps the events flowing while the program settles. */
static void idle(double ms)
{
    const double until = nowMs() + ms;
    while (nowMs() < until)
        pump();
}

static void pressAndRelease(Window w, struct Point at, double *releasedAt)
{
    int x, y;
    if (!toRoot(w, at.x, at.y, &x, &y))
        fail("the quiz window went away before a click");
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    idle(15);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    idle(15);
    if (releasedAt)
        *releasedAt = stamp(nowMs(), "button released");
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

static void start(char *program)
{
    child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        close(ConnectionNumber(display));
        char *argv[] = {program, NULL};
        execv(program, argv);
        _exit(127);
    }
}

static bool endedWithin(double ms, int *status)
{
    const double until = nowMs() + ms;
    while (nowMs() < until) {
        if (waitpid(child, status, WNOHANG) == child) {
            child = 0;
            return true;
        }
        pump();
    }
    return false;
}

int main(int argc, char **argv)
{
    if (argc != 3 || (strcmp(argv[1], "quiz") && strcmp(argv[1], "baseline"))) {
        fprintf(stderr, "usage: %s quiz|baseline PROGRAM\n", argv[0]);
        return 2;
    }
    const bool isQuiz = strcmp(argv[1], "quiz") == 0;
    setvbuf(stdout, NULL, _IOLBF, 0);
    display = XOpenDisplay(NULL);
    if (!display)
        fail("cannot open the display");
    XSetErrorHandler(countError);
    root = DefaultRootWindow(display);
    int ev, er, major, minor;
    if (!XTestQueryExtension(display, &ev, &er, &major, &minor))
        fail("the X server has no XTest");
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    tracing = getenv("BENCH_TRACE") != NULL;
    printf("kind=%s ", argv[1]);
    const double execAt = stamp(nowMs(), "exec");
    start(argv[2]);

    const double splashAt = waitFor(splashShown, 10000, "splash with its picture and title");
    idle(SETTLE_MS);
    const double rssStart = residentMiB();
    waitFor(splashGone, 10000, "splash unmapped");
    const double quizAt = waitFor(quizShown, 5000, "quiz window painted");
    idle(SETTLE_MS);
    const double rssAfter = residentMiB();

    printf("splash_mapped_ms=%.2f splash_ms=%.2f splash_up_ms=%.2f quiz_mapped_ms=%.2f handover_ms=%.2f"
           " rss_start_mib=%.2f rss_handover_mib=%.2f",
           splash.mappedAt - execAt, splashAt - execAt, splash.unmappedAt - splashAt,
           quiz.mappedAt - splash.unmappedAt, quizAt - splash.unmappedAt, rssStart, rssAfter);

    int status = 0;
    if (isQuiz) {
        if (verdictShown())
            fail("verdict text on the screen before any click");
        for (size_t i = 0; i < sizeof answerClicks / sizeof *answerClicks; ++i) {
            pressAndRelease(quiz.id, answerClicks[i], NULL);
            idle(30);
        }
        idle(100);
        if (verdictShown())
            fail("verdict text on the screen before the button was clicked");
        double clickedAt;
        pressAndRelease(quiz.id, verdictButton, &clickedAt);
        const double verdictAt = waitFor(verdictShown, 2000, "verdict after the click");
        printf(" verdict_ms=%.2f", verdictAt - clickedAt);
        idle(50);
        pressAndRelease(quiz.id, exitCorner, NULL);
        if (!endedWithin(3000, &status))
            fail("the program did not end on a click of its exit corner");
        printf(" ended=%s", WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "clean" : "badly");
    } else {
        kill(child, SIGTERM);
        if (!endedWithin(3000, &status))
            endChild();
    }
    printf("\n");
    XCloseDisplay(display);
    return 0;
}
