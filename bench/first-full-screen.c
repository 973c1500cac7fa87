// Waits for the first full screen of a window: prints the seconds from START (a CLOCK_REALTIME time) until a
// mapped top-level window whose title holds NAME has at least half of its pixels drawn (not black), or -1
// after 30 s. Used by window-cost.sh; polls every 10 ms.
//   first-full-screen NAME START
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// A window may go between listing and looking at it: that is no reason to stop.
static int ignoreErrors(Display* d, XErrorEvent* e)
{
    (void)d, (void)e;
    return 0;
}

static Window find(Display* d, const char* name)
{
    Window root, parent, *children = NULL, found = 0;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        char* title = NULL;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && XFetchName(d, children[i], &title) &&
            title && strstr(title, name))
            found = children[i];
        if (title) XFree(title);
    }
    if (children) XFree(children);
    return found;
}

static double filled(Display* d, Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.width <= 0 || a.height <= 0) return 0;
    XImage* image = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    long drawn = 0, seen = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4, ++seen)
            if (XGetPixel(image, x, y) & 0xFFFFFF) ++drawn;
    XDestroyImage(image);
    return seen ? (double)drawn / seen : 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    double start = atof(argv[2]);
    Display* d = NULL;
    while (!(d = XOpenDisplay(NULL)) && now() - start < 30) {
        struct timespec pause = {0, 10000000};
        nanosleep(&pause, NULL);
    }
    if (d) XSetErrorHandler(ignoreErrors);
    while (d && now() - start < 30) {
        Window w = find(d, argv[1]);
        if (w && filled(d, w) >= 0.5) {
            printf("%.2f\n", now() - start);
            return 0;
        }
        struct timespec pause = {0, 10000000};
        nanosleep(&pause, NULL);
    }
    printf("-1\n");
    return 1;
}
