#!/usr/bin/env python3
"""Prints, as JSON, when an X window's contents changed: one time per change of the window
(XDamage, reported once per change and then cleared), over SECONDS.

    xdamage_times.py WINDOW_ID SECONDS
"""
import ctypes
import json
import sys
import time

window = int(sys.argv[1], 0)
seconds = float(sys.argv[2])
x11 = ctypes.CDLL('libX11.so.6')
damage = ctypes.CDLL('libXdamage.so.1')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                   ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit('no X display')
event_base = ctypes.c_int()
error_base = ctypes.c_int()
if not damage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
    sys.exit('the X server has no DAMAGE extension')
REPORT_NON_EMPTY = 3
handle = damage.XDamageCreate(display, window, REPORT_NON_EMPTY)
x11.XFlush(display)
event = (ctypes.c_long * 32)()
times = []
end = time.monotonic() + seconds
while time.monotonic() < end:
    while x11.XPending(display):
        x11.XNextEvent(display, event)
        if ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == event_base.value:
            times.append(time.monotonic() * 1000)
            damage.XDamageSubtract(display, handle, 0, 0)
            x11.XFlush(display)
    time.sleep(0.0005)
print(json.dumps(times))
