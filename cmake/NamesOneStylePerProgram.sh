#!/bin/sh
# Function and method names keep one style per program, checked by clang-tidy over the sources
# of the compile database: upper camel case in commandlab, records and desktop (ReadNumber,
# ReportWrongAnswer), Qt's lower camel case in inputlab (button3Click, setText).
# Usage: NamesOneStylePerProgram.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Programs' folders (a regular expression), their style, and names kept from elsewhere.
check() {
    ignored="^(PrintTo|begin|end|size|at$3)\$"
    config="{Checks: '-*,readability-identifier-naming', WarningsAsErrors: '*', CheckOptions: [
        {key: readability-identifier-naming.FunctionCase, value: $2},
        {key: readability-identifier-naming.MethodCase, value: $2},
        {key: readability-identifier-naming.FunctionIgnoredRegexp, value: '$ignored'},
        {key: readability-identifier-naming.MethodIgnoredRegexp, value: '$ignored'}]}"
    # Headers are reached through each library's exposed folder; the boundary probes are built
    # to fail and are no program's code. clang 14 crashes printing the call stack of a constant
    # evaluation through some "…"_cp866 literals: one frame of it is printed.
    run-clang-tidy -quiet -p "$build" -j "$(nproc)" -config "$config" \
        -extra-arg=-fconstexpr-backtrace-limit=1 \
        -header-filter "/exposed/[^/]+/($1)/" "^$source/($1)/(?!.*tests/boundary/)" \
        >"$log" 2>&1 || status=1
    # Without the colours clang-tidy puts in.
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E 'error: |Error while processing' | sort -u
}
# Everywhere, names that other code calls by name: GoogleTest's printer hook, the standard
# library's container names that range-for and generic code use. In inputlab, the click
# handlers keep the window designer's names (control plus event).
check 'commandlab|records|desktop' CamelCase ''
check inputlab camelBack '|Button[1-4]Click'

exit $status
