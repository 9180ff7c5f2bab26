#!/usr/bin/env bash
# Prints the time every date in a build comes from (SOURCE_DATE_EPOCH): the
# one already set, else the time of the commit being built, else (a source
# tree without its history) the date of the latest entry in the changelog.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    echo "$SOURCE_DATE_EPOCH"
elif [[ "$(git rev-parse --show-toplevel 2>/dev/null)" == "$PWD" ]]; then
    git log -1 --format=%ct
else
    dpkg-parsechangelog -l data/debian/changelog -STimestamp
fi
