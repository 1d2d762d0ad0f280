#!/usr/bin/env bash
# Maintainer's check of the systemd units under a real systemd, by hand only: CI never runs it
# (it needs root, the network to Debian's mirror and a few minutes).
#
# Makes a Debian 12 tree with debootstrap (kept for the next run), installs the kiosk into it
# as the README's operator section says, boots it with systemd-nspawn and puts the units
# through their paces: an X session (Xvfb standing in for the booth's display, openbox, the
# user unit kiosk.service) and the console recipe (kiosk-console.service, cage drawing into
# memory with its headless backend). Each check prints one line; the last line counts them.
#
#   sudo bash scripts/booth_container.sh [TREE]      TREE defaults to build/booth-root
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
tree=$(realpath -m -- "${1:-build/booth-root}")
[ "$(id -u)" -eq 0 ] || { echo "booth_container.sh: run it as root" >&2; exit 1; }

need=()
command -v debootstrap >/dev/null || need+=(debootstrap)
command -v systemd-nspawn >/dev/null || need+=(systemd-container)
if [ "${#need[@]}" -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
fi
bash scripts/packages.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

# The tree: a booth PC's Debian with what the kiosk and the two recipes need.
if [ ! -x "$tree/usr/lib/systemd/systemd" ]; then
  rm -rf "$tree"
  debootstrap --variant=minbase \
    --include=systemd,systemd-sysv,dbus,dbus-user-session,libpam-systemd,procps,kbd,xvfb,openbox,x11-utils,xdotool,libsdl2-2.0-0,libsdl2-image-2.0-0,libpng16-16,libimagequant0,libstb0,libsystemd0,libespeak-ng1,espeak-ng-data,cage,xwayland \
    bookworm "$tree"
fi
DESTDIR="$tree" cmake --install build/release --prefix /usr/local >/dev/null

# Users: "booth" logged in on the X display, "kiosk" for the console recipe.
chroot "$tree" bash -c 'id booth >/dev/null 2>&1 || useradd -m booth
  id kiosk >/dev/null 2>&1 || useradd -m -G video,audio kiosk
  mkdir -p /var/lib/systemd/linger && touch /var/lib/systemd/linger/booth'
# What a display manager's automatic log-in into an openbox session would start: the X server,
# the window manager (up once it has taken the screen), the session reaching
# graphical-session.target. DISPLAY comes from environment.d, as a desktop imports it.
home=$tree/home/booth
mkdir -p "$home/.config/systemd/user" "$home/.config/environment.d"
echo DISPLAY=:0 >"$home/.config/environment.d/display.conf"
cat >"$home/.config/systemd/user/booth-x.service" <<'EOF'
[Unit]
Description=Xvfb standing in for the booth's display
[Service]
ExecStart=/usr/bin/Xvfb :0 -screen 0 1024x768x24 -nolisten tcp
ExecStartPost=/bin/sh -c 'for i in $(seq 100); do xdpyinfo -display :0 >/dev/null 2>&1 && exit 0; sleep 0.1; done; exit 1'
EOF
cat >"$home/.config/systemd/user/booth-wm.service" <<'EOF'
[Unit]
Description=openbox on the booth's display
BindsTo=booth-x.service
After=booth-x.service
[Service]
ExecStart=/usr/bin/openbox
ExecStartPost=/bin/sh -c 'for i in $(seq 100); do xprop -display :0 -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && exit 0; sleep 0.1; done; exit 1'
EOF
cat >"$home/.config/systemd/user/booth-session.target" <<'EOF'
[Unit]
Description=The booth's desktop session
BindsTo=booth-x.service graphical-session.target
Requires=booth-wm.service
After=booth-x.service booth-wm.service
Before=graphical-session.target
EOF
chroot "$tree" chown -R booth:booth /home/booth/.config
# No tty7 and no graphics device in the container: cage draws into memory.
mkdir -p "$tree/etc/systemd/system/kiosk-console.service.d"
cat >"$tree/etc/systemd/system/kiosk-console.service.d/container.conf" <<'EOF'
[Service]
TTYPath=
StandardInput=null
UtmpIdentifier=
ExecStartPre=
Environment=WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 SDL_AUDIODRIVER=dummy
EOF

# Boot. Its own network namespace keeps its X server's abstract socket apart from the host's.
log=$(mktemp)
systemd-nspawn --boot -D "$tree" --machine=kiosk-booth --register=no --keep-unit \
  --private-network --console=passive >"$log" 2>&1 &
nspawn=$!
leader=""
for _ in $(seq 100); do
  leader=$(pgrep -P "$nspawn" | head -1 || true)
  [ -n "$leader" ] && nsenter -t "$leader" -a systemctl is-system-running 2>/dev/null |
    grep -qE 'running|degraded' && break
  sleep 0.2
done
if [ -z "$leader" ]; then
  echo "booth_container.sh: the container did not boot:" >&2
  cat "$log" >&2
  exit 1
fi
box() { nsenter -t "$leader" -a "$@"; }
as_booth() {
  box runuser -u booth -- env XDG_RUNTIME_DIR=/run/user/1000 \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus "$@"
}
user() { as_booth systemctl --user "$@"; }
finish() {
  box systemctl poweroff >/dev/null 2>&1 || true
  wait "$nspawn" 2>/dev/null || true
  rm -f "$log"
}
trap finish EXIT
for _ in $(seq 50); do user is-system-running >/dev/null 2>&1 && break; sleep 0.2; done

passed=0
failed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}
prop() { user show -p "$2" --value "$1"; }
# Waits up to $1 seconds for the command after it to succeed.
within() {
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.2
  done
}
journal_has() { box journalctl -q --no-pager -o cat --since "@$mark" | grep -q -- "$1"; }
active() { [ "$(prop kiosk.service ActiveState)" = active ]; }
restarted() { [ "$(prop kiosk.service NRestarts)" -gt "$1" ] && active; }
mark_now() { mark=$(box date +%s.%N); }

# The installed units as systemd reads them.
check "systemd-analyze verify kiosk.service (user)" \
  test -z "$(as_booth systemd-analyze --user verify /usr/local/lib/systemd/user/kiosk.service 2>&1)"
check "systemd-analyze verify kiosk-console.service" \
  test -z "$(box systemd-analyze verify /usr/local/lib/systemd/system/kiosk-console.service 2>&1)"

# The README's step, then the session comes up as after an automatic log-in.
user enable kiosk >/dev/null 2>&1
mark_now
user start booth-session.target
check "kiosk active after the session started" within 30 active
x_up=$(prop booth-x.service ActiveEnterTimestampMonotonic)
wm_up=$(prop booth-wm.service ActiveEnterTimestampMonotonic)
kiosk_start=$(prop kiosk.service InactiveExitTimestampMonotonic)
check "kiosk started after the display and the window manager were up" \
  test "$kiosk_start" -ge "$x_up" -a "$kiosk_start" -ge "$wm_up"
# READY (the unit's "Started") no earlier than the log's first picture.
ready_at=$(box journalctl -q --no-pager -o short-unix --since "@$mark" |
  awk '/Started kiosk.service/ {print $1; exit}')
state=$(as_booth sh -c 'ls -d ~/.local/state/kiosk ~/.config/kiosk 2>/dev/null | head -1')
picture_at=$(box sh -c "grep -m1 '\"event\":\"picture\"' $state/events.jsonl" |
  sed 's/.*"clock":"\([^"]*\)".*/\1/')
picture_s=$(box date -d "$picture_at" +%s.%N)
echo "     READY at $ready_at, first picture read at $picture_s ($state/events.jsonl)"
check "READY not before the first picture" \
  awk -v r="$ready_at" -v p="$picture_s" 'BEGIN { exit !(r >= p) }'
check "the journal has the kiosk's start line" journal_has "kiosk: started, pictures from"
sleep 3

# Esc on the main menu (booth mode): the kiosk starts again in the same process at once.
n=$(prop kiosk.service NRestarts)
pid=$(prop kiosk.service MainPID)
mark_now
as_booth env DISPLAY=:0 xdotool key Escape
check "Esc: the kiosk starts again in the same process" within 5 journal_has "booth mode switches the machine on again"
sleep 3
check "Esc: same process, no restart by systemd" \
  test "$(prop kiosk.service MainPID)" = "$pid" -a "$(prop kiosk.service NRestarts)" = "$n"

# kill -9.
n=$(prop kiosk.service NRestarts)
mark_now
box kill -9 "$(prop kiosk.service MainPID)"
check "kill -9: restarted" within 10 restarted "$n"
sleep 3

# A kiosk that stops running: the watchdog kills it and it comes back.
n=$(prop kiosk.service NRestarts)
mark_now
box kill -STOP "$(prop kiosk.service MainPID)"
check "SIGSTOP: the watchdog fires within 12 s" within 12 journal_has "Watchdog timeout"
check "SIGSTOP: restarted" within 10 restarted "$n"
sleep 3

# The X server dies: the kiosk ends at once with 75 and the session with it; once the session
# is back (a display manager logs in again), so is the kiosk.
mark_now
box kill -9 "$(prop booth-x.service MainPID)"
check "X server gone: the kiosk says so" within 2 journal_has "connection to the X server was lost; stopping with status 75"
exited_75() { [ "$(prop kiosk.service ExecMainStatus)" = 75 ]; }
check "X server gone: exit status 75" within 2 exited_75
user start booth-session.target
check "display back: kiosk active again" within 30 active
sleep 3

# The staff's chord: status 0, and the unit stays stopped.
mark_now
as_booth env DISPLAY=:0 xdotool key ctrl+alt+shift+End
check "chord: the kiosk says it stopped with status 0" within 5 journal_has "stopped with status 0"
inactive() { [ "$(prop kiosk.service ActiveState)" = inactive ]; }
sleep 4
check "chord: not restarted" inactive

# The console recipe through cage (no tty7 and no graphics device here: see container.conf).
console() { box systemctl show -p "$1" --value kiosk-console.service; }
console_restarted() { [ "$(console NRestarts)" -gt "$1" ] && [ "$(console ActiveState)" = active ]; }
mark_now
box systemctl start kiosk-console.service &
console_active() { [ "$(console ActiveState)" = active ]; }
check "console: kiosk-console active (READY through cage)" within 30 console_active
console_kiosk=$(box pgrep -u kiosk -x kiosk || true)
check "console: the kiosk runs under cage, in the unit" \
  box grep -q kiosk-console.service "/proc/${console_kiosk:-0}/cgroup"
check "console: the kiosk's start line under the unit" within 5 sh -c \
  "nsenter -t $leader -a journalctl -q --no-pager -o cat -u kiosk-console --since @$mark | grep -q 'kiosk: started'"
n=$(console NRestarts)
[ -n "$console_kiosk" ] && box kill -STOP "$console_kiosk"
check "console: SIGSTOP, the watchdog restarts it" within 25 console_restarted "$n"
sleep 3
n=$(console NRestarts)
box kill -9 "$(box pgrep -u kiosk -x kiosk)"
check "console: kill -9 of the kiosk, cage ends and both come back" within 10 console_restarted "$n"
box systemctl stop kiosk-console.service

echo "booth_container: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
