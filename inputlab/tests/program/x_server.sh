# Sourced: start_x_server starts an X server of the test's own and points DISPLAY at it; its
# process is X_SERVER. Xvfb picks a free display itself (-displayfd), so servers started at the
# same moment by tests in parallel never take the same one. -noreset: a server resets when its
# last client leaves, and refuses the next one meanwhile; the program's own check of the display
# is such a client, and on a busy machine the reset outlasts the gap before Qt connects.
start_x_server() {
    x_display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$x_display_file" 2>/dev/null &
    X_SERVER=$!
    # It writes the number once it takes clients; a busy machine may take long.
    for _ in $(seq 600); do
        [ -s "$x_display_file" ] && break
        kill -0 "$X_SERVER" 2>/dev/null || break
        sleep 0.1
    done
    DISPLAY=":$(cat "$x_display_file")"
    rm -f "$x_display_file"
    [ "$DISPLAY" != ":" ] || { echo "FAIL: Xvfb did not start"; return 1; }
    export DISPLAY
}
