#!/bin/sh
# The host tests: the real window and the real page on a virtual X display with a window
# manager (openbox; maximizing and native moves need one).
#
#   run_host_tests.sh <vemo_host_e2e> <vemo-calendar> <artifact dir>
#   run_host_tests.sh --bench <vemo_host_startup_bench> <vemo_host_first_paint>
#   run_host_tests.sh --product-bench <vemo_host_e2e> <bench vault file>  (the product's unlock,
#                                           save, search and week timings in WebKitGTK)
#   run_host_tests.sh --look <vemo_host_e2e> <folder> [filter]   (the plan's benchmark and the
#                                           screenshots of the plan, the event sheets and
#                                           the reminders)
#
# 1. The harness (the same host code, driven through JavaScript in the page):
#    a value stored in IndexedDB, read back by a second process with the same XDG folders; a
#    first run's workspace arrangement, closed through the page's handshake, found again by a
#    second process; an event created by dragging on the plan, found again by a second
#    process; twelve runs killed while they save, each finding the vault as the last saved
#    edit or the one in flight left it; a save on a full disk refused, and saved once there is
#    room; the window suite; then the page's notifications against a stand-in notification
#    service, in each situation (running, started by the bus, absent) on a private session bus
#    of its own.
# 2. A second start of the real executable, with a session bus and without: it ends with
#    status 0 and brings the first one's window forward (--single-instance below).
# 3. The real executable: it opens at 1100 × 760 with a 340 × 520 minimum and its window
#    class; a screenshot goes to the artifact dir; a close request from the window manager
#    (wmctrl -c) reaches the page, whose answer closes the window, and the process exits 0.
set -eu

# Inside a private session bus (notification_bus below): the stand-in notification service as
# the situation asks, then the notification tests.
if [ "${1:-}" = "--on-bus" ]; then
  situation=$2 harness=$3 fake=$4 ready=$5
  fake_pid=
  if [ "$situation" = running ]; then
    "$fake" >"$ready" &
    fake_pid=$!
    i=0
    until grep -q ready "$ready" 2>/dev/null; do
      i=$((i + 1))
      if [ $i -gt 100 ]; then
        echo "FAILED: the stand-in notification service did not start" >&2
        exit 1
      fi
      sleep 0.1
    done
  fi
  status=0
  # GTK_A11Y=none: this bus has no accessibility service, and GTK would warn of it.
  GTK_A11Y=none VEMO_NOTIFICATION_SERVICE=$situation "$harness" --gtest_filter='Notifications.*' ||
    status=$?
  if [ -n "$fake_pid" ]; then kill "$fake_pid" 2>/dev/null || true; fi
  exit $status
fi

# A second start of the program (2): with a session bus ("bus", inside a private one) or
# without any ("no-bus"): one process, one window, and that window brought forward from the
# taskbar; without a bus a killed first start leaves nothing that stops the next one.
if [ "${1:-}" = "--single-instance" ]; then
  mode=$2 product=$3 log=$4
  fail() {
    echo "FAILED ($mode): $*" >&2
    exit 1
  }
  windows() { wmctrl -l | awk '/ Vemo Calendar$/ { print $1 }'; }
  start_first() {
    "$product" >>"$log" 2>&1 &
    first=$!
    i=0
    until [ -n "$(windows)" ]; do
      i=$((i + 1))
      [ $i -gt 300 ] && fail "the first start showed no window: $(cat "$log")"
      kill -0 "$first" 2>/dev/null || fail "the first start ended early: $(cat "$log")"
      sleep 0.1
    done
  }
  start_first
  window=$(windows)
  xdotool windowminimize "$window"
  sleep 0.5
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "the window did not minimize"
  status=0
  timeout 30 "$product" >>"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$log")"
  kill -0 "$first" 2>/dev/null || fail "the first process ended"
  sleep 1
  [ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) windows after the second start"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN &&
    fail "the window was not brought forward"
  active=$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')
  [ "$((active))" -eq "$((window))" ] || fail "the active window is $active, not $window"
  if [ "$mode" = no-bus ]; then
    kill -9 "$first"
    wait "$first" 2>/dev/null || true
    while [ -n "$(windows)" ]; do sleep 0.1; done
    start_first
  fi
  # The page answers a close once it listens; a request before that goes unanswered, as it
  # would for a person, so it is asked again each second until the process ends.
  i=0
  while kill -0 "$first" 2>/dev/null; do
    [ $((i % 10)) -eq 0 ] && wmctrl -c "Vemo Calendar"
    i=$((i + 1))
    [ $i -gt 600 ] && fail "the window did not close: $(cat "$log")"
    sleep 0.1
  done
  wait "$first" || fail "the first start ended with status $?: $(cat "$log")"
  exit 0
fi

if [ "${1:-}" != "--inside" ]; then
  # -a: a free display number, so parallel runs do not collide.
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$@"
fi
shift

# Only for these tests, never in the product:
# - GDK_BACKEND=x11: the virtual display is X11, even when the caller's session is Wayland.
# - NO_AT_BRIDGE=1: there is no accessibility bus on the virtual display; without this GTK
#   retries it and prints a warning per process.
# - WEBKIT_DISABLE_COMPOSITING_MODE=1: Xvfb has no GPU, and WebKit's accelerated compositing
#   paints nothing there (the page runs, the window stays blank); on a desktop it is wanted.
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1

work=$(mktemp -d)
openbox_pid=
host_pid=
cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null || true
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
i=0
until wmctrl -m >/dev/null 2>&1; do
  i=$((i + 1))
  [ $i -gt 100 ] && fail "openbox did not start"
  sleep 0.1
done

# A fresh profile per test: the product keeps its database under the XDG folders.
profile() {
  export XDG_DATA_HOME="$work/$1/data" XDG_CACHE_HOME="$work/$1/cache" \
    XDG_CONFIG_HOME="$work/$1/config" XDG_RUNTIME_DIR="$work/$1/runtime"
  mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
}

if [ "${1:-}" = "--look" ]; then
  # The plan filled with 500 events, its figures printed, and the screenshots of the plan, the
  # event sheets and the reminders in <folder> (a gtest filter picks some of them).
  profile look
  mkdir -p "$3"
  VEMO_PLAN_LOOK="$3" "$2" --gtest_filter="${4:-PlanLook.*:SheetLook.*:ReminderLook.*}"
  exit $?
fi

if [ "${1:-}" = "--product-bench" ]; then
  # The product's timings on the bench vault that e2e/browser/product-bench.test.ts wrote.
  profile product-bench
  VEMO_PRODUCT_BENCH="$3" "$2" --gtest_filter='ProductBench.*'
  exit $?
fi

if [ "${1:-}" = "--bench" ]; then
  profile bench
  "$2" "$3"
  exit $?
fi

harness=$1
product=$2
artifacts=$3
mkdir -p "$artifacts"

profile persistence
"$harness" --gtest_filter='Persistence.Write*' || fail "storing a value in the page's database"
"$harness" --gtest_filter='Persistence.Read*' || fail "reading the value back in a second run"

profile vault
"$harness" --gtest_filter='Vault.First*' || fail "a first run's rail move kept through the close handshake"
"$harness" --gtest_filter='Vault.TheRail*' || fail "the rail move found again after a restart"

profile plan
"$harness" --gtest_filter='Plan.ADrag*' || fail "an event created by dragging, kept through the close handshake"
"$harness" --gtest_filter='Plan.TheDragged*' || fail "the dragged event found again after a restart"

# Kills while saving: each round opens the vault as the last one left it, checks it, and edits
# until it is killed at a random moment — the host alone on odd rounds, the host with its web
# processes (its own process group) on even ones.
profile crash
record="$work/save-crash.txt"
rounds=12
round=1
while [ $round -le $rounds ]; do
  VEMO_SAVE_CRASH="$record" setsid "$harness" --gtest_filter='SaveCrash.*' \
    >"$work/crash-$round.log" 2>&1 &
  crash_pid=$!
  i=0
  until [ "$(cat "$record" 2>/dev/null | grep -c '^found')" -ge $round ]; do
    i=$((i + 1))
    kill -0 "$crash_pid" 2>/dev/null || fail "round $round ended before it edited: $(cat "$work/crash-$round.log")"
    [ $i -gt 900 ] && fail "round $round did not open the vault: $(cat "$work/crash-$round.log")"
    sleep 0.1
  done
  sleep "$(awk -v seed="$round$$" 'BEGIN { srand(seed); printf "%.2f", 0.2 + rand() * 3 }')"
  kill -0 "$crash_pid" 2>/dev/null || fail "round $round ended by itself: $(cat "$work/crash-$round.log")"
  if [ $((round % 2)) -eq 1 ]; then kill -KILL "$crash_pid"; else kill -KILL "-$crash_pid"; fi
  wait "$crash_pid" 2>/dev/null || true
  # The web processes notice that their host is gone; the next round waits for them.
  while pgrep -g "$crash_pid" >/dev/null 2>&1; do sleep 0.1; done
  round=$((round + 1))
done
VEMO_SAVE_CRASH="$record" VEMO_SAVE_CRASH_EDITS=0 "$harness" --gtest_filter='SaveCrash.*' \
  >"$work/crash-check.log" 2>&1 || fail "the vault after the last kill: $(cat "$work/crash-check.log")"
echo "kills while saving: $rounds; edits found where edits were known saved:" \
  "$(grep '^found' "$record" | sed 's/^found \([0-9]*\) where \([0-9]*\).*/\1\/\2/' | tr '\n' ' ')"

# A full disk: the profile on a 16 MiB file system of its own, in a private mount namespace.
profile storage-full
if unshare -rm true 2>/dev/null; then
  unshare -rm sh -c 'mount -t tmpfs -o size=16m,mode=700 vemo-full "$XDG_DATA_HOME" &&
    VEMO_STORAGE_FULL="$XDG_DATA_HOME" exec "$1" --gtest_filter="StorageFull.*"' sh "$harness" ||
    fail "a save on a full disk"
else
  echo "no private mount namespace here (unshare -rm): the full-disk test is skipped"
fi

profile window
"$harness" --gtest_filter='HostWindow.*' || fail "the window suite"

# A private session bus's configuration, in <name>.conf: it starts only the services in the
# folder <name> (empty unless the caller puts one there), so no service of the machine answers.
bus_config() {
  mkdir -p "$work/$1"
  cat >"$work/$1.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/$1</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  echo "$work/$1.conf"
}

# Each notification situation on a bus of its own that starts nothing but the stand-in, and
# that only where the situation asks for it.
notification_bus() {
  config=$(bus_config "bus-$1")
  if [ "$1" = startable ]; then
    printf '[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=%s\n' "$fake" \
      >"$work/bus-$1/org.freedesktop.Notifications.service"
  fi
  dbus-run-session --config-file="$config" -- \
    "$0" --on-bus "$1" "$harness" "$fake" "$work/fake-ready-$1"
}
fake=$(dirname "$harness")/vemo_fake_notifications
profile notifications
notification_bus running || fail "notifications through a running service"
notification_bus startable || fail "notifications through a service the bus starts"
notification_bus absent || fail "no notification permission without a service"

profile single-bus
GTK_A11Y=none dbus-run-session --config-file="$(bus_config bus-single)" -- \
  "$0" --single-instance bus "$product" "$work/single-bus.log" || fail "a second start with a session bus"
profile single-no-bus
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$0" --single-instance no-bus "$product" \
  "$work/single-no-bus.log" || fail "a second start without a session bus"

profile product
"$product" >"$work/product.log" 2>&1 &
host_pid=$!
window=
i=0
while [ -z "$window" ]; do
  i=$((i + 1))
  [ $i -gt 300 ] && fail "the window of vemo-calendar did not appear"
  kill -0 "$host_pid" 2>/dev/null || fail "vemo-calendar ended early: $(cat "$work/product.log")"
  window=$(wmctrl -l | awk '/ Vemo Calendar$/ { print $1; exit }')
  sleep 0.1
done

geometry=$(wmctrl -lG | awk -v id="$window" '$1 == id { print $5 "x" $6 }')
[ "$geometry" = "1100x760" ] || fail "the window opened at $geometry, not 1100x760"
xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: 340 by 520" ||
  fail "the minimum size is not 340 × 520: $(xprop -id "$window" WM_NORMAL_HINTS)"
xprop -id "$window" WM_CLASS | grep -q '"com.plume.calendar", "com.plume.calendar"' ||
  fail "the window class is not com.plume.calendar: $(xprop -id "$window" WM_CLASS)"

sleep 3  # let the page paint before the screenshot
import -window root "$artifacts/host-window.png" || fail "taking the screenshot"

# The frame from the pointer, as a user drives it (xdotool; skipped where it is missing).
geometry() { wmctrl -lG | awk -v id="$window" '$1 == id { print $3, $4, $5, $6 }'; }
maximized() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
near() { [ $(($1 - $2)) -le 6 ] && [ $(($2 - $1)) -le 6 ]; }
if command -v xdotool >/dev/null 2>&1; then
  set -- $(geometry)
  x=$1 y=$2 w=$3 h=$4
  # Dragging the name area moves the window with the pointer.
  xdotool mousemove $((x + w / 2)) $((y + 18)) mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((x + w / 2 + step * 20)) $((y + 18 + step * 10))
    sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
  set -- $(geometry)
  near "$1" $((x + 120)) && near "$2" $((y + 60)) ||
    fail "dragging the title moved the window from $x,$y to $1,$2, not by 120,60"
  x=$1 y=$2
  # Pressing on the east handle resizes from that edge.
  xdotool mousemove $((x + w - 2)) $((y + h / 2)) mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((x + w - 2 + step * 25)) $((y + h / 2))
    sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
  set -- $(geometry)
  # The window manager starts from where it sees the pointer, a step may fall before that.
  [ "$3" -ge $((w + 100)) ] && [ "$3" -le $((w + 156)) ] && near "$1" "$x" ||
    fail "the east handle resized the window to $3 wide at $1, not about $((w + 150)) at $x"
  w=$3
  # A double click on the name area maximizes, a second one restores; held presses, as a
  # person clicks, so a move may start in between.
  double_click() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.08
    xdotool mouseup 1
    sleep 0.1
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
  }
  double_click $((x + w / 2)) $((y + 18))
  sleep 1
  maximized || fail "a double click on the title did not maximize the window"
  double_click 800 18
  sleep 1
  maximized && fail "a second double click on the title did not restore the window"
else
  echo "xdotool missing: pointer checks of the frame skipped"
fi

wmctrl -c "Vemo Calendar"
i=0
while kill -0 "$host_pid" 2>/dev/null; do
  i=$((i + 1))
  [ $i -gt 150 ] && fail "vemo-calendar did not close after the close request"
  sleep 0.1
done
status=0
wait "$host_pid" || status=$?
host_pid=
[ "$status" -eq 0 ] || fail "vemo-calendar exited with status $status: $(cat "$work/product.log")"
echo "host tests passed"
