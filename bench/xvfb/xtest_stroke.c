// SPDX-License-Identifier: MIT
/* Drives a painting stroke through XTest: presses a button at the start of every pass and
 * releases it at the end, moving the pointer one step per event at a fixed rate. The pointer
 * is expected over the canvas already.
 *
 *   xtest_stroke X Y MOVES RATE
 *
 * (X, Y) is the screen position of the glyph canvas's top-left pixel; the stroke sweeps its
 * 128 x 128 pixels row band by row band, one pixel per move, the left button on one pass and
 * the right on the next. MOVES motion events are sent, RATE a second, on absolute deadlines.
 * Prints the moves sent and the seconds they took. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void add_ns(struct timespec* t, long ns) {
    t->tv_nsec += ns;
    while (t->tv_nsec >= 1000000000L) {
        t->tv_nsec -= 1000000000L;
        t->tv_sec += 1;
    }
}

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s X Y MOVES RATE\n", argv[0]);
        return 2;
    }
    const int x0 = atoi(argv[1]), y0 = atoi(argv[2]);
    const long moves = atol(argv[3]), rate = atol(argv[4]);
    Display* d = XOpenDisplay(NULL);
    int ev, err, major, minor;
    if (!d || !XTestQueryExtension(d, &ev, &err, &major, &minor)) {
        fprintf(stderr, "no display with XTest\n");
        return 1;
    }
    const long period = 1000000000L / rate;
    const int pass = 128;  /* moves per pass: one row band, left to right or back */
    struct timespec start, next;
    clock_gettime(CLOCK_MONOTONIC, &start);
    next = start;
    int button = 0;
    for (long i = 0; i < moves; ++i) {
        const long p = i / pass, k = i % pass;
        const int x = (p & 1) ? 127 - (int)k : (int)k;
        const int y = 8 + 16 * (int)((p / 2) % 8);
        if (k == 0) {  /* pressed where the pointer is: where the last pass ended */
            if (button) XTestFakeButtonEvent(d, (unsigned)button, False, 0);
            button = (p & 1) ? 3 : 1;
            XTestFakeButtonEvent(d, (unsigned)button, True, 0);
        }
        XTestFakeMotionEvent(d, -1, x0 + x, y0 + y + ((i & 1) ? 1 : 0), 0);
        XSync(d, False);  /* handled by the server before the next: its queue merges pending moves */
        add_ns(&next, period);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
    }
    if (button) XTestFakeButtonEvent(d, (unsigned)button, False, 0);
    XSync(d, False);
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    printf("%ld moves in %.3f s\n", moves, (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9);
    XCloseDisplay(d);
    return 0;
}
