#!/usr/bin/env bash
# In scilab-cli, which has no help browser, loading the installed toolbox prints one line, which
# names the HTML help pages; the page it names is there and is the chapter's index. A copy without
# the pages says in one line that they are missing, and still loads the commands.
#   cli_help_line.sh SCILAB_CLI TOOLBOX
set -uo pipefail
cli=$1 toolbox=$2
status=0
load() {  # prints what loading from folder $1 printed, then the result of a command
  LC_ALL=C timeout -k 10 120 "$cli" -nb -quit -e \
    "exec('$1/loader.sce'); mprintf('result %g\n', zrl_c_tr2rpy(zrl_c_rpy2tr([0 90 0], 'deg'), 'deg')(2));" \
    </dev/null 2>&1
}

said=$(load "$toolbox")
echo "$said"
line=$(printf '%s\n' "$said" | grep -v '^result ')
pattern='^Zerlane and Vandra: help pages in (.*) \(in the desktop and scilab-adv-cli: help [a-z_]+\)\.$'
if [[ $(printf '%s\n' "$line" | wc -l) -ne 1 || ! $line =~ $pattern ]]; then
  echo "FAILED: loading in scilab-cli must print one line naming the help pages"
  status=1
else
  index=${BASH_REMATCH[1]}
  if [[ $index != "$toolbox/doc/html/index.html" ]] || ! grep -q 'class="book-title">Zerlane and Vandra<' "$index"; then
    echo "FAILED: the line names $index, which is not the installed chapter's index"
    status=1
  fi
fi
printf '%s\n' "$said" | grep -qx 'result 90' || { echo "FAILED: the commands"; status=1; }

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -R "$toolbox" "$copy/zerlane_vandra"
rm -rf "$copy/zerlane_vandra/doc"
said=$(load "$copy/zerlane_vandra")
echo "$said"
expected="Zerlane and Vandra: the help pages are missing (no $copy/zerlane_vandra/doc/html/index.html); the commands are loaded."
if [[ $(printf '%s\n' "$said" | grep -v '^result ') != "$expected" ]]; then
  echo "FAILED: without the pages, one line saying so"
  status=1
fi
printf '%s\n' "$said" | grep -qx 'result 90' || { echo "FAILED: the commands, without the pages"; status=1; }
[[ $status -eq 0 ]] && echo "PASS: one line names the help pages"
exit $status
