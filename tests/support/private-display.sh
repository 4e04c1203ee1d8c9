# Sourced by the windowed test scripts, with $work set: skips (exit 77) without Xvfb, makes
# $work afresh, starts a private Xvfb on a free display, stops it on exit and sets $display.
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work"

# Xvfb picks a free display itself and writes its number to the pipe.
exec 3> >(cat > "$work/display")
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
display=$(tr -d '\n' < "$work/display" 2>/dev/null)
[[ -n "$display" ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
