#!/usr/bin/env bash
# Every program that the project's scripts, test scripts and build files call
# must come from a Debian package that scripts/deps.sh installs for the step
# that runs it: the base list for the build and its tests, --windows for
# scripts/windows.sh, the test scripts it runs (tests/windows/) and
# scripts/help-pictures.sh, which takes its pictures, --package
# for scripts/package.sh. Packages every Debian
# system has (Essential, or of required priority) need no listing.
#
# Programs are found where a shell runs them: a word at the start of a
# command (after | && || ; ( $( then do exec and the wrappers xvfb-run,
# timeout, env, wine, sudo). A program that isn't on this machine can't be
# traced to its package here and is named as such; windows.sh and package.sh
# run this check again for their steps once their packages are installed.
#   deps_test.sh [--step base|windows|package] [SOURCE_DIR]
set -uo pipefail
step=all
if [ "${1:-}" = "--step" ]; then step=$2; shift 2; fi
src=$(cd "${1:-$(dirname "$0")/..}" && pwd)

# The files of each step.
files_of() {
  case $1 in
    windows) echo "$src/scripts/windows.sh"; echo "$src/scripts/help-pictures.sh"
             find "$src/tests/windows" -name '*.sh' ;;
    package) echo "$src/scripts/package.sh" ;;
    base)
      find "$src/scripts" "$src/tests" "$src/.ci" -name '*.sh' -o -name run -type f |
        grep -v -e '/scripts/windows\.sh$' -e '/scripts/package\.sh$' -e '/scripts/deps\.sh$' \
          -e '/scripts/help-pictures\.sh$' \
          -e '/tests/deps_test\.sh$' -e '/tests/windows/'
      find "$src" -path "$src/build*" -prune -o \
        \( -name CMakeLists.txt -o -name '*.cmake' \) -type f -print
      ;;
  esac
}

# The package list deps.sh installs with `flag` (none: the base list).
listed_packages() {
  awk -v flag="$1" '
    /^packages=\(/ { inlist = 1; want = 1; next }
    /^if \[ "\$\{1:-\}" = "--/ { match($0, /--[a-z]+/); cur = substr($0, RSTART, RLENGTH); next }
    /^  packages\+=\(/ { inlist = 1; want = (cur == flag); next }
    inlist && /^ *\)/ { inlist = 0; next }
    inlist && want { sub(/#.*/, ""); for (i = 1; i <= NF; i++) print $i }
  ' "$src/scripts/deps.sh"
}

# The words at command positions of a shell script, and the programs its
# CMake files find or run.
commands_in() {
  case $1 in
    *.cmake|*/CMakeLists.txt)
      sed -n 's/.*find_program([A-Za-z_0-9]* *\(NAMES \)\{0,1\}\([A-Za-z0-9._+-]*\).*/\2/p' "$1"
      ;;
    *)
      sed -e 's/^[[:space:]]*#.*//' -e 's/[[:space:]]#.*//' "$1" |
        sed -e 's/\$(/\n/g' -e 's/[|;&]\{1,2\}/\n/g' -e 's/(/\n/g' -e 's/`/\n/g' |
        awk '
          { n = split($0, w, /[ \t]+/); i = 1
            while (i <= n && w[i] == "") i++
            # Keywords and wrappers that put a command after them.
            while (i <= n && w[i] ~ /^(then|do|else|exec|if|while|until|!|time|xvfb-run|timeout|env|wine|sudo|\$sudo|nice|command)$/) {
              i++
              while (i <= n && (w[i] ~ /^-/ || w[i] ~ /^[0-9.]+[smh]?$/ || w[i] ~ /^[A-Za-z_][A-Za-z_0-9]*=/ || w[i] ~ /^"-/)) i++
            }
            while (i <= n && w[i] ~ /^[A-Za-z_][A-Za-z_0-9]*=/) i++
            if (i <= n && w[i] ~ /^[a-z][a-z0-9._+-]*$/) print w[i]
          }'
      ;;
  esac
}

# Of every installed package: what it depends on or provides, and whether
# every Debian system has it; and which package each program file is from.
# Read once from dpkg's own records: no package lists are needed.
db=$(dpkg-query -W -f='${Package}\t${Depends}, ${Pre-Depends}, ${Provides}\t${Essential} ${Priority}\n')
owners=$(awk '/\/s?bin\// { f = FILENAME; sub(/.*\//, "", f); sub(/\.list$/, "", f); sub(/:.*/, "", f); print $0 "\t" f }' /var/lib/dpkg/info/*.list)

# The packages the listed ones bring, with everything they depend on.
closure() {
  printf '%s\n' "$db" | awk -F'\t' -v roots="$*" '
    { deps[$1] = $2 }
    END {
      n = split(roots, q, " "); head = 1
      while (head <= n) {
        p = q[head++]; if (p in seen) continue; seen[p] = 1; print p
        m = split(deps[p], d, /[,|]/)
        for (i = 1; i <= m; i++) {
          x = d[i]; gsub(/\([^)]*\)/, "", x); gsub(/:[a-z0-9]+/, "", x); gsub(/ /, "", x)
          if (x != "" && !(x in seen)) q[++n] = x
        }
      }
    }'
}

# The package of a program file, along its chain of links one step at a
# time: an alternative (/usr/bin/wineboot -> /etc/alternatives/wineboot ->
# /usr/bin/wineboot-stable) belongs to the package of a file on the way.
owner_of() {
  local p=$1 next q
  for _ in 1 2 3 4 5 6 7 8; do
    for q in "$p" "/usr$p" "${p#/usr}"; do
      awk -F'\t' -v p="$q" '$1 == p { print $2; found = 1; exit } END { exit !found }' <<<"$owners" && return
    done
    [ -L "$p" ] || break
    next=$(readlink "$p")
    [[ $next == /* ]] || next=$(dirname "$p")/$next
    p=$next
  done
  q=$(readlink -f "$1")
  awk -F'\t' -v p="$q" '$1 == p { print $2; found = 1; exit } END { exit !found }' <<<"$owners"
}

failures=0 checked=0 untraced=
check_step() {
  local s=$1 flag=
  [ "$s" = windows ] && flag=--windows
  [ "$s" = package ] && flag=--package
  local -A have=()
  local p
  for p in $(closure $(listed_packages "") $(listed_packages "$flag")); do have[$p]=1; done
  local prog path pkg file info
  local -A done=()
  while read -r file; do
    for prog in $(commands_in "$file" | sort -u); do
      [ -n "${done[$prog]:-}" ] && continue
      done[$prog]=1
      case $(type -t "$prog") in builtin|keyword|function|alias) continue ;; esac
      path=$(command -v "$prog" 2>/dev/null) || { untraced+=" $prog"; continue; }
      [[ $path == /* ]] || continue
      pkg=$(owner_of "$path")
      if [ -z "$pkg" ]; then
        echo "FAIL: $prog ($path, called in ${file#$src/}) comes from no Debian package"
        failures=$((failures + 1)); continue
      fi
      checked=$((checked + 1))
      [ -n "${have[$pkg]:-}" ] && continue
      info=$(awk -F'\t' -v p="$pkg" '$1 == p { print $3; exit }' <<<"$db")
      case $info in yes*|*required) continue ;; esac
      echo "FAIL: $prog (called in ${file#$src/}) comes from the package $pkg, which scripts/deps.sh ${flag:-without flags} does not install"
      failures=$((failures + 1))
    done
  done < <(files_of "$s")
}

case $step in
  all) for s in base windows package; do check_step $s; done ;;
  *) check_step "$step" ;;
esac
[ -n "$untraced" ] && echo "not on this machine, so not traced (the project's own programs, words of messages, or another step's):$untraced"
echo "deps: $checked programs traced to their packages, $failures not installed by scripts/deps.sh"
[ $failures -eq 0 ]
