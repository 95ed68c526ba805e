# Sourced by the start-up refusal cases: judge_refusal LOCALE WHAT STATUS STDERR EXPECTED
# checks that the program refused on one line of stderr holding EXPECTED, with status 1, and in
# plain ASCII in the C locale; otherwise it says why, naming the case by WHAT, and sets fail=1.
fail=0
judge_refusal() {
    lines=$(printf '%s\n' "$4" | wc -l)
    if [ "$3" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$4" | grep -q "$5"; then
        echo "LC_ALL=$1 $2: status $3, stderr: $4"
        fail=1
    fi
    if [ "$1" = C ] && printf '%s' "$4" | LC_ALL=C grep -q '[^ -~]'; then
        echo "LC_ALL=C: not plain ASCII: $4"
        fail=1
    fi
}
