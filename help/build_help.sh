#!/usr/bin/env bash
# Builds the help jar with Scilab's tbx_build_help in scilab-adv-cli under Xvfb, and fails unless
# the jar was written (the host may fault while it exits, after the work is done). The HTML pages
# that the builder writes beside the sources are kept in HTML_DIR, to be read in a web browser
# where Scilab has no help browser (scilab-cli).
#   build_help.sh XVFB_RUN SCILAB_ADV_CLI HELP_DIR JAR HTML_DIR
set -uo pipefail
xvfb=$1 adv=$2 help_dir=$3 jar=$4 html=$5
log=$(mktemp)
trap 'rm -f "$log"' EXIT
LC_ALL=C timeout -k 10 600 "$xvfb" -a "$adv" -nb -quit \
  -e "tbx_build_help('Zerlane and Vandra', '$help_dir');" </dev/null >"$log" 2>&1
status=$?
if [[ ! -s "$jar" ]] || grep -qiE '^ *(error|.*exception)' "$log"; then
  grep -v '^Picked up _JAVA_OPTIONS' "$log"
  echo "The help jar was not built (scilab-adv-cli exited with status $status)" >&2
  exit 1
fi
pages=$help_dir/scilab_en_US_help
if [[ ! -s $pages/index.html ]]; then
  echo "The help builder wrote no HTML pages into $pages" >&2
  exit 1
fi
# The pages, their pictures and styles; not the help browser's index and search files.
rm -rf "$html"
mkdir -p "$html"
cp "$pages"/*.html "$pages"/*.png "$pages"/*.css "$html"/
