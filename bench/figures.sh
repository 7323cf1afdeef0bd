#!/bin/sh
# One command for the figures a player waits for, on a real X server with a
# real sound server:
#   bench/figures.sh [build-dir] [runs] [idle-seconds] [clicks]
# (bench/figures.sh build 3 4 8 takes a few minutes.)
# It builds what it needs, copies the program folder to a private folder (the
# game writes gallery flags and slots there), starts its own Xvfb and its own
# PulseAudio with a null sink in a temporary folder, and runs the game and a
# bare Qt label program interleaved; then the investigation week, from a game
# saved on the map that the title continues (its slot sits in a working
# directory of the harness's own). Set OXT_FIGURES_DISPLAY to choose the
# display number (default 27) and OXT_FIGURES_LOAD to a command that loads
# the machine during the measurement (for example a parallel build), and
# OXT_FIGURES_GAME_DIR to a program folder to measure instead of the build's
# (an older build, say). The game is measured full screen too, each screen
# size on an X server of its own with a window manager (openbox), as a player
# who pressed F11 finds it at the next start: OXT_FIGURES_FULL_SIZES lists the
# sizes (default "1920x1080 3840x2160 3840x2160@2"; a size ending in @2 starts
# the game there with QT_SCALE_FACTOR=2, as on a screen at twice the density;
# empty for the window alone); their displays follow the first one's number.
# OXT_FIGURES_PAD=1 plugs a game pad (SDL's virtual controller) into the game
# as it starts its pads, to compare the figures with a pad attached. Both programs find a session bus of the harness's
# own, as on a player's desktop; set OXT_FIGURES_NO_BUS=1 to leave it out
# (then every Qt program looks for a bus launcher before its first frame).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-5}
idle=${3:-10}
clicks=${4:-20}
display=:${OXT_FIGURES_DISPLAY:-27}

sizes=${OXT_FIGURES_FULL_SIZES-1920x1080 3840x2160 3840x2160@2}
need="Xvfb:xvfb xdpyinfo:x11-utils pulseaudio:pulseaudio"
[ -z "$sizes" ] || need="$need openbox:openbox"
[ -n "${OXT_FIGURES_NO_BUS:-}" ] || need="$need dbus-daemon:dbus-daemon"
for pair in $need; do
    if ! command -v "${pair%%:*}" >/dev/null 2>&1; then
        echo "figures: ${pair%%:*} is missing (Debian package ${pair#*:})" >&2
        exit 1
    fi
done

cmake --build "$build" --target oxtquandrel bare_label screen_figures virtual_pad >/dev/null

tmp=$(mktemp -d)
xvfb=""; pulse=""; load=""; bus=""; extra=""
cleanup() {
    for p in $extra; do kill "$p" 2>/dev/null || true; done
    [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
    [ -n "$load" ] && kill -- "-$load" 2>/dev/null || true
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

gamedir=${OXT_FIGURES_GAME_DIR:-$build/game}
if ! [ -x "$gamedir/oxtquandrel" ] || ! [ -d "$gamedir/data" ] || ! [ -d "$gamedir/parts" ]; then
    echo "figures: $gamedir is not a complete program folder (it needs oxtquandrel, data/ and parts/)" >&2
    exit 1
fi
cp -r "$gamedir" "$tmp/game"

Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 2

# The full-screen displays, each with its window manager.
fulls=""
n=${OXT_FIGURES_DISPLAY:-27}
for size in $sizes; do
    n=$((n + 1))
    Xvfb ":$n" -screen 0 "${size%@*}x24" -br -nolisten tcp >"$tmp/xvfb$n.log" 2>&1 &
    extra="$extra $!"
    for _ in $(seq 50); do DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=":$n" HOME="$tmp" openbox --sm-disable >"$tmp/openbox$n.log" 2>&1 &
    extra="$extra $!"
    case $size in
        *@*) fulls="$fulls :$n@${size#*@}" ;;
        *) fulls="$fulls :$n" ;;
    esac
done
[ -z "$fulls" ] || sleep 1

if [ -z "${OXT_FIGURES_NO_BUS:-}" ]; then
    dbus-daemon --session --nofork --address="unix:path=$tmp/bus" >"$tmp/bus.log" 2>&1 &
    bus=$!
    for _ in $(seq 50); do [ -S "$tmp/bus" ] && break; sleep 0.1; done
    if ! [ -S "$tmp/bus" ]; then
        echo "figures: the session bus did not start (OXT_FIGURES_NO_BUS=1 measures without one); see below" >&2
        cat "$tmp/bus.log" >&2
        exit 1
    fi
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
else
    unset DBUS_SESSION_BUS_ADDRESS
fi

# A sound server of our own: null sink, socket in the temporary folder.
mkdir -p "$tmp/pulse"
cat >"$tmp/pulse/default.pa" <<PA
load-module module-null-sink sink_name=figures
set-default-sink figures
load-module module-native-protocol-unix socket=$tmp/pulse/native auth-anonymous=1
PA
HOME="$tmp/pulse" XDG_RUNTIME_DIR="$tmp/pulse" XDG_CONFIG_HOME="$tmp/pulse" \
    pulseaudio -n -F "$tmp/pulse/default.pa" --daemonize=no --exit-idle-time=-1 \
    --disable-shm=no --use-pid-file=no --system=no >"$tmp/pulse.log" 2>&1 &
pulse=$!
export PULSE_SERVER="unix:$tmp/pulse/native"
for _ in $(seq 50); do [ -S "$tmp/pulse/native" ] && break; sleep 0.1; done
if ! [ -S "$tmp/pulse/native" ]; then
    echo "figures: the sound server did not start; see below" >&2
    cat "$tmp/pulse.log" >&2
    exit 1
fi

if [ -n "${OXT_FIGURES_LOAD:-}" ]; then
    # In a process group of its own, so that the whole load stops with us.
    setsid sh -c "$OXT_FIGURES_LOAD" >/dev/null 2>&1 &
    load=$!
    sleep 2
fi

if [ -n "${OXT_FIGURES_PAD:-}" ]; then
    export LD_PRELOAD="$build/bench/libvirtual_pad.so${LD_PRELOAD:+:$LD_PRELOAD}"
    echo "with a game pad attached (SDL's virtual controller)"
fi
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/screen_figures" "$tmp/game/oxtquandrel" "$tmp/game" "$build/bench/bare_label" \
    "$runs" "$idle" "$clicks" "$pulse" $fulls
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
