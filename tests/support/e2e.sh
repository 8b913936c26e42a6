# The shared start of the end-to-end tests, sourced by each test script (bash).
#
# e2e_own_display SCREEN [SERVER_ARGS...] -- "$@"
#     Runs the calling script again on a virtual display of its own, SCREEN (WxHxDEPTH) large,
#     unless it already runs there. The X server is told not to reset itself: by default it
#     does so each time its last client leaves, and a client that connects meanwhile (a program
#     starting just as a short xdotool query ends) is closed without an answer, which the program
#     takes for a display that refused it.
# e2e_start TITLE COMMAND [ARGS...]
#     Starts COMMAND in the background, its standard error in e2e-stderr.txt of the working
#     folder, and waits up to E2E_WINDOW_SECONDS (30) for a shown window of that title. Sets pid
#     and window. A start that the display refused is made once more: the program ended with a
#     start-up failure matching E2E_REFUSED on standard error (its video could not start, and
#     no box could be shown either). Each such retry is told on standard output and standard
#     error with the refused start's own standard error, and noted in the file E2E_RETRY_LOG
#     when that is set (make test lists them at the end). A start-up failure box titled
#     E2E_FAILURE_BOX shown before the program has a window of its own is never retried: a
#     display that shows the box took the program's connection, so the failure is the
#     program's (the box is closed with Return and the program stopped). Any start without
#     the window returns 1.
# e2e_find_window TITLE [shown]
#     Prints the id of a top-level window of exactly that title (only a mapped one with "shown"),
#     nothing when there is none. (xdotool does not match the titles of SDL's message boxes.)
# e2e_await_window TITLE
#     The wait of e2e_start alone, for a program already started (pid): 0 when the window shows,
#     1 when the display refused the program, 2 when there is no window for another reason (3
#     when that reason is the start-up failure box).
# e2e_wait_exit SECONDS
#     Waits for pid to end; sets code to its exit code. Returns 1 when it is still running.
# e2e_without_display unset|missing COMMAND [ARGS...]
#     Runs COMMAND where no display can be had: DISPLAY unset, or naming a display that does not
#     exist; no Wayland compositor either. Stops it after 10 s. Sets code (124 when stopped).
# e2e_lock FOLDER
#     Makes FOLDER refuse new files, for root too: immutable (chattr +i, which root meets too; the
#     folder's file system must take the flag: ext4, XFS, Btrfs) for root, read-only for anyone
#     else. Returns 1, saying why on standard error, when it cannot, or when a file can still be
#     made there.
# e2e_unlock TREE
#     Undoes e2e_lock on everything under TREE (when it exists), so that it can be removed.
# e2e_contents FOLDER
#     Prints the names, sizes, times and digests of everything in FOLDER: equal before and after
#     a run when nothing in it changed.
#
# Screenshots of the rotation puzzle's window (window), kept in the file E2E_SHOT (set it first).
# Points are in the game's units: origin at the window's bottom left, y upwards, 600 high.
# shot                      takes a screenshot of the window.
# channel X Y r|g|b         prints 0..255 of that channel at the point, in the last screenshot.
# crop X Y W H              prints a digest of that part of the last screenshot.
# click X Y [BUTTON]        moves the pointer there first, as a player's hand does, then clicks.
# wait_for SECONDS CONDITION...
#                           takes screenshots until the condition holds; 1 when it never does.
# wall_lit, wall_dimmed, wall_gone
#                           the top-left wall cell of the board (level "01" is walled all round):
#                           bright blue when the board is on screen and nothing covers it, dimmed
#                           while a hint darkens the screen, background on the menu and while the
#                           field is half-way through a quarter turn. A closing panel still takes
#                           every press until it is gone, so "lit" asks for the full brightness.
# menu_shown                the start button's blue face, the board gone: the menu is on screen.
# e2e_pointer_away          moves the pointer to the screen's bottom-right corner, off every
#                           button: a button still under it from an earlier click shows lit.

E2E_REFUSED=${E2E_REFUSED:-"no display|Function 'RegisterClassEx' failed!"}

e2e_own_display() {
    local screen=$1
    shift
    local args=()
    while [ "$1" != -- ]; do
        args+=("$1")
        shift
    done
    shift
    [ "${E2E_DISPLAY_OF:-}" = "$0" ] && return 0
    export E2E_DISPLAY_OF=$0
    exec xvfb-run -a -s "-screen 0 $screen -noreset ${args[*]}" "$0" "$@"
}

e2e_find_window() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | awk -v title="\"$1\":" 'index($0, title) { print $1 }'); do
        if [ "${2:-}" != shown ] || xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
            echo "$id"
            return 0
        fi
    done
}

e2e_await_window() {
    local title=$1 box
    for _ in $(seq $((${E2E_WINDOW_SECONDS:-30} * 10))); do
        window=$(e2e_find_window "$title" shown)
        [ -n "$window" ] && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || true
            grep -qE "$E2E_REFUSED" e2e-stderr.txt && return 1
            return 2
        fi
        if [ -n "${E2E_FAILURE_BOX:-}" ]; then
            box=$(e2e_find_window "$E2E_FAILURE_BOX" shown)
            if [ -n "$box" ] && [ -z "$(e2e_find_window "$title")" ]; then
                xdotool windowfocus "$box" 2>/dev/null || true
                sleep 0.3
                xdotool key Return
                e2e_wait_exit 10 || true
                return 3
            fi
        fi
        sleep 0.1
    done
    return 2
}

e2e_start() {
    local title=$1 attempt result note
    shift
    for attempt in 1 2; do
        "$@" 2>e2e-stderr.txt &
        pid=$!
        window=
        result=0
        e2e_await_window "$title" || result=$?
        [ "$result" = 0 ] && return 0
        [ "$result" = 1 ] && [ "$attempt" = 1 ] || break
        note="RETRY: the display refused $* at start-up; its standard error: $(tr "\n" " " <e2e-stderr.txt)"
        echo "$note"
        echo "$note" >&2
        [ -z "${E2E_RETRY_LOG:-}" ] || echo "$0: $note" >>"$E2E_RETRY_LOG"
    done
    kill -KILL "$pid" 2>/dev/null || true
    case "$result" in
    1) echo "the display refused the program twice" >&2 ;;
    3) echo "the start-up failure box \"$E2E_FAILURE_BOX\" showed instead of the window (not retried)" >&2 ;;
    esac
    echo "no window titled $title; the program's standard error:" >&2
    cat e2e-stderr.txt >&2
    return 1
}

e2e_wait_exit() {
    timeout "$1" tail --pid="$pid" -f /dev/null || return 1
    code=0
    wait "$pid" || code=$?
}

e2e_without_display() {
    local how=$1 number=77 runtime
    shift
    runtime=$(mktemp -d)
    code=0
    case "$how" in
    unset) env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" timeout 10 "$@" || code=$? ;;
    missing)
        while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
        env -u WAYLAND_DISPLAY DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime" timeout 10 "$@" || code=$?
        ;;
    *) echo "unknown way to have no display: $how" >&2; code=2 ;;
    esac
    rm -rf "$runtime"
}

shot() { import -window "$window" "$E2E_SHOT"; }

channel() { convert "$E2E_SHOT" -crop "1x1+$1+$((600 - $2))" -format "%[fx:int(255*$3+0.5)]" info:; }

crop() { convert "$E2E_SHOT" -crop "$3x$4+$1+$((600 - $2 - $4))" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

click() {
    xdotool mousemove --window "$window" "$1" $((600 - $2))
    sleep 0.2
    xdotool click --window "$window" "${3:-1}"
}

wait_for() {
    local limit=$1
    shift
    for _ in $(seq $((limit * 4))); do
        shot
        if "$@"; then return 0; fi
        sleep 0.25
    done
    return 1
}

wall_lit() { [ "$(channel 40 500 b)" -ge 238 ]; }

wall_dimmed() {
    local b
    b=$(channel 40 500 b)
    [ "$b" -gt 20 ] && [ "$b" -lt 120 ]
}

wall_gone() { [ "$(channel 40 500 b)" -lt 60 ]; }

menu_shown() { [ "$(channel 400 240 b)" -gt 150 ] && wall_gone; }

e2e_pointer_away() {
    local WIDTH HEIGHT
    eval "$(xdotool getdisplaygeometry --shell)"
    xdotool mousemove $((WIDTH - 1)) $((HEIGHT - 1))
    sleep 0.2
}

e2e_lock() {
    if [ "$(id -u)" = 0 ]; then
        chattr +i "$1" || {
            echo "cannot make $1 immutable (chattr +i needs ext4, XFS or Btrfs)" >&2
            return 1
        }
    else
        chmod a-w "$1"
    fi
    if touch "$1/.probe" 2>/dev/null; then
        echo "$1 still takes new files once locked" >&2
        return 1
    fi
}

e2e_unlock() {
    [ -d "$1" ] || return 0
    chattr -R -i "$1" 2>/dev/null || true
    chmod -R u+w "$1"
}

e2e_contents() { (cd "$1" && find . -printf '%p %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }
